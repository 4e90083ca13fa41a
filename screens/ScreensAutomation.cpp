#include "screens/ScreensAutomation.h"

#include "core/StageCache.h"
#include "core/UI_Config.h"
#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/widgets/Text.h"
#include "screens/AutoPlay.h"
#include "screens/UI_Main.h"
#include "screens/UI_Top.h"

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
    RegisterAutoPlay();
    engine::Automation::AddSection("main", MainSection);
    engine::Automation::AddSection("stage", StageSection);
    engine::Automation::AddSection("top", TopSection);
}
