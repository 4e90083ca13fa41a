#include "engine/widgets/Text.h"

namespace engine {

namespace {
unsigned long long g_lastRevision = 0;
}

Text::Text() {
    raycastTarget_ = false;
    color_ = {0.196f, 0.196f, 0.196f, 1};
    Touch();
}

void Text::Touch() {
    revision_ = ++g_lastRevision;
}

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Touch();
}

} // namespace engine
