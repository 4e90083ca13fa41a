/*
 * Checks a pool that hands out instances of templates by index, name or template and takes them
 * back for reuse. Templates come from the list filled in by the scene or are registered later, by
 * path or as an object, and each ends up with one prefab pool inside a SpawnPool. The tests ask
 * that SpawnPool directly how many instances are idle or in use.
 */
#include "ui/ObjPool.h"

#include "GameFixture.h"
#include "core/GameComponents.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SpawnPool.h"

#include <cstdlib>

namespace {

constexpr const char* kStar = "Prefabs/Play/StarFlight";
constexpr const char* kFail = "Prefabs/Play/FailEffect";

class ObjPoolTest : public GameFixture {
protected:
    void SetUp() override {
        ResetServices(1);
        RegisterGameComponents();
        // When the variable is not set, the resource root stays as it was.
        if (const char* root = std::getenv("HEAPHUNT_RESOURCES")) engine::Resources::SetRoot(root);
    }
    // The pool object as the scene sets it up: templates listed, started at its first frame.
    ObjPool* Make(std::vector<std::shared_ptr<const engine::Template>> templates) {
        engine::GameObject* obj = scene.CreateObject("ObjPool");
        obj->SetActive(false);
        auto* pool = obj->AddComponent<ObjPool>();
        pool->spawnPool = obj->AddComponent<engine::SpawnPool>();
        pool->objTra_List = std::move(templates);
        obj->SetActive(true);
        Frames(1);
        return pool;
    }
};

TEST_F(ObjPoolTest, AnEmptySlotIsSkippedAndEachTemplateGetsOnePoolMadeAhead) {
    ObjPool* pool = Make({nullptr, engine::Template::Load(kStar)});
    ASSERT_EQ(ObjPool::instance, pool);
    EXPECT_EQ(pool->poolCount(), 1);
    EXPECT_EQ(pool->spawnPool->Find("StarFlight")->despawnedCount(), 1) << "one made ahead";
    // An empty slot keeps its index: it yields null, and the star stays at index 1 although there
    // is just one pool.
    EXPECT_EQ(pool->GetPoolObj(0), nullptr);
    engine::GameObject* star = pool->GetPoolObj(1);
    ASSERT_TRUE(star);
    // Names are compared, not pointers, because the first star is still out and this call hands
    // over another instance.
    EXPECT_EQ(pool->GetPoolObj("StarFlight")->name(), star->name());
}

TEST_F(ObjPoolTest, APathRegisteredTwiceMakesOneTemplateAndOnePool) {
    ObjPool* pool = Make({engine::Template::Load(kStar)});
    pool->OnAddPool(std::string(kFail));
    pool->OnAddPool(std::string(kFail));
    pool->OnAddPool(engine::Template::Load(kFail));
    pool->OnAddPool(std::string(kStar)); // listed by the scene already
    // The list holds the star and the fail effect, however often and in whichever form they were
    // registered. The star does not enter objName_List, even when its path is registered after the
    // scene has listed it.
    EXPECT_EQ(pool->objTra_List.size(), 2u);
    EXPECT_EQ(pool->objName_List, std::vector<std::string>{"FailEffect"});
    EXPECT_EQ(pool->poolCount(), 2);
    EXPECT_TRUE(pool->GetPoolObj(engine::Template::Load(kFail)));
}

TEST_F(ObjPoolTest, IdleInstancesAboveOneAreCulledTwoSecondsAfterTheyComeBack) {
    ObjPool* pool = Make({engine::Template::Load(kFail)});
    engine::GameObject* parent = scene.CreateObject("Field");
    parent->SetPosition({3, 0, 0});
    std::vector<engine::GameObject*> effects;
    for (int i = 0; i < 4; ++i)
        effects.push_back(pool->GetPoolObj(0, parent, false));
    EXPECT_EQ(effects[0]->parent(), parent);
    EXPECT_FLOAT_EQ(effects[0]->position().x, 3) << "placed at the parent's origin";
    // One instance goes back alone and the other three together; the early one must not be counted
    // twice, so four are idle.
    pool->OnDespawn(effects[0]);
    pool->OnDespawnAll();
    engine::PrefabPool* fail = pool->spawnPool->Find("FailEffect");
    EXPECT_EQ(fail->despawnedCount(), 4);
    // After 110 frames the four idle instances are still there; 20 more pass the delay and one is
    // kept.
    Frames(110);
    EXPECT_EQ(fail->despawnedCount(), 4);
    Frames(20);
    EXPECT_EQ(fail->despawnedCount(), 1);
    // Destroying an instance, unlike despawning it, takes it out of the pool for good, so neither
    // count includes it.
    pool->OnDestroyObj(pool->GetPoolObj(0));
    EXPECT_EQ(fail->despawnedCount() + fail->spawnedCount(), 0);
}

} // namespace
