#include "bot/PlayerEyes.h"

#include "core/StaticData.h"
#include "engine/physics/PhysicsWorld.h"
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

} // namespace

// A box on the screen shows its kind while its picture is up and it is not turning over; a box
// the view has left keeps the kind it showed last.
void PlayerEyes::ReadBoxes(const engine::Camera& camera, PlayerView& view) {
    UI_Main* ui = UI_Main::instance;
    if (!ui) return;
    for (const auto& slot : ui->m_Find_Tra) {
        const UI_Play_Find_Item* box = slot ? slot->GetComponent<UI_Play_Find_Item>() : nullptr;
        if (!box) continue;
        const engine::GameObject* picture = box->m_Model_Img.Get();
        const engine::GameObject* anchor = picture ? picture : slot.Get();
        if (OnScreen(camera.WorldToScreenPoint(anchor->position()))) {
            if (!box->isFinish && picture && picture->activeInHierarchy())
                boxKinds_[slot.Get()] = box->targetID;
            else
                boxKinds_.erase(slot.Get());
        }
        auto kept = boxKinds_.find(slot.Get());
        if (kept != boxKinds_.end() && std::find(view.wantedKinds.begin(), view.wantedKinds.end(),
                                                 kept->second) == view.wantedKinds.end())
            view.wantedKinds.push_back(kept->second);
    }
}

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

// What stays the same for every model of one look: the camera's projection and the panels.
struct PlayerEyes::Sight {
    engine::Camera::ScreenProjection project;
    engine::Vec3 eye;
    std::vector<engine::CanvasDrawItem> panels;
};

void PlayerEyes::LookAt(const Sight& sight, engine::GameObject& model, float minShare, PlayerView& view) {
    const Qel_Model* m = model.GetComponent<Qel_Model>();
    if (!m || model.IsDestroying() || !model.activeInHierarchy()) return;
    Memo& memo = memos_[&model];
    if (memo.reached.empty()) {
        memo.points = engine::SamplePoints(model);
        memo.reached.assign(memo.points.size(), -1);
    }
    const size_t all = memo.points.size();
    if (all == 0) return;
    const float needed = minShare * static_cast<float>(all);
    // Points off the screen or under a panel are not in sight, whatever the rays say; the walls
    // are glass, so only the heap's models stand in the way.
    std::vector<size_t> open;
    for (size_t i = 0; i < all; ++i) {
        engine::Vec3 s = sight.project(memo.points[i]);
        if (OnScreen(s) && !engine::EventSystem::Raycast(sight.panels, {s.x, s.y})) open.push_back(i);
    }
    if (static_cast<float>(open.size()) < needed) return;
    size_t visible = 0;
    engine::Vec2 aim{};
    for (size_t k = 0; k < open.size(); ++k) {
        // Once too few points are left to make up the share, the rest need no rays.
        if (static_cast<float>(visible + open.size() - k) / static_cast<float>(all) < minShare) return;
        const size_t i = open[k];
        signed char& reached = memo.reached[i];
        if (reached < 0)
            reached = engine::PointVisible(sight.eye, model, memo.points[i],
                                           engine::Layers::Mask(StaticData::Model))
                          ? 1
                          : 0;
        if (reached == 0) continue;
        ++visible;
        engine::Vec3 s = sight.project(memo.points[i]);
        aim += engine::Vec2{s.x, s.y};
    }
    const float share = static_cast<float>(visible) / static_cast<float>(all);
    if (visible == 0 || share < minShare) return;
    view.models.push_back(
        {engine::Handle<engine::GameObject>(&model), m->modelID, share, aim / static_cast<float>(visible)});
}

PlayerView PlayerEyes::Look(engine::Scene& scene, float minShare) {
    PlayerView view;
    engine::Camera* camera = engine::Camera::main();
    Qel_GameTra* tra = Qel_GameTra::instance;
    if (!camera || !tra) return view;
    ReadBoxes(*camera, view);
    const Sight sight{camera->screenProjection(), camera->gameObject()->position(),
                      engine::Canvas::DrawList(scene)};
    engine::PhysicsWorld* world = engine::PhysicsWorld::Of(&scene);
    const unsigned long long revision = world ? world->Revision() : 0;
    if (!world || revision != revision_ || !(sight.eye == eye_)) {
        memos_.clear();
        revision_ = revision;
        eye_ = sight.eye;
    }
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
