/*
 * Turns a scene into a window picture in two steps. Prepare gathers the active objects' meshes and
 * sprites, the camera and light, and the canvas's images and labels, without drawing to the
 * window. Changed and ChangedPart then compare that frame with the last one presented, and Present
 * draws it: bars, the 3D view by way of an offscreen picture, the canvas, the overlay. Present
 * remembers what it showed, which the next comparison relies on. Prepare must therefore come
 * before each of the others.
 */
#include "engine/window/SceneRenderer.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextScript.h"
#include "engine/window/Texture.h"

#include <cmath>
#include <epoxy/gl.h>

namespace engine {

namespace {

HorizontalAlign Horizontal(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return HorizontalAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return HorizontalAlign::Right;
    default:
        return HorizontalAlign::Center;
    }
}

// 0 at the bottom of the rect, 0.5 in the middle, 1 at the top.
float VerticalShare(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        return 1;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 0;
    default:
        return 0.5f;
    }
}

constexpr Color kBars{0.06f, 0.06f, 0.08f, 1}; // beside a letterboxed canvas

// Limits a scissored clear or draw to `only` as well; false when nothing is left.
bool Scissor(int x, int y, int width, int height, const Rect* only) {
    // The edges are rounded rather than the width, so neighbouring parts meet without a gap: x
    // 10.4 with width 5.2 covers pixels 10 to 16, not 10 to 15.
    if (only) {
        auto px = [](float v) { return static_cast<int>(std::lround(v)); };
        int x1 = std::min(x + width, px(only->x + only->width)),
            y1 = std::min(y + height, px(only->y + only->height));
        x = std::max(x, px(only->x));
        y = std::max(y, px(only->y));
        width = x1 - x;
        height = y1 - y;
    }
    bool any = width > 0 && height > 0;
    // GL rejects a negative width or height and would keep the old scissor box, so an empty
    // overlap is set as a box of size zero.
    glScissor(x, y, any ? width : 0, any ? height : 0);
    return any;
}

// Gives the window outside `view` (window pixels) the colour of the bars.
void ClearBars(const Rect& view, const Rect* only) {
    CanvasTarget t = CanvasTarget::Current();
    auto px = [](float v) { return static_cast<int>(std::lround(v)); };
    int x0 = px(view.x), y0 = px(view.y), x1 = px(view.x + view.width), y1 = px(view.y + view.height);
    // Bottom and top strips run the whole width, left and right ones only the height between them,
    // so no pixel is cleared twice. In a 1000 x 600 window with a view 600 wide at x 200, the
    // first two are empty and the others cover 0 to 200 and 800 to 1000.
    const int strips[4][4] = {{0, 0, t.windowWidth, y0},
                              {0, y1, t.windowWidth, t.windowHeight - y1},
                              {0, y0, x0, y1 - y0},
                              {x1, y0, t.windowWidth - x1, y1 - y0}};
    glClearColor(kBars.r, kBars.g, kBars.b, 1);
    glEnable(GL_SCISSOR_TEST);
    for (const auto& s : strips)
        if (Scissor(s[0], s[1], s[2], s[3], only)) glClear(GL_COLOR_BUFFER_BIT);
    // The scissor test is left off, which DrawWorld relies on before it presents the offscreen
    // picture.
    glDisable(GL_SCISSOR_TEST);
}

Vec2 ToCanvas(const Mat4& m, Vec2 local) {
    Vec3 p = m.MultiplyPoint({local.x, local.y, 0});
    return {p.x, p.y};
}

} // namespace

SceneRenderer::SceneRenderer() {
    // The world renderer keeps marking passes on this clock, so clock_ is declared before world_
    // and outlives it.
    world_.SetPassClock(&clock_);
    LoadSlices();
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::LoadSlices() {
    std::string file, error;
    bool missing = false;
    // A file that is not there just means no sprite has borders; only one that fails to load for
    // another reason is logged.
    auto json = JsonText::Load("Sprites/Slices", file, error, missing);
    if (!json) {
        if (!missing) Log::Error(error);
        return;
    }
    for (auto& [path, b] : json->items()) {
        // A malformed entry is logged and skipped, and the rest of the file still counts.
        if (!b.is_array() || b.size() != 4) {
            Log::Error(file + ": " + path + " needs four borders (left, bottom, right, top)");
            continue;
        }
        slices_[path] = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
    }
}

const std::array<float, 4>* SceneRenderer::SliceBorders(const std::string& path) const {
    auto it = slices_.find(path);
    // The pointer stays valid as long as the renderer, since the map is filled only in the
    // constructor.
    return it == slices_.end() ? nullptr : &it->second;
}

std::shared_ptr<Texture> SceneRenderer::SpriteTexture(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return nullptr;
    // The key is the sprite's identity, not its path. Holding the shared pointer keeps the sprite
    // alive, so its address cannot be reused by another sprite and find the wrong texture.
    auto& t = sprites_[sprite];
    if (!t) t = Texture::FromSprite(*sprite);
    return t;
}

void SceneRenderer::Collect(const Scene& scene) {
    world_.Clear();
    CollectWorld(*scene.root());
}

void SceneRenderer::CollectWorld(const GameObject& object) {
    // An inactive object hides its whole subtree, as the children are reached only from here. A
    // disabled component hides only itself.
    if (!object.activeSelf()) return;
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
            if (mesh->mesh())
                world_.AddMesh(mesh->mesh(), object.localToWorld(), mesh->color());
            else
                world_.AddMesh(mesh->kind(), object.localToWorld(), mesh->color());
        } else if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get())) {
            Vec2 size = sprite->size();
            // The sprite's size goes in as a scale applied before the object's own transform, so
            // rotation and parent scale act on the sized picture.
            Mat4 m = object.localToWorld() * Mat4::TRS({}, Quat::Identity(), {size.x, size.y, 1});
            world_.AddSprite(SpriteTexture(sprite->sprite()), m, sprite->color());
        }
    }
    for (const auto& child : object.children())
        CollectWorld(*child);
}

void SceneRenderer::PrepareWorld() {
    // Cleared first, so that the early returns below, for no camera or an empty view, leave a
    // frame without a 3D view.
    frame_.shown = false;
    Rect vp = Canvas::viewportPixels();
    Camera* cam = Camera::main();
    if (!cam) return;
    WorldCamera& wc = frame_.camera;
    wc.view = cam->worldToCameraMatrix();
    wc.projection = cam->projectionMatrix();
    wc.position = cam->gameObject()->position();
    wc.background = cam->backgroundColor();
    WorldLight& wl = frame_.light;
    // Starts from the defaults, so nothing of an earlier light stays behind when the scene has
    // none now.
    wl = WorldLight{};
    if (Light* light = Light::main()) {
        wl.direction = light->direction();
        wl.color = light->color();
        wl.intensity = light->intensity();
        wl.sky = light->ambientColor();
        // Light bouncing up from the floor is weaker and warmer than the sky's.
        Color a = light->ambientColor();
        wl.ground = {a.r * 0.7f, a.g * 0.6f, a.b * 0.55f, 1};
        wl.shadowStrength = light->shadows() ? wl.shadowStrength : 0;
    }
    // The 3D view is drawn offscreen and kept while nothing in it changes. Past this many
    // pixels a software renderer cannot fill it sixty times a second: it is drawn smaller and
    // stretched, while the canvas and its text keep full resolution.
    constexpr float kMaxWorldPixels = 1.0e6f;
    float pixels = vp.width * vp.height;
    // Whole pixels make the offscreen size and the place in the window match exactly, so the
    // picture is copied rather than stretched.
    Rect to{static_cast<float>(static_cast<int>(vp.x)), static_cast<float>(static_cast<int>(vp.y)),
            static_cast<float>(static_cast<int>(vp.width)), static_cast<float>(static_cast<int>(vp.height))};
    int w = static_cast<int>(to.width), h = static_cast<int>(to.height);
    if (pixels > kMaxWorldPixels) {
        // Both sides shrink by the square root of the excess, which keeps the aspect ratio. For
        // 1080 x 1920, s is about 0.694 and the picture becomes 750 x 1333, just under the limit.
        float s = std::sqrt(kMaxWorldPixels / pixels);
        w = std::max(1, static_cast<int>(std::lround(vp.width * s)));
        h = std::max(1, static_cast<int>(std::lround(vp.height * s)));
        to = vp;
    }
    if (w <= 0 || h <= 0) return;
    frame_.shown = true;
    frame_.to = to;
    frame_.width = w;
    frame_.height = h;
    // The comparison uses the offscreen picture's size, as DrawWorld draws with it, not the place
    // in the window. Camera and light changes are caught here, because WorldFrame's own equality
    // leaves them out.
    worldChanged_ = !world_.SameAsLastFrame(wc, wl, {0, 0, static_cast<float>(w), static_cast<float>(h)});
    // Once things stop moving the picture is drawn once more, whole, as a still one is.
    worldSettled_ = !worldChanged_ && !world_.lastFitExact();
    worldChanged_ = worldChanged_ || worldSettled_;
}

void SceneRenderer::DrawWorld(const Rect* only) {
    worldRedrawn_ = false;
    if (!frame_.shown) return;
    const WorldCamera& wc = frame_.camera;
    const Rect& to = frame_.to;
    int w = frame_.width, h = frame_.height;
    // A new picture is empty, so it must be drawn even when nothing in the scene changed.
    bool kept = scaled_.Bind(w, h);
    worldRedrawn_ = worldChanged_ || !kept;
    if (worldRedrawn_) {
        world_.SetOutput(scaled_.framebuffer());
        // The last argument is true only when the old picture survives and this is not the final
        // whole redraw after movement.
        world_.Draw(wc, frame_.light, {0, 0, static_cast<float>(w), static_cast<float>(h)},
                    kept && !worldSettled_);
        world_.SetOutput(0);
    }
    // The window takes the background colour (a whole clear costs next to nothing) and the
    // bars keep theirs, so the picture need only be copied where something is drawn.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(wc.background.r, wc.background.g, wc.background.b, 1);
    if (only) {
        glEnable(GL_SCISSOR_TEST);
        Scissor(0, 0, target_.windowWidth, target_.windowHeight, only);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    ClearBars(to, only);
    // The covered part is in offscreen pixels, so it is scaled to the window and widened by a
    // pixel on each side for the smoothing at its edge. With a 2000 pixel view drawn at 1000, kx
    // is 2 and x from 100 to 150 becomes 199 to 301.
    const Rect& c = world_.lastCovered();
    float kx = to.width / static_cast<float>(w), ky = to.height / static_cast<float>(h);
    Vec2 lo{std::floor(to.x + c.x * kx) - 1, std::floor(to.y + c.y * ky) - 1};
    Vec2 hi{std::ceil(to.x + (c.x + c.width) * kx) + 1, std::ceil(to.y + (c.y + c.height) * ky) + 1};
    Rect copied = Rect::Intersect(Rect::MinMax(lo, hi), to);
    scaled_.Present(to, only ? Rect::Intersect(copied, *only) : copied);
    clock_.Mark(PassClock::Present);
}

void SceneRenderer::DrawImage(const Image& image) {
    // A picture nobody can see yet is not uploaded yet: a start shows its first frame sooner.
    if (image.drawColor().a <= 0) return;
    std::shared_ptr<Texture> tex = SpriteTexture(image.sprite());
    const std::array<float, 4>* border = tex ? SliceBorders(image.sprite()->path) : nullptr;
    // Only simple images are cut into nine; the other types take their shape from BuildMesh below,
    // even when the sprite declares borders.
    if (border && image.type() == Image::Type::Simple) {
        Rect r = image.DrawnLocalRect();
        Mat4 m = image.gameObject()->localToWorld();
        CanvasQuad q;
        q.texture = tex;
        // Three corners fix the quad, the fourth following from them, so a rotated or scaled
        // object carries its picture along.
        q.bottomLeft = ToCanvas(m, r.min());
        q.bottomRight = ToCanvas(m, {r.x + r.width, r.y});
        q.topLeft = ToCanvas(m, {r.x, r.y + r.height});
        q.color = image.drawColor();
        q.border = *border;
        canvas_.Draw(q);
        return;
    }
    image.BuildMesh(imageMesh_);
    canvas_.DrawTriangles(tex, imageMesh_, image.drawColor());
}

void SceneRenderer::DrawText(const Text& label) {
    RectTransform* rt = label.rectTransform();
    if (!rt || label.text().empty()) return;
    float scale = canvas_.target().scale;
    Rect r = rt->rect();
    // Text is laid out in window pixels, not canvas units, so glyphs are made at the size they are
    // shown: 40 units at scale 0.5 give 20 pixels. Font sizes are kept at 1 or more for very small
    // windows.
    auto px = [&](float units) { return static_cast<int>(std::lround(units * scale)); };
    TextStyle st;
    st.pixelSize = std::max(1, px(static_cast<float>(label.fontSize())));
    st.boxWidth = px(r.width);
    st.boxHeight = px(r.height);
    st.wrap = label.wrap();
    st.align = Horizontal(label.alignment());
    st.lineSpacing = label.lineSpacing();
    st.script = TextScript::current();
    st.bestFit = label.bestFit();
    st.minPixelSize = std::max(1, px(static_cast<float>(label.minSize())));
    st.maxPixelSize = std::max(1, px(static_cast<float>(label.maxSize())));
    const TextImage* img = text_.Render(label.text(), st);
    if (!img) return;

    Vec2 size{static_cast<float>(img->width) / scale, static_cast<float>(img->height) / scale};
    float share =
        st.align == HorizontalAlign::Left ? 0.0f : (st.align == HorizontalAlign::Right ? 1.0f : 0.5f);
    // The space left over is shared out by the alignment: an image 100 wide in a rect of 300
    // starts 200 in when right-aligned and 100 in when centred. Text larger than its rect makes
    // the space negative, so centred text spills over both sides equally.
    Vec2 min{r.x + (r.width - size.x) * share, r.y + (r.height - size.y) * VerticalShare(label.alignment())};
    Mat4 m = label.gameObject()->localToWorld();
    CanvasQuad q;
    q.texture = img->texture;
    q.bottomLeft = ToCanvas(m, min);
    q.bottomRight = ToCanvas(m, {min.x + size.x, min.y});
    q.topLeft = ToCanvas(m, {min.x, min.y + size.y});
    q.color = label.drawColor();
    // Unrotated, unscaled text lands on whole pixels so glyphs stay crisp.
    Vec2 across = q.bottomRight - q.bottomLeft, up = q.topLeft - q.bottomLeft;
    if (std::fabs(across.y) < 1e-4f && std::fabs(up.x) < 1e-4f && std::fabs(across.x - size.x) < 1e-3f &&
        std::fabs(up.y - size.y) < 1e-3f) {
        // The shift is found in pixels and taken back to units: a corner at pixel 100.4 with scale
        // 0.5 moves by -0.8 units. All three corners move alike, so the size is unchanged.
        Vec2 p = canvas_.target().ToPixel(q.bottomLeft);
        Vec2 shift = Vec2{std::round(p.x) - p.x, std::round(p.y) - p.y} / scale;
        q.bottomLeft += shift;
        q.bottomRight += shift;
        q.topLeft += shift;
    }
    canvas_.Draw(q);
}

void SceneRenderer::Render(Scene& scene) {
    Prepare(scene);
    Present();
}

void SceneRenderer::Prepare(Scene& scene) {
    clock_.Start();
    target_ = CanvasTarget::Current();
    Collect(scene);
    PrepareWorld();
    clock_.Mark(PassClock::Collect);

    Canvas::RefreshAll(scene);
    // This comes before the items are drawn, as DrawText reads its scale from the target set here.
    canvas_.Begin(target_);
    Canvas::DrawList(scene, drawList_);
    for (const CanvasDrawItem& item : drawList_) {
        // Set for every item, so one without a clip does not inherit the clip of the item before
        // it.
        canvas_.SetClip(item.clipped ? std::optional<Rect>(item.clip) : std::nullopt);
        if (auto* image = dynamic_cast<const Image*>(item.graphic))
            DrawImage(*image);
        else if (auto* label = dynamic_cast<const Text*>(item.graphic))
            DrawText(*label);
    }
    text_.EndFrame();
    overlay_.Begin(target_);
    clock_.Mark(PassClock::Canvas);
}

bool SceneRenderer::Changed() const {
    // With no 3D view the window shows the bars and the canvas only.
    bool world = frame_.shown && worldChanged_;
    // The cheap flags and placements are asked first; the canvas comparisons run only when those
    // all match.
    return !everPresented_ || world || !(frame_ == presented_) || !(target_ == presentedTarget_) ||
           !canvas_.SameAsLastDrawn() || !overlay_.SameAsLastDrawn();
}

std::optional<Rect> SceneRenderer::ChangedPart() const {
    // A camera or light change, a moved view or a resized window can touch any pixel, so no part
    // is named.
    if (!everPresented_ || (frame_.shown && worldChanged_) || !(frame_ == presented_) ||
        !(target_ == presentedTarget_))
        return std::nullopt;
    std::optional<Rect> canvas = canvas_.ChangedPart(), overlay = overlay_.ChangedPart();
    if (!canvas || !overlay) return std::nullopt;
    // An empty part means that layer did not change. It is left out of the union, since its
    // position would stretch the result: an empty one at 0 joined to 500 to 600 would give 0 to
    // 600. When both are empty, the result is empty too.
    if (canvas->width <= 0 || canvas->height <= 0) return overlay;
    if (overlay->width <= 0 || overlay->height <= 0) return canvas;
    return Rect::MinMax({std::min(canvas->x, overlay->x), std::min(canvas->y, overlay->y)},
                        {std::max(canvas->x + canvas->width, overlay->x + overlay->width),
                         std::max(canvas->y + canvas->height, overlay->y + overlay->height)});
}

void SceneRenderer::Present(const Rect* only) {
    glViewport(0, 0, target_.windowWidth, target_.windowHeight);
    glClearColor(kBars.r, kBars.g, kBars.b, 1);
    if (only) {
        glEnable(GL_SCISSOR_TEST);
        Scissor(0, 0, target_.windowWidth, target_.windowHeight, only);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The scissor box is in window pixels and would also cut drawing into the offscreen picture,
    // so it goes off before DrawWorld.
    glDisable(GL_SCISSOR_TEST);
    // The order is the stacking order: the canvas goes over the 3D view and the overlay over both.
    // Without a 3D view this call draws nothing, and the bars' colour stays behind the canvas.
    DrawWorld(only);
    canvas_.End(only);
    overlay_.End(only);
    clock_.Mark(PassClock::Canvas);
    // Recorded only after drawing, so a frame that was prepared but not presented never becomes
    // the one later frames are compared with here.
    presented_ = frame_;
    presentedTarget_ = target_;
    everPresented_ = true;
}

} // namespace engine
