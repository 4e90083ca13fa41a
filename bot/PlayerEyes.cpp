#include "bot/PlayerEyes.h"

#include "core/StaticData.h"
#include "engine/physics/Visibility.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "play/UI_Play_Find_Item.h"
#include "screens/UI_Main.h"

#include <algorithm>

namespace {

bool OnScreen(engine::Vec3 p) {
    engine::Vec2 size = engine::Canvas::size();
    return p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= size.x && p.y <= size.y;
}

// A box shows its kind while its picture is up and it is not turning over.
void ReadBoxes(const engine::Camera& camera, PlayerView& view) {
    UI_Main* ui = UI_Main::instance;
    if (!ui) return;
    for (const auto& slot : ui->m_Find_Tra) {
        const UI_Play_Find_Item* box = slot ? slot->GetComponent<UI_Play_Find_Item>() : nullptr;
        if (!box || box->isFinish || !box->m_Model_Img || !box->m_Model_Img->activeInHierarchy()) continue;
        if (!OnScreen(camera.WorldToScreenPoint(box->m_Model_Img->position()))) continue;
        if (std::find(view.wantedKinds.begin(), view.wantedKinds.end(), box->targetID) ==
            view.wantedKinds.end())
            view.wantedKinds.push_back(box->targetID);
    }
}

// What stays the same for every model of one look: the camera's projection and the panels.
struct Sight {
    engine::Camera::ScreenProjection project;
    engine::Vec3 eye;
    std::vector<engine::CanvasDrawItem> panels;
};

void LookAt(const Sight& sight, engine::GameObject& model, float minShare, PlayerView& view) {
    const Qel_Model* m = model.GetComponent<Qel_Model>();
    if (!m || model.IsDestroying() || !model.activeInHierarchy()) return;
    std::vector<engine::Vec3> points = engine::SamplePoints(model);
    if (points.empty()) return;
    const size_t all = points.size();
    // Points off the screen or under a panel are not in sight, whatever the rays say; the walls
    // are glass, so only the heap's models stand in the way.
    std::erase_if(points, [&](engine::Vec3 p) {
        engine::Vec3 s = sight.project(p);
        return !OnScreen(s) || engine::EventSystem::Raycast(sight.panels, {s.x, s.y});
    });
    if (static_cast<float>(points.size()) < minShare * static_cast<float>(all)) return;
    std::vector<engine::Vec3> visible =
        engine::VisiblePoints(sight.eye, model, points, engine::Layers::Mask(StaticData::Model));
    const float share = static_cast<float>(visible.size()) / static_cast<float>(all);
    if (visible.empty() || share < minShare) return;
    engine::Vec2 aim{};
    for (engine::Vec3 p : visible) {
        engine::Vec3 s = sight.project(p);
        aim += engine::Vec2{s.x, s.y};
    }
    view.models.push_back({engine::Handle<engine::GameObject>(&model), m->modelID, share,
                           aim / static_cast<float>(visible.size())});
}

} // namespace

bool PlayerView::IsWanted(int kind) const {
    return std::find(wantedKinds.begin(), wantedKinds.end(), kind) != wantedKinds.end();
}

int PlayerView::WantedSeen() const {
    return static_cast<int>(
        std::count_if(models.begin(), models.end(), [&](const SeenModel& s) { return IsWanted(s.kind); }));
}

float PlayerView::ShareOf(const engine::GameObject* model) const {
    for (const SeenModel& s : models)
        if (s.model.Get() == model) return s.share;
    return 0;
}

PlayerView PlayerEyes::Look(engine::Scene& scene, float minShare) {
    PlayerView view;
    engine::Camera* camera = engine::Camera::main();
    Qel_GameTra* tra = Qel_GameTra::instance;
    if (!camera || !tra) return view;
    ReadBoxes(*camera, view);
    const Sight sight{camera->screenProjection(), camera->gameObject()->position(),
                      engine::Canvas::DrawList(scene)};
    // Every model of the heap looks alike to the eye whichever holder it sits in.
    for (engine::GameObject* holder : {tra->m_Target_Tra.Get(), tra->m_Model_Tra.Get()}) {
        if (!holder) continue;
        for (const auto& child : holder->children())
            LookAt(sight, *child, minShare, view);
    }
    std::stable_sort(view.models.begin(), view.models.end(),
                     [](const SeenModel& a, const SeenModel& b) { return a.share > b.share; });
    return view;
}
