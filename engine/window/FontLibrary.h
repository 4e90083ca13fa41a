#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace engine {

// The two system font families the game draws with: DejaVu Sans Bold covers the Latin,
// Cyrillic and Arabic languages, WenQuanYi Micro Hei Chinese and Japanese. SDL_ttf has no
// fallback between fonts, so each text is drawn wholly in the face that covers it.
enum class FontFace { Latin, Cjk };

// Opens and keeps SDL_ttf font handles by face, pixel size and direction. Right-to-left handles
// shape Arabic through HarfBuzz.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    static FontFace FaceFor(std::u32string_view text);
    static const char* FilePath(FontFace face);
    static bool IsCjk(char32_t c);

    // None when the font file is missing (logged once).
    TTF_Font* Get(FontFace face, int pixelSize, bool rightToLeft);
    bool Provides(FontFace face, char32_t c);

    // Width in pixels of one run; 0 when the font is missing.
    int Measure(FontFace face, int pixelSize, bool rightToLeft, const std::string& utf8);
    // White text with coverage in alpha (ARGB8888), or none. The caller frees the surface.
    SDL_Surface* Render(FontFace face, int pixelSize, bool rightToLeft, const std::string& utf8);
    int LineSkip(FontFace face, int pixelSize);
    int Height(FontFace face, int pixelSize);

private:
    std::map<std::tuple<FontFace, int, bool>, TTF_Font*> fonts_;
    bool reportedMissing_[2] = {false, false};
    bool initialised_ = false;
};

} // namespace engine
