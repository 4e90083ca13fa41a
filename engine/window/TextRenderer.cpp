/*
 * Turns UTF-8 text into cached images of set lines. Render looks up a key made of the text and its
 * style; on a miss Layout decodes the text, LayoutAt breaks it into measured lines, and Rasterise
 * draws those into one surface that becomes a texture. Measuring and drawing both go through
 * Pieces, so the width used for wrapping is the width drawn. Cache entries are stamped with a
 * frame counter that EndFrame advances, so unused images are dropped only if EndFrame is called
 * each frame.
 */
#include "engine/window/TextRenderer.h"

#include "engine/log/Log.h"
#include "engine/window/BidiText.h"
#include "engine/window/Texture.h"
#include "engine/window/Utf8.h"

#include <SDL.h>
#include <algorithm>
#include <charconv>
#include <string_view>

namespace engine {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Punctuation that may not start a line, and that may not end one.
bool NoBreakBefore(char32_t c) {
    return std::u32string_view(U"。，、．！？：；）」』】〉》ー…・,.!?:;)]").find(c) !=
           std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    return std::u32string_view(U"（「『【〈《([").find(c) != std::u32string_view::npos;
}

// The middle dot U+30FB lies outside these ranges, so a line may break after it between two
// katakana words, while NoBreakBefore keeps it from starting a line.
bool IsKatakana(char32_t c) {
    return (c >= 0x30a1 && c <= 0x30fa) || c == 0x30fc || (c >= 0xff66 && c <= 0xff9f);
}

bool IsDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= 0xff10 && c <= 0xff19);
}

// A katakana word, and a number with its separators and percent sign, never break inside.
bool Joined(char32_t a, char32_t b) {
    auto numeric = [](char32_t c) {
        return IsDigit(c) || std::u32string_view(U".,:%．，：％").find(c) != std::u32string_view::npos;
    };
    // One of the two must be a digit: "1,000" and "50%" hold together, but two separators in a row
    // are not joined here.
    return (IsKatakana(a) && IsKatakana(b)) || ((IsDigit(a) || IsDigit(b)) && numeric(a) && numeric(b));
}

// Pieces between break opportunities: after spaces, and around CJK characters.
std::vector<std::u32string> Segments(const std::u32string& paragraph) {
    std::vector<std::u32string> out;
    std::u32string cur;
    for (size_t i = 0; i < paragraph.size(); ++i) {
        char32_t c = paragraph[i];
        cur += c;
        if (i + 1 >= paragraph.size()) break;
        char32_t next = paragraph[i + 1];
        bool cjkBoundary = FontLibrary::IsCjk(c) || FontLibrary::IsCjk(next);
        // A run of spaces stays at the end of the piece before it, where TrimRight can drop it:
        // "ab  cd" gives "ab  " and "cd".
        bool breakHere = (IsSpace(c) && !IsSpace(next)) || (cjkBoundary && !IsSpace(next));
        if (breakHere && !NoBreakBefore(next) && !NoBreakAfter(c) && !Joined(c, next)) {
            out.push_back(cur);
            cur.clear();
        }
    }
    // An empty paragraph gives no pieces at all; LayoutAt still emits its one empty line.
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::u32string TrimRight(std::u32string s) {
    while (!s.empty() && IsSpace(s.back()))
        s.pop_back();
    return s;
}

std::u32string TrimLeft(const std::u32string& s) {
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return s.substr(i);
}

} // namespace

TextRenderer::~TextRenderer() = default;

std::vector<FacePiece> TextRenderer::Pieces(const std::u32string& line, Script script) {
    std::vector<FacePiece> out;
    for (const TextRun& run : BidiText::VisualRuns(line, TextScript::RightToLeft(script))) {
        // Grouping starts afresh in each run, so two neighbouring runs in the same face but
        // opposite directions are not merged.
        std::vector<FacePiece> pieces;
        for (char32_t c : run.text) {
            FontFace face = fonts_.FaceFor(script, c);
            // A space stays in the face before it, so it does not split a run of words.
            bool same = !pieces.empty() && (face == pieces.back().face ||
                                            (IsSpace(c) && fonts_.Provides(pieces.back().face, c)));
            if (!same) pieces.push_back({{}, face, run.rightToLeft});
            pieces.back().text += c;
        }
        // A right-to-left run reads leftwards: its last piece stands leftmost.
        if (run.rightToLeft) std::reverse(pieces.begin(), pieces.end());
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

int TextRenderer::MeasureLine(Script script, int pixelSize, const std::u32string& line) {
    int w = 0;
    for (const FacePiece& piece : Pieces(line, script))
        w += fonts_.Measure(piece.face, pixelSize, piece.rightToLeft, Utf8::Encode(piece.text));
    return w;
}

TextLayout TextRenderer::LayoutAt(const std::u32string& text, const TextStyle& style, int pixelSize) {
    TextLayout l;
    l.script = style.script;
    l.pixelSize = pixelSize;
    // Line metrics of every face the text is drawn in, so mixed lines share one baseline.
    int skip = 0, descent = 0;
    // The script's first face counts even if no character uses it, which gives an empty text a
    // line height too.
    std::vector<FontFace> faces{FontLibrary::Chain(style.script).front()};
    for (char32_t c : text)
        if (FontFace f = fonts_.FaceFor(style.script, c);
            std::find(faces.begin(), faces.end(), f) == faces.end())
            faces.push_back(f);
    for (FontFace f : faces) {
        skip = std::max(skip, fonts_.LineSkip(f, pixelSize));
        l.ascent = std::max(l.ascent, fonts_.Ascent(f, pixelSize));
        // Ascent and descent are maximised separately, as they may come from different faces.
        // Ascents 20 and 24 with heights 30 and 28 give descents 10 and 4, so a line needs 24 + 10
        // = 34 pixels, more than either face alone.
        descent = std::max(descent, fonts_.Height(f, pixelSize) - fonts_.Ascent(f, pixelSize));
    }
    // Arabic letters carry marks above and below: its lines get more room.
    float leading = style.script == Script::Arabic ? 1.2f : 1.0f;
    l.lineStep = std::max(1, static_cast<int>(static_cast<float>(skip) * style.lineSpacing * leading));
    bool wrap = style.wrap && style.boxWidth > 0;
    auto emit = [&](const std::u32string& line) {
        // Trailing spaces go before measuring, or they would shift centred and right-aligned
        // lines.
        std::u32string t = TrimRight(line);
        l.lines.push_back({t, MeasureLine(l.script, pixelSize, t)});
    };
    size_t start = 0;
    // The test includes text.size() so that an empty text, or one ending in a line feed, still
    // gets its last empty line: "a\n" makes two lines.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string paragraph = text.substr(start, end - start);
        if (!wrap) {
            emit(paragraph);
        } else {
            std::u32string line;
            for (const std::u32string& seg : Segments(paragraph)) {
                std::u32string candidate = line + seg;
                if (!line.empty() &&
                    MeasureLine(l.script, pixelSize, TrimRight(candidate)) > style.boxWidth) {
                    emit(line);
                    line = TrimLeft(seg);
                } else {
                    line = candidate;
                }
                // A word wider than the whole box goes over as many lines as it needs.
                while (line.size() > 1 &&
                       MeasureLine(l.script, pixelSize, TrimRight(line)) > style.boxWidth) {
                    // At least one character goes on each line, so the loop ends even in a box
                    // narrower than a character. With characters 10 pixels wide and a box of 25,
                    // "abcde" emits "ab" and "cd" and leaves "e" for the next piece to join.
                    size_t fit = 1;
                    while (fit + 1 < line.size() &&
                           MeasureLine(l.script, pixelSize, line.substr(0, fit + 1)) <= style.boxWidth)
                        ++fit;
                    emit(line.substr(0, fit));
                    line = line.substr(fit);
                    // Layout rejects such a size in best fit, even if the split lines would fit
                    // the box.
                    l.brokeWords = true;
                }
            }
            emit(line);
        }
        start = end + 1;
    }
    for (const TextLine& line : l.lines)
        l.width = std::max(l.width, line.width);
    int n = static_cast<int>(l.lines.size());
    // The last line takes its full ascent and descent rather than a step: three lines with step
    // 40, ascent 30 and descent 10 make 2 * 40 + 40 = 120. The loop above emits at least one line,
    // so n is not zero.
    l.height = (n - 1) * l.lineStep + l.ascent + descent;
    return l;
}

// Best fit is a binary search over whole pixel sizes, each tried with a full layout. It assumes
// that sizes below a fitting one fit as well.
TextLayout TextRenderer::Layout(const std::string& utf8, const TextStyle& style) {
    std::u32string text = Utf8::Decode(utf8);
    if (!style.bestFit) return LayoutAt(text, style, style.pixelSize);
    auto fits = [&](const TextLayout& l) {
        return !l.brokeWords && (style.boxHeight <= 0 || l.height <= style.boxHeight) &&
               (style.boxWidth <= 0 || l.width <= style.boxWidth);
    };
    int lo = std::max(1, style.minPixelSize), hi = std::max(lo, style.maxPixelSize);
    TextLayout best = LayoutAt(text, style, lo);
    // Even the smallest size may overflow the box; it is returned as it is, so the caller has a
    // layout to draw.
    if (!fits(best)) return best;
    while (lo < hi) { // the largest size that fits
        // Rounded up so that the search ends: with lo 10 and hi 11, rounding down would try 10
        // again and leave lo where it was.
        int mid = (lo + hi + 1) / 2;
        TextLayout l = LayoutAt(text, style, mid);
        if (fits(l)) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

TextImage TextRenderer::Rasterise(const TextLayout& layout, HorizontalAlign align) {
    TextImage image;
    image.pixelSize = layout.pixelSize;
    image.lineCount = static_cast<int>(layout.lines.size());
    image.width = std::max(1, layout.width);
    image.height = std::max(1, layout.height);
    // Larger than any texture a GL 3.3 driver must take: such a label is a content fault.
    constexpr int kLargest = 8192;
    if (image.width > kLargest || image.height > kLargest) {
        Log::Warning("text too large to draw: " + std::to_string(image.width) + "x" +
                     std::to_string(image.height));
        // The image goes back without a texture. Render caches it like any other, so the warning
        // is not repeated every frame while the label stays in use.
        return image;
    }
    SDL_Surface* block =
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return image;
    // White everywhere so that blending glyph edges never pulls in black.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        int x = align == HorizontalAlign::Left    ? 0
                : align == HorizontalAlign::Right ? image.width - line.width
                                                  : (image.width - line.width) / 2;
        for (const FacePiece& piece : Pieces(line.text, layout.script)) {
            SDL_Surface* s =
                fonts_.Render(piece.face, layout.pixelSize, piece.rightToLeft, Utf8::Encode(piece.text));
            if (!s) continue;
            // Blending adds a glyph's coverage to what is there; a plain copy would let the clear
            // parts of one piece wipe out a neighbouring line when the step is smaller than the
            // face's height.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            // Lowers a piece with a smaller ascent onto the shared baseline: on the second line,
            // with step 40, line ascent 24 and piece ascent 20, top is 40 + 24 - 20 = 44.
            int top = static_cast<int>(i) * layout.lineStep + layout.ascent -
                      fonts_.Ascent(piece.face, layout.pixelSize);
            SDL_Rect to{x, top, s->w, s->h};
            SDL_BlitSurface(s, nullptr, block, &to);
            x += s->w;
            SDL_FreeSurface(s);
        }
    }
    // SDL's pitch is in bytes and may include padding; divided by 4 it is the row length in pixels
    // that Texture expects.
    image.texture =
        std::make_shared<Texture>(image.width, image.height, block->pixels, block->pitch / 4, true);
    SDL_FreeSurface(block);
    ++built_;
    return image;
}

// The pointer leads into the cache and holds until EndFrame drops the entry, so callers should ask
// again each frame; asking is also what keeps the image alive.
const TextImage* TextRenderer::Render(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty()) return nullptr;
    // The key is built in kept storage: a label found in the cache costs no allocation.
    key_.assign(utf8);
    // Each style field that affects the image must be in this list, or labels differing only in
    // that field would share one picture. Line spacing counts in thousandths.
    for (int v : {style.pixelSize, style.boxWidth, style.boxHeight, static_cast<int>(style.wrap),
                  static_cast<int>(style.align), static_cast<int>(style.lineSpacing * 1000),
                  static_cast<int>(style.bestFit), style.minPixelSize, style.maxPixelSize,
                  static_cast<int>(style.script)}) {
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        key_ += '\x1f';
        key_.append(digits, end);
    }
    auto it = cache_.find(key_);
    if (it == cache_.end()) {
        TextLayout layout = Layout(utf8, style);
        it = cache_.emplace(key_, Entry{Rasterise(layout, style.align), 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.image.texture ? &it->second.image : nullptr;
}

void TextRenderer::EndFrame() {
    ++frame_;
    // The cache is swept once in 60 frames, so an image goes 181 to 240 frames after its last use:
    // one last used at frame 0 survives the sweep at 180 and goes at 240.
    if (frame_ % 60 != 0) return;
    std::erase_if(cache_, [&](const auto& kv) { return frame_ - kv.second.lastUsed > kKeepFrames; });
}

} // namespace engine
