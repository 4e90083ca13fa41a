#include "play/PlayAutomation.h"

#include "core/StaticData.h"
#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace {

constexpr const char* kGameStateNames[] = {"Main", "Playing", "Pause", "Result"};
constexpr float kCastDistance = 50;
// Where the goal boxes settle once the goals have been shown.
constexpr engine::Vec3 kSlotRestPos{0, -0.13f, 0};

bool IsShown(int kind) {
    const auto& boxes = Qel_Game::instance->boxIDList;
    return std::find(boxes.begin(), boxes.end(), kind) != boxes.end();
}

bool IsWanted(const Qel_Model* m) {
    return m && m->isTarget && IsShown(m->modelID);
}

// The wanted model that the picking cast from this point meets first.
Qel_Model* FirstWantedAlong(const engine::Camera& camera, engine::Vec2 point) {
    float radius = UI_Main::instance ? UI_Main::instance->radius : 0;
    auto hits = engine::Physics::SphereCastAll(camera.ScreenPointToRay(point), radius, kCastDistance,
                                               engine::Layers::Mask(StaticData::Model));
    for (const auto& h : hits) {
        engine::GameObject* g = h.gameObject.Get();
        Qel_Model* m = g ? g->GetComponentInParent<Qel_Model>() : nullptr;
        if (IsWanted(m)) return m;
    }
    return nullptr;
}

int CountLive(const engine::Handle<engine::GameObject>& holder, bool (*counts)(const engine::GameObject&)) {
    if (!holder) return 0;
    int n = 0;
    for (const auto& child : holder->children())
        if (!child->IsDestroying() && counts(*child)) ++n;
    return n;
}

engine::SnapshotValue PlaySection() {
    Qel_Game* game = Qel_Game::instance;
    if (!game) return nullptr;
    auto list = [](const std::vector<int>& v) {
        engine::SnapshotValue a = engine::SnapshotValue::MakeArray();
        for (int x : v)
            a.Push(x);
        return a;
    };
    engine::SnapshotValue dict = engine::SnapshotValue::MakeObject();
    for (auto [kind, count] : game->targetNumDict)
        dict.Set(std::to_string(kind), count);
    engine::SnapshotValue s = engine::SnapshotValue::MakeObject();
    s.Set("level", game->level);
    s.Set("levelType", game->levelType);
    s.Set("levelTime", game->levelTime);
    s.Set("triesNum", game->triesNum);
    s.Set("boxIDList", list(game->boxIDList));
    s.Set("targetIDList", list(game->targetIDList));
    s.Set("targetNumDict", std::move(dict));
    s.Set("curProblemNum", game->curProblemNum);
    Qel_GameTra* tra = Qel_GameTra::instance;
    int targets = tra ? CountLive(tra->m_Target_Tra, [](const engine::GameObject&) { return true; }) : 0;
    // Models the magnet pulled away stay under the distractor holder, shrunk and without collider.
    int distractors = tra ? CountLive(tra->m_Model_Tra,
                                      [](const engine::GameObject& g) {
                                          const Qel_Model* m = g.GetComponent<Qel_Model>();
                                          return !m || m->IsColliderEnabled();
                                      })
                          : 0;
    s.Set("targetsLeft", targets);
    s.Set("distractorsLeft", distractors);
    return s;
}

// The screen point of a wanted model that a press there would grab, if one is on screen.
std::optional<engine::Vec2> FindPickPoint(engine::GameHost& host) {
    Qel_Game* game = Qel_Game::instance;
    Qel_GameTra* tra = Qel_GameTra::instance;
    engine::Camera* camera = engine::Camera::main();
    if (!game || !tra || !tra->m_Target_Tra || !camera) return std::nullopt;
    engine::Vec2 size = engine::Canvas::size();
    // Prefer a model that the press lands on itself; any grabbable point will do otherwise.
    std::optional<engine::Vec2> found;
    for (const auto& child : tra->m_Target_Tra->children()) {
        const Qel_Model* model = child->GetComponent<Qel_Model>();
        if (child->IsDestroying() || !IsWanted(model)) continue;
        engine::Vec3 p = camera->WorldToScreenPoint(child->position());
        engine::Vec2 point{p.x, p.y};
        if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) continue;
        if (engine::EventSystem::Raycast(host.scene(), point)) continue;
        Qel_Model* first = FirstWantedAlong(*camera, point);
        if (!first) continue;
        if (!found || first == model) found = point;
        if (first == model) break;
    }
    return found;
}

std::optional<std::string> Pick(engine::GameHost& host, const std::vector<std::string>& args) {
    if (!args.empty()) return std::string("pick takes no arguments");
    std::optional<engine::Vec2> point = FindPickPoint(host);
    if (!point) {
        std::cerr << "pick: no wanted model on screen" << std::endl;
        host.RunFrames(1);
        return std::nullopt;
    }
    host.QueuePointerDown(*point);
    host.RunFrames(2);
    host.QueuePointerUp();
    host.RunFrames(1);
    return std::nullopt;
}

// Builds the current level (or level N, which becomes the current one) and starts play at once,
// the way the start button leads into it.
std::optional<std::string> StartLevel(engine::GameHost&, const std::vector<std::string>& args) {
    if (args.size() > 1) return std::string("startlevel takes at most a level number");
    Qel_Game* game = Qel_Game::instance;
    UI_Main* ui = UI_Main::instance;
    if (!game || !ui) return std::string("there is no play field in this scene");
    if (!args.empty()) {
        char* end = nullptr;
        long level = std::strtol(args[0].c_str(), &end, 10);
        if (*end || level < 1 || level > 1000000) return "startlevel: not a level number: " + args[0];
        UserData::SetRecentLevel(static_cast<int>(level));
    }
    game->Init();
    game->OnGame_Start();
    ui->OnInit_FindList();
    for (const auto& slot : ui->m_Find_Tra)
        if (slot) {
            slot->SetLocalPosition(kSlotRestPos);
            slot->SetLocalScale({1, 1, 1});
        }
    game->OnStartGame_Camera();
    game->isCameraMove = true;
    ui->curTriesNum = game->triesNum;
    ui->curLevelTime = static_cast<float>(game->levelTime);
    ui->isStart = true;
    return std::nullopt;
}

} // namespace

void RegisterPlayAutomation() {
    engine::Automation::AddCommand("pick", Pick);
    engine::Automation::AddCommand("startlevel", StartLevel);
    engine::Automation::AddSection("gameState", [] {
        if (!Qel_Game::instance) return engine::SnapshotValue();
        return engine::SnapshotValue(kGameStateNames[static_cast<int>(Qel_Game::instance->gameState)]);
    });
    engine::Automation::AddSection("play", PlaySection);
}
