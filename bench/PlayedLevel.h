#pragma once

// The game started as the program starts it, on the largest level (or that level's record
// scaled to another number of models), with helpers the play benchmarks share: its models, the
// same bodies in a bare Bullet world, and how long its heap takes to fall asleep, by the frames
// shown, the physics simulated and the processor time spent, beside the bare world stepping the
// same bodies in steps of the same lengths.
#include "BareBulletWorld.h"
#include "app/GameStartup.h"
#include "core/UI_Config.h"
#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

constexpr int kLargestLevel = 71;
// Shown seconds a heap gets to fall asleep; one still moving then is reported at the limit.
constexpr double kSettleLimit = 10;

// "a/b/c" counts scaled so that all the lists together make `total`.
// Processor seconds this thread has spent.
inline double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// One heap falling asleep: game seconds of frames shown, physics seconds simulated, processor
// seconds spent, and the processor seconds of its longest frame.
struct SettleRun {
    double shown = 0, simulated = 0, processor = 0, worstFrame = 0;
};

// The Bullet steps of one frame: how many, and the seconds they simulated together.
struct FrameSteps {
    long long steps = 0;
    double seconds = 0;
};

inline void ScaleCounts(std::vector<std::string*> lists, int total) {
    std::vector<std::vector<int>> counts;
    int sum = 0;
    for (std::string* list : lists) {
        std::vector<int>& c = counts.emplace_back();
        std::stringstream ss(*list);
        for (std::string part; std::getline(ss, part, '/');)
            sum += c.emplace_back(std::atoi(part.c_str()));
    }
    int left = total;
    for (size_t i = 0; i < lists.size(); ++i) {
        std::string out;
        for (size_t k = 0; k < counts[i].size(); ++k) {
            bool last = i + 1 == lists.size() && k + 1 == counts[i].size();
            int n =
                last ? left : std::max(1, static_cast<int>(std::lround(1.0 * counts[i][k] * total / sum)));
            left -= n;
            out += (out.empty() ? "" : "/") + std::to_string(n);
        }
        *lists[i] = out;
    }
}

struct PlayedLevel {
    // At the home screen, with the largest level chosen; `models` > 0 scales its record.
    explicit PlayedLevel(unsigned seed = 5, int models = 0) {
        if (const char* root = std::getenv("HEAPHUNT_RESOURCES")) engine::Resources::SetRoot(root);
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        engine::WallClock::Fix(*engine::DateTime::ParseStamp("2026-01-01-10:00:00"));
        engine::Random::Seed(seed);
        ok = GameStartup(host);
        for (int frame = 0; ok && frame < 600 && !UI_Main::instance; ++frame)
            host.RunFrames(1);
        ok = ok && UI_Main::instance;
        if (!ok) return;
        UserData::SetRecentLevel(kLargestLevel);
        if (models > 0)
            for (LevelData& d : UI_Config::levelConfig.levels)
                if (d.level == kLargestLevel) ScaleCounts({&d.modelNums, &d.targetNums}, models);
    }

    // Builds the level's heap now: the start lets go of the home screen's field, then the
    // field is built again for the chosen level. The old field goes at once, as it would at the
    // end of the frame that pressed the button.
    void Build() {
        Qel_Game::instance->OnGame_Start();
        Qel_Game::instance->Init();
        host.scene().FlushDestroyed();
    }
    // The level played from its start, the clock running, as a player would.
    void Play() {
        if (const auto* start = engine::Automation::FindCommand("startlevel"))
            (*start)(host, {std::to_string(kLargestLevel)});
    }

    std::vector<engine::GameObject*> Models() const {
        std::vector<engine::GameObject*> out;
        Qel_GameTra::instance->ForEachFieldModel([&](engine::GameObject& m) {
            if (!m.IsDestroying()) out.push_back(&m);
        });
        return out;
    }

    bool Asleep() const {
        for (engine::GameObject* g : Models())
            if (auto* rb = g->GetComponent<engine::Rigidbody>(); rb && !rb->IsSleeping()) return false;
        return true;
    }

    engine::PhysicsWorld& world() { return *engine::PhysicsWorld::Of(&host.scene()); }

    // Frames until every model sleeps (the limit when they never do), with the steps each
    // frame took kept in `steps` for a bare world to take the same.
    SettleRun Settle(double limit = kSettleLimit, std::vector<FrameSteps>* steps = nullptr) {
        SettleRun run;
        long long frames = 0;
        double simulatedFrom = world().simulatedSeconds(), processorFrom = ProcessorSeconds();
        while (!Asleep() && frames < static_cast<long long>(limit * 60)) {
            long long stepsBefore = world().simulatedSteps();
            double secondsBefore = world().simulatedSeconds(), frameFrom = ProcessorSeconds();
            host.RunFrames(1);
            run.worstFrame = std::max(run.worstFrame, ProcessorSeconds() - frameFrom);
            if (steps)
                steps->push_back(
                    {world().simulatedSteps() - stepsBefore, world().simulatedSeconds() - secondsBefore});
            ++frames;
        }
        run.processor = ProcessorSeconds() - processorFrom;
        run.simulated = world().simulatedSeconds() - simulatedFrom;
        run.shown = static_cast<double>(frames) / 60;
        return run;
    }

    engine::GameHost host;
    bool ok = false;
};

// The field's static colliders and its models, each its one collider, at their poses now.
struct BareField : BareBulletWorld {
    explicit BareField(PlayedLevel& level) {
        for (engine::BoxCollider* box :
             level.host.scene().root()->GetComponentsInChildren<engine::BoxCollider>()) {
            const engine::GameObject* g = box->gameObject();
            if (!box->enabled() || g->GetComponentInParent<engine::Rigidbody>()) continue;
            AddBody(
                std::make_unique<btBoxShape>(Bt(Abs(engine::Vec3::Scale(box->size, g->lossyScale())) * 0.5f)),
                0, g->TransformPoint(box->center), g->rotation(), g->layer());
        }
        for (engine::GameObject* g : level.Models())
            AddModel(*g);
    }

    static engine::Vec3 Abs(engine::Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

    void AddModel(const engine::GameObject& g) {
        engine::Vec3 s = Abs(g.lossyScale());
        engine::Vec3 center;
        std::unique_ptr<btCollisionShape> shape;
        if (auto* box = g.GetComponent<engine::BoxCollider>(); box && box->enabled()) {
            shape = std::make_unique<btBoxShape>(Bt(engine::Vec3::Scale(box->size, s) * 0.5f));
            center = box->center;
        } else if (auto* sphere = g.GetComponent<engine::SphereCollider>(); sphere && sphere->enabled()) {
            shape = std::make_unique<btSphereShape>(sphere->radius * std::max({s.x, s.y, s.z}));
            center = sphere->center;
        } else if (auto* capsule = g.GetComponent<engine::CapsuleCollider>(); capsule && capsule->enabled()) {
            float r = capsule->radius * s.x, len = capsule->height * s.x - 2 * r;
            if (capsule->direction == 0)
                shape = std::make_unique<btCapsuleShapeX>(r, len);
            else if (capsule->direction == 2)
                shape = std::make_unique<btCapsuleShapeZ>(r, len);
            else
                shape = std::make_unique<btCapsuleShape>(r, len);
            center = capsule->center;
        } else if (auto* mesh = g.GetComponent<engine::MeshCollider>(); mesh && mesh->enabled()) {
            auto hull = std::make_unique<btConvexHullShape>();
            hull->setMargin(engine::bullet_tuning::kHullMargin);
            for (engine::Vec3 p : mesh->hullPoints())
                hull->addPoint(Bt(engine::Vec3::Scale(p, s)), false);
            hull->recalcLocalAabb();
            shape = std::move(hull);
        }
        const auto* rb = g.GetComponent<engine::Rigidbody>();
        if (!shape || !rb) return;
        AddBody(std::move(shape), rb->mass, g.TransformPoint(center), g.rotation(), g.layer(), rb->drag,
                rb->angularDrag);
    }

    // Fixed steps until every body sleeps (the limit when they never do).
    void StepUntilAsleep(double limit = kSettleLimit) {
        const float dt = engine::Time::kFixedDeltaTime;
        for (int steps = 0; !Settled() && steps < static_cast<int>(limit / dt); ++steps)
            world.stepSimulation(dt, 0);
    }

    // Until every body sleeps, the game's frames of steps, each step as long as the game's were,
    // then fixed steps.
    SettleRun Replay(const std::vector<FrameSteps>& frames, double limit = kSettleLimit) {
        SettleRun run;
        double processorFrom = ProcessorSeconds();
        auto step = [&](double seconds, long long count) {
            double frameFrom = ProcessorSeconds();
            auto h = static_cast<btScalar>(seconds / static_cast<double>(count));
            for (long long i = 0; i < count; ++i)
                world.stepSimulation(h, 0, h);
            run.simulated += seconds;
            run.worstFrame = std::max(run.worstFrame, ProcessorSeconds() - frameFrom);
        };
        for (const FrameSteps& f : frames) {
            if (Settled() || run.shown >= limit) break;
            if (f.steps > 0) step(f.seconds, f.steps);
            run.shown += 1.0 / 60;
        }
        const double dt = engine::Time::kFixedDeltaTime;
        while (!Settled() && run.shown < limit) {
            step(dt, 1);
            run.shown += dt;
        }
        run.processor = ProcessorSeconds() - processorFrom;
        return run;
    }
};

} // namespace bench
