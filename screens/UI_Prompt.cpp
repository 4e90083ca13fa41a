/*
 * Shows a numbered message and counts frame time until the panel closes itself.
 */
#include "screens/UI_Prompt.h"

#include "core/UI_Config.h"
#include "engine/time/Time.h"
#include "engine/widgets/Text.h"
#include "ui/UIManager.h"

#include <string>

UI_Prompt::~UI_Prompt() {
    if (instance == this) instance = nullptr;
}

void UI_Prompt::OpenPanel() {
    // A reopened panel would otherwise keep its expired time and close at once; counting waits for
    // Init.
    time = 0;
    isStart = false;
    UIParent::OpenPanel();
}

void UI_Prompt::Init(int type) {
    if (m_Prompt_Info_Text)
        m_Prompt_Info_Text->SetText(UI_Config::GetTxt("txt_prompt_info_" + std::to_string(type)));
    isStart = true;
}

void UI_Prompt::Update() {
    if (!isStart) return;
    time += engine::Time::deltaTime();
    if (time >= showTime) UIManager::CloseUI(gameObject(), false);
}
