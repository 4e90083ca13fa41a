/*
 * Tests how rigid bodies and colliders behave through the engine's own components: falling,
 * resting, sleeping, waking, filtering and being switched off. The fixture supplies a scene, a
 * frame loop and a physics world, and helpers that place boxes, spheres and a floor whose top is
 * at y = 0. A test places its objects, advances time with Run or single ticks, and then reads
 * positions, sleep states or raycasts. Many first assert that a body sleeps, since the change that
 * follows has to reach it in that state. Two tests build a scene, loop and world of their own and
 * must put the fixture's scene back afterwards.
 */
#include "PhysicsFixture.h"
#include "engine/scene/Layers.h"

#include <functional>
#include <string>

namespace physics_test {

namespace {

class PhysicsBodies : public PhysicsFixture {};

// The object must carry a Rigidbody itself; the result of the lookup is used unchecked.
float Speed(const GameObject* g) {
    return g->GetComponent<Rigidbody>()->velocity().Length();
}

} // namespace

TEST_F(PhysicsBodies, BoxFallsAndRestsOnStaticFloor) {
    Floor();
    GameObject* box = DynamicBox({0, 3, 0});
    Run(0.4f);
    // Free fall covers 9.81 * 0.4^2 / 2, about 0.78, in this time, so the box should be near 2.2
    // and still in the air.
    EXPECT_LT(box->position().y, 2.5f);
    Run(3.0f);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(PhysicsBodies, HeapOfMixedBodiesSettlesInsideWalls) {
    Floor();
    // Half the inner width of the pen. Each wall is 1 thick and centred half a unit farther out,
    // so its inner face lies at 2.5; the walls are 2 longer than the pen so that they overlap at
    // the corners.
    const float half = 2.5f;
    StaticBox({-half - 0.5f, 3, 0}, {1, 6, 2 * half + 2});
    StaticBox({half + 0.5f, 3, 0}, {1, 6, 2 * half + 2});
    StaticBox({0, 3, -half - 0.5f}, {2 * half + 2, 6, 1});
    StaticBox({0, 3, half + 0.5f}, {2 * half + 2, 6, 1});
    std::vector<GameObject*> heap;
    for (int i = 0; i < 100; ++i) {
        // Four layers of 5 by 5, 0.9 apart, with x changing fastest, then z, then the layer. Body
        // 37 lands at x = 0, y = 1.5, z = 0.
        Vec3 p{-1.8f + 0.9f * static_cast<float>(i % 5), 0.6f + 0.9f * static_cast<float>(i / 25),
               -1.8f + 0.9f * static_cast<float>((i / 5) % 5)};
        GameObject* g = Object("model", p);
        // The two angles repeat after 7 and 5 bodies, so neighbours start tilted differently and
        // the heap has to tumble.
        g->SetEulerAngles({15.0f * static_cast<float>(i % 7), 20.0f * static_cast<float>(i % 5), 0});
        switch (i % 4) {
        case 0:
            g->AddComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.5f};
            break;
        case 1:
            g->AddComponent<SphereCollider>()->radius = 0.3f;
            break;
        case 2: {
            auto* c = g->AddComponent<CapsuleCollider>();
            c->radius = 0.2f;
            c->height = 0.8f;
            // The capsules are bodies 2, 6, 10 and so on, and the remainders 2, 0, 1 take them
            // through all three axes.
            c->direction = i % 3;
            break;
        }
        default:
            g->AddComponent<MeshCollider>()->SetPoints(SphereCloud(60, 0.3f));
            break;
        }
        g->AddComponent<Rigidbody>();
        heap.push_back(g);
    }
    Run(6.0f);
    for (GameObject* g : heap) {
        Vec3 p = g->position();
        // A slow body is accepted as settled, because in a heap this size a neighbour may just
        // have nudged it awake.
        EXPECT_TRUE(g->GetComponent<Rigidbody>()->IsSleeping() || Speed(g) < 0.05f) << g->GetSiblingIndex();
        EXPECT_GT(p.y, 0.0f);
        EXPECT_LT(p.y, 1.5f); // nothing hangs in the air
        EXPECT_LT(std::fabs(p.x), half);
        EXPECT_LT(std::fabs(p.z), half);
    }
}

TEST_F(PhysicsBodies, HullKeepsOnlyItsCornersUpToTheCap) {
    MeshCollider* box = Object("hull", {})->AddComponent<MeshCollider>();
    box->SetPoints(BoxCloud({1, 1, 1}));
    // Points on the faces and edges add nothing to the hull, so a box comes down to its 8 corners.
    EXPECT_EQ(box->hullPoints().size(), 8u);
    MeshCollider* round = Object("hull", {})->AddComponent<MeshCollider>();
    round->SetPoints(SphereCloud(100, 1));
    EXPECT_EQ(round->hullPoints().size(), static_cast<size_t>(MeshCollider::kMaxHullPoints));
    // The kept corners still reach out to the sphere on every side.
    Vec3 lo{1, 1, 1}, hi{-1, -1, -1};
    // The bounds start inside out for a sphere of radius 1, so the kept points alone set them. The
    // full width is 2; anything above 1.8 on each axis means no side was cut away.
    for (Vec3 p : round->hullPoints()) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    for (float extent : {hi.x - lo.x, hi.y - lo.y, hi.z - lo.z})
        EXPECT_GT(extent, 1.8f);
}

// Each shape at a non-unit object scale must come to rest at its scaled half-height.
TEST_F(PhysicsBodies, ObjectScaleSizesEveryShape) {
    Floor();
    struct Case {
        const char* name;
        Vec3 scale;
        float restY;
        std::function<void(GameObject*)> add;
    };
    // Rest height is half the scaled height. The sphere gives 0.5 * 3 = 1.5 and the upright
    // capsule 2 * 2 / 2 = 2. The lying capsule is stretched along its own axis, which leaves its
    // radius, and so its rest height, at 0.5.
    std::vector<Case> cases{
        {"box", {1, 2, 1}, 1.0f, [](GameObject* g) { g->AddComponent<BoxCollider>(); }},
        {"sphere", {3, 3, 3}, 1.5f, [](GameObject* g) { g->AddComponent<SphereCollider>(); }},
        {"capsule", {1, 2, 1}, 2.0f, [](GameObject* g) { g->AddComponent<CapsuleCollider>(); }},
        {"capsule lying",
         {1, 1, 3},
         0.5f,
         [](GameObject* g) { g->AddComponent<CapsuleCollider>()->direction = 2; }},
        {"hull",
         {2, 2, 2},
         1.0f,
         [](GameObject* g) {
             g->AddComponent<MeshCollider>()->SetPoints(BoxCloud({1, 1, 1}));
         }},
        {"box off centre",
         {2, 2, 2},
         1.0f,
         [](GameObject* g) {
             // Scaling applies to the centre too: half the height is 2 * 2 / 2 = 2 and the offset
             // 0.5 * 2 = 1, so the object's origin rests at 2 - 1 = 1.
             auto* b = g->AddComponent<BoxCollider>();
             b->center = {0, 0.5f, 0};
             b->size = {1, 2, 1};
         }},
    };
    std::vector<GameObject*> objects;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Spaced 4 apart because the sphere grows to 3 across; the shapes must not lean on one
        // another.
        GameObject* g = Object(cases[i].name, {4.0f * static_cast<float>(i), 5, 0});
        g->SetLocalScale(cases[i].scale);
        cases[i].add(g);
        g->AddComponent<Rigidbody>();
        objects.push_back(g);
    }
    Run(4.0f);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_NEAR(objects[i]->position().y, cases[i].restY, 0.03f) << cases[i].name;
}

TEST_F(PhysicsBodies, CollidersOnChildrenMoveAsOneBody) {
    Floor();
    GameObject* bell = Object("bell", {0, 2, 0});
    bell->SetEulerAngles({0, 30, 0});
    // The only Rigidbody sits on the parent, which has no collider; the children's shapes become
    // parts of this one body.
    bell->AddComponent<Rigidbody>();
    GameObject* left = Object("left", {}, bell);
    GameObject* right = Object("right", {}, bell);
    left->SetLocalPosition({-1, 0, 0});
    right->SetLocalPosition({1, 0, 0});
    // The sphere's radius equals half the unit box's height, so both ends rest at 0.5 and the pair
    // lies level.
    left->AddComponent<SphereCollider>()->radius = 0.5f;
    right->AddComponent<BoxCollider>();
    Run(4.0f);
    // Resting on both ends, level, with the ends still two apart.
    EXPECT_NEAR(left->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(right->position().y, 0.5f, 0.03f);
    // The ends started at -1 and 1, so any drift from 2 would mean the children moved separately.
    EXPECT_NEAR(Vec3::Distance(left->position(), right->position()), 2.0f, 1e-3f);
    auto hit = Physics::Raycast(right->position() + Vec3{0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The hit names the child's collider and object, but the body it reports is the parent's.
    EXPECT_EQ(hit->collider.Get(), right->GetComponent<BoxCollider>());
    EXPECT_EQ(hit->gameObject.Get(), right);
    EXPECT_EQ(hit->rigidbody.Get(), bell->GetComponent<Rigidbody>());
}

// Dynamic to kinematic and back keeps the body where it is, and a kinematic body follows its
// object at once. A body that starts kinematic must be able to fall once released.
TEST_F(PhysicsBodies, KinematicSwitchInPlace) {
    for (bool startKinematic : {false, true}) {
        SCOPED_TRACE(startKinematic ? "starts kinematic" : "starts dynamic");
        // Each round gets a fresh scene, loop and world, so nothing carries over from the other
        // starting mode.
        Scene s;
        Scene::SetCurrent(&s);
        FrameLoop l(s);
        PhysicsWorld w(l);
        auto run = [&l](int steps) {
            for (int i = 0; i < steps; ++i)
                l.Tick(Time::kFixedDeltaTime);
        };
        // A floor without thickness, lying exactly at y = 0, so the unit box still rests at 0.5.
        s.CreateObject("floor")->AddComponent<BoxCollider>()->size = {40, 0, 40};
        GameObject* box = s.CreateObject("box");
        box->SetPosition({0, 0.5f, 0});
        box->AddComponent<BoxCollider>();
        Rigidbody* rb = box->AddComponent<Rigidbody>();
        rb->isKinematic = startKinematic;
        run(50);
        Vec3 rest = box->position();
        // For the round that began kinematic this changes nothing, and the checks below must hold
        // all the same.
        rb->isKinematic = true;
        run(10);
        EXPECT_NEAR(Vec3::Distance(box->position(), rest), 0, 1e-4f);
        EXPECT_EQ(rb->velocity(), Vec3::Zero());

        box->SetPosition({5, 3, 0});
        // Cast before any tick, so the physics side has to take in the new position by itself. The
        // box's top is at 3 + 0.5 = 3.5.
        auto hit = Physics::Raycast({5, 10, 0}, {0, -1, 0});
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject.Get(), box);
        EXPECT_NEAR(hit->point.y, 3.5f, 1e-3f);
        run(25);
        EXPECT_NEAR(box->position().y, 3.0f, 1e-4f);

        rb->isKinematic = false;
        // One step of gravity moves the box about 0.004. A larger move would mean the body kept
        // speed from the jump or returned to an old place.
        l.Tick(Time::kFixedDeltaTime);
        EXPECT_NEAR(box->position().y, 3.0f, 0.01f);
        run(100);
        EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
        EXPECT_NEAR(box->position().x, 5.0f, 0.02f);
        // The local scene dies at the end of this round, so the current-scene pointer has to leave
        // it first.
        Scene::SetCurrent(&scene);
    }
}

TEST_F(PhysicsBodies, TeleportWakesAndMovesADynamicBody) {
    Floor();
    GameObject* box = DynamicBox({0, 0.5f, 0});
    Run(2.0f);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    // Moving the object from outside has to wake the body; otherwise it would hang asleep at y =
    // 2. The fall of 1.5 takes about 0.55 s.
    box->SetPosition({3, 2, 0});
    Run(1.5f);
    EXPECT_NEAR(box->position().x, 3.0f, 0.01f);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsBodies, VelocityGravityAndDrag) {
    struct Case {
        float drag;
        bool gravity;
        Vec3 expected; // after one second from (0, 0, 0) at 5 units/s along x
    };
    // With drag 2 the distance after one second is 5 * (1 - e^-2) / 2, about 2.16. The wider
    // tolerance on y leaves room for stepwise integration, which can fall about 0.1 farther than
    // the exact 4.905.
    const Case cases[] = {
        {0, false, {5, 0, 0}},
        {2, false, {5 * (1 - std::exp(-2.0f)) / 2, 0, 0}},
        {0, true, {5, -9.81f / 2, 0}},
    };
    std::vector<GameObject*> balls;
    for (const Case& c : cases) {
        // Without a floor and 10 apart along z, the balls meet nothing and only drag and gravity
        // act.
        GameObject* g = DynamicSphere({0, 0, 10.0f * static_cast<float>(balls.size())}, 0.5f);
        Rigidbody* rb = g->GetComponent<Rigidbody>();
        rb->drag = c.drag;
        rb->useGravity = c.gravity;
        rb->SetVelocity({5, 0, 0});
        // The new velocity must read back at once, before any step has run.
        EXPECT_EQ(rb->velocity(), Vec3(5, 0, 0));
        balls.push_back(g);
    }
    Run(1.0f);
    for (size_t i = 0; i < balls.size(); ++i) {
        Vec3 p = balls[i]->position() - Vec3{0, 0, 10.0f * static_cast<float>(i)};
        EXPECT_NEAR(p.x, cases[i].expected.x, 0.1f) << i;
        EXPECT_NEAR(p.y, cases[i].expected.y, 0.15f) << i;
    }
}

// A ball or a pencil rolling on keeps bumping into the heap and waking it; round shapes roll to
// a stop on the play mat instead, after rolling a fair way.
TEST_F(PhysicsBodies, RoundBodiesRollToAStop) {
    Floor();
    GameObject* ball = DynamicSphere({0, 0.3f, 0}, 0.3f);
    GameObject* pencil = Object("pencil", {0, 0.2f, 5});
    auto* capsule = pencil->AddComponent<CapsuleCollider>();
    capsule->radius = 0.2f;
    capsule->height = 1.2f;
    capsule->direction = 2; // lying along z, so it rolls along x
    pencil->AddComponent<Rigidbody>();
    // Lets both shapes settle first, so that the push starts from rest on the floor.
    Run(0.5f);
    for (GameObject* g : {ball, pencil})
        g->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    Run(4.0f);
    for (GameObject* g : {ball, pencil}) {
        EXPECT_TRUE(g->GetComponent<Rigidbody>()->IsSleeping()) << g->name() << " at " << Speed(g);
        EXPECT_GT(g->position().x, 0.5f) << g->name();
        // At a constant 2 units/s they would be 8 away by now, so this bound fails if nothing
        // slows the rolling; the bound above fails if they stop dead.
        EXPECT_LT(g->position().x, 4.0f) << g->name();
    }
}

// A settling heap brushes its sleepers awake all the time; one that stays put sleeps again
// sooner than a body just come to rest, one that moves sleeps where it stops.
TEST_F(PhysicsBodies, AWokenSleeperThatStaysPutSleepsAgainSoon) {
    Floor();
    GameObject* still = DynamicBox({0, 0.5f, 0});
    GameObject* pushed = DynamicBox({0, 0.5f, 5});
    Run(2.0f);
    for (GameObject* g : {still, pushed})
        ASSERT_TRUE(g->GetComponent<Rigidbody>()->IsSleeping());
    // A zero velocity stands in for a touch that moves nothing. This box must be asleep again
    // within 0.2 s, while the pushed one is still sliding.
    still->GetComponent<Rigidbody>()->SetVelocity({});
    pushed->GetComponent<Rigidbody>()->SetVelocity({2, 0, 0});
    Run(0.2f);
    EXPECT_TRUE(still->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_FALSE(pushed->GetComponent<Rigidbody>()->IsSleeping());
    Run(2.0f);
    EXPECT_TRUE(pushed->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_GT(pushed->position().x, 0.2f);
    EXPECT_NEAR(still->position().x, 0, 0.01f);
}

// Bullet hands new gravity only to awake bodies; a sleeping heap must feel it too.
TEST_F(PhysicsBodies, NewGravityReachesSleepingBodies) {
    Floor();
    GameObject* box = DynamicBox({0, 0.5f, 0});
    Run(2.0f);
    ASSERT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    // Gravity now points up. In half a second the box rises 9.81 * 0.25 / 2, about 1.2, to roughly
    // 1.7; had it slept on, it would still be at 0.5.
    world.SetGravity({0, 9.81f, 0});
    Run(0.5f);
    EXPECT_GT(box->position().y, 1.5f);
}

TEST_F(PhysicsBodies, WorldMadeLaterTakesInLiveComponents) {
    Scene s;
    Scene::SetCurrent(&s);
    s.CreateObject("floor")->AddComponent<BoxCollider>()->size = {40, 0, 40};
    GameObject* box = s.CreateObject("box");
    box->SetPosition({0, 2, 0});
    box->AddComponent<BoxCollider>();
    box->AddComponent<Rigidbody>();
    FrameLoop l(s);
    // Created last, so it has to pick up colliders and bodies that already exist instead of
    // hearing of them as they are added.
    PhysicsWorld w(l);
    for (int i = 0; i < 100; ++i)
        l.Tick(Time::kFixedDeltaTime);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
    Scene::SetCurrent(&scene);
}

// Pairs the matrix ignores never touch, whichever of the two is the mover; changing an
// object's layer at run time refilters it.
TEST_F(PhysicsBodies, LayerMatrixFiltersContactsBothWays) {
    int a = Layers::NameToLayer("PhysicsTestA");
    int b = Layers::NameToLayer("PhysicsTestB");
    Physics::IgnoreLayerCollision(a, b);
    struct Case {
        int floor, mover;
        bool lands;
    };
    // All four pairings of the two layers. The mixed ones appear both ways round, so a filter that
    // looked only at the mover's side would be caught.
    const Case cases[] = {{a, a, true}, {a, b, false}, {b, a, false}, {b, b, true}};
    std::vector<GameObject*> movers;
    for (size_t i = 0; i < std::size(cases); ++i) {
        float x = 5.0f * static_cast<float>(i);
        // The tile's top is at 0, so a box that lands stays at 0.5 and one that is let through is
        // near -3.9 after a second. The sign of y tells them apart.
        StaticBox({x, -0.5f, 0}, {2, 1, 2})->SetLayer(cases[i].floor);
        GameObject* g = DynamicBox({x, 1, 0});
        g->SetLayer(cases[i].mover);
        movers.push_back(g);
    }
    Run(1.0f);
    for (size_t i = 0; i < movers.size(); ++i)
        EXPECT_EQ(movers[i]->position().y > 0, cases[i].lands) << i;

    // This box lies on a tile of the other layer, so the change must end a contact that already
    // exists, not just prevent new ones.
    movers[0]->SetLayer(b);
    Run(1.0f);
    EXPECT_LT(movers[0]->position().y, 0);
    // The layer matrix is reached through static calls, so the pair is restored for the tests that
    // follow.
    Physics::IgnoreLayerCollision(a, b, false);
}

TEST_F(PhysicsBodies, SwitchedOffColliderDropsWhatRestsOnIt) {
    // There is no floor beneath this tile, so the stack has nothing else to land on.
    GameObject* tile = StaticBox({0, -0.5f, 0}, {4, 1, 4});
    std::vector<GameObject*> stack;
    for (int i = 0; i < 3; ++i)
        stack.push_back(DynamicBox({0, 0.5f + static_cast<float>(i), 0}));
    Run(2.5f);
    for (GameObject* g : stack)
        ASSERT_TRUE(g->GetComponent<Rigidbody>()->IsSleeping());

    tile->GetComponent<BoxCollider>()->SetEnabled(false);
    // The ray runs level at y = -0.2, inside the tile and below the stack, so the tile is all it
    // could hit.
    EXPECT_FALSE(Physics::Raycast({0, -0.2f, 3}, {0, 0, -1}));
    Run(1.0f);
    for (GameObject* g : stack)
        EXPECT_LT(g->position().y, -1.0f);

    tile->GetComponent<BoxCollider>()->SetEnabled(true);
    // By now the whole stack has dropped below the ray's height, so this hit can come only from
    // the tile.
    EXPECT_TRUE(Physics::Raycast({0, -0.2f, 3}, {0, 0, -1}));
}

// A heap is one island to Bullet, which wakes islands whole. Taking a body out of a sleeping
// row wakes what it touched and what then loses its support, and nothing farther along.
TEST_F(PhysicsBodies, RemovingABodyWakesWhatItHeldNotTheWholeRow) {
    Floor();
    std::vector<GameObject*> row;
    for (int i = 0; i < 6; ++i)
        row.push_back(DynamicBox({static_cast<float>(i), 0.5f, 0}));
    // Two more boxes stand on the row's first one, so removing it takes away a support as well as
    // a side neighbour.
    GameObject* middle = DynamicBox({0, 1.5f, 0});
    GameObject* top = DynamicBox({0, 2.5f, 0});
    Run(2.0f);
    auto sleeping = [](GameObject* g) { return g->GetComponent<Rigidbody>()->IsSleeping(); };
    for (GameObject* g : row)
        ASSERT_TRUE(sleeping(g));
    ASSERT_TRUE(sleeping(middle) && sleeping(top));

    row[0]->SetActive(false);
    // A single step: what touched the removed box must be awake by now. The upper box may wake
    // later, once the one under it starts to fall.
    Run(Time::kFixedDeltaTime);
    EXPECT_FALSE(sleeping(middle));
    EXPECT_FALSE(sleeping(row[1])) << "a neighbour of the one taken out sleeps on";
    bool farWoke = false, topWoke = false;
    // Checked after every step, because a body that woke briefly could be asleep again by the end.
    for (int step = 0; step < 100; ++step) {
        Run(Time::kFixedDeltaTime);
        farWoke = farWoke || !sleeping(row.back());
        topWoke = topWoke || !sleeping(top);
    }
    EXPECT_TRUE(topWoke);
    EXPECT_FALSE(farWoke) << "the far end of the row woke with its island";
    // Both fell a box's height, onto each other, into nothing.
    EXPECT_NEAR(middle->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(top->position().y, 1.5f, 0.05f);
    EXPECT_NEAR(top->position().x, middle->position().x, 0.1f);
    for (GameObject* g : {middle, top, row[1]})
        EXPECT_TRUE(sleeping(g));
}

// The finger wakes what it shoves, and what that shoves in turn, not the whole sleeping row.
TEST_F(PhysicsBodies, AKinematicFingerWakesWhatItPushes) {
    Floor();
    std::vector<GameObject*> row;
    for (int i = 0; i < 6; ++i)
        row.push_back(DynamicBox({static_cast<float>(i), 0.5f, 0}));
    // Stands upright in front of the first box, 1.3 clear of its near face, so the row can fall
    // asleep undisturbed.
    GameObject* finger = Object("finger", {0, 0.5f, -2});
    auto* capsule = finger->AddComponent<CapsuleCollider>();
    capsule->radius = 0.2f;
    capsule->height = 1.0f;
    finger->AddComponent<Rigidbody>()->isKinematic = true;
    Run(2.0f);
    auto sleeping = [](GameObject* g) { return g->GetComponent<Rigidbody>()->IsSleeping(); };
    for (GameObject* g : row)
        ASSERT_TRUE(sleeping(g));
    bool farWoke = false;
    for (int i = 1; i <= 25; ++i) {
        // Moves 0.1 per step, 5 units/s, from z = -2 to 0.5. With radius 0.2 it meets the face at
        // z = -0.5 after 13 steps and has to push the box on from there.
        finger->SetPosition({0, 0.5f, -2 + 0.1f * static_cast<float>(i)});
        loop.Tick(Time::kFixedDeltaTime);
        farWoke = farWoke || !sleeping(row.back());
    }
    EXPECT_GT(row[0]->position().z, 0.2f) << "the finger passed through the box it met";
    EXPECT_FALSE(farWoke);
}

TEST_F(PhysicsBodies, BodyWithItsColliderOffFallsThroughUnseen) {
    Floor();
    GameObject* box = DynamicBox({0, 0.5f, 0});
    Run(1.0f);
    // The body stays and keeps falling; it only loses its shape, so neither the floor nor the ray
    // can meet it. Starting from 0.5 it is near -4.4 after a second.
    box->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 5}, {0, 0, -1}));
    Run(1.0f);
    EXPECT_LT(box->position().y, -2.0f);
}

TEST_F(PhysicsBodies, DeactivatedObjectsLeaveTheWorldAndReturn) {
    GameObject* tile = StaticBox({0, -0.5f, 0}, {4, 1, 4});
    GameObject* box = DynamicBox({0, 0.5f, 0});
    Run(1.0f);
    tile->SetActive(false);
    // The ray crosses the tile's middle, below the box, and is cast without a step in between, so
    // deactivation must take effect at once.
    EXPECT_FALSE(Physics::Raycast({0, -0.5f, 5}, {0, 0, -1}));
    Run(1.0f);
    EXPECT_LT(box->position().y, -1.0f);

    tile->SetActive(true);
    // With the box out of the world too, the downward ray can find only the tile that has
    // returned.
    box->SetActive(false);
    auto hit = Physics::Raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject.Get(), tile);

    scene.Destroy(tile);
    // The check waits for a tick, so it also holds if the object is removed only at the end of a
    // frame.
    loop.Tick(Time::kFixedDeltaTime);
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}));
}

// A thin finger sweeping at 25 units/s must shove a model ahead of it, not jump over it.
TEST_F(PhysicsBodies, FastKinematicCapsulePushesInsteadOfPassingThrough) {
    Floor();
    GameObject* ball = DynamicSphere({0, 0.2f, 0}, 0.2f);
    GameObject* finger = Object("finger", {-3, 0.5f, 0});
    auto* capsule = finger->AddComponent<CapsuleCollider>();
    capsule->radius = 0.1f;
    capsule->height = 1.0f;
    finger->AddComponent<Rigidbody>()->isKinematic = true;
    Run(0.5f);
    for (int i = 0; i < 12; ++i) {
        // Moves 0.5 per step, farther than the ball's width of 0.4. The sixth step puts the finger
        // at x = 0, right on the ball's centre, where overlap alone would not tell which way to
        // push.
        finger->SetPosition({-3 + 0.5f * static_cast<float>(i + 1), 0.5f, 0});
        loop.Tick(Time::kFixedDeltaTime);
    }
    // The finger ends at x = 3. A ball it had jumped over would be left behind near 0.
    EXPECT_GT(ball->position().x, finger->position().x);
}

} // namespace physics_test
