#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back; a malformed byte reads as U+FFFD.
struct Utf8 {
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
};

} // namespace engine
