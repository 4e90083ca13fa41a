/*
 * Checks how a scene tree drives its components and keeps remembered values up to date, on small
 * trees built inside each test. Recorder components append their callbacks to the shared g_log,
 * and the lifecycle tests compare that log with an expected sequence. Destroy only marks an object
 * or component; a Tick or FlushDestroyed then carries the removal out, so checks before and after
 * that point differ. The later tests run a table of labelled steps in order on one tree, so each
 * step starts from the state the previous one left.
 */
#include "engine/scene/Scene.h"

#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"

#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Global because a component has no link to the fixture. Entries survive from one test to the next
// until SetUp clears them.
std::vector<std::string> g_log;

// The tag goes in front of each entry, so several recorders can share one log: tag "n" gives
// "n.Awake", "n.Start" and so on.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    std::string tag_;

protected:
    void Awake() override { g_log.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_log.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_log.push_back(tag_ + ".Start"); }
    void Update() override { g_log.push_back(tag_ + ".Update"); }
    void FixedUpdate() override { g_log.push_back(tag_ + ".FixedUpdate"); }
    void OnDisable() override { g_log.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(tag_ + ".OnDestroy"); }
    // One callback serves both directions, so the flag picks the suffix. The parentheses are
    // needed because + binds tighter than the conditional operator.
    void OnApplicationPause(bool p) override { g_log.push_back(tag_ + (p ? ".Pause" : ".Resume")); }
};

class SceneTest : public ::testing::Test {
protected:
    // The fixture's members are constructed before this runs, so the clock is reset with the scene
    // and loop already in place.
    void SetUp() override {
        Time::Reset();
        g_log.clear();
    }
    // Must stay above loop: members are initialised in declaration order, and loop is built from
    // this scene.
    Scene scene;
    FrameLoop loop{scene};
};

} // namespace

TEST_F(SceneTest, LifecycleRunsInOrder) {
    GameObject* go = scene.CreateObject("A");
    go->AddComponent<Recorder>("a");
    // 0.02 s is enough for one fixed step, so FixedUpdate appears between Start and Update. The
    // 0.001 s tick further down adds none.
    loop.Tick(0.02f);
    scene.SendApplicationPause(true);
    scene.SendApplicationPause(false);
    scene.Destroy(go);
    // The marked object still gets this frame's Update; OnDisable and OnDestroy follow once the
    // tick reaches its removals.
    loop.Tick(0.001f);
    std::vector<std::string> expected{"a.Awake", "a.OnEnable", "a.Start",  "a.FixedUpdate", "a.Update",
                                      "a.Pause", "a.Resume",   "a.Update", "a.OnDisable",   "a.OnDestroy"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(SceneTest, InactiveParentKeepsChildrenAsleepUntilActivated) {
    GameObject* parent = scene.CreateObject("P");
    // Switched off before the child exists, so even Awake is held back when the recorder is added,
    // not just Start and Update.
    parent->SetActive(false);
    GameObject* child = scene.CreateObject("C", parent);
    child->AddComponent<Recorder>("c");
    loop.Tick(0.001f);
    EXPECT_TRUE(g_log.empty());
    // activeSelf is the child's own switch and stays on; activeInHierarchy also takes the parents
    // into account.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    // Awake and OnEnable arrive inside SetActive itself, with no Tick between. Start is absent
    // because it waits for a frame.
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_log.back(), "c.OnDisable");
}

TEST_F(SceneTest, HandleReadsNullAfterEndOfFrameDestruction) {
    GameObject* go = scene.CreateObject("A");
    Handle<GameObject> h(go);
    // The component has its own handle. Destroying the object takes its components along, so both
    // handles read null after the same tick.
    Handle<Recorder> hc(go->AddComponent<Recorder>("a"));
    scene.Destroy(go);
    EXPECT_TRUE(h); // still there until the frame ends
    loop.Tick(0.001f);
    EXPECT_FALSE(h);
    EXPECT_FALSE(hc);
    // A new object reusing the slot does not revive the old handle.
    scene.CreateObject("B");
    EXPECT_FALSE(h);
}

TEST_F(SceneTest, ReparentKeepsWorldPlacementOnRequest) {
    GameObject* a = scene.CreateObject("A");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalScale({2, 2, 2});
    GameObject* b = scene.CreateObject("B");
    b->SetLocalPosition({1, 1, 1});
    // With true the world position is held and the local one recomputed: (1 - 10) / 2 = -4.5, from
    // the parent's offset of 10 and scale of 2.
    b->SetParent(a, true);
    EXPECT_NEAR(b->position().x, 1, 1e-5);
    EXPECT_NEAR(b->localPosition().x, -4.5f, 1e-5);
    // With false the local values are held instead, so -4.5 becomes the world position once there
    // is no parent.
    b->SetParent(nullptr, false);
    EXPECT_NEAR(b->position().x, -4.5f, 1e-5);
}

TEST_F(SceneTest, SiblingOrderAndFind) {
    GameObject* p = scene.CreateObject("P");
    GameObject* a = scene.CreateObject("A", p);
    GameObject* b = scene.CreateObject("B", p);
    scene.CreateObject("Deep", b);
    // Children start in creation order, a at 0 and b at 1; this swaps them.
    a->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    EXPECT_EQ(p->Find("B"), b);
    // Find looks at direct children only, and Deep is a grandchild. FindPath reaches it by naming
    // each level from the root.
    EXPECT_EQ(p->Find("Deep"), nullptr);
    EXPECT_EQ(scene.FindPath("/P/B/Deep")->name(), "Deep");
}

TEST_F(SceneTest, ComponentLookupInChildrenHonoursInactive) {
    GameObject* p = scene.CreateObject("P");
    GameObject* c = scene.CreateObject("C", p);
    c->AddComponent<Recorder>("c");
    c->SetActive(false);
    // The default search skips inactive objects; passing true includes them.
    EXPECT_EQ(p->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(p->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(p->GetComponentsInChildren<Recorder>(true).size(), 1u);
}

TEST_F(SceneTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    // Creates an object from inside a running frame. The done flag limits this to one, so the
    // second tick logs a single recorder.
    struct Spawner : Component {
        Scene* s = nullptr;
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            s->CreateObject("New")->AddComponent<Recorder>("n");
        }
    };
    // Setting the pointer after AddComponent is early enough, since it is first read in Update,
    // during the tick.
    scene.CreateObject("S")->AddComponent<Spawner>()->s = &scene;
    loop.Tick(0.001f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"n.Awake", "n.OnEnable"}));
    loop.Tick(0.001f);
    EXPECT_EQ(g_log, (std::vector<std::string>{"n.Awake", "n.OnEnable", "n.Start", "n.Update"}));
}

// The cached activity matches a walk up the parents after every kind of change.
TEST_F(SceneTest, ActivityFollowsEveryChangeAboveAnObject) {
    GameObject* a = scene.CreateObject("A");
    GameObject* b = scene.CreateObject("B", a);
    GameObject* c = scene.CreateObject("C", b);
    GameObject* other = scene.CreateObject("Other");
    GameObject* d = scene.CreateObject("D", c);
    // Recomputes the answer without any cache: an object outside a scene is inactive, and
    // otherwise it and each parent must be switched on.
    auto walked = [](const GameObject* g) {
        if (!g->scene()) return false;
        for (; g; g = g->parent())
            if (!g->activeSelf()) return false;
        return true;
    };
    // The order matters. For example, c is switched off while a is off, so turning a on again must
    // wake b but leave c and d inactive.
    std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"ancestor off", [&] { a->SetActive(false); }},
        {"self off under an inactive ancestor", [&] { c->SetActive(false); }},
        {"ancestor on again", [&] { a->SetActive(true); }},
        {"self on", [&] { c->SetActive(true); }},
        {"moved under an inactive object",
         [&] {
             other->SetActive(false);
             b->SetParent(other);
         }},
        {"moved back out", [&] { b->SetParent(a); }},
        {"a child created under an inactive object", [&] { d = scene.CreateObject("E", other); }},
    };
    for (auto& [what, step] : steps) {
        step();
        // The list is built after the step has run, so when the last step points d at the new
        // object E, that object is checked.
        for (const GameObject* g : {a, b, c, d, other})
            EXPECT_EQ(g->activeInHierarchy(), walked(g)) << what << ": " << g->name();
    }
}

// Remembered lookups never outlive the components they found or missed.
TEST_F(SceneTest, ComponentLookupsFollowComponentsComingAndGoing) {
    // Not a Component, so it can be found only through the type of the object that derives from
    // it.
    struct Base {
        virtual ~Base() = default;
    };
    struct Both : Recorder, Base {
        Both() : Recorder("both") {}
    };
    // Looks up a Recorder in the middle of its own object's destruction and writes the answer
    // through seen, which must be set before then.
    struct Looker : Component {
        Recorder** seen = nullptr;
        void OnDestroy() override { *seen = gameObject()->GetComponent<Recorder>(); }
    };
    GameObject* g = scene.CreateObject("G");
    // Asking before anything is added lets a miss be remembered; the next lookup proves that
    // AddComponent discards it.
    EXPECT_EQ(g->GetComponent<Recorder>(), nullptr);
    auto* first = g->AddComponent<Recorder>("first");
    EXPECT_EQ(g->GetComponent<Recorder>(), first) << "found once added";
    EXPECT_EQ(g->GetComponent<Base>(), nullptr);
    auto* both = g->AddComponent<Both>();
    EXPECT_EQ(g->GetComponent<Base>(), static_cast<Base*>(both)) << "a second base of a component";
    scene.Destroy(first);
    EXPECT_EQ(g->GetComponent<Recorder>(), first) << "still there until the end of the frame";
    EXPECT_EQ(g->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{first, both}));
    scene.FlushDestroyed();
    EXPECT_EQ(g->GetComponent<Recorder>(), both) << "the next one once it is gone";
    EXPECT_EQ(g->GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{both}));

    // Starts non-null, so the final null can only have been written by Looker's OnDestroy.
    Recorder* seen = both;
    g->AddComponent<Looker>()->seen = &seen;
    scene.Destroy(g);
    scene.FlushDestroyed();
    EXPECT_EQ(seen, nullptr) << "a component being destroyed is not found by the others";
}

// World placements are remembered between reads; each change above or at an object, or a new
// parent, shows in the next read.
TEST_F(SceneTest, WorldPlacementFollowsEveryChangeAboveAnObject) {
    GameObject* top = scene.CreateObject("Top");
    GameObject* mid = scene.CreateObject("Mid", top);
    GameObject* leaf = scene.CreateObject("Leaf", mid);
    GameObject* other = scene.CreateObject("Other");
    leaf->SetLocalPosition({1, 2, 3});
    // The placement worked out from scratch, from the top down to the object's local values.
    auto fresh = [](const GameObject* g) {
        // Each parent is put at the front, leaving the root first, so the product below applies
        // local transforms from the top down.
        std::vector<const GameObject*> chain;
        for (; g; g = g->parent())
            chain.insert(chain.begin(), g);
        Mat4 m;
        for (const GameObject* link : chain)
            m = m * Mat4::TRS(link->localPosition(), link->localRotation(), link->localScale());
        // Copied into a vector so that == compares the elements. The comparison is exact, with no
        // tolerance for rounding.
        return std::vector<float>(std::begin(m.m), std::end(m.m));
    };
    auto remembered = [](const GameObject* g) {
        Mat4 m = g->localToWorld();
        return std::vector<float>(std::begin(m.m), std::end(m.m));
    };
    std::unique_ptr<GameObject> detached = std::make_unique<GameObject>("Detached");
    detached->SetLocalPosition({0, 1, 0});
    // The raw pointer stays usable after the Adopt step moves ownership out of detached, which
    // leaves that unique_ptr empty.
    GameObject* adopted = detached.get();
    std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"the top moved",
         [&] {
             top->SetLocalPosition({5, 0, 0});
         }},
        {"the top turned",
         [&] {
             top->SetLocalEulerAngles({0, 90, 0});
         }},
        {"the middle scaled",
         [&] {
             mid->SetLocalScale({2, 1, 1});
         }},
        {"the leaf moved",
         [&] {
             leaf->SetLocalPosition({-1, 0, 4});
         }},
        {"the middle moved to another parent", [&] { mid->SetParent(other, false); }},
        {"that parent moved",
         [&] {
             other->SetLocalPosition({0, 0, -7});
         }},
        {"the old top moved",
         [&] {
             top->SetLocalPosition({9, 9, 9});
         }},
        {"the middle back under the top, placement kept", [&] { mid->SetParent(top, true); }},
        {"a tree built apart joins under the leaf", [&] { scene.Adopt(std::move(detached), leaf); }},
        {"the top moved again",
         [&] {
             top->SetLocalPosition({-3, 0, 0});
         }},
    };
    for (auto& [what, change] : changes) {
        (void)leaf->position(); // read, so it is remembered
        (void)adopted->position();
        change();
        EXPECT_EQ(remembered(leaf), fresh(leaf)) << what;
        EXPECT_EQ(remembered(adopted), fresh(adopted)) << what;
        // mid stays the leaf's direct parent through all the steps, so its matrix applied to the
        // leaf's local position must give the leaf's world position.
        Mat4 above = mid->localToWorld();
        EXPECT_EQ(leaf->position(), above.MultiplyPoint(leaf->localPosition())) << what;
    }
}

// A tree's structure stamp advances with every change of children or components anywhere in
// it, and with none elsewhere.
TEST_F(SceneTest, ATreesStructureFollowsChangesUnderItOnly) {
    GameObject* tree = scene.CreateObject("Tree");
    GameObject* branch = scene.CreateObject("Branch", tree);
    GameObject* leaf = scene.CreateObject("Leaf", branch);
    GameObject* other = scene.CreateObject("Other");
    GameObject* stranger = scene.CreateObject("Stranger", other);
    auto* recorder = leaf->AddComponent<Recorder>("leaf");
    // The order keeps the pointers usable: stranger leaves the leaf before the leaf is destroyed,
    // and recorder is destroyed while its object still exists.
    std::vector<std::pair<const char*, std::function<void()>>> inside{
        {"a child created deep down", [&] { scene.CreateObject("New", leaf); }},
        {"a component added", [&] { branch->AddComponent<Recorder>("branch"); }},
        {"a component switched off", [&] { recorder->SetEnabled(false); }},
        {"and on", [&] { recorder->SetEnabled(true); }},
        {"children reordered", [&] { scene.CreateObject("Second", branch)->SetAsFirstSibling(); }},
        {"an object moved in", [&] { stranger->SetParent(leaf, false); }},
        {"an object moved out again", [&] { stranger->SetParent(other, false); }},
        {"a component destroyed",
         [&] {
             scene.Destroy(recorder);
             scene.FlushDestroyed();
         }},
        {"an object destroyed",
         [&] {
             scene.Destroy(leaf);
             scene.FlushDestroyed();
         }},
    };
    for (auto& [what, change] : inside) {
        unsigned long long before = tree->subtreeStructure();
        unsigned long long elsewhere = other->subtreeStructure();
        change();
        EXPECT_GT(tree->subtreeStructure(), before) << what;
        // A move changes both trees; nothing else reaches the other one.
        bool move = std::string(what).find("moved") != std::string::npos;
        // The expectation comes from the label, so a step whose text contains "moved" must change
        // both trees, and any other step must leave the second tree's stamp alone.
        EXPECT_EQ(other->subtreeStructure() != elsewhere, move) << what << ", the other tree";
    }
    // stranger is back under other by now, so the new object and component belong to that tree.
    // Moving the tree itself changes placement, not structure.
    unsigned long long before = tree->subtreeStructure();
    scene.CreateObject("Far", stranger)->AddComponent<Recorder>("far");
    tree->SetLocalPosition({1, 2, 3});
    EXPECT_EQ(tree->subtreeStructure(), before) << "changes elsewhere, and moves, are not the tree's";
}
