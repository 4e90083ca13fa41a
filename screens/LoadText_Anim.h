#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"

#include <string>

namespace engine {
class Text;
}

// A label that reveals its text one character at a time, over and over: it always shows the
// first startShowCharNum characters and adds perCharSpeed characters per second of time scaled
// by speed, starting over one character short of the whole text.
class LoadText_Anim : public engine::Component {
public:
    engine::Handle<engine::Text> uiText;
    std::string words;
    float speed = 0.2f;
    float time = 0;
    int startShowCharNum = 7;
    bool isPrint = false;
    float perCharSpeed = 1;

    static void Reflect(engine::Fields<LoadText_Anim>& f) {
        f.Add("speed", &LoadText_Anim::speed)
            .Add("startShowCharNum", &LoadText_Anim::startShowCharNum)
            .Add("perCharSpeed", &LoadText_Anim::perCharSpeed);
    }
    const char* TypeName() const override { return "LoadText_Anim"; }

    void Restart();

protected:
    void Start() override;
    void Update() override;

private:
    void Show(int chars);
};
