#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>

namespace engine {
class Text;
}

// Counts the label on this object up to a number: the start value, then end/n, 2·end/n, …
// end, one step about every timeInterval seconds.
class UI_TextAnim : public engine::Component {
public:
    float timeInterval = 0.05f;
    bool isAnim = false;
    int animSum = 0;
    double goldSum = 0;
    double goldInterval = 0;
    float time = 0;
    int animNum = 0;
    std::string prefix;
    int type = 0; // 0 whole numbers, otherwise the number's shortest decimal form

    void Init(float _start, float _end, const std::string& _prefix, int _animsum, int _type);
    void OnAddAnim();

protected:
    void Update() override;

private:
    void Show(double value, bool single);
};
