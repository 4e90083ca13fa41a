/*
 * Adds each constructed light to the Instances list that main() reads, and derives the light's
 * direction from its object's rotation.
 */
#include "engine/render/Light.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instances.h"

namespace engine {

Light::Light() {
    Instances<Light>::Add(this);
}

Light* Light::main() {
    return Instances<Light>::Main();
}

Vec3 Light::direction() const {
    // Normalizing again removes any length error that the rotation brings in.
    return (gameObject()->rotation() * Vec3{0, 0, 1}).Normalized();
}

void Light::Reflect(Fields<Light>& f) {
    f.Add("color", &Light::color_)
        .Add("intensity", &Light::intensity_)
        .Add("ambientColor", &Light::ambient_)
        .Add("shadows", &Light::shadows_);
}

} // namespace engine
