/*
 * Steps a text label through a series of numbers across frames. Init stores the run and shows the
 * start value, Update paces it by elapsed time, and OnAddAnim picks the next value for Show to
 * write.
 */
#include "ui/UI_TextAnim.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/widgets/Text.h"

#include <charconv>

namespace {

template <class T> std::string Shortest(T value) {
    char buf[64];
    // No terminating zero is written, so the length comes from result.ptr.
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

} // namespace

void UI_TextAnim::Init(float _start, float _end, const std::string& _prefix, int _animsum, int _type) {
    isAnim = false;
    prefix = _prefix;
    type = _type;
    timeInterval = 0.05f;
    animSum = _animsum;
    animNum = 0;
    goldSum = _end;
    // A count of no steps goes straight to its end.
    goldInterval = _animsum != 0 ? static_cast<double>(_end) / _animsum : _end;
    Show(_start, true);
    isAnim = true;
}

void UI_TextAnim::Update() {
    if (!isAnim) return;
    time += engine::Time::deltaTime();
    if (time > timeInterval) {
        time = 0;
        OnAddAnim();
    }
}

void UI_TextAnim::OnAddAnim() {
    animNum += 1;
    // One tick beyond the last step shows the stored end itself, free of division rounding: an end
    // of 10 in 4 steps gives 2.5, 5, 7.5, 10, then 10 again and stops.
    if (animNum > animSum) {
        isAnim = false;
        Show(goldSum, false);
        return;
    }
    Show(goldInterval * animNum, false);
}

void UI_TextAnim::Show(double value, bool single) {
    auto* label = gameObject()->GetComponent<engine::Text>();
    if (!label) return;
    std::string number;
    if (type == 0) {
        // The cast cuts towards zero, so 7.5 shows as 7.
        number = std::to_string(static_cast<long long>(value));
    } else {
        // The start value is a single-precision figure; the steps are double.
        number = single ? Shortest(static_cast<float>(value)) : Shortest(value);
    }
    label->SetText(prefix + number);
}
