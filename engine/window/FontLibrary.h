#pragma once

#include "engine/widgets/TextScript.h"

#include <array>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

// The system font files the game draws with, all from Debian packages: Comfortaa Bold, a
// rounded face for Latin and Cyrillic; Motoya L Maruberi, a rounded Japanese face; Noto Sans
// Arabic UI Bold; WenQuanYi Micro Hei for Chinese; DejaVu Sans Bold for what the others lack.
enum class FontFace { Rounded, RoundedJapanese, Arabic, Cjk, Sans };
constexpr int kFontFaceCount = 5;

// Opens and keeps SDL_ttf font handles by face, pixel size and direction. SDL_ttf has no
// fallback between fonts, so each script has a chain of faces and every character is drawn in
// the first face of the chain that has it. Right-to-left handles shape Arabic through HarfBuzz.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The faces a script is drawn in, in the order they are asked for a character.
    static std::span<const FontFace> Chain(Script script);
    static const char* FilePath(FontFace face);
    static bool IsCjk(char32_t c);

    // None when the font file is missing (logged once).
    TTF_Font* Get(FontFace face, int pixelSize, bool rightToLeft);
    bool Provides(FontFace face, char32_t c);
    // The first face of the script's chain that has the character (the rounded Latin face for
    // Latin and Cyrillic in any script); the chain's first when none has it.
    FontFace FaceFor(Script script, char32_t c);

    // Width in pixels of one run; 0 when the font is missing.
    int Measure(FontFace face, int pixelSize, bool rightToLeft, const std::string& utf8);
    // White text with coverage in alpha (ARGB8888), or none. The caller frees the surface.
    SDL_Surface* Render(FontFace face, int pixelSize, bool rightToLeft, const std::string& utf8);
    int LineSkip(FontFace face, int pixelSize);
    int Height(FontFace face, int pixelSize);
    int Ascent(FontFace face, int pixelSize);

private:
    std::map<std::tuple<FontFace, int, bool>, TTF_Font*> fonts_;
    std::array<std::unordered_map<char32_t, bool>, kFontFaceCount> provided_;
    std::array<bool, kFontFaceCount> reportedMissing_{};
    bool initialised_ = false;
};

} // namespace engine
