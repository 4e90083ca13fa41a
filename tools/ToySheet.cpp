// Draws every model kind as the window draws it, at a tenth of a 1080-wide screen, each over its
// goal-box picture, into one PNG: the sheet to compare toys before and after a change of look.
// Given a first kind and a count, it draws only those, larger, for a closer look.
//
//     ToySheet <resources folder> <sheet.png> [first count]
//
// Needs a display (run it under xvfb-run with a screen of at least 1080 x 1920).
#include "core/GameComponents.h"
#include "core/ModelConfig.h"
#include "engine/automation/GameHost.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Record.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Template.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/Window.h"

#include <algorithm>
#include <cmath>
#include <iostream>

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Lays the goal-box picture into the shot, centred on (cx, cy) from the top left.
void Blit(Screenshot& shot, const Sprite& sprite, int cx, int cy) {
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            int sx = cx - sprite.width / 2 + x, sy = cy - sprite.height / 2 + y;
            if (sx < 0 || sy < 0 || sx >= shot.width || sy >= shot.height) continue;
            const unsigned char* s = &sprite.pixels[(static_cast<size_t>(y) * sprite.width + x) * 4];
            uint8_t* d = &shot.rgba[(static_cast<size_t>(sy) * shot.width + sx) * 4];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::cerr << "usage: ToySheet <resources folder> <sheet.png> [first count]\n";
        return 2;
    }
    Resources::SetRoot(argv[1]);
    Window::Options o;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    auto window = Window::Open(o);
    if (!window) return 1;
    Device::SetScreenSize(window->drawableWidth(), window->drawableHeight());
    RegisterGameComponents();
    auto config = LoadRecord<ModelConfig>("Config/ModelConfig");
    if (!config) return 1;
    std::vector<ModelData> kinds = config->model;
    std::sort(kinds.begin(), kinds.end(), [](const ModelData& a, const ModelData& b) { return a.id < b.id; });
    if (argc == 5) {
        size_t first = std::min<size_t>(std::stoul(argv[3]), kinds.size());
        size_t count = std::min<size_t>(std::stoul(argv[4]), kinds.size() - first);
        kinds = std::vector<ModelData>(kinds.begin() + static_cast<long>(first),
                                       kinds.begin() + static_cast<long>(first + count));
    }
    if (kinds.empty()) return 2;
    // Six columns give a toy a tenth of the width; fewer kinds get fewer, larger cells.
    const int columns = kinds.size() > 12 ? 6 : (kinds.size() > 4 ? 3 : 2);
    const float cellWidth = static_cast<float>(kWidth) / static_cast<float>(columns);
    int rows = (static_cast<int>(kinds.size()) + columns - 1) / columns;
    float cellHeight = static_cast<float>(kHeight) / static_cast<float>(rows);

    GameHost host;
    Scene& scene = host.scene();
    Scene::SetCurrent(&scene);
    // Seen from the front and above, as the heap is; far away with a narrow lens, so every
    // cell sees its toy alike. The light is the play field's.
    GameObject* cam = scene.CreateObject("Camera");
    cam->SetLocalEulerAngles({40, 0, 0});
    cam->SetPosition(Quat::Euler({40, 0, 0}) * Vec3{0, 0, -60});
    auto* camera = cam->AddComponent<Camera>();
    camera->SetFieldOfView(20);
    camera->SetBackgroundColor({0.49f, 0.78f, 0.89f, 1});
    GameObject* lightObject = scene.CreateObject("Light");
    lightObject->SetLocalEulerAngles({55, -35, 0});
    auto* light = lightObject->AddComponent<Light>();
    light->SetAmbientColor({0.55f, 0.55f, 0.63f, 1});
    // Six tenths of a cell (a tenth of the screen's width at six columns) for the toy's 1.2 units.
    const float distance = 60;
    const float pixelsPerUnit = kHeight / (2 * distance * std::tan(10 * kDeg2Rad));
    const float scale = cellWidth * 0.6f / 1.2f / pixelsPerUnit;
    for (size_t i = 0; i < kinds.size(); ++i) {
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        Vec2 at{(static_cast<float>(col) + 0.5f) * cellWidth,
                kHeight - (static_cast<float>(row) + 0.3f) * cellHeight};
        Vec3 p = camera->ScreenToWorldPoint({at.x, at.y, distance});
        auto t = Template::Load(kinds[i].prefab);
        GameObject* toy = t ? Instantiate(t, scene.root()) : nullptr;
        if (!toy) {
            std::cerr << "no template " << kinds[i].prefab << "\n";
            continue;
        }
        toy->SetLocalScale({scale, scale, scale});
        toy->SetPosition(p);
        // Turned to show its front a little from the side, as its picture does.
        toy->SetLocalEulerAngles({0, 155, 0});
        GameObject* floor = scene.CreateObject("Floor");
        floor->SetPosition(p + Vec3{0, -0.62f * scale, 0});
        floor->SetLocalScale(Vec3{1.9f, 0.05f, 1.9f} * scale);
        floor->AddComponent<MeshRenderer>()->SetColor({0.86f, 0.8f, 0.72f, 1});
    }
    SceneRenderer renderer;
    renderer.Render(scene);
    Screenshot shot = Screenshot::Capture(window->drawableWidth(), window->drawableHeight());
    for (size_t i = 0; i < kinds.size(); ++i) {
        int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
        if (auto sprite = Sprite::Load(kinds[i].sprite))
            Blit(shot, *sprite, static_cast<int>((static_cast<float>(col) + 0.5f) * cellWidth),
                 static_cast<int>((static_cast<float>(row) + 0.75f) * cellHeight));
    }
    window->Swap();
    if (!shot.SavePng(argv[2])) return 1;
    std::cout << "wrote " << argv[2] << " (" << kinds.size() << " kinds)\n";
    return 0;
}
