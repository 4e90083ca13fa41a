/*
 * Converts between UTF-8 bytes and code points, one sequence at a time and with no state between
 * calls. After a bad sequence decoding resumes one byte further on, so damage costs a replacement
 * character but does not swallow the good text behind it.
 */
#include "engine/window/Utf8.h"

namespace engine {

std::u32string Utf8::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte tell how many continuation bytes follow: 0xC3 >> 5 is 6,
        // so one does; a stray continuation byte such as 0x80 gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
        // A sequence cut off by the end of the input fails here, before a byte past it is read.
        bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            auto cont = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = (cont & 0xc0) == 0x80;
            // Six more bits per byte: 0xC3 0xA9 starts as 3 and becomes 3 << 6 | 0x29 = 0xE9.
            c = (c << 6) | (cont & 0x3f);
        }
        if (ok) {
            out.push_back(c);
            i += static_cast<size_t>(extra) + 1;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
        }
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

} // namespace engine
