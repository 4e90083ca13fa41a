#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Task.h"
#include "play/ColliderType.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

// One model of the heap: its kind, whether it may be picked now, and which collider it carries.
class Qel_Model : public engine::Component {
public:
    ColliderType colliderType = ColliderType::Mesh;
    int modelID = 0;
    bool isTarget = false;

    static void Reflect(engine::Fields<Qel_Model>& f) {
        f.Add("colliderType", &Qel_Model::colliderType)
            .Add("modelID", &Qel_Model::modelID)
            .Add("isTarget", &Qel_Model::isTarget);
    }
    const char* TypeName() const override { return "Qel_Model"; }

    void Init(int _modelID, bool _isTarget, engine::Vec3 _pos, engine::GameObject* _parent, float _scale);
    void IsTarget();
    void OnCollider_Enabled_True() { SetColliderEnabled(true); }
    void OnCollider_Enabled_False() { SetColliderEnabled(false); }
    bool IsColliderEnabled() const;
    // Sends a picked model into the first box that shows its kind.
    void OnDestroyModel();
    // Leaves the field towards `_pos` (the magnet): the model quits the distractor holder at once,
    // flies, shrinks away and is parked invisible under the distractor holder.
    void OnMagnet(engine::Vec3 _pos);
    // Shows the model held: its look rises and grows by `amount` (0 at rest, 1 fully lifted)
    // while its body stays where physics has it, so a lift never pushes the heap.
    void OnLift(float amount);

protected:
    void Awake() override;

private:
    engine::Collider* ShapeCollider() const;
    void SetColliderEnabled(bool on);
    // The largest extent of the drawn parts as the model lies in its parent, in its own units.
    float VisibleSize() const;
    // Tweens own the model's pose from here on, so physics must not pull it around.
    void Hold();
    engine::Task IOnMagnet();
    static engine::Task IOnBoxOverflow(engine::Handle<engine::GameObject> holder);

    // The parts' own placement while the model is lifted; empty at rest.
    struct PartRest {
        engine::Vec3 position;
        engine::Vec3 scale;
    };
    std::vector<PartRest> liftRest_;
};
