#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace engine;

namespace {

// A canvas of the game's size: `panels` full-screen panels (all but the last hidden, as the
// screen manager keeps them), each with rows of an image, a label and a button, four deep.
struct CanvasScene {
    Scene scene;

    explicit CanvasScene(int panels) {
        Scene::SetCurrent(&scene);
        GameObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        for (int p = 0; p < panels; ++p) {
            GameObject* panel = Rect("Panel" + std::to_string(p), canvas, {0, 0}, {1, 1}, {}, {0, 0});
            panel->AddComponent<Image>();
            for (int r = 0; r < 12; ++r) {
                GameObject* row = Rect("Row", panel, {0, 1}, {1, 1}, {0, -150.0f * r - 75}, {-40, 140});
                row->AddComponent<Image>();
                GameObject* icon = Rect("Icon", row, {0, 0.5f}, {0, 0.5f}, {80, 0}, {100, 100});
                icon->AddComponent<Image>();
                GameObject* label = Rect("Label", row, {0, 0}, {1, 1}, {}, {-300, 0});
                label->AddComponent<Text>()->SetText("Row " + std::to_string(r));
                GameObject* button = Rect("Button", row, {1, 0.5f}, {1, 0.5f}, {-100, 0}, {160, 100});
                button->AddComponent<Image>();
                button->AddComponent<Button>();
            }
            if (p + 1 < panels) panel->SetActive(false);
        }
    }
    ~CanvasScene() { Scene::SetCurrent(nullptr); }

    GameObject* Rect(const std::string& name, GameObject* parent, Vec2 amin, Vec2 amax, Vec2 pos, Vec2 size) {
        GameObject* g = scene.CreateObject(name, parent);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors(amin, amax);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return g;
    }
};

// The per-frame layout pass of a frame where nothing on the canvas changed.
void BM_CanvasRefresh(benchmark::State& state) {
    CanvasScene s(static_cast<int>(state.range(0)));
    for (auto _ : state)
        Canvas::RefreshAll(s.scene);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 12 * 4);
}
BENCHMARK(BM_CanvasRefresh)->Arg(20);

// The pass of a frame where one rect moved (a tween): every rect of every panel, hidden ones
// included, is laid out.
void BM_CanvasRefreshAfterAMove(benchmark::State& state) {
    CanvasScene s(static_cast<int>(state.range(0)));
    GameObject* moved = s.scene.root()->GetChild(0)->GetChild(0)->GetChild(0);
    float y = 0;
    for (auto _ : state) {
        moved->SetLocalPosition({0, y += 1, 0});
        Canvas::RefreshAll(s.scene);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 12 * 4);
}
BENCHMARK(BM_CanvasRefreshAfterAMove)->Arg(20);

// One pointer hit test on the shown panel.
void BM_CanvasRaycast(benchmark::State& state) {
    CanvasScene s(static_cast<int>(state.range(0)));
    Canvas::RefreshAll(s.scene);
    for (auto _ : state)
        benchmark::DoNotOptimize(EventSystem::Raycast(s.scene, {980, 1845}));
}
BENCHMARK(BM_CanvasRaycast)->Arg(20);

} // namespace

BENCHMARK_MAIN();
