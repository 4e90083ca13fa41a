#pragma once

#include "engine/window/FontLibrary.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

enum class HorizontalAlign { Left, Center, Right };

// How a text is set, in window pixels: the caller multiplies canvas sizes by the window's scale
// so glyphs are rasterised at the size they are shown.
struct TextStyle {
    int pixelSize = 32;
    int boxWidth = 0;  // wrapping width; 0 never wraps
    int boxHeight = 0; // for best fit
    bool wrap = true;
    HorizontalAlign align = HorizontalAlign::Center;
    float lineSpacing = 1;
    Script script = Script::Latin; // the faces, and right-to-left paragraphs for Arabic
    bool bestFit = false;          // the largest size from min to max whose lines fit the box
    int minPixelSize = 10;
    int maxPixelSize = 40;
};

struct TextLine {
    std::u32string text;
    int width = 0;
};

struct TextLayout {
    Script script = Script::Latin;
    int pixelSize = 0;
    int lineStep = 0; // pixels from one line's top to the next
    int ascent = 0;   // pixels from a line's top to its baseline
    int width = 0;
    int height = 0;
    bool brokeWords = false; // a word wider than the box had to be split
    std::vector<TextLine> lines;
};

// A text set in one texture: white glyphs with coverage in alpha, tinted when drawn.
struct TextImage {
    std::shared_ptr<Texture> texture;
    int width = 0;
    int height = 0;
    int pixelSize = 0;
    int lineCount = 0;
};

// One stretch of a visual run drawn in one face.
struct FacePiece {
    std::u32string text;
    FontFace face = FontFace::Rounded;
    bool rightToLeft = false;
};

// Lays out and rasterises texts: line feeds, word wrap (CJK wraps between characters but not
// inside a katakana word or a number), alignment, best fit, bidirectional Arabic, and a chain
// of faces per script so that no character lacks a glyph. Images are cached by text and style and dropped
// when unused for a while, so a label costs nothing per frame until it changes.
class TextRenderer {
public:
    explicit TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}
    ~TextRenderer();

    TextLayout Layout(const std::string& utf8, const TextStyle& style);
    // The pieces of one line from its left edge to its right.
    std::vector<FacePiece> Pieces(const std::u32string& line, Script script);
    // None for an empty text. Needs a current GL context.
    const TextImage* Render(const std::string& utf8, const TextStyle& style);
    // Counts frames and drops images unused for the last few seconds.
    void EndFrame();

    size_t cachedCount() const { return cache_.size(); }
    int builtCount() const { return built_; }

private:
    struct Entry {
        TextImage image;
        long long lastUsed = 0;
    };
    static constexpr long long kKeepFrames = 180;

    TextLayout LayoutAt(const std::u32string& text, const TextStyle& style, int pixelSize);
    int MeasureLine(Script script, int pixelSize, const std::u32string& line);
    TextImage Rasterise(const TextLayout& layout, HorizontalAlign align);

    FontLibrary& fonts_;
    std::unordered_map<std::string, Entry> cache_;
    std::string key_;
    long long frame_ = 0;
    int built_ = 0;
};

} // namespace engine
