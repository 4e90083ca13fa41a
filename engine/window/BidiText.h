#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of one line that is drawn in one direction, in logical order: a right-to-left run is
// handed to the shaper as is and comes out mirrored.
struct TextRun {
    std::u32string text;
    bool rightToLeft = false;
};

// Bidirectional layout of one line through fribidi: Arabic words run right to left while digits
// and Latin inside them keep reading left to right.
struct BidiText {
    static bool HasRightToLeft(std::u32string_view line);
    // The runs of the line from the left edge to the right. In a left-to-right paragraph a line
    // without right-to-left letters is one left-to-right run; in a right-to-left one (the
    // labels of an Arabic screen) even "+2000" reads from the right, its sign right of the digits.
    static std::vector<TextRun> VisualRuns(std::u32string_view line, bool rightToLeftParagraph = false);
};

} // namespace engine
