/*
 * Each label draws its revision from one counter that all labels share, at construction and again
 * when a setter really changes something.
 */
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
    // Equal text keeps its revision, so glyphs cached under it stay usable.
    if (t == text_) return;
    text_ = std::move(t);
    Touch();
}

void Text::Reflect(Fields<Text>& f) {
    f.Inherit<Graphic>()
        .Add("text", &Text::text_)
        .Add("fontSize", &Text::fontSize_)
        .Add("alignment", &Text::alignment_)
        .Add("bestFit", &Text::bestFit_)
        .Add("minSize", &Text::minSize_)
        .Add("maxSize", &Text::maxSize_)
        .Add("lineSpacing", &Text::lineSpacing_)
        .Add("wrap", &Text::wrap_);
}

} // namespace engine
