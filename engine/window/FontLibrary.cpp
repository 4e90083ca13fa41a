/*
 * Picks and opens the fonts that text is drawn in. A caller asks which face of a script's chain
 * has a character, then measures or renders a run in that face at a pixel size and direction. Both
 * steps go through one cache of open handles, and the answers about single characters are kept per
 * face as well. The cache owns the handles until the library is destroyed.
 */
#include "engine/window/FontLibrary.h"

#include "engine/log/Log.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace engine {

namespace {

constexpr FontFace kLatin[] = {FontFace::Rounded, FontFace::Sans, FontFace::Cjk};
// Latin words and digits inside Arabic text stay in the rounded face.
constexpr FontFace kArabic[] = {FontFace::Arabic, FontFace::Rounded, FontFace::Sans, FontFace::Cjk};
constexpr FontFace kJapanese[] = {FontFace::RoundedJapanese, FontFace::Cjk, FontFace::Rounded,
                                  FontFace::Sans};
constexpr FontFace kChinese[] = {FontFace::Cjk, FontFace::Rounded, FontFace::Sans};

// Face values index the per-face arrays, so they must stay consecutive from 0 and below
// kFontFaceCount.
size_t Index(FontFace face) {
    return static_cast<size_t>(face);
}

} // namespace

FontLibrary::FontLibrary() {
    initialised_ = TTF_Init() == 0;
    if (!initialised_) Log::Error(std::string("fonts: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Handles must be closed while SDL_ttf is still running, so TTF_Quit comes after this loop.
    // Null entries, left by files that would not open, are skipped.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
}

bool FontLibrary::IsCjk(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) ||
           (c >= 0x20000 && c <= 0x2ffff);
}

std::span<const FontFace> FontLibrary::Chain(Script script) {
    switch (script) {
    case Script::Arabic:
        return kArabic;
    case Script::Japanese:
        return kJapanese;
    case Script::SimplifiedChinese:
    case Script::TraditionalChinese:
        return kChinese;
    case Script::Latin:
        break;
    }
    return kLatin;
}

const char* FontLibrary::FilePath(FontFace face) {
    switch (face) {
    case FontFace::Rounded:
        return "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    case FontFace::RoundedJapanese:
        return "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf";
    case FontFace::Arabic:
        return "/usr/share/fonts/truetype/noto/NotoSansArabicUI-Bold.ttf";
    case FontFace::Cjk:
        return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    case FontFace::Sans:
        break;
    }
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize, bool rightToLeft) {
    if (!initialised_) return nullptr;
    // Clamping before the key is built lets sizes out of range share one handle: 0 and -5 both
    // become 1, 600 becomes 512.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_tuple(face, pixelSize, rightToLeft);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(FilePath(face), pixelSize);
    if (!f) {
        bool& reported = reportedMissing_[Index(face)];
        if (!reported)
            Log::Error(std::string("fonts: cannot open ") + FilePath(face) + ": " + TTF_GetError());
        reported = true;
    } else {
        // The CJK faces have no bold cut; a synthetic one matches the weight of the others.
        if (face == FontFace::Cjk || face == FontFace::RoundedJapanese) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        // Direction and script are set on the handle itself, so both directions of a face need
        // handles of their own; that is why the key holds the direction.
        if (rightToLeft) {
            TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
            TTF_SetFontScriptName(f, "Arab");
        }
    }
    // A null is kept too, so a failed size is not opened again. Another size of that face still
    // tries, but reportedMissing_ holds the log to one line per face.
    fonts_[key] = f;
    return f;
}

bool FontLibrary::Provides(FontFace face, char32_t c) {
    auto& known = provided_[Index(face)];
    if (auto it = known.find(c); it != known.end()) return it->second;
    // Which characters a font has does not depend on size or direction, so one 24 pixel handle
    // answers for the whole face.
    TTF_Font* f = Get(face, 24, false);
    bool has = f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c));
    known.emplace(c, has);
    return has;
}

FontFace FontLibrary::FaceFor(Script script, char32_t c) {
    // Latin, Greek and Cyrillic letters, digits and signs look alike in every language.
    if (c < 0x530 && Provides(FontFace::Rounded, c)) return FontFace::Rounded;
    // The order decides the look: 0x3042 is asked of RoundedJapanese first in Japanese text, but
    // of Cjk first in Chinese.
    std::span<const FontFace> chain = Chain(script);
    for (FontFace face : chain)
        if (Provides(face, c)) return face;
    return chain.front();
}

int FontLibrary::Measure(FontFace face, int pixelSize, bool rightToLeft, const std::string& utf8) {
    TTF_Font* f = Get(face, pixelSize, rightToLeft);
    int w = 0, h = 0;
    if (!f || utf8.empty() || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

SDL_Surface* FontLibrary::Render(FontFace face, int pixelSize, bool rightToLeft, const std::string& utf8) {
    TTF_Font* f = Get(face, pixelSize, rightToLeft);
    if (!f || utf8.empty()) return nullptr;
    return TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

int FontLibrary::LineSkip(FontFace face, int pixelSize) {
    TTF_Font* f = Get(face, pixelSize, false);
    // Without a font the pixel size stands in, so line layout still has a height to work with.
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int FontLibrary::Height(FontFace face, int pixelSize) {
    TTF_Font* f = Get(face, pixelSize, false);
    return f ? TTF_FontHeight(f) : pixelSize;
}

int FontLibrary::Ascent(FontFace face, int pixelSize) {
    TTF_Font* f = Get(face, pixelSize, false);
    return f ? TTF_FontAscent(f) : pixelSize;
}

} // namespace engine
