#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"

namespace engine {

// The scene's directional light, shining along its object's +z, with the ambient light that
// fills the shadows.
class Light : public Component {
public:
    Light();

    // The first live light of the current scene (of any scene when none is current), or null.
    static Light* main();

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    Color ambientColor() const { return ambient_; }
    void SetAmbientColor(Color c) { ambient_ = c; }
    bool shadows() const { return shadows_; }
    void SetShadows(bool on) { shadows_ = on; }
    // The unit direction the light travels in world space.
    Vec3 direction() const;

    static void Reflect(Fields<Light>& f);
    const char* TypeName() const override { return "Light"; }

private:
    Color color_ = Color::White();
    float intensity_ = 1;
    Color ambient_{0.45f, 0.45f, 0.5f, 1};
    bool shadows_ = true;
};

} // namespace engine
