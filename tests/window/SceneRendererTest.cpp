/*
 * Renders small scenes into a real window and judges them by the pixels read back. The first tests
 * probe the picture itself: fills, masks, sliced frames, labels and a mesh behind a panel. The
 * later ones check what is saved between frames, taking a fresh SceneRenderer, which has no
 * earlier frame to reuse, as the reference. Prepare works out the next frame, Changed and
 * ChangedPart compare it with the last one presented, and Present puts it on screen and makes it
 * the new one to compare with. Each SceneRenderer keeps that history itself, so the order of these
 * calls matters.
 */
#include "engine/window/SceneRenderer.h"

#include "WindowFixture.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using namespace engine;

namespace {

class SceneRendererTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function; without this check
        // the scene would be built even though the window setup had failed.
        if (HasFatalFailure()) return;
        Scene::SetCurrent(&scene);
        canvasObj = scene.CreateObject("Canvas");
        canvasObj->AddComponent<Canvas>();
    }
    // Runs before the fixture's members are destroyed, so the current scene is cleared while the
    // object still exists.
    void TearDown() override { Scene::SetCurrent(nullptr); }

    // Anchors and pivot all sit at the lower left, so `min` is the widget's lower left corner and
    // the size delta is its plain size: {100, 100} with {500, 500} covers 100 to 600 both ways.
    // Without a parent it goes on the canvas.
    GameObject* Widget(const char* name, Vec2 min, Vec2 size, GameObject* parent = nullptr) {
        GameObject* g = scene.CreateObject(name, parent ? parent : canvasObj);
        auto* rt = g->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(min); // from the parent's lower left corner
        return g;
    }
    Image* Colour(const char* name, Vec2 min, Vec2 size, Color c, GameObject* parent = nullptr) {
        auto* img = Widget(name, min, size, parent)->AddComponent<Image>();
        img->SetColor(c);
        return img;
    }
    // A camera 5 units before the origin on black, and a light.
    Camera* DarkStage() {
        GameObject* camObj = scene.CreateObject("Camera");
        // Moved back along z only, so an object at the origin lands in the middle of the canvas,
        // at about (540, 960).
        camObj->SetPosition({0, 0, -5});
        auto* cam = camObj->AddComponent<Camera>();
        cam->SetBackgroundColor({0, 0, 0, 1});
        // The turn goes to the light's object, reached back through the component just added to
        // it.
        scene.CreateObject("Light")->AddComponent<Light>()->gameObject()->SetEulerAngles({50, 30, 0});
        return cam;
    }
    Screenshot RenderShot(const std::string& name) {
        renderer.Render(scene);
        return Shot(name);
    }
    // The screenshot's pixel at a canvas point.
    static const uint8_t* At(const Screenshot& s, Vec2 canvas) {
        Vec2 p = CanvasTarget::Current().ToPixel(canvas);
        // Canvas points count up from the bottom but screenshot rows down from the top, hence the
        // flip: in a picture 960 high, pixel height 0 is row 959. The point must lie inside the
        // canvas, as the row and column aren't clamped here.
        return s.Pixel(static_cast<int>(p.x), s.height - 1 - static_cast<int>(p.y));
    }
    // Limits rather than exact values, so slight blending or rounding doesn't matter.
    static bool IsRed(const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

    Scene scene;
    GameObject* canvasObj = nullptr;
    SceneRenderer renderer;
};

TEST_F(SceneRendererTest, FilledImagesShowTheirShare) {
    // Each call adds a 400 by 400 red square; the four places don't overlap, so one screenshot
    // serves them all.
    auto fill = [&](Vec2 min, Image::FillMethod m, float amount, int origin, bool clockwise = true) {
        Image* img = Colour("Fill", min, {400, 400}, {1, 0, 0});
        img->SetType(Image::Type::Filled);
        img->SetFillMethod(m);
        img->SetFillAmount(amount);
        img->SetFillOrigin(origin);
        img->SetFillClockwise(clockwise);
    };
    // A quarter of 400 is 100: red from x 50 to 150, so the probe at 100 hits and the one at 200
    // misses.
    fill({50, 1450}, Image::FillMethod::Horizontal, 0.25f, Image::Left);
    // The top 100 units, y 1750 to 1850: the probe at 1820 hits and the one at 1700 misses.
    fill({600, 1450}, Image::FillMethod::Vertical, 0.25f, Image::Top);
    // The centre is (250, 1150). A quarter turn clockwise from the top sweeps x 250 to 450 and y
    // 1150 to 1350.
    fill({50, 950}, Image::FillMethod::Radial360, 0.25f, Image::RadialTop, true);
    // Around (800, 1150), counter-clockwise from the bottom, the sweep takes the lower right, the
    // upper right and then the upper left quarter.
    fill({600, 950}, Image::FillMethod::Radial360, 0.75f, Image::RadialBottom, false);
    Screenshot s = RenderShot("scene_fills.png");
    struct Probe {
        Vec2 at;
        bool red;
    };
    const Probe probes[] = {
        {{100, 1650}, true},  {{200, 1650}, false}, // horizontal from the left: its first quarter
        {{800, 1820}, true},  {{800, 1700}, false}, // vertical from the top: its top quarter
        {{350, 1300}, true},  {{150, 1300}, false}, // radial from the top, clockwise: the upper
        {{350, 1050}, false},                       // right quarter only
        {{650, 1300}, true},  {{900, 1050}, true},  // radial from the bottom, counter-clockwise,
        {{650, 1050}, false},                       // three quarters: all but the lower left
    };
    for (const Probe& p : probes)
        EXPECT_EQ(IsRed(At(s, p.at)), p.red) << p.at.x << "," << p.at.y;
}

TEST_F(SceneRendererTest, MasksClipTheirChildren) {
    GameObject* view = Widget("View", {100, 100}, {500, 500});
    view->AddComponent<RectMask>();
    GameObject* inner = Widget("Inner", {0, 0}, {500, 500}, view);
    inner->AddComponent<RectMask>();
    // The outer mask covers 100 to 600 in the canvas, so both masks together leave 300 to 600.
    inner->GetComponent<RectTransform>()->SetAnchoredPosition({200, 200}); // 300..800 in the canvas
    // Spans -100 to 1900 in the canvas, well past the probes, so only a mask can keep red away
    // from them. The probe at 200 lies in the outer mask alone and the one at 700 in the inner
    // alone: each mask has to do its part.
    Colour("Content", {-400, -400}, {2000, 2000}, {1, 0, 0}, inner);
    Screenshot s = RenderShot("scene_clip.png");
    EXPECT_TRUE(IsRed(At(s, {450, 450})));
    EXPECT_FALSE(IsRed(At(s, {200, 200})));
    EXPECT_FALSE(IsRed(At(s, {700, 700})));
}

// A sprite that declares slice borders keeps its frame at any size; later siblings draw on top
// and show what lies under their see-through parts.
TEST_F(SceneRendererTest, SlicedSpritesKeepTheirFrame) {
    auto dir = std::filesystem::temp_directory_path() / "heaphunt-window-slice";
    std::filesystem::create_directories(dir / "Sprites");
    Screenshot frame{8, 8, {}};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The outer two pixels on each side are opaque, x 0, 1, 6 and 7 for instance. The
            // middle is red too but fully transparent, so red showing there would mean that alpha
            // was ignored.
            bool edge = x < 2 || y < 2 || x > 5 || y > 5;
            frame.rgba.insert(frame.rgba.end(), {255, 0, 0, static_cast<uint8_t>(edge ? 255 : 0)});
        }
    }
    ASSERT_TRUE(frame.SavePng((dir / "Sprites/Frame.png").string()));
    // The stream is a temporary, closed at the end of this statement, so the table is complete on
    // disk before a renderer reads it.
    std::ofstream((dir / "Sprites/Slices.json").string()) << R"({"Sprites/Frame": [2, 2, 2, 2]})";
    std::string oldRoot = Resources::Root();
    Resources::SetRoot(dir.string());
    // Has to be created after SetRoot; the fixture's own renderer was constructed before the root
    // changed.
    SceneRenderer sliced; // reads the slice table of this root

    Colour("Under", {0, 0}, {1080, 1920}, {0, 0, 1});
    Widget("Frame", {100, 100}, {800, 800})->AddComponent<Image>()->SetSprite(Sprite::Load("Sprites/Frame"));
    sliced.Render(scene);
    Screenshot s = Shot("scene_slice.png");
    // Put back only after drawing, and before the checks, so that later tests find the usual root.
    Resources::SetRoot(oldRoot);

    EXPECT_TRUE(IsRed(At(s, {101, 500}))) << "left border, 2 units wide";
    // Plain stretching would make each sprite pixel 800 / 8 = 100 units wide and the border 200,
    // so x 110 would be red.
    EXPECT_FALSE(IsRed(At(s, {110, 500})));
    const uint8_t* middle = At(s, {500, 500});
    EXPECT_LT(middle[0], 40);
    EXPECT_GT(middle[2], 200) << "the blue underneath shows through";
}

// The shipped slice table names real sprites, and every border leaves the middle some room.
TEST_F(SceneRendererTest, ShippedSlicesFitTheirSprites) {
    // A relative path: the tests must run from the directory that holds resources.
    std::ifstream in("resources/Sprites/Slices.json");
    ASSERT_TRUE(in) << "the table UiArt writes";
    std::stringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    int checked = 0;
    // Looks for the quoted keys in the text instead of parsing it; `at` stands on the opening
    // quote.
    for (size_t at = body.find("\"Sprites/"); at != std::string::npos; at = body.find("\"Sprites/", at + 1)) {
        // From after the opening quote up to the closing one. With the quotes at 10 and 24 the
        // length is 24 - 10 - 1 = 13, as in Sprites/Frame.
        std::string path = body.substr(at + 1, body.find('"', at + 1) - at - 1);
        auto sprite = Sprite::Load(path);
        ASSERT_TRUE(sprite) << path;
        const std::array<float, 4>* b = renderer.SliceBorders(path);
        ASSERT_NE(b, nullptr) << path;
        // Opposite borders must add up to less than the sprite's size: 2 + 2 in a sprite 8 wide
        // leaves 4 for the middle, while equality would leave nothing to stretch.
        EXPECT_LT((*b)[0] + (*b)[2], static_cast<float>(sprite->width)) << path;
        EXPECT_LT((*b)[1] + (*b)[3], static_cast<float>(sprite->height)) << path;
        ++checked;
    }
    // Without this the test would pass when the search finds no key at all.
    EXPECT_GT(checked, 5);
}

TEST_F(SceneRendererTest, LabelsSitWhereTheirAlignmentSays) {
    Colour("Back", {0, 0}, {1080, 1920}, {0, 0, 0});
    auto* label = Widget("Label", {100, 1000}, {880, 600})->AddComponent<Text>();
    label->SetText("Top left");
    label->SetColor({1, 1, 1});
    label->SetFontSize(80);
    label->SetAlignment(TextAnchor::UpperLeft);
    Screenshot s = RenderShot("scene_label.png");
    const uint8_t black[3] = {0, 0, 0};
    auto target = CanvasTarget::Current();
    // Share of pixels in a canvas rectangle that aren't black. Rows count from the top, so the
    // upper edge `hi` gives the first row and `lo` the last.
    auto share = [&](Vec2 lo, Vec2 hi) {
        Vec2 a = target.ToPixel(lo), b = target.ToPixel(hi);
        return ShareNotColor(s, static_cast<int>(a.x), s.height - static_cast<int>(b.y),
                             static_cast<int>(b.x), s.height - static_cast<int>(a.y), black, 60);
    };
    EXPECT_GT(share({100, 1500}, {540, 1600}), 0.1) << "glyphs in the upper left";
    // Exactly zero: a label centred or aligned to the right or bottom could put glyphs in this
    // area.
    EXPECT_EQ(share({600, 1000}, {980, 1450}), 0.0) << "nothing lower right";
}

// The canvas draws over the 3D view: a panel hides the mesh behind it, the rest of the view
// shows the lit mesh on the camera's background.
TEST_F(SceneRendererTest, CanvasDrawsOverTheWorld) {
    DarkStage();
    GameObject* toy = scene.CreateObject("Toy");
    toy->SetLocalScale({3, 3, 3});
    toy->AddComponent<MeshRenderer>()->SetColor({0.2f, 0.9f, 0.2f});
    // Covers the left half up to x 540, the middle of the mesh, so the probes at 520 and 600 fall
    // on the same mesh with only the first behind the panel.
    Colour("Panel", {0, 0}, {540, 1920}, {1, 0, 0});
    Screenshot s = RenderShot("scene_over_world.png");
    EXPECT_TRUE(IsRed(At(s, {520, 960}))) << "panel over the mesh";
    const uint8_t* mesh = At(s, {600, 960});
    EXPECT_GT(mesh[1], 100);
    EXPECT_GT(mesh[1], mesh[0] + 40) << "lit green mesh right of the panel";
    const uint8_t* sky = At(s, {1000, 1800});
    EXPECT_LT(sky[0] + sky[1] + sky[2], 30) << "background colour around the mesh";
}

// The 3D view is kept between frames while nothing in it changes: a moved or recoloured mesh
// and a new background colour show in the very next frame.
TEST_F(SceneRendererTest, TheKeptViewFollowsEveryChange) {
    Camera* cam = DarkStage();
    GameObject* toy = scene.CreateObject("Toy");
    auto* mesh = toy->AddComponent<MeshRenderer>();
    mesh->SetColor({0.2f, 0.9f, 0.2f});
    // Lighting changes the exact shade, so the test asks for green clearly above red.
    auto green = [](const uint8_t* p) { return p[1] > 100 && p[1] > p[0] + 40; };
    auto dark = [](const uint8_t* p) { return p[0] + p[1] + p[2] < 30; };
    Screenshot s = RenderShot("kept_view_1.png");
    ASSERT_TRUE(green(At(s, {540, 960}))) << "the mesh in the middle";
    // A frame drawn without a picture taken; RenderShot then draws the unchanged scene once more,
    // so the kept view is used more than once.
    renderer.Render(scene);
    s = RenderShot("kept_view_2.png");
    EXPECT_TRUE(green(At(s, {540, 960}))) << "the same frame again";

    toy->SetPosition({1.5f, 0, 0});
    s = RenderShot("kept_view_moved.png");
    EXPECT_TRUE(dark(At(s, {540, 960}))) << "the old place empty";
    // 1.5 of the 5 units to the camera is 1080 * 1.5 / 5 = 324 canvas units, so x 216 or 864. One
    // of the two must be lit; the test doesn't insist on which side.
    EXPECT_FALSE(dark(At(s, {540 - 1080 * 1.5f / 5, 960})) && dark(At(s, {540 + 1080 * 1.5f / 5, 960})))
        << "the mesh moved to one side";

    // Colour and place change together here, so the next picture has to pick up both.
    mesh->SetColor({0.9f, 0.2f, 0.2f});
    toy->SetPosition({0, 0, 0});
    s = RenderShot("kept_view_recoloured.png");
    EXPECT_TRUE(IsRed(At(s, {540, 960})) || At(s, {540, 960})[0] > At(s, {540, 960})[1] + 40) << "red now";

    cam->SetBackgroundColor({0, 0, 1, 1});
    s = RenderShot("kept_view_background.png");
    const uint8_t* sky = At(s, {1000, 1800});
    EXPECT_GT(sky[2], 200);
    EXPECT_LT(sky[0] + sky[1], 30) << "the new background";
}

// A still screen needs no drawing: a frame prepared like the last one presented is unchanged,
// and any change to the 3D view, the canvas or the overlay makes the next one a change.
TEST_F(SceneRendererTest, OnlyAChangedFrameNeedsDrawing) {
    DarkStage();
    GameObject* toy = scene.CreateObject("Toy");
    toy->AddComponent<MeshRenderer>();
    Image* panel = Colour("Panel", {0, 0}, {300, 300}, {1, 0, 0});
    renderer.Prepare(scene);
    EXPECT_TRUE(renderer.Changed()) << "nothing presented yet";
    renderer.Present();

    // The changes build on one another and are never undone inside the loop. "nothing" comes first
    // to show that an untouched scene stays unchanged after a Present.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"a moved mesh",
         [&] {
             toy->SetPosition({1, 0, 0});
         }},
        {"a recoloured image",
         [&] {
             panel->SetColor({0, 1, 0});
         }},
        {"an image shown",
         [&] {
             Colour("Badge", {400, 400}, {50, 50}, {1, 1, 1});
         }},
        {"a window resized", [&] { Device::SetScreenSize(300, 600); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        renderer.Prepare(scene);
        EXPECT_EQ(renderer.Changed(), std::string(what) != "nothing") << what;
        renderer.Present();
        // A moved mesh may take one more frame: the still picture's shadow map is fitted anew.
        renderer.Prepare(scene);
        // One extra frame is allowed and no more: after it, the check below must find the scene at
        // rest.
        if (renderer.Changed()) {
            renderer.Present();
            renderer.Prepare(scene);
        }
        EXPECT_FALSE(renderer.Changed()) << "the frames after " << what;
    }
    renderer.Prepare(scene);
    // The overlay is drawn after Prepare, so Changed has to take it in at the time of the call.
    renderer.overlay().Begin(renderer.canvas().target());
    renderer.overlay().Draw(CanvasQuad::Rect({0, 0}, {10, 10}, {1, 1, 1}));
    EXPECT_TRUE(renderer.Changed()) << "something drawn over the canvas";
    // Restores the real window size after the resize case, as canvas coordinates follow the
    // device's size.
    Device::SetScreenSize(window().drawableWidth(), window().drawableHeight());
}

// Drawing only around what moved gives the very picture a whole redraw gives: toys moving
// inside the heap and one leaving it, their shadows on the toys below and on the floor.
TEST_F(SceneRendererTest, APartRedrawnIsTheWholeRedrawn) {
    Camera* cam = DarkStage();
    cam->gameObject()->SetPosition({0, 9, -7});
    cam->gameObject()->SetEulerAngles({50, 0, 0});
    GameObject* floor = scene.CreateObject("Floor");
    floor->SetPosition({0, -0.5f, 0});
    floor->SetLocalScale({12, 1, 12});
    floor->AddComponent<MeshRenderer>()->SetColor({0.9f, 0.85f, 0.7f});
    std::vector<GameObject*> toys;
    for (int i = 0; i < 48; ++i) {
        GameObject* toy = scene.CreateObject("Toy");
        // Eight columns, three rows and two layers make the 48. Toy 30 is in column 6, row 0,
        // upper layer: x 2.5, y 1.4, z -2.5. The upper layer drops shadows on the lower one.
        toy->SetPosition({-3.5f + (i % 8) * 1.0f, 0.5f + (i / 24) * 0.9f, -2.5f + (i / 8 % 3) * 1.6f});
        toy->SetEulerAngles({i * 17.0f, i * 31.0f, 0});
        toy->SetLocalScale({0.8f, 0.8f, 0.8f});
        auto* mesh = toy->AddComponent<MeshRenderer>();
        mesh->SetKind(static_cast<PrimitiveKind>(i % kPrimitiveKindCount));
        mesh->SetColor({0.3f + (i % 3) * 0.3f, 0.8f - (i % 4) * 0.2f, 0.4f, 1});
        toys.push_back(toy);
    }
    auto frame = [&](SceneRenderer& r) {
        r.Render(scene);
        return Screenshot::Capture(window().drawableWidth(), window().drawableHeight());
    };
    // Gives the renderer a picture to keep; otherwise the first move would be drawn whole and the
    // triangle count below couldn't be smaller.
    frame(renderer);
    const std::function<void()> moves[] = {
        [&] {
            toys[30]->SetPosition(toys[30]->position() + Vec3{0.2f, 0.1f, 0});
        },
        [&] {
            toys[3]->SetEulerAngles({10, 80, 5});
            toys[40]->SetPosition(toys[40]->position() + Vec3{0, 0.05f, -0.1f});
        },
        [&] {
            // Far from its old place, so both the gap left behind and the new spot have to be
            // redrawn.
            toys[12]->SetPosition({0, 6, -4});
        }, // flying off towards the camera
        [&] {
            toys[0]->SetPosition(toys[0]->position() + Vec3{0, 0.1f, 0});
            toys[47]->SetPosition(toys[47]->position() + Vec3{0, 0.1f, 0});
        }, // at opposite corners of the heap
    };
    for (size_t m = 0; m < std::size(moves); ++m) {
        moves[m]();
        Screenshot part = frame(renderer);
        // Made anew for every move, so it can't reuse anything from an earlier picture.
        SceneRenderer whole;
        Screenshot full = frame(whole);
        // Compared byte for byte: a single stale pixel or a seam at the edge of the redrawn part
        // fails.
        EXPECT_TRUE(part.rgba == full.rgba) << "move " << m;
        if (m == 0) {
            EXPECT_LT(renderer.world().lastTriangleCount(), whole.world().lastTriangleCount() / 2)
                << "one toy moved: only around it is drawn";
        }
        if (m == 3) { // two small parts (each with the floor under it), not the box around both
            EXPECT_LT(renderer.world().lastTriangleCount(), whole.world().lastTriangleCount() * 2 / 3)
                << "toys apart: only around each is drawn";
        }
    }
    // Once nothing moves the picture is the one a still frame gets.
    Screenshot settled = frame(renderer);
    SceneRenderer still;
    // After several partial redraws no small differences may have piled up.
    EXPECT_TRUE(settled.rgba == frame(still).rgba) << "the still picture";
}

TEST_F(SceneRendererTest, APartPresentedIsTheWholePresented) {
    Camera* cam = DarkStage();
    cam->gameObject()->SetPosition({0, 2, -6});
    GameObject* toy = scene.CreateObject("Toy");
    toy->AddComponent<MeshRenderer>()->SetColor({0.2f, 0.6f, 0.9f});
    // Half transparent and over everything, so a partial redraw has to blend again from the world
    // upwards; a skipped layer, or one blended twice, would change the colours.
    Colour("Back", {0, 0}, {1080, 1920}, {0.3f, 0.3f, 0.8f, 0.5f});
    Image* badge = Colour("Badge", {100, 1500}, {120, 120}, {1, 0.8f, 0.1f});
    Image* over = Colour("Over", {500, 900}, {200, 200}, {1, 1, 1, 0.6f});
    auto frame = [&](SceneRenderer& r, bool part) {
        r.Prepare(scene);
        // Three answers: no value means the whole frame must be drawn, a width of 0 means nothing
        // changed, and otherwise the rectangle holds all that did.
        std::optional<Rect> changed = r.ChangedPart();
        float pixels = static_cast<float>(window().drawableWidth() * window().drawableHeight());
        if (part) {
            EXPECT_TRUE(changed && changed->width * changed->height < pixels / 8) << "a small part";
        }
        // A null pointer presents the whole frame. Testing `changed` again matters because the
        // check above doesn't stop the test, and an empty optional must not be dereferenced.
        r.Present(part && changed ? &*changed : nullptr);
        return Screenshot::Capture(window().drawableWidth(), window().drawableHeight());
    };
    frame(renderer, false);
    renderer.Prepare(scene);
    ASSERT_TRUE(renderer.ChangedPart());
    EXPECT_EQ(renderer.ChangedPart()->width, 0) << "nothing changed";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a badge moved",
         [&] {
             // The part must cover the old place as well as the new, or the old badge would stay
             // on screen: 150 by 140 canvas units, about one percent of 1080 by 1920.
             badge->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({130, 1480});
         }},
        {"a badge turned",
         [&] {
             // The corners of the turned square reach outside its upright outline, so the part has
             // to follow the turned shape.
             badge->gameObject()->SetEulerAngles({0, 0, 20});
         }},
        {"an image over the world recoloured",
         [&] {
             over->SetColor({0.2f, 1, 0.2f, 0.7f});
         }},
    };
    for (const auto& [what, change] : changes) {
        change();
        Screenshot part = frame(renderer, true);
        SceneRenderer whole;
        EXPECT_TRUE(part.rgba == frame(whole, false).rgba) << what;
    }
    Colour("New", {0, 0}, {10, 10}, {1, 1, 1});
    renderer.Prepare(scene);
    EXPECT_FALSE(renderer.ChangedPart()) << "an image more: all of it is drawn";
    toy->SetPosition({0.5f, 0, 0});
    renderer.Prepare(scene);
    EXPECT_FALSE(renderer.ChangedPart()) << "the world changed: all of it is drawn";
}

} // namespace
