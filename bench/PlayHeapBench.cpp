// The shipped play field with the largest level's heap, settled: the cost of one fixed step of
// the game with physics, of one frame of picking casts, and of a bare Bullet world stepping the
// same bodies from the same poses.
#include "BareBulletWorld.h"
#include "core/GameComponents.h"
#include "core/StaticData.h"
#include "core/UI_Config.h"
#include "engine/automation/GameHost.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Record.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneFile.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kLargestLevel = 71;
constexpr float kSettleSeconds = 8;

// The game with the largest level built on the shipped scene and left to settle.
struct Field {
    Field() {
        const char* root = std::getenv("HEAPHUNT_RESOURCES");
        engine::Resources::SetRoot(root ? root : "resources");
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Random::Seed(5);
        RegisterGameComponents();
        auto levels = engine::LoadRecord<LevelConfig>("Config/LevelConfig");
        auto models = engine::LoadRecord<ModelConfig>("Config/ModelConfig");
        if (!levels || !models || !engine::SceneFile::Load("Scenes/Main", host.scene()))
            throw std::runtime_error("the shipped content does not load");
        UI_Config::levelConfig = *levels;
        UI_Config::modelConfig = *models;
        UI_Config::OnInit_SpecialLevelList();
        UserData::SetRecentLevel(kLargestLevel);
        Qel_Game::instance->OnGame_Start();
        host.RunFrames(static_cast<long long>(kSettleSeconds * 60));
    }
    std::vector<engine::GameObject*> Models() const {
        std::vector<engine::GameObject*> out;
        for (auto* holder :
             {Qel_GameTra::instance->m_Model_Tra.Get(), Qel_GameTra::instance->m_Target_Tra.Get()})
            for (const auto& m : holder->children())
                out.push_back(m.get());
        return out;
    }
    engine::GameHost host;
};

Field& SettledField() {
    static Field field;
    return field;
}

// The same bodies as the field's, each its one collider scaled, in a Bullet world of its own.
struct BareWorld : BareBulletWorld {
    explicit BareWorld(const Field& field) {
        AddBody(std::make_unique<btBoxShape>(btVector3(13, 0.75f, 9)), 0, {0, -0.75f, 0}, {});
        const float h = 5, t = 0.5f, x = 7.8f, z = 7.8f;
        for (float s : {-1.0f, 1.0f}) {
            AddBody(std::make_unique<btBoxShape>(btVector3(t, h, z + 2 * t)), 0, {s * (x + t), h, 0}, {});
            AddBody(std::make_unique<btBoxShape>(btVector3(x, h, t)), 0, {0, h, s * (z + t)}, {});
        }
        for (engine::GameObject* g : field.Models())
            AddModel(*g);
    }

    void AddModel(const engine::GameObject& g) {
        engine::Vec3 s = g.lossyScale();
        engine::Vec3 center;
        std::unique_ptr<btCollisionShape> shape;
        if (auto* box = g.GetComponent<engine::BoxCollider>()) {
            shape = std::make_unique<btBoxShape>(Bt(engine::Vec3::Scale(box->size, s) * 0.5f));
            center = box->center;
        } else if (auto* sphere = g.GetComponent<engine::SphereCollider>()) {
            shape = std::make_unique<btSphereShape>(sphere->radius * s.x);
            center = sphere->center;
        } else if (auto* capsule = g.GetComponent<engine::CapsuleCollider>()) {
            float r = capsule->radius * s.x, len = capsule->height * s.x - 2 * r;
            if (capsule->direction == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, len);
            else if (capsule->direction == 2)
                shape = std::make_unique<btCapsuleShapeZ>(r, len);
            else
                shape = std::make_unique<btCapsuleShape>(r, len);
            center = capsule->center;
        } else if (auto* mesh = g.GetComponent<engine::MeshCollider>()) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (engine::Vec3 p : mesh->hullPoints())
                hull->addPoint(Bt(engine::Vec3::Scale(p, s)), false);
            hull->recalcLocalAabb();
            shape = std::move(hull);
        }
        if (!shape) return;
        engine::Quat q = g.rotation();
        engine::Vec3 at = g.TransformPoint(center);
        AddBody(std::move(shape), 1, at, q);
    }
};

// One fixed step of the game: every FixedUpdate, then the physics step.
void BM_GameFixedStep(benchmark::State& state) {
    Field& field = SettledField();
    for (auto _ : state)
        field.host.loop().Tick(engine::Time::kFixedDeltaTime);
    state.counters["models"] = static_cast<double>(field.Models().size());
}
BENCHMARK(BM_GameFixedStep);

// What picking asks of physics in a held frame: the wanted-model sphere cast and the ray to
// the play surface, through the middle of the heap.
void BM_PickingCasts(benchmark::State& state) {
    Field& field = SettledField();
    engine::Camera* camera = engine::Camera::main();
    engine::Ray ray = camera->ScreenPointToRay({540, 1100});
    unsigned models = engine::Layers::Mask(StaticData::Model),
             plane = engine::Layers::Mask(StaticData::Plane);
    size_t hits = 0;
    for (auto _ : state) {
        auto all = engine::Physics::SphereCastAll(ray, 0.8f, 50, models);
        auto floor = engine::Physics::Raycast(ray, engine::Physics::kUnlimited, plane);
        hits = all.size();
        benchmark::DoNotOptimize(floor);
    }
    state.counters["hits"] = static_cast<double>(hits);
    benchmark::DoNotOptimize(field);
}
BENCHMARK(BM_PickingCasts);

// The same settled bodies in a bare Bullet world, given the same time to fall asleep.
void BM_BareBulletStep(benchmark::State& state) {
    BareWorld bare(SettledField());
    for (int i = 0; i < static_cast<int>(kSettleSeconds / engine::Time::kFixedDeltaTime); ++i)
        bare.world.stepSimulation(engine::Time::kFixedDeltaTime, 0);
    for (auto _ : state)
        bare.world.stepSimulation(engine::Time::kFixedDeltaTime, 0);
    state.counters["bodies"] = static_cast<double>(bare.bodies.size());
}
BENCHMARK(BM_BareBulletStep);

} // namespace

BENCHMARK_MAIN();
