/*
 * Exercises object pooling: instances made ahead, handed out, taken back, capped and culled over
 * time. The fixture writes a small prefab, hangs a SpawnPool on an object in its own scene and
 * drives that scene with a FrameLoop, so culling delays pass in simulated frames instead of real
 * time. Pools are configured before CreatePrefabPool and then addressed by name through Spawn.
 */
#include "engine/scene/SpawnPool.h"

#include "ResourceDir.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class SpawnPoolTest : public ResourceDir {
protected:
    void SetUp() override {
        ResourceDir::SetUp();
        Time::Reset();
        Scene::SetCurrent(&scene);
        Write("Prefabs/Dot.json", R"({"name": "Dot", "children": [{"name": "Inner"}]})");
        pools = scene.CreateObject("Pools")->AddComponent<SpawnPool>();
    }
    void TearDown() override {
        Time::Reset();
        ResourceDir::TearDown();
    }
    // Preloading is turned off so that the counts in a test start from zero unless the test asks
    // for more.
    std::shared_ptr<PrefabPool> Pool() {
        auto pool = std::make_shared<PrefabPool>(Template::Load("Prefabs/Dot"));
        pool->preloadAmount = 0;
        return pool;
    }
    // Adding 0.5 rounds to the nearest frame, because a product such as 1.9f * 60 may land just
    // below 114 and lose a frame when cut to int.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i)
            loop.Tick(1.0f / 60);
    }

    Scene scene;
    FrameLoop loop{scene};
    SpawnPool* pools = nullptr;
};

TEST_F(SpawnPoolTest, InstancesAreMadeAheadReusedAndTakenBackInactive) {
    auto pool = Pool();
    pool->preloadAmount = 2;
    pools->CreatePrefabPool(pool);
    pools->CreatePrefabPool(pool);
    EXPECT_EQ(pool->despawnedCount(), 2) << "created once";
    EXPECT_EQ(pool->name(), "Dot");

    GameObject* a = pools->Spawn("Dot");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(pool->despawnedCount(), 1);
    EXPECT_TRUE(pools->Despawn(a));
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(pools->Despawn(a)) << "already back";
    EXPECT_EQ(pools->Spawn("Dot"), a) << "the idle instance comes back";
    EXPECT_EQ(pools->Spawn("Nothing"), nullptr);

    pools->Spawn("Dot");
    pools->Spawn("Dot");
    EXPECT_EQ(pool->spawnedCount(), 3);
    pools->DespawnAll();
    EXPECT_EQ(pool->spawnedCount(), 0);
    EXPECT_EQ(pool->despawnedCount(), 3);
    // The instance is idle here, so destroying it lowers the idle count from 3 to 2.
    pools->DestroyInstance(a);
    EXPECT_EQ(pool->despawnedCount(), 2);
}

TEST_F(SpawnPoolTest, ACappedPoolReusesItsOldestWithFifoAndGivesNoneWithout) {
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo);
        const std::string name = fifo ? "Fifo" : "Capped";
        // Both prefabs are called "Dot" inside, yet Spawn finds them as "Fifo" and "Capped": the
        // pool name follows the file. Separate names also keep the second pool apart from the
        // first on the same SpawnPool.
        Write("Prefabs/" + name + ".json", R"({"name": "Dot"})");
        auto pool = std::make_shared<PrefabPool>(Template::Load("Prefabs/" + name));
        pool->limitInstances = true;
        pool->limitAmount = 2;
        pool->limitFIFO = fifo;
        pools->CreatePrefabPool(pool);
        GameObject* first = pools->Spawn(name);
        pools->Spawn(name);
        GameObject* third = pools->Spawn(name);
        // With two of two in use, the third request gets the first instance again under FIFO and
        // nothing otherwise; the count stays at 2 either way.
        EXPECT_EQ(third, fifo ? first : nullptr);
        EXPECT_EQ(pool->spawnedCount(), 2);
    }
}

TEST_F(SpawnPoolTest, IdleInstancesAboveTheThresholdAreCulledAfterTheDelayAFewAPass) {
    auto pool = Pool();
    pool->cullDespawned = true;
    pool->cullAbove = 1;
    pool->cullDelay = 2;
    pool->cullMaxPerPass = 2;
    pools->CreatePrefabPool(pool);
    std::vector<GameObject*> out;
    for (int i = 0; i < 6; ++i)
        out.push_back(pools->Spawn("Dot"));
    pools->DespawnAll();
    // At 1.9 s the 2 s delay is not over; at 2.1 s the first pass has run. Later passes take the
    // count from 4 to 2 and then to 1, the last removing one instance because cullAbove is 1.
    Seconds(1.9f);
    EXPECT_EQ(pool->despawnedCount(), 6);
    Seconds(0.2f);
    EXPECT_EQ(pool->despawnedCount(), 4) << "two a pass";
    Seconds(2);
    EXPECT_EQ(pool->despawnedCount(), 2);
    Seconds(2);
    EXPECT_EQ(pool->despawnedCount(), 1);
    Seconds(4);
    EXPECT_EQ(pool->despawnedCount(), 1) << "the threshold stays";
}

} // namespace
