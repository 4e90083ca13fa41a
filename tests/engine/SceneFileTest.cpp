/*
 * Tests building game objects from JSON, both as templates copied with Instantiate and as whole
 * scene files. The loader fills the reflected fields of two small component types, turns path
 * strings into handles and lets the components wake afterwards, which Holder records. Some tests
 * inspect the resulting objects; others feed broken content and check that the error says where
 * the problem is. The fixture makes its scene the current one before a test runs, and Instantiate
 * depends on that.
 */
#include "engine/scene/SceneFile.h"

#include "ResourceDir.h"
#include "engine/audio/Audio.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Content may write a mood by name or by number, so the numbers follow this order: 2 is Angry.
enum class Mood { Calm, Busy, Angry };

class Target : public Component {
public:
    int value = 0;
    static void Reflect(Fields<Target>& f) { f.Add("value", &Target::value); }
};

class HolderBase : public Component {
public:
    int baseValue = 0;
    static void Reflect(Fields<HolderBase>& f) { f.Add("baseValue", &HolderBase::baseValue); }
};

// Carries one field of each kind; Awake notes what it saw, to show fields are set before it.
class Holder : public HolderBase {
public:
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    Vec2 size;
    Vec3 offset;
    Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> ids;
    std::vector<Color> colors;
    std::vector<Mood> moods;
    Handle<GameObject> target;
    Handle<Target> targetPart;
    std::vector<Handle<GameObject>> others;
    std::shared_ptr<const Template> spawn;
    std::shared_ptr<const Sprite> icon;
    std::shared_ptr<AudioClip> sound;

    // Starts at a value no content here uses, so an Awake that never ran can be told from a count
    // of 0.
    int seenCount = -1;
    bool sawTargetPart = false;

    static void Reflect(Fields<Holder>& f) {
        // Adds the base's fields to this list; without it "baseValue" would be refused as an
        // unknown field of Holder.
        f.Inherit<HolderBase>()
            .Add("count", &Holder::count)
            .Add("speed", &Holder::speed)
            .Add("on", &Holder::on)
            .Add("label", &Holder::label)
            .Add("size", &Holder::size)
            .Add("offset", &Holder::offset)
            .Add("tint", &Holder::tint)
            .Add("mood", &Holder::mood)
            .Add("ids", &Holder::ids)
            .Add("colors", &Holder::colors)
            .Add("moods", &Holder::moods)
            .Add("target", &Holder::target)
            .Add("targetPart", &Holder::targetPart)
            .Add("others", &Holder::others)
            .Add("spawn", &Holder::spawn)
            .Add("icon", &Holder::icon)
            .Add("sound", &Holder::sound);
    }

protected:
    void Awake() override {
        seenCount = count;
        // Needs both a linked handle and a filled value on the other object, so true proves that
        // linking and field setting on both sides came first.
        sawTargetPart = targetPart && targetPart->value != 0;
    }
};

class SceneFileTest : public ResourceDir {
protected:
    void SetUp() override {
        ResourceDir::SetUp();
        // Content names components by these strings, so they must be registered before anything
        // loads. SetUp runs for every test, so the same names are registered again each time.
        ComponentRegistry::Register<Target>("Target");
        ComponentRegistry::Register<Holder>("Holder");
        Enums::Register<Mood>({"Calm", "Busy", "Angry"});
        Scene::SetCurrent(&scene);
    }
    void TearDown() override {
        Scene::SetCurrent(nullptr);
        ResourceDir::TearDown();
    }
    Scene scene;
};

// Paths resolve from the object that holds the component: "Lid" is a child, "." the object itself,
// and "Lid/Knob/.." climbs back to Lid. A leading slash starts at the top of the file, so
// "/Box/Lid" is the same Lid. Lid is inactive, so links must reach inactive objects too.
const char* kBox = R"({
    "name": "Box", "layer": "Model", "localPosition": [1, 2, 3], "localScale": [2, 2, 2],
    "components": [{"type": "Holder", "fields": {
        "count": 5, "speed": 1.5, "on": true, "label": "hi", "size": [3, 4], "offset": [1, 0, -1],
        "tint": "#FF000080", "mood": "Busy", "ids": [1, 2], "colors": [[0, 1, 0], [0, 0, 1, 0.5]],
        "moods": [2, "Calm"], "baseValue": 9,
        "target": "Lid", "targetPart": "Lid/Knob", "others": [".", "/Box/Lid", "Lid/Knob/.."]}}],
    "children": [
        {"name": "Lid", "active": false, "children": [
            {"name": "Knob", "components": [{"type": "Target", "fields": {"value": 7}}]}]}
    ]
})";

} // namespace

TEST_F(SceneFileTest, TemplateCopiesPointIntoThemselves) {
    Write("Prefabs/Box.json", kBox);
    std::string error;
    auto box = Template::Load("Prefabs/Box", &error);
    ASSERT_TRUE(box) << error;
    // Loading the same path again gives the same shared template, not a second one.
    EXPECT_EQ(Template::Load("Prefabs/Box"), box);

    GameObject* parent = scene.CreateObject("Field");
    // Two copies under a parent outside the file: a reference into the template or into the other
    // copy would show up in the loop below.
    GameObject* a = Instantiate(box, parent);
    GameObject* b = Instantiate(box, parent);
    ASSERT_TRUE(a && b);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(a->localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(a->localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(a->layer(), Layers::NameToLayer("Model"));
    EXPECT_FALSE(a->Find("Lid")->activeSelf());

    for (GameObject* copy : {a, b}) {
        auto* h = copy->GetComponent<Holder>();
        ASSERT_NE(h, nullptr);
        GameObject* lid = copy->Find("Lid");
        GameObject* knob = lid->Find("Knob");
        EXPECT_EQ(h->target.Get(), lid);
        EXPECT_EQ(h->targetPart.Get(), knob->GetComponent<Target>());
        ASSERT_EQ(h->others.size(), 3u);
        EXPECT_EQ(h->others[0].Get(), copy);
        // The path says /Box/Lid although the copy sits under Field; it is read from the copy's
        // own top.
        EXPECT_EQ(h->others[1].Get(), lid);
        EXPECT_EQ(h->others[2].Get(), lid);
        // Awake ran in the scene, after every field and reference was in place.
        EXPECT_EQ(h->seenCount, 5);
        EXPECT_TRUE(h->sawTargetPart);
    }

    const auto* h = a->GetComponent<Holder>();
    EXPECT_EQ(h->baseValue, 9);
    EXPECT_FLOAT_EQ(h->speed, 1.5f);
    EXPECT_TRUE(h->on);
    EXPECT_EQ(h->label, "hi");
    EXPECT_EQ(h->size, (Vec2{3, 4}));
    EXPECT_EQ(h->offset, (Vec3{1, 0, -1}));
    EXPECT_FLOAT_EQ(h->tint.r, 1);
    EXPECT_FLOAT_EQ(h->tint.g, 0);
    // The last two hex digits are 0x80 = 128, so alpha is about 0.502.
    EXPECT_NEAR(h->tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->mood, Mood::Busy);
    EXPECT_EQ(h->ids, (std::vector<int>{1, 2}));
    ASSERT_EQ(h->colors.size(), 2u);
    EXPECT_EQ(h->colors[0], (Color{0, 1, 0, 1}));
    EXPECT_EQ(h->colors[1], (Color{0, 0, 1, 0.5f}));
    EXPECT_EQ(h->moods, (std::vector<Mood>{Mood::Angry, Mood::Calm}));
    EXPECT_STREQ(h->TypeName(), "Holder");
    // Tools follow reference fields by name.
    const ComponentType* type = ComponentRegistry::Find("Holder");
    ASSERT_NE(type, nullptr);
    // Field accessors work on an untyped pointer, and self() turns the component into the one that
    // this type's fields expect.
    void* self = type->self(a->GetComponent<Holder>());
    // Yields the object that carries the Target, here Knob, not the component the handle points
    // to.
    EXPECT_EQ(FindField(*type->fields, "targetPart")->object(self), a->Find("Lid")->Find("Knob"));
    // Null for a field that is not a reference, so test it before calling.
    EXPECT_EQ(FindField(*type->fields, "count")->object, nullptr);
}

TEST_F(SceneFileTest, SceneLinksEveryTopObjectBeforeAnyWakes) {
    Write("Prefabs/Knob.json",
          R"({"name": "Knob", "components": [{"type": "Target", "fields": {"value": 3}}]})");
    // A stands before B in the file but refers to it, so linking each object as it is read would
    // find nothing. "../B" goes up from A to the scene's root and down again.
    Write("Scenes/Main.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Holder", "fields": {
            "targetPart": "/B", "others": ["../B", null], "spawn": "Prefabs/Knob"}}]},
        {"name": "B", "components": [{"type": "Target", "enabled": false, "fields": {"value": 1}}]}
    ]})");
    std::string error;
    ASSERT_TRUE(SceneFile::Load("Scenes/Main", scene, &error)) << error;
    GameObject* a = scene.FindPath("/A");
    GameObject* b = scene.FindPath("/B");
    ASSERT_TRUE(a && b);
    auto* h = a->GetComponent<Holder>();
    // True only if B's value of 1 was set before A woke, although B comes second and its Target is
    // disabled.
    EXPECT_TRUE(h->sawTargetPart);
    EXPECT_FALSE(b->GetComponent<Target>()->enabled());
    ASSERT_EQ(h->others.size(), 2u);
    EXPECT_EQ(h->others[0].Get(), b);
    EXPECT_EQ(h->others[1].Get(), nullptr);
    GameObject* knob = Instantiate(h->spawn, b);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->GetComponent<Target>()->value, 3);
}

TEST_F(SceneFileTest, BadFieldsNameFileObjectAndField) {
    struct Case {
        const char* fields;
        const char* message;
    };
    // Unlike plain records, a component refuses unknown keys and a null number. ".." fails because
    // a template's top object has nothing above it in its file, and "Prefabs/Box" fails because
    // the template would refer to itself while loading. The tint row needs the x delimiter, since
    // its text contains the sequence that ends a plain raw string.
    const Case cases[] = {
        {R"("target": "Lid/Nothing")", R"(/Box: Holder.target: no object at "Lid/Nothing")"},
        {R"("target": "..")", R"(/Box: Holder.target: no object at "..")"},
        {R"("targetPart": "Lid")", R"(/Box: Holder.targetPart: "Lid" has no Target component)"},
        {R"("others": ["Lid", 4])", R"(/Box: Holder.others[1]: expected a path or null, got an integer)"},
        {R"("count": "five")", R"(/Box: Holder.count: expected an integer, got a string)"},
        {R"("size": [1, 2, 3])", R"(/Box: Holder.size: expected [x, y], got an array)"},
        {R"("tint": "red")", R"x(/Box: Holder.tint: expected [r, g, b], [r, g, b, a] or "#RRGGBB(AA)")x"},
        {R"("mood": "Sleepy")", R"(/Box: Holder.mood: unknown value "Sleepy")"},
        {R"("count": null)", R"(/Box: Holder.count: expected an integer, got null)"},
        {R"("speeed": 1)", R"(/Box: Holder.speeed: no such field)"},
        {R"("spawn": "Prefabs/Nothing")", R"(/Box: Holder.spawn: template "Prefabs/Nothing": )"},
        {R"("spawn": "Prefabs/Box")", R"(/Box: Holder.spawn: template "Prefabs/Box": )"},
        {R"("icon": "Sprites/Nothing")", R"(/Box: Holder.icon: no sprite "Sprites/Nothing")"},
        {R"("sound": "Sounds/Nothing")", R"(/Box: Holder.sound: no sound "Sounds/Nothing")"},
    };
    for (const Case& c : cases) {
        // The path stays the same while the text changes, so a failed load must not be remembered
        // and answered from a cache.
        std::string file =
            Write("Prefabs/Box.json", std::string(R"({"name": "Box", "children": [{"name": "Lid"}],
            "components": [{"type": "Holder", "fields": {)") +
                                          c.fields + "}}]}");
        std::string error;
        EXPECT_FALSE(Template::Load("Prefabs/Box", &error)) << c.fields;
        EXPECT_EQ(error.rfind(file + ": " + c.message, 0), 0u) << error;
    }
}

TEST_F(SceneFileTest, BadObjectsNameFileAndObjectPath) {
    struct Case {
        const char* child;
        const char* message;
    };
    // A named object is reported by its path; the bare 7 has no name, so the error gives its
    // parent and index, /Box and children[0]. Misspelt keys are errors rather than being skipped.
    const Case cases[] = {
        {R"({"name": "Lid", "components": [{"type": "Lidd"}]})",
         R"(/Box/Lid: components[0]: unknown component "Lidd")"},
        {R"({"name": "Lid", "components": [{"fields": {}}]})",
         R"(/Box/Lid: components[0]: needs a "type" name)"},
        {R"({"name": "Lid", "components": [{"type": "Target", "enabeld": true}]})",
         R"(/Box/Lid: components[0].enabeld: unknown key)"},
        {R"({"name": "Lid", "localScale": [1, 1]})", R"(/Box/Lid: localScale: expected [x, y, z])"},
        {R"({"name": "Lid", "childen": []})", R"(/Box/Lid: childen: unknown key)"},
        {R"({"name": "Lid", "active": "no"})", R"(/Box/Lid: active: expected true or false)"},
        {R"(7)", R"(/Box: children[0]: expected an object, got an integer)"},
    };
    for (const Case& c : cases) {
        std::string file =
            Write("Prefabs/Box.json", std::string(R"({"name": "Box", "children": [)") + c.child + "]}");
        std::string error;
        EXPECT_FALSE(Template::Load("Prefabs/Box", &error)) << c.child;
        EXPECT_EQ(error.rfind(file + ": " + c.message, 0), 0u) << error;
    }
}

TEST_F(SceneFileTest, MalformedSceneIsReportedWithItsPathAndAddsNothing) {
    std::string file =
        Write("Scenes/Broken.json", "{\"objects\": [\n  {\"name\": \"A\"}\n  {\"name\": \"B\"}\n]}");
    std::string error;
    EXPECT_FALSE(SceneFile::Load("Scenes/Broken", scene, &error));
    EXPECT_EQ(error.rfind(file + ":3:3: invalid JSON: ", 0), 0u) << error;

    file = Write("Scenes/Half.json",
                 R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
    EXPECT_FALSE(SceneFile::Load("Scenes/Half", scene, &error));
    EXPECT_EQ(error, file + R"(: /B: components[0]: unknown component "Nope")");
    // A was valid and still must not be left in the scene: a failed load adds no objects.
    EXPECT_EQ(scene.root()->childCount(), 0);

    file = Write("Scenes/Flat.json", R"([{"name": "A"}])");
    EXPECT_FALSE(SceneFile::Load("Scenes/Flat", scene, &error));
    EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
    EXPECT_FALSE(SceneFile::Load("Scenes/Nothing", scene));
}

TEST_F(SceneFileTest, InstantiateNeedsATemplateAndAScene) {
    Write("Prefabs/Lone.json", R"({"name": "Lone"})");
    auto lone = Template::Load("Prefabs/Lone");
    ASSERT_TRUE(lone);
    EXPECT_EQ(Instantiate(nullptr), nullptr);
    GameObject* top = Instantiate(lone);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(scene.FindPath("/Lone"), top);
    Scene::SetCurrent(nullptr);
    // With no current scene there is nowhere to put a copy, so the result is null although the
    // template is valid.
    EXPECT_EQ(Instantiate(lone), nullptr);
    EXPECT_FALSE(Template::Load("Prefabs/Nothing"));
}

TEST_F(SceneFileTest, IncludedFilesJoinTheSceneAndKeepTheirOwnPaths) {
    Write("Prefabs/UI/Panel.json", kBox);
    // Keys beside "include" replace those of the included top object: Left gets its own position,
    // Right keeps the file's [1, 2, 3]. Both tops are renamed, yet "/Box/Lid" inside the file must
    // still resolve.
    Write("Scenes/Main.json", R"({"objects": [
        {"name": "Canvas", "children": [
            {"include": "Prefabs/UI/Panel", "name": "Left", "localPosition": [9, 0, 0]},
            {"include": "Prefabs/UI/Panel", "name": "Right"}]},
        {"name": "Screen", "components": [{"type": "Holder", "fields": {"target": "/Canvas/Right/Lid"}}]}
    ]})");
    std::string error;
    ASSERT_TRUE(SceneFile::Load("Scenes/Main", scene, &error)) << error;
    GameObject* left = scene.FindPath("/Canvas/Left");
    GameObject* right = scene.FindPath("/Canvas/Right");
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->localPosition(), (Vec3{9, 0, 0}));
    EXPECT_EQ(right->localPosition(), (Vec3{1, 2, 3}));
    // "/Box/Lid" inside the included file means that copy's own lid.
    EXPECT_EQ(left->GetComponent<Holder>()->others[1].Get(), left->Find("Lid"));
    EXPECT_EQ(right->GetComponent<Holder>()->others[1].Get(), right->Find("Lid"));
    EXPECT_EQ(scene.FindPath("/Screen")->GetComponent<Holder>()->target.Get(), right->Find("Lid"));
}

TEST_F(SceneFileTest, AnIncludeCanSetFieldsThatPointOutsideItsFile) {
    Write("Prefabs/UI/Panel.json", kBox);
    // Overrides are keyed by component type. "../Bar" is resolved where the include stands, as a
    // sibling of Home under Canvas, and replaces the file's own "Lid".
    Write("Scenes/Main.json", R"({"objects": [
        {"name": "Canvas", "children": [
            {"name": "Bar"},
            {"include": "Prefabs/UI/Panel", "name": "Home",
             "fields": {"Holder": {"target": "../Bar", "count": 8}}}]}
    ]})");
    std::string error;
    ASSERT_TRUE(SceneFile::Load("Scenes/Main", scene, &error)) << error;
    auto* holder = scene.FindPath("/Canvas/Home")->GetComponent<Holder>();
    EXPECT_EQ(holder->target.Get(), scene.FindPath("/Canvas/Bar"));
    EXPECT_EQ(holder->count, 8);
    EXPECT_EQ(holder->label, "hi"); // the file's other fields stay
}

TEST_F(SceneFileTest, BadIncludesAreReported) {
    Write("Prefabs/Loop.json", R"({"name": "Loop", "children": [{"include": "Prefabs/Loop"}]})");
    // The last two rows include the looping file too but expect a complaint about "fields", so
    // that has to be reported rather than the loop.
    struct Case {
        const char* scene;
        const char* message;
    } cases[] = {
        {R"({"objects": [{"include": "Prefabs/Nope"}]})", "no template \"Prefabs/Nope\""},
        {R"({"objects": [{"include": 3}]})", "include: expected a template path"},
        {R"({"objects": [{"include": "Prefabs/Loop"}]})", "includes itself"},
        {R"({"objects": [{"include": "Prefabs/Loop", "fields": {"Holder": {}}}]})", "has no such component"},
        {R"({"objects": [{"include": "Prefabs/Loop", "fields": 2}]})", "fields: expected an object"},
    };
    for (const Case& c : cases) {
        Write("Scenes/Bad.json", c.scene);
        std::string error;
        EXPECT_FALSE(SceneFile::Load("Scenes/Bad", scene, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(SceneFileTest, HugeNumbersAndDeepNestingAreLoadErrors) {
    // Ten thousand objects, each the only child of the one before.
    std::string deep;
    for (int i = 0; i < 10000; ++i)
        deep += R"({"name": "N", "children": [)";
    deep += R"({"name": "Leaf"})";
    for (int i = 0; i < 10000; ++i)
        deep += "]}";
    std::string file = Write("Prefabs/Deep.json", deep);
    std::string error;
    EXPECT_FALSE(Template::Load("Prefabs/Deep", &error));
    EXPECT_EQ(error.rfind(file + ":1:", 0), 0u) << error.substr(0, 200);
    EXPECT_NE(error.find("nested deeper than"), std::string::npos) << error.substr(0, 200);

    file = Write("Scenes/Huge.json", "{\"objects\": [\n  {\"name\": \"A\", \"localScale\": [1, 1e999, 1]}]}");
    EXPECT_FALSE(SceneFile::Load("Scenes/Huge", scene, &error));
    EXPECT_EQ(error.rfind(file + ":2:35: invalid JSON: number overflow", 0), 0u) << error;
    // Valid JSON, but beyond what a float holds: converting it would be undefined.
    file = Write("Scenes/Wide.json", R"({"objects": [{"name": "A", "localScale": [1, 1e39, 1]}]})");
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38. The vector is
    // refused as a whole, which is why the message speaks of an array.
    EXPECT_FALSE(SceneFile::Load("Scenes/Wide", scene, &error));
    EXPECT_EQ(error, file + ": /A: localScale: expected [x, y, z], got an array");
    EXPECT_EQ(scene.root()->childCount(), 0);
}
