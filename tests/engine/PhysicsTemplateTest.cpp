/*
 * Loads a floor and a model from JSON templates, instantiates both and steps the physics until the
 * model rests on the floor. The fixture joins a temporary resources root with a live scene, loop
 * and world; component types must be registered before any template loads.
 */
#include "PhysicsFixture.h"
#include "ResourceDir.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace physics_test {

namespace {

class PhysicsTemplate : public ResourceDir {
protected:
    void SetUp() override {
        ResourceDir::SetUp();
        RegisterEngineComponents();
        Time::Reset();
        Scene::SetCurrent(&scene);
    }
    void TearDown() override {
        // Cleared here because the scene member is destroyed only after TearDown, and the
        // current-scene pointer must not outlive it.
        Scene::SetCurrent(nullptr);
        ResourceDir::TearDown();
    }
    Scene scene;
    FrameLoop loop{scene};
    PhysicsWorld world{loop};
};

} // namespace

// A model as content writes it: a hull from listed points on a body with its own mass.
TEST_F(PhysicsTemplate, ModelTemplateBuildsABodyThatFallsOntoAFloorTemplate) {
    Write("Prefabs/Floor.json", R"({"name": "Floor", "localPosition": [0, -0.5, 0],
        "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]})");
    Write("Prefabs/Model.json", R"({"name": "Model", "localPosition": [0, 3, 0], "localScale": [2, 2, 2],
        "components": [
            {"type": "MeshCollider", "fields": {"points": [[-0.25, -0.25, -0.25], [0.25, -0.25, -0.25],
                [-0.25, 0.25, -0.25], [0.25, 0.25, -0.25], [-0.25, -0.25, 0.25], [0.25, -0.25, 0.25],
                [-0.25, 0.25, 0.25], [0.25, 0.25, 0.25], [0, 0, 0]]}},
            {"type": "Rigidbody", "fields": {"mass": 2, "drag": 0.5, "angularDrag": 1,
                "useGravity": true, "isKinematic": false}}]})");
    std::string error;
    auto floor = Template::Load("Prefabs/Floor", &error);
    ASSERT_TRUE(floor) << error;
    auto model = Template::Load("Prefabs/Model", &error);
    ASSERT_TRUE(model) << error;
    Instantiate(floor);
    GameObject* g = Instantiate(model);
    // Nine points are listed; the centre point is no hull corner, leaving 8.
    EXPECT_EQ(g->GetComponent<MeshCollider>()->hullPoints().size(), 8u);
    EXPECT_EQ(g->GetComponent<Rigidbody>()->mass, 2);
    for (int i = 0; i < 150; ++i)
        loop.Tick(Time::kFixedDeltaTime);
    // The points reach 0.25 below the centre, doubled by the scale to 0.5, above a floor top at
    // -0.5 + 0.5 = 0.
    EXPECT_NEAR(g->position().y, 0.5f, 0.03f);
}

} // namespace physics_test
