/*
 * Cuts a line into runs of one direction and orders them as they stand on screen. Plain
 * left-to-right lines skip fribidi; for the others it gives each character an embedding level,
 * neighbours of equal level form a run, and whole runs are reordered by level. Characters inside a
 * run are not reversed here, as the shaper does that.
 */
#include "engine/window/BidiText.h"

#include <algorithm>
#include <fribidi.h>

namespace engine {

bool BidiText::HasRightToLeft(std::u32string_view line) {
    return std::any_of(line.begin(), line.end(), [](char32_t c) {
        // Hebrew up to Arabic Extended-A, then the Hebrew and Arabic presentation forms. The test
        // goes by block, so Arabic-Indic digits count as well.
        return (c >= 0x0590 && c <= 0x08ff) || (c >= 0xfb1d && c <= 0xfdff) || (c >= 0xfe70 && c <= 0xfeff);
    });
}

std::vector<TextRun> BidiText::VisualRuns(std::u32string_view line, bool rightToLeftParagraph) {
    if (line.empty()) return {};
    if (!rightToLeftParagraph && !HasRightToLeft(line)) return {TextRun{std::u32string(line), false}};

    const auto n = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> chars(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // Without a right-to-left paragraph the first strong letter decides.
    FriBidiParType base = rightToLeftParagraph ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
    // A result of zero means fribidi failed; the line is then kept whole as one right-to-left run.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
        return {TextRun{std::u32string(line), true}};

    struct Run {
        size_t begin, end;
        FriBidiLevel level;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < line.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i]) runs.push_back({i, i, levels[i]});
        runs.back().end = i + 1;
    }
    // Reverse every sequence of runs at or above each level, from the highest down to the lowest
    // odd one: the visual order of the bidirectional algorithm.
    FriBidiLevel highest = 0, lowestOdd = 127;
    for (const Run& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level % 2) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Levels 1, 2, 1 (Arabic word, number, Arabic word) show the steps: level 2 reverses the
    // number's run alone, which changes nothing, then level 1 reverses all three, so the last word
    // stands leftmost and the number stays between them.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level)
                ++j;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            i = j;
        }
    }
    std::vector<TextRun> out;
    for (const Run& r : runs)
        out.push_back({std::u32string(line.substr(r.begin, r.end - r.begin)), r.level % 2 == 1});
    return out;
}

} // namespace engine
