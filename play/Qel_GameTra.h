#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

#include <optional>
#include <vector>

// The scene nodes the play field's models live under, the walls and the finger capsule.
class Qel_GameTra : public engine::Component {
public:
    static inline Qel_GameTra* instance = nullptr;
    // The layer of models in the goal boxes, which the heap does not collide with.
    static constexpr const char* kCollectedLayer = "Collected";

    engine::Handle<engine::GameObject> m_Wall_Tra;
    engine::Handle<engine::GameObject> m_Model_Tra;
    engine::Handle<engine::GameObject> m_Target_Tra;
    engine::Handle<engine::GameObject> m_DestroyModel_Tra;
    engine::Handle<engine::GameObject> m_Scene_Tra;
    engine::Handle<engine::GameObject> m_Effect_Tra;
    std::vector<engine::Handle<engine::GameObject>> m_BoxModel_Tra;
    engine::Handle<engine::GameObject> m_Plane_Obj;
    engine::Handle<engine::GameObject> m_MouseCapsule_Obj;

    static void Reflect(engine::Fields<Qel_GameTra>& f) {
        f.Add("m_Wall_Tra", &Qel_GameTra::m_Wall_Tra)
            .Add("m_Model_Tra", &Qel_GameTra::m_Model_Tra)
            .Add("m_Target_Tra", &Qel_GameTra::m_Target_Tra)
            .Add("m_DestroyModel_Tra", &Qel_GameTra::m_DestroyModel_Tra)
            .Add("m_Scene_Tra", &Qel_GameTra::m_Scene_Tra)
            .Add("m_Effect_Tra", &Qel_GameTra::m_Effect_Tra)
            .Add("m_BoxModel_Tra", &Qel_GameTra::m_BoxModel_Tra)
            .Add("m_Plane_Obj", &Qel_GameTra::m_Plane_Obj)
            .Add("m_MouseCapsule_Obj", &Qel_GameTra::m_MouseCapsule_Obj);
    }
    const char* TypeName() const override { return "Qel_GameTra"; }
    ~Qel_GameTra() override;

    // Calls `visit` with every model of the field: the distractors, then the targets.
    template <class Visit> void ForEachFieldModel(Visit&& visit) const {
        for (engine::GameObject* holder : {m_Model_Tra.Get(), m_Target_Tra.Get()})
            if (holder)
                for (const auto& m : holder->children())
                    visit(*m);
    }

    // Destroys every model of the field (the goal-box holders keep theirs).
    void OnInit_Model();
    void OnShow_MouseCapsule_True();
    void OnShow_MouseCapsule_False();
    // Where the finger is: a hidden capsule appears there at once; a shown one heads there at a
    // gentle pace, so however fast the finger moves it only nudges the models it meets.
    void SetMouseCapsulePos(engine::Vec3 _pos);

    // The floor plan inside the walls of the field in use (wall centres; models are thicker than
    // the half wall, so a model past a centre line has left).
    struct Area {
        float minX, maxX, minZ, maxZ;
        bool operator==(const Area&) const = default;
    };
    // How thick the walls are: the floor inside them is this much narrower than their centres.
    static constexpr float kWallThickness = 1;
    std::optional<Area> PlayArea() const;

    // The fastest the capsule travels, and so the fastest it can push a model, in units per second.
    static constexpr float kMouseCapsuleSpeed = 6;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    static constexpr float kLowestY = -1, kHighestY = 30, kDropY = 8;

    void OnUpdate_MouseCapsule(float dt);
    // A model that left the field all the same is put back on top of the heap.
    void OnUpdate_KeepModelsInside();

    engine::Vec3 mouseCapsuleGoal;
    // What the last full keep-inside pass saw. While every model was inside and watched, and
    // neither the watched clock, the tree, the holders nor the area changed, no model can have
    // left: the pass is skipped, so a resting heap costs nothing however large.
    struct KeptInside {
        unsigned long long watched = 0, structure = 0;
        const engine::GameObject* models = nullptr;
        const engine::GameObject* targets = nullptr;
        Area area{};
        bool sound = false;
    } keptInside;
};
