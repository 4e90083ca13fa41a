#pragma once

#include <cstdint>

// The panel identifiers; the numbers index UIManager::Uis. UI_None stands for no panel.
enum class UIID : int32_t {
    UI_Main,
    UI_Top,
    UI_Setting,
    UI_Loading,
    UI_Win,
    UI_Fail,
    UI_Relive,
    UI_Prompt,
    UI_BuyProp,
    UI_AddPower,
    UI_OpenChest,
    UI_Shop,
    UI_Pause,
    UI_NoviceGuide,
    UI_Rank,
    UI_NoADs,
    UI_SavingPot,
    UI_Rate,
    UI_SpecialOffer,
    UI_None,
};

// "UI_Main" ... "UI_None"; "" for a number outside the list.
const char* UIIDName(UIID id);
