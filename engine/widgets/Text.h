#pragma once

#include "engine/widgets/Graphic.h"

#include <string>

namespace engine {

// Where text sits in its rect.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text label over its rect. Line feeds break lines; long lines wrap at the rect's width when
// `wrap` is on. With best fit the renderer picks the largest size from minSize to maxSize at
// which the text fits the rect. Sizes are in canvas units. Labels do not catch the pointer
// unless made raycast targets.
class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int s) { Change(fontSize_, s); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { Change(alignment_, a); }
    bool bestFit() const { return bestFit_; }
    void SetBestFit(bool on) { Change(bestFit_, on); }
    int minSize() const { return minSize_; }
    void SetMinSize(int s) { Change(minSize_, s); }
    int maxSize() const { return maxSize_; }
    void SetMaxSize(int s) { Change(maxSize_, s); }
    // Distance between baselines as a multiple of the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s) { Change(lineSpacing_, s); }
    bool wrap() const { return wrap_; }
    void SetWrap(bool on) { Change(wrap_, on); }

    // A number no other label state has had: it changes whenever anything that shapes the
    // glyphs changes (not the colour), so a renderer's cache keyed by it never goes stale.
    unsigned long long revision() const { return revision_; }

    static void Reflect(Fields<Text>& f);
    const char* TypeName() const override { return "Text"; }

private:
    template <class T> void Change(T& field, T value) {
        if (field == value) return;
        field = value;
        Touch();
    }
    void Touch();

    std::string text_;
    int fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    float lineSpacing_ = 1;
    bool wrap_ = true;
    unsigned long long revision_ = 0;
};

} // namespace engine
