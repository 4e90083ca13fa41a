/*
 * Opens fonts on demand and measures or renders single runs of text with them. FaceFor picks one
 * face for a whole text, and the other calls reach their handle through Get, which fills a cache
 * shared by them all. The cache owns the handles until the destructor, so callers must not close
 * them. Without SDL_ttf or a font file, the methods fall back to null, zero or the requested size.
 */
#include "engine/window/FontLibrary.h"

#include "engine/log/Log.h"

#include <SDL_ttf.h>
#include <algorithm>

namespace engine {

FontLibrary::FontLibrary() {
    initialised_ = TTF_Init() == 0;
    if (!initialised_) Log::Error(std::string("fonts: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Handles must be closed before TTF_Quit; entries for fonts that failed to open are null.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
}

bool FontLibrary::IsCjk(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) ||
           (c >= 0x20000 && c <= 0x2ffff);
}

// A single CJK character moves the whole text to the CJK face.
FontFace FontLibrary::FaceFor(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), IsCjk) ? FontFace::Cjk : FontFace::Latin;
}

const char* FontLibrary::FilePath(FontFace face) {
    return face == FontFace::Cjk ? "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
                                 : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize, bool rightToLeft) {
    if (!initialised_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Direction belongs to the key because it is set on the handle itself, so one handle cannot
    // serve both directions.
    auto key = std::make_tuple(face, pixelSize, rightToLeft);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(FilePath(face), pixelSize);
    if (!f) {
        // Reported once per face, not once per size.
        auto& reported = reportedMissing_[face == FontFace::Cjk ? 1 : 0];
        if (!reported)
            Log::Error(std::string("fonts: cannot open ") + FilePath(face) + ": " + TTF_GetError());
        reported = true;
    } else {
        // The CJK face has no bold cut; a synthetic one matches the weight of the Latin face.
        if (face == FontFace::Cjk) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        if (rightToLeft) {
            TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
            TTF_SetFontScriptName(f, "Arab");
        }
    }
    // A failure is stored as null too, so the same key does not go back to the disk.
    fonts_[key] = f;
    return f;
}

bool FontLibrary::Provides(FontFace face, char32_t c) {
    // Coverage does not depend on size, so one fixed size answers for all of them.
    TTF_Font* f = Get(face, 24, false);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c));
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
    // The requested size stands in for a missing font, which keeps line spacing usable.
    return f ? TTF_FontLineSkip(f) : pixelSize;
}

int FontLibrary::Height(FontFace face, int pixelSize) {
    TTF_Font* f = Get(face, pixelSize, false);
    return f ? TTF_FontHeight(f) : pixelSize;
}

} // namespace engine
