#include "engine/render/Light.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <vector>

namespace engine {

namespace {

std::vector<Handle<Light>>& Registry() {
    static std::vector<Handle<Light>> lights;
    return lights;
}

} // namespace

Light::Light() {
    Registry().emplace_back(this);
}

Light* Light::main() {
    auto& reg = Registry();
    std::erase_if(reg, [](const Handle<Light>& h) { return !h; });
    Scene* current = Scene::Current();
    for (auto& h : reg) {
        Light* light = h.Get();
        if (light->isActiveAndEnabled() && (!current || light->gameObject()->scene() == current))
            return light;
    }
    return nullptr;
}

Vec3 Light::direction() const {
    return (gameObject()->rotation() * Vec3{0, 0, 1}).Normalized();
}

void Light::Reflect(Fields<Light>& f) {
    f.Add("color", &Light::color_)
        .Add("intensity", &Light::intensity_)
        .Add("ambientColor", &Light::ambient_)
        .Add("shadows", &Light::shadows_);
}

} // namespace engine
