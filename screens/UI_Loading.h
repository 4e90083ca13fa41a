/*
 * Declares a loading panel whose bar value climbs from zero to maxValue while isStart is set, with
 * its widgets, tip count and pace exposed through reflection.
 */
#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Reflection.h"
#include "ui/UIParent.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

// The first panel of every run: fills a bar under a random tip, then opens the home screen.
class UI_Loading : public UIParent {
public:
    engine::Handle<engine::Slider> m_Loading_Slider;
    engine::Handle<engine::Text> m_LoadingInfo_Text;
    // At 0 no tip is drawn and the text stays as it was.
    int infoSum = 0;
    // Units per second: 5 towards a maxValue of 10 takes about two seconds.
    float loadingSpeed = 5;
    float maxValue = 10;
    float curValue = 0;
    bool isStart = false;

    static void Reflect(engine::Fields<UI_Loading>& f) {
        f.Inherit<UIParent>()
            .Add("m_Loading_Slider", &UI_Loading::m_Loading_Slider)
            .Add("m_LoadingInfo_Text", &UI_Loading::m_LoadingInfo_Text)
            .Add("infoSum", &UI_Loading::infoSum)
            .Add("loadingSpeed", &UI_Loading::loadingSpeed)
            .Add("maxValue", &UI_Loading::maxValue);
    }
    const char* TypeName() const override { return "UI_Loading"; }

    void OpenPanel() override;
    void ClosePanel(bool isAnim) override { UIParent::ClosePanel(isAnim); }
    void OnClose();

protected:
    void Update() override;

private:
    void Init();
};
