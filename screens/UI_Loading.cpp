/*
 * Fills the loading bar from frame time: OpenPanel resets it through Init, Update raises it to
 * maxValue, and OnClose swaps the panel for the home screen, followed by the special offer when
 * its conditions hold.
 */
#include "screens/UI_Loading.h"

#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "profile/UserData.h"
#include "ui/UIManager.h"

#include <string>

void UI_Loading::OpenPanel() {
    Init();
    UIParent::OpenPanel();
}

void UI_Loading::Init() {
    isStart = false;
    if (infoSum > 0 && m_LoadingInfo_Text)
        m_LoadingInfo_Text->SetText(
            UI_Config::GetTxt("txt_loading_info_" + std::to_string(engine::Random::Range(0, infoSum))));
    curValue = 0;
    if (m_Loading_Slider) {
        m_Loading_Slider->SetRange(m_Loading_Slider->minValue(), maxValue);
        m_Loading_Slider->SetValue(0);
    }
    isStart = true;
}

void UI_Loading::Update() {
    if (!isStart) return;
    // The limit is tested before the step, so the frame that fills the bar still draws it full and
    // the next one closes the panel.
    if (curValue >= maxValue) {
        isStart = false;
        OnClose();
    } else {
        curValue += engine::Time::deltaTime() * loadingSpeed;
    }
    if (m_Loading_Slider) m_Loading_Slider->SetValue(curValue);
}

void UI_Loading::OnClose() {
    UIManager::CloseUI(gameObject(), false);
    UIManager::OpenUI(UIID::UI_Main, UIID::UI_None);
    if (StaticData::isOpen_SpecialOffer == 0 && UserData::GetSpecialOffer() > 0 &&
        UserData::GetRecentLevel() > StaticData::unlockLevel_SpecialOffer)
        UIManager::OpenUI(UIID::UI_SpecialOffer, UIID::UI_None);
}
