/*
 * Turns a panel identifier into text by using its number as an index into a table.
 */
#include "ui/UIID.h"

namespace {
// The order must match the enum: UI_Win is 4 and reads the fifth entry.
constexpr const char* kNames[] = {
    "UI_Main",      "UI_Top",       "UI_Setting", "UI_Loading",      "UI_Win",
    "UI_Fail",      "UI_Relive",    "UI_Prompt",  "UI_BuyProp",      "UI_AddPower",
    "UI_OpenChest", "UI_Shop",      "UI_Pause",   "UI_NoviceGuide",  "UI_Rank",
    "UI_NoADs",     "UI_SavingPot", "UI_Rate",    "UI_SpecialOffer", "UI_None",
};
} // namespace

const char* UIIDName(UIID id) {
    auto i = static_cast<int>(id);
    if (i < 0 || i >= static_cast<int>(sizeof kNames / sizeof kNames[0])) return "";
    return kNames[i];
}
