#include "screens/ScreensAutomation.h"

#include "core/StageCache.h"
#include "core/UI_Config.h"
#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/widgets/Text.h"
#include "profile/UserData.h"
#include "screens/OffersAutomation.h"
#include "screens/UI_Main.h"
#include "screens/UI_Top.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

engine::SnapshotValue MainSection() {
    UI_Main* ui = UI_Main::instance;
    if (!ui) return nullptr;
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    s.Set("isStart", ui->isStart);
    s.Set("curLevelTime", ui->curLevelTime);
    s.Set("curTriesNum", ui->curTriesNum);
    s.Set("isCoolTime", ui->isCoolTime);
    s.Set("coolTime", ui->coolTime);
    s.Set("playVarTime", ui->playVarTime);
    s.Set("createStarSum", ui->createStarSum);
    return s;
}

engine::SnapshotValue StageSection() {
    UI_Config* config = UI_Config::Instance();
    StageCache* stage = config ? config->stageCache.get() : nullptr;
    if (!stage) return nullptr;
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    s.Set("star", stage->star);
    s.Set("subTime", stage->subTime);
    return s;
}

// A label's text while it is on screen, null while hidden.
engine::SnapshotValue Shown(const engine::Handle<engine::Text>& label) {
    if (!label || !label->gameObject()->activeInHierarchy()) return nullptr;
    return label->text();
}

engine::SnapshotValue TopSection() {
    UI_Top* top = UI_Top::instance;
    if (!top) return nullptr;
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    s.Set("powerNum", top->powerNum);
    s.Set("isRecovery", top->isRecovery);
    s.Set("power", Shown(top->m_PowerNum_Text));
    s.Set("countdown", Shown(top->m_PowerRecoveryTime_Text));
    s.Set("full", top->m_FullInfo_Obj && top->m_FullInfo_Obj->activeInHierarchy());
    s.Set("gold", Shown(top->m_GoldNum_Text));
    return s;
}

// A prop button as the player sees it: locked, or its count and whether the "empty" badge shows.
engine::SnapshotValue PropButton(const engine::Handle<engine::GameObject>& button,
                                 const engine::Handle<engine::Text>& count) {
    if (!button) return nullptr;
    engine::GameObject* lock = button->GetChild(0);
    engine::GameObject* face = button->GetChild(1);
    engine::GameObject* empty = face ? face->GetChild(1) : nullptr;
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    s.Set("locked", lock && lock->activeSelf());
    s.Set("count", count ? engine::SnapshotValue(count->text()) : engine::SnapshotValue());
    s.Set("empty", empty && empty->activeSelf());
    return s;
}

engine::SnapshotValue PropsSection() {
    UI_Main* ui = UI_Main::instance;
    if (!ui) return nullptr;
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    s.Set("hintMarker", ui->m_Hint_Obj && ui->m_Hint_Obj->activeInHierarchy());
    s.Set("hint", PropButton(ui->m_Hint_Btn_Obj, ui->m_HintNum_Text));
    s.Set("coolTime", PropButton(ui->m_CoolTime_Btn_Obj, {}));
    s.Set("magnet", PropButton(ui->m_Magnet_Btn_Obj, ui->m_MagnetNum_Text));
    s.Set("addLevelTime", PropButton(ui->m_AddLevelTime_Btn_Obj, ui->m_AddLevelTimeNum_Text));
    return s;
}

// Presses where the hint marker points, holds two frames and lets go, as a player follows a hint.
std::optional<std::string> PickHint(engine::GameHost& host, const std::vector<std::string>& args) {
    if (!args.empty()) return std::string("pickhint takes no arguments");
    UI_Main* ui = UI_Main::instance;
    if (!ui || !ui->m_Hint_Obj || !ui->m_Hint_Obj->activeInHierarchy())
        return std::string("no hint is shown");
    engine::Vec3 p = ui->m_Hint_Obj->position();
    host.QueuePointerDown({p.x, p.y});
    host.RunFrames(2);
    host.QueuePointerUp();
    host.RunFrames(1);
    return std::nullopt;
}

// Sets the player's gold, as a purchase in the store would, and redraws the bar.
std::optional<std::string> Gold(engine::GameHost& host, const std::vector<std::string>& args) {
    if (args.size() != 1) return std::string("gold takes one amount");
    char* end = nullptr;
    long n = std::strtol(args[0].c_str(), &end, 10);
    if (*end || n < 0 || n > 100000000) return "gold: not an amount: " + args[0];
    UserData::SetGold(static_cast<int>(n));
    if (UI_Top::instance) UI_Top::instance->OnInit_Gold();
    host.RunFrames(1);
    return std::nullopt;
}

// Back to the home screen, the way the win, fail and pause panels lead there.
std::optional<std::string> Home(engine::GameHost& host, const std::vector<std::string>& args) {
    if (!args.empty()) return std::string("home takes no arguments");
    UI_Main* ui = UI_Main::instance;
    if (!ui || !ui->gameObject()->activeInHierarchy()) return std::string("the home screen is not open");
    ui->Init();
    host.RunFrames(1);
    return std::nullopt;
}

} // namespace

void RegisterScreensAutomation() {
    engine::Automation::AddCommand("home", Home);
    engine::Automation::AddCommand("pickhint", PickHint);
    engine::Automation::AddCommand("gold", Gold);
    engine::Automation::AddSection("main", MainSection);
    engine::Automation::AddSection("stage", StageSection);
    engine::Automation::AddSection("top", TopSection);
    RegisterOffersAutomation();
    engine::Automation::AddSection("props", PropsSection);
}
