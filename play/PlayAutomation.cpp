#include "play/PlayAutomation.h"

#include "core/StaticData.h"
#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Scrollbar.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace {

// A dig stroke: its reach to each side of the buried model in world units, its frames, and the
// frames the heap is given to slide before the next look.
constexpr float kDigReach = 1.6f;
constexpr int kDigFrames = 40, kDigSettleFrames = 30, kDigStrokes = 4;

// Indexed by the numeric value of GameState, so the order must follow the enum: Pause is 2 and
// gives the third name.
constexpr const char* kGameStateNames[] = {"Main", "Playing", "Pause", "Result"};
constexpr float kCastDistance = 50;
// Where the goal boxes settle once the goals have been shown.
constexpr int kHomeWaitFrames = 60 * 10;

// The game state alone is not enough: the UI_Main object must also be active in the hierarchy,
// parents included.
bool HomeShown() {
    return UI_Main::instance && UI_Main::instance->gameObject()->activeInHierarchy() && Qel_Game::instance &&
           Qel_Game::instance->gameState == GameState::Main;
}

// Reads Qel_Game::instance without a test, so callers must have made sure that it exists.
bool IsShown(int kind) {
    const auto& boxes = Qel_Game::instance->boxIDList;
    return std::find(boxes.begin(), boxes.end(), kind) != boxes.end();
}

// Accepts null, which counts as not wanted. A model must both be a target and have its kind in
// boxIDList at this moment.
bool IsWanted(const Qel_Model* m) {
    return m && m->isTarget && IsShown(m->modelID);
}

// The wanted model that the picking cast from this point meets first.
Qel_Model* FirstWantedAlong(const engine::Camera& camera, engine::Vec2 point) {
    float radius = UI_Main::instance ? UI_Main::instance->radius : 0;
    auto hits = engine::Physics::SphereCastAll(camera.ScreenPointToRay(point), radius, kCastDistance,
                                               engine::Layers::Mask(StaticData::Model));
    // Hits are taken in the order the cast returns them, and unwanted ones are passed over instead
    // of ending the search. With hits on a distractor and then a wanted model, the wanted model is
    // returned.
    for (const auto& h : hits) {
        engine::GameObject* g = h.gameObject.Get();
        // The hit object need not carry the model component itself, so its parents are searched
        // too.
        Qel_Model* m = g ? g->GetComponentInParent<Qel_Model>() : nullptr;
        if (IsWanted(m)) return m;
    }
    return nullptr;
}

// An empty holder counts as zero. Children already marked for destruction are left out although
// they are still in the list: five children with one being destroyed give at most four.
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
    // Object keys are strings in the snapshot, so kind 7 with a count of 3 becomes "7": 3.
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
                                          // A child without a Qel_Model still counts as a
                                          // distractor; one with the component counts only while
                                          // its collider is enabled.
                                          return !m || m->IsColliderEnabled();
                                      })
                          : 0;
    s.Set("targetsLeft", targets);
    s.Set("distractorsLeft", distractors);
    return s;
}

// On a wide level the wanted models may all lie off screen: the player moves the map scroll bar
// to one, nearest first, until one can be pressed.
std::optional<engine::Vec2> ScrollToWanted(engine::GameHost& host) {
    Qel_Game* game = Qel_Game::instance;
    UI_Main* ui = UI_Main::instance;
    Qel_GameTra* tra = Qel_GameTra::instance;
    if (!game || !ui || !tra || !tra->m_Target_Tra || !game->m_Camera_Obj || game->levelType != 3)
        return std::nullopt;
    engine::Scrollbar* bar = ui->m_Map_Scrollbar.Get();
    if (!bar || !bar->gameObject()->activeInHierarchy() || game->camera_MoveScopes.size() < 2)
        return std::nullopt;
    engine::Vec2 scope = game->camera_MoveScopes[1];
    if (scope.y == scope.x) return std::nullopt;
    float at = game->m_Camera_Obj->position().x;
    std::vector<float> places;
    for (const auto& child : tra->m_Target_Tra->children())
        if (!child->IsDestroying() && IsWanted(child->GetComponent<Qel_Model>()))
            places.push_back(child->position().x);
    std::sort(places.begin(), places.end(),
              [at](float a, float b) { return std::fabs(a - at) < std::fabs(b - at); });
    auto scrollTo = [&](float x) {
        // The handler runs even when the bar already shows the value: the camera may have left it.
        float v = std::clamp((x - scope.x) / (scope.y - scope.x), 0.0f, 1.0f);
        bar->SetValueWithoutNotify(v);
        ui->OnClick_MapScrollbar(v);
        host.RunFrames(1);
    };
    for (float x : places) {
        scrollTo(x);
        if (std::optional<engine::Vec2> point = FindPickPoint(host)) return point;
    }
    // All buried: back to the nearest, to dig there.
    if (!places.empty()) scrollTo(places.front());
    return std::nullopt;
}

// With every wanted model buried the player digs: a stroke over the tray across the nearest
// one, starting beside it, shoves what lies on it aside. Strokes alternate across and along.
std::optional<engine::Vec2> DigToWanted(engine::GameHost& host, int stroke) {
    Qel_GameTra* tra = Qel_GameTra::instance;
    engine::Camera* camera = engine::Camera::main();
    if (!tra || !tra->m_Target_Tra || !camera) return std::nullopt;
    engine::Vec2 size = engine::Canvas::size();
    auto screen = [camera](engine::Vec3 w) {
        engine::Vec3 p = camera->WorldToScreenPoint(w);
        return engine::Vec2{p.x, p.y};
    };
    const engine::GameObject* buried = nullptr;
    float best = 0;
    for (const auto& child : tra->m_Target_Tra->children()) {
        if (child->IsDestroying() || !IsWanted(child->GetComponent<Qel_Model>())) continue;
        engine::Vec2 p = screen(child->position());
        if (p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) continue;
        float off = std::hypot(p.x - size.x / 2, p.y - size.y / 2);
        if (!buried || off < best) buried = child.get(), best = off;
    }
    if (!buried) return std::nullopt;
    engine::Vec3 at = buried->position();
    at.y = 0;
    engine::Vec3 way = stroke % 2 == 0 ? engine::Vec3{kDigReach, 0, 0} : engine::Vec3{0, 0, kDigReach};
    if (stroke % 4 >= 2) way = way * -1;
    host.QueuePointerDown(screen(at - way));
    host.RunFrames(1);
    for (int frame = 1; frame <= kDigFrames; ++frame) {
        float t = static_cast<float>(frame) / kDigFrames;
        host.QueuePointerMove(screen(at - way + way * (2 * t)));
        host.RunFrames(1);
    }
    host.QueuePointerUp();
    host.RunFrames(kDigSettleFrames);
    return FindPickPoint(host);
}

std::optional<std::string> Pick(engine::GameHost& host, const std::vector<std::string>& args) {
    if (!args.empty()) return std::string("pick takes no arguments");
    // A press would land on the ad page, not on the heap under it.
    if (auto* net = engine::LocalAdNetwork::Current(); net && net->screen()) {
        std::cerr << "pick: an ad page covers the screen" << std::endl;
        host.RunFrames(1);
        return std::nullopt;
    }
    std::optional<engine::Vec2> point = FindPickPoint(host);
    if (!point) point = ScrollToWanted(host);
    for (int stroke = 0; stroke < kDigStrokes && !point; ++stroke)
        point = DigToWanted(host, stroke);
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

// Plays the current level (or level N, which becomes the current one) from the home screen the
// way the start button does, without spending energy, and closes the goal list.
std::optional<std::string> StartLevel(engine::GameHost& host, const std::vector<std::string>& args) {
    if (args.size() > 1) return std::string("startlevel takes at most a level number");
    // Zero stands for "keep the current level"; a number given as argument is at least 1, so the
    // two can't be confused.
    int level = 0;
    if (!args.empty()) {
        char* end = nullptr;
        long n = std::strtol(args[0].c_str(), &end, 10);
        // *end is non-zero when anything follows the digits, so "12x" and "abc" are refused. An
        // empty argument parses as 0 and fails the lower bound, and a number too large for long is
        // clamped by strtol and fails the upper one.
        if (*end || n < 1 || n > 1000000) return "startlevel: not a level number: " + args[0];
        level = static_cast<int>(n);
    }
    // The loading panel hands over to the home screen within a few seconds of the start.
    for (int frame = 0; frame < kHomeWaitFrames && !HomeShown(); ++frame)
        host.RunFrames(1);
    // Fetched only after the wait, since the frames run there may be what creates these objects.
    Qel_Game* game = Qel_Game::instance;
    UI_Main* ui = UI_Main::instance;
    if (!game || !ui || !HomeShown()) return std::string("there is no home screen to start a level from");
    if (level > 0) {
        // The level is stored before Init runs, so that the rebuilt home screen can pick it up.
        UserData::SetRecentLevel(level);
        // A start lets go of the field the home screen built, so the home screen builds level N.
        game->OnGame_Start();
        ui->Init();
    }
    ui->OnGame_Restart();
    // The goal list's close button has to exist and be active before it is clicked below. The
    // condition is tested before each frame, so no frame is spent if the button is already there.
    for (int frame = 0;
         frame < kHomeWaitFrames && !(ui->m_CloseFind_Btn_Obj && ui->m_CloseFind_Btn_Obj->activeSelf());
         ++frame)
        host.RunFrames(1);
    ui->OnClick_CloseFind_Btn();
    // Frames run on until isStart is set, so that the driver's next command normally meets a level
    // in play.
    for (int frame = 0; frame < kHomeWaitFrames && !ui->isStart; ++frame)
        host.RunFrames(1);
    return std::nullopt;
}

} // namespace

std::optional<engine::Vec2> FindPickPoint(engine::GameHost& host) {
    Qel_Game* game = Qel_Game::instance;
    Qel_GameTra* tra = Qel_GameTra::instance;
    engine::Camera* camera = engine::Camera::main();
    // These tests also cover the helpers used below, which read Qel_Game::instance unchecked.
    if (!game || !tra || !tra->m_Target_Tra || !camera) return std::nullopt;
    engine::Vec2 size = engine::Canvas::size();
    // Prefer a model that the press lands on itself; any grabbable point will do otherwise.
    std::optional<engine::Vec2> found;
    // Each candidate is tried at the screen position of its own origin. If that point grabs a
    // different wanted model, it is kept as a fallback and the search goes on.
    for (const auto& child : tra->m_Target_Tra->children()) {
        const Qel_Model* model = child->GetComponent<Qel_Model>();
        if (child->IsDestroying() || !IsWanted(model)) continue;
        engine::Vec3 p = camera->WorldToScreenPoint(child->position());
        engine::Vec2 point{p.x, p.y};
        // Drops points that are not in front of the camera or lie outside the canvas; points
        // exactly on the edge are kept.
        if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > size.x || p.y > size.y) continue;
        // Where the event system reports a hit, the press would meet the interface first, so the
        // point is no use.
        if (engine::EventSystem::Raycast(host.scene(), point)) continue;
        Qel_Model* first = FirstWantedAlong(*camera, point);
        if (!first) continue;
        // The first usable point is kept, and only a direct hit replaces it. If A's point grabs B
        // and C's point grabs C, the result is C's point; without C it stays A's.
        if (!found || first == model) found = point;
        if (first == model) break;
    }
    return found;
}

void RegisterPlayAutomation() {
    engine::Automation::AddCommand("pick", Pick);
    engine::Automation::AddCommand("startlevel", StartLevel);
    // Without a game the section holds an empty value, so the name table is never indexed through
    // a null instance.
    engine::Automation::AddSection("gameState", [] {
        if (!Qel_Game::instance) return engine::SnapshotValue();
        return engine::SnapshotValue(kGameStateNames[static_cast<int>(Qel_Game::instance->gameState)]);
    });
    engine::Automation::AddSection("play", PlaySection);
}
