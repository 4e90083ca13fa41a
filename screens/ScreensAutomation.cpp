#include "screens/ScreensAutomation.h"

#include "core/StageCache.h"
#include "core/UI_Config.h"
#include "engine/automation/Automation.h"
#include "engine/automation/ClickTarget.h"
#include "engine/automation/GameHost.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/widgets/Text.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"
#include "screens/AutoPlay.h"
#include "screens/OffersAutomation.h"
#include "screens/RandomClicker.h"
#include "screens/UI_Main.h"
#include "screens/UI_Top.h"
#include "screens/UI_Win.h"
#include "ui/UIManager.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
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
    s.Set("digGuide", ui->IsDigGuideShown());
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

bool Active(UIID id) {
    engine::GameObject* g = UIManager::GetUi(id);
    return g && g->activeSelf();
}

bool IsShown(const engine::Handle<engine::GameObject>& obj) {
    return obj && obj->activeInHierarchy();
}

// The next button on the player's way home from wherever the level stands, or none while
// a celebration, a draw or a closing panel is still under way.
std::optional<std::string> NextWayHome() {
    Qel_Game* game = Qel_Game::instance;
    GameState state = game ? game->gameState : GameState::Main;
    if (Active(UIID::UI_Fail)) return "UI_Fail.m_Restart_Btn_Obj";
    if (Active(UIID::UI_Relive) && state == GameState::Result) return "UI_Relive.m_Close_Btn_Obj";
    if (UI_Win* win = UI_Win::instance; win && Active(UIID::UI_Win) && !IsShown(win->m_Panel_Obj)) {
        if (IsShown(win->m_ClaimChest_Btn_Obj)) return "UI_Win.m_ClaimChest_Btn_Obj";
        if (IsShown(win->m_SkipChest_Btn_Obj)) return "UI_Win.m_SkipChest_Btn_Obj";
        if (IsShown(win->m_DrawStar_Btn_Obj)) return "UI_Win.m_DrawStar_Btn_Obj";
    }
    if (state == GameState::Main) return std::nullopt;
    if (Active(UIID::UI_Pause)) return "UI_Pause.m_Main_Btn_Obj";
    if (state != GameState::Result && UI_Main::instance && IsShown(UI_Main::instance->m_Pause_Btn_Obj))
        return "UI_Main.m_Pause_Btn_Obj";
    return std::nullopt;
}

bool AtHome() {
    Qel_Game* game = Qel_Game::instance;
    if (!game || game->gameState != GameState::Main) return false;
    for (UIID id : {UIID::UI_Win, UIID::UI_Relive, UIID::UI_Fail, UIID::UI_Pause})
        if (Active(id)) return false;
    return true;
}

// Back to the home screen through the buttons a player would press: pause and home during
// play, give up and home after a loss, the plain draw (and skip) after a win.
std::optional<std::string> Home(engine::GameHost& host, const std::vector<std::string>& args) {
    if (!args.empty()) return std::string("home takes no arguments");
    UI_Main* ui = UI_Main::instance;
    if (!ui || !ui->gameObject()->activeInHierarchy()) return std::string("the home screen is not open");
    constexpr int kMaxFrames = 60 * 15;
    std::string waitingFor = "a way home";
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        if (AtHome()) {
            host.RunFrames(1);
            return std::nullopt;
        }
        // An ad shown on the way is closed as soon as its close button is up.
        if (auto* net = engine::LocalAdNetwork::Current(); net && net->screen()) {
            if (net->screen().closable) net->PressClose();
            host.RunFrames(1);
            continue;
        }
        std::optional<std::string> button = NextWayHome();
        auto point = button ? engine::FindClickPoint(host.scene(), *button)
                            : std::variant<engine::Vec2, std::string>{};
        // A panel still opening covers its buttons: a player waits for it too.
        if (auto* why = std::get_if<std::string>(&point); !button || why) {
            if (why) waitingFor = *why;
            host.RunFrames(1);
            continue;
        }
        host.Tap(std::get<engine::Vec2>(point));
    }
    return "still not home after 15 s: " + waitingFor;
}

// Stores a whole-number profile value, to set up a flow that would take long to reach by play
// (a star total near the chest, an empty energy bar).
std::optional<std::string> SetPref(engine::GameHost&, const std::vector<std::string>& args) {
    if (args.size() != 2) return std::string("setpref takes a key and a whole number");
    int value = 0;
    const std::string& text = args[1];
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return "setpref: not a whole number: " + text;
    engine::PreferenceStore::Instance().SetInt(args[0], value);
    return std::nullopt;
}

// Switches the game's language by the name of its file, as a change in the settings would: the
// one way to reach Traditional Chinese, which no device language maps to.
std::optional<std::string> Language(engine::GameHost&, const std::vector<std::string>& args) {
    if (args.size() != 1) return std::string("language takes a language name");
    for (int id = 0; id < UI_Config::kLangCount; ++id)
        if (args[0] == UI_Config::LangName(static_cast<UI_Config::Lang>(id))) {
            UI_Config::SetLang(id);
            return std::nullopt;
        }
    return "language: no language " + args[0];
}

// Sets the level clock, so a loss to the clock comes without minutes of waiting.
std::optional<std::string> LevelTime(engine::GameHost&, const std::vector<std::string>& args) {
    if (args.size() != 1) return std::string("leveltime takes seconds");
    char* end = nullptr;
    float seconds = std::strtof(args[0].c_str(), &end);
    if (args[0].empty() || *end || !(seconds >= 0)) return "leveltime: not seconds: " + args[0];
    Qel_Game* game = Qel_Game::instance;
    if (!UI_Main::instance || !game || game->gameState == GameState::Main)
        return std::string("leveltime: no level on");
    UI_Main::instance->curLevelTime = seconds;
    return std::nullopt;
}

} // namespace

void RegisterScreensAutomation() {
    engine::Automation::AddCommand("leveltime", LevelTime);
    engine::Automation::AddCommand("home", Home);
    engine::Automation::AddCommand("pickhint", PickHint);
    engine::Automation::AddCommand("gold", Gold);
    engine::Automation::AddCommand("setpref", SetPref);
    engine::Automation::AddCommand("language", Language);
    RegisterAutoPlay();
    RegisterRandomClicker();
    engine::Automation::AddSection("main", MainSection);
    engine::Automation::AddSection("stage", StageSection);
    engine::Automation::AddSection("top", TopSection);
    RegisterOffersAutomation();
    engine::Automation::AddSection("props", PropsSection);
}
