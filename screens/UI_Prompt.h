#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "ui/UIParent.h"

namespace engine {
class Text;
}

// A short message that closes itself after showTime seconds.
class UI_Prompt : public UIParent {
public:
    static inline UI_Prompt* instance = nullptr;

    engine::Handle<engine::Text> m_Prompt_Info_Text;
    float showTime = 1.5f;
    float time = 0;
    bool isStart = false;

    static void Reflect(engine::Fields<UI_Prompt>& f) {
        f.Inherit<UIParent>()
            .Add("m_Prompt_Info_Text", &UI_Prompt::m_Prompt_Info_Text)
            .Add("showTime", &UI_Prompt::showTime);
    }
    const char* TypeName() const override { return "UI_Prompt"; }
    ~UI_Prompt() override;

    void OpenPanel() override;
    // Message types: 0 not enough gold, 100 no magnet on a wide field.
    void Init(int type);

protected:
    void Awake() override { instance = this; }
    void Update() override;
};
