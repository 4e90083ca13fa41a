// The content record reader on any text: every content type must read or refuse cleanly. The
// first byte picks the type, so each input is parsed once.
#include "core/HandConfig.h"
#include "core/LevelConfig.h"
#include "core/LevelLimits.h"
#include "core/ModelConfig.h"
#include "core/NameConfig.h"
#include "core/ShopConfig.h"
#include "core/SignInConfig.h"
#include "engine/log/Log.h"
#include "engine/resources/Record.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Reads numbers split by slashes, so "3/12/5" gives 3, 12 and 5. Characters other than digits are
// skipped, and an empty part counts as 0: "4/" gives 4 and 0, and empty text gives a single 0.
std::vector<int> Counts(const std::string& text) {
    std::vector<int> out;
    for (size_t start = 0; start <= text.size();) {
        // A missing slash makes the part run to the end of the text; start then passes the size
        // and the loop ends.
        size_t end = std::min(text.find('/', start), text.size());
        int v = 0;
        // Reading at most nine characters keeps the value under a billion, which fits an int.
        for (size_t i = start; i < end && i - start < 9; ++i)
            if (text[i] >= '0' && text[i] <= '9') v = v * 10 + (text[i] - '0');
        out.push_back(v);
        start = end + 1;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleLevel(engine::Log::Level::Error);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    // The first byte is the selector, not text. A one-byte input therefore parses an empty string.
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    switch (data[0] % 6) {
    case 0:
        // Levels that parse also go through the limits check, whose result is ignored: it only has
        // to cope with the values.
        if (auto levels = engine::ParseRecord<LevelConfig>(text, "fuzz", &error))
            for (const LevelData& d : levels->levels)
                LevelLimits::Check(d, Counts(d.modelNums), Counts(d.targetNums));
        break;
    case 1:
        engine::ParseRecord<ModelConfig>(text, "fuzz", &error);
        break;
    case 2:
        engine::ParseRecord<ShopConfig>(text, "fuzz", &error);
        break;
    case 3:
        engine::ParseRecord<SignInConfig>(text, "fuzz", &error);
        break;
    case 4:
        engine::ParseRecord<NameConfig>(text, "fuzz", &error);
        break;
    default:
        engine::ParseRecord<HandConfig>(text, "fuzz", &error);
    }
    return 0;
}
