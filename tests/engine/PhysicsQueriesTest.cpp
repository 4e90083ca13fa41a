/*
 * Places bodies along the z axis and checks what rays and sphere casts report: which object is
 * hit, how far away and on which layers. The expected distances follow from the geometry, a unit
 * box centred at z = 5 being met at 4.5. Apart from the last test, no simulation runs between a
 * change and the query, so the answers must come from the scene as it stands. The last test does
 * run it and follows the world's revision number.
 */
#include "PhysicsFixture.h"
#include "engine/scene/Layers.h"

#include <algorithm>

namespace physics_test {

namespace {

class PhysicsQueries : public PhysicsFixture {};

} // namespace

// Boxes at z = 5, 10 and 5000 on the ray's line; the nearest within reach wins.
TEST_F(PhysicsQueries, RaycastFindsTheNearestHitWithinReach) {
    GameObject* near = DynamicBox({0, 0, 5});
    DynamicBox({0, 0, 10});
    GameObject* far = StaticBox({0, 0, 5000}, {1, 1, 1});
    struct Case {
        Vec3 origin;
        float maxDistance;
        GameObject* expected;
        float distance;
    };
    // The near box has its face at 4.5, so a reach of 4.6 finds it and 4.4 does not. From z = 20
    // the two nearer boxes lie behind the origin, and the far face at 4999.5 is 4979.5 away,
    // beyond a reach of 1000.
    const Case cases[] = {
        {{0, 0, 0}, Physics::kUnlimited, near, 4.5f},
        {{0, 0, 0}, 4.6f, near, 4.5f},
        {{0, 0, 0}, 4.4f, nullptr, 0},
        {{0, 0, 20}, Physics::kUnlimited, far, 4979.5f},
        {{0, 0, 20}, 1000, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxDistance);
        auto hit = Physics::Raycast(Ray(c.origin, {0, 0, 1}), c.maxDistance);
        ASSERT_EQ(hit.has_value(), c.expected != nullptr);
        if (!hit) continue;
        EXPECT_EQ(hit->gameObject.Get(), c.expected);
        EXPECT_EQ(hit->collider.Get(), c.expected->GetComponent<BoxCollider>());
        EXPECT_EQ(hit->rigidbody.Get(), c.expected->GetComponent<Rigidbody>());
        EXPECT_NEAR(hit->distance, c.distance, 1e-2f);
        EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-2f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    }
}

TEST_F(PhysicsQueries, LayerMaskPicksWhatAQuerySees) {
    int a = Layers::NameToLayer("PhysicsTestA");
    int b = Layers::NameToLayer("PhysicsTestB");
    GameObject* onA = StaticBox({0, 0, 5}, {1, 1, 1});
    GameObject* onB = StaticBox({0, 0, 10}, {1, 1, 1});
    onA->SetLayer(a);
    onB->SetLayer(b);
    // The collision matrix is about contacts; queries ignore it.
    Physics::IgnoreLayerCollision(a, a);
    auto first = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kUnlimited, 1u << a);
    auto second = Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kUnlimited, 1u << b);
    // Undone before the assertions, since a failed ASSERT leaves the test at once and could keep
    // the pair ignored for later tests.
    Physics::IgnoreLayerCollision(a, a, false);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->gameObject.Get(), onA);
    EXPECT_EQ(second->gameObject.Get(), onB);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kUnlimited, ~((1u << a) | (1u << b))));
    EXPECT_TRUE(Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 50, 1u << b).size() == 1);
}

// Spheres off the line by 0.9: a ray passes them all, a cast of radius 0.8 touches each. A
// compound body on the line counts once, however many of its parts the cast touches.
TEST_F(PhysicsQueries, SphereCastAllReturnsEveryBodyOnce) {
    GameObject* pair = Object("pair", {0, 0, 20});
    pair->AddComponent<Rigidbody>()->useGravity = false;
    Object("front", {0, 0, 20}, pair)->AddComponent<BoxCollider>();
    Object("back", {0, 0, 22}, pair)->AddComponent<SphereCollider>();
    std::vector<GameObject*> beside;
    // Counting down from 3 makes the spheres at z = 9, 7, 5 and 3, far to near. With a radius of
    // 0.2 their surfaces stay 0.7 off the line, while the cast reaches them because 0.8 + 0.2 is
    // more than the offset of 0.9.
    for (int i = 4; i-- > 0;) {
        beside.push_back(DynamicSphere({0.9f, 0, 3.0f + 2.0f * static_cast<float>(i)}, 0.2f));
        beside.back()->GetComponent<Rigidbody>()->useGravity = false;
    }
    DynamicSphere({0, 0, 60}, 0.5f); // out of reach

    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 15));
    auto hits = Physics::SphereCastAll(Ray({0, 0, 0}, {0, 0, 1}), 0.8f, 50);
    std::vector<GameObject*> bodies;
    for (const RaycastHit& h : hits) {
        bodies.push_back(h.rigidbody->gameObject());
        EXPECT_GT(h.distance, 0);
        EXPECT_LT(h.distance, 50);
        EXPECT_LT(h.normal.z, 0) << "faces back along the cast";
    }
    std::vector<GameObject*> expected = beside;
    expected.push_back(pair);
    // The order of the hits is not part of this check, so both lists are sorted by address.
    // Duplicates stay in, so a body reported twice would make the lists differ.
    std::sort(bodies.begin(), bodies.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bodies, expected);
    auto front = std::find_if(hits.begin(), hits.end(),
                              [&](const RaycastHit& h) { return h.rigidbody->gameObject() == pair; });
    ASSERT_NE(front, hits.end());
    EXPECT_EQ(front->gameObject->name(), "front") << "the nearer part stands for its body";
    // The distance is how far the centre of the sphere travels: it stops 0.8 before the face at
    // 19.5, after 18.7.
    EXPECT_NEAR(front->distance, 19.5f - 0.8f, 1e-2f);
}

// Switching, moving and removing take effect for the very next query, without a step.
TEST_F(PhysicsQueries, QueriesSeeSceneChangesAtOnce) {
    GameObject* box = StaticBox({0, 0, 5}, {1, 1, 1});
    auto* collider = box->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    collider->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));

    // With the centre at z = 8 the near face is at 8 - 0.5 = 7.5. A size of 3 along z brings it to
    // 8 - 1.5 = 6.5, and a scale of 2 then doubles the half depth to 3, giving 5.
    box->SetPosition({0, 0, 8});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);
    collider->size = {1, 1, 3};
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 6.5f, 1e-3f);
    box->SetLocalScale({1, 1, 2});
    EXPECT_NEAR(Physics::Raycast({0, 0, 0}, {0, 0, 1})->distance, 5.0f, 1e-3f);

    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::SphereCastAll({0, 0, 0}, 1, {0, 0, 1}).empty());
}

// The revision stands while every query would answer the same, and moves with anything that
// could change an answer: a falling body, a teleport, a shape, a switch, a departure.
TEST_F(PhysicsQueries, TheRevisionMovesWithEveryChangeAQueryCouldSee) {
    Floor();
    GameObject* box = DynamicBox({0, 0.5f, 0});
    GameObject* other = StaticBox({0, 0, 5}, {1, 1, 1});
    Run(3);
    unsigned long long last = world.Revision();
    Run(1);
    EXPECT_EQ(world.Revision(), last) << "a heap at rest";
    EXPECT_EQ(world.Revision(), last) << "asking again changes nothing";
    // Compares with the last number and then keeps the new one, so each change below has to move
    // the revision by itself.
    auto changed = [&](const char* what) {
        unsigned long long now = world.Revision();
        EXPECT_NE(now, last) << what;
        last = now;
    };
    box->SetPosition({0, 3, 0});
    changed("a teleport, before any query took it in");
    Run(0.1f);
    changed("a falling body");
    // Lets the box land again, so that the number read next is a baseline without motion in it.
    Run(3);
    last = world.Revision();
    other->GetComponent<BoxCollider>()->size = {1, 1, 3};
    changed("a new shape");
    other->GetComponent<BoxCollider>()->SetEnabled(false);
    changed("a collider switched off");
    other->SetActive(false);
    other->GetComponent<BoxCollider>()->SetEnabled(true);
    changed("an object gone");
}

} // namespace physics_test
