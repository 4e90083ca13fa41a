#include "ShippedFieldFixture.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "play/Qel_Model.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Where something is drawn on the canvas: the box around the projections of its parts.
struct Bounds {
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
    bool Empty() const { return minX > maxX; }
    float Width() const { return maxX - minX; }
    void Add(engine::Vec2 p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    void Add(const Bounds& b) {
        if (b.Empty()) return;
        Add(engine::Vec2{b.minX, b.minY});
        Add(engine::Vec2{b.maxX, b.maxY});
    }
    Bounds ClippedTo(engine::Vec2 size) const {
        Bounds c = *this;
        c.minX = std::max(c.minX, 0.0f), c.maxX = std::min(c.maxX, size.x);
        c.minY = std::max(c.minY, 0.0f), c.maxY = std::min(c.maxY, size.y);
        return c;
    }
    bool Holds(const Bounds& b, float slack) const {
        return b.minX >= minX - slack && b.maxX <= maxX + slack && b.minY >= minY - slack &&
               b.maxY <= maxY + slack;
    }
};

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "x " << b.minX << ".." << b.maxX << ", y " << b.minY << ".." << b.maxY;
}

engine::Vec2 Project(engine::Vec3 world) {
    engine::Vec3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

// The drawn meshes under `root`, each by the corners of the box around what it draws.
Bounds MeshBounds(const engine::GameObject& root) {
    Bounds b;
    for (auto* mesh : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::GameObject* part = mesh->gameObject();
        const engine::Vec3 lo = mesh->localBoundsMin(), hi = mesh->localBoundsMax();
        for (float x : {lo.x, hi.x})
            for (float y : {lo.y, hi.y})
                for (float z : {lo.z, hi.z})
                    b.Add(Project(part->TransformPoint({x, y, z})));
    }
    return b;
}

Bounds SpriteBounds(const engine::SpriteRenderer& sprite) {
    Bounds b;
    engine::Vec2 half = sprite.size() * 0.5f;
    for (float x : {-half.x, half.x})
        for (float y : {-half.y, half.y})
            b.Add(Project(sprite.gameObject()->TransformPoint({x, y, 0})));
    return b;
}

// The canvas band between the top bar (with the star counter and the pause button) and the row
// of props (with the map scroll bar when it shows) that the field has to itself.
Bounds FieldBand(const UI_Main& ui) {
    Bounds band;
    band.minX = 0, band.maxX = engine::Canvas::size().x;
    band.maxY = engine::Canvas::size().y;
    band.minY = 0;
    auto rectOf = [](const engine::GameObject* o) {
        return o->GetComponent<engine::RectTransform>()->worldRect();
    };
    for (const engine::GameObject* top : {ui.m_Star_Obj.Get(), ui.m_Pause_Btn_Obj.Get()})
        if (top && top->activeInHierarchy()) band.maxY = std::min(band.maxY, rectOf(top).min().y);
    const engine::GameObject* bar = ui.m_Map_Scrollbar ? ui.m_Map_Scrollbar->gameObject() : nullptr;
    for (const engine::GameObject* bottom :
         {static_cast<const engine::GameObject*>(ui.m_Hint_Btn_Obj.Get()), bar})
        if (bottom && bottom->activeInHierarchy()) band.minY = std::max(band.minY, rectOf(bottom).max().y);
    return band;
}

struct Screen {
    int width, height;
};

// Every shipped level at both phone shapes: the heap and the goal boxes fill the field's band
// across and down, toys and box pictures are large enough to read, and collected toys sit inside
// their boxes.
class FramingTest : public ShippedField<std::tuple<int, Screen>> {
protected:
    // The screen is set before the scene loads: start-up fits the camera's lens to it.
    void SetUp() override {
        Screen s = std::get<1>(GetParam());
        engine::Device::SetScreenSize(s.width, s.height);
        engine::Canvas::SetScaleMode(engine::Canvas::ScaleMode::Expand);
        ShippedField::SetUp();
    }
    void TearDown() override {
        engine::Canvas::SetScaleMode(engine::Canvas::ScaleMode::Fit);
        engine::Device::SetScreenSize(1080, 1920);
        ShippedField::TearDown();
    }
    int Level() const { return std::get<0>(GetParam()); }
    void PlayFromHome() {
        for (int frame = 0; frame < 600 && !UI_Main::instance; ++frame)
            this->host.RunFrames(1);
        ASSERT_TRUE(UI_Main::instance);
        UI_Main::instance->m_StartGame_Btn_Obj->GetComponent<engine::Button>()->onClick.Invoke();
        this->host.RunFrames(70);
        UI_Main::instance->m_CloseFind_Btn_Obj->GetComponent<engine::Button>()->onClick.Invoke();
        this->host.RunFrames(60 * 4);
        ASSERT_TRUE(UI_Main::instance->isStart);
    }
};

TEST_P(FramingTest, TheHeapAndTheBoxesFillTheScreenLegibly) {
    UserData::SetRecentLevel(Level());
    PlayFromHome();
    const engine::Vec2 size = engine::Canvas::size();
    const Bounds band = FieldBand(*UI_Main::instance);
    const bool wide = Qel_Game::instance->levelType == 3;
    Qel_GameTra* tra = Qel_GameTra::instance;

    Bounds heap;
    float toyWidths = 0;
    int toys = 0;
    tra->ForEachFieldModel([&](engine::GameObject& m) {
        Bounds toy = MeshBounds(m);
        if (toy.Empty()) return;
        heap.Add(toy);
        float centre = (toy.minX + toy.maxX) / 2;
        if (centre < 0 || centre > size.x) return; // a wide level's toys off to the side
        toyWidths += toy.Width();
        ++toys;
    });
    ASSERT_GT(toys, 0);
    Bounds seen = heap.ClippedTo(size);
    EXPECT_GE(seen.Width(), 0.70f * size.x) << "heap " << heap;
    EXPECT_GE(toyWidths / toys, 0.10f * size.x) << "the average toy of " << toys;
    if (!wide) {
        // A toy leaning on a wall may poke past the edge of the screen by a corner.
        Bounds room = band;
        room.minX -= 0.05f * size.x, room.maxX += 0.05f * size.x;
        EXPECT_TRUE(room.Holds(heap, 0.02f * size.x)) << "heap " << heap << " band " << band;
    }

    for (size_t i = 0; i < tra->m_BoxModel_Tra.size(); ++i) {
        engine::GameObject* slot = tra->m_BoxModel_Tra[i]->parent()->Find("Stand")->Find("Slot");
        if (!slot->activeInHierarchy()) continue;
        Bounds box = MeshBounds(*slot);
        auto* picture = slot->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_TRUE(picture);
        EXPECT_GE(box.Width(), 0.18f * size.x) << "box " << i << " " << box;
        EXPECT_GE(SpriteBounds(*picture).Width(), 0.60f * box.Width()) << "picture of box " << i;
        Bounds drawn = box;
        drawn.Add(SpriteBounds(*picture));
        EXPECT_TRUE(band.Holds(drawn, 0)) << "box " << i << " with its picture " << drawn << " band " << band;
    }

    // The field takes the band's height as well: a tall screen's extra height is not left as
    // empty table above and below it.
    Bounds field = heap.ClippedTo(size);
    for (const auto& set : tra->m_Wall_Tra->children())
        if (set->activeSelf()) field.Add(MeshBounds(*set).ClippedTo(size));
    for (size_t i = 0; i < tra->m_BoxModel_Tra.size(); ++i) {
        engine::GameObject* slot = tra->m_BoxModel_Tra[i]->parent()->Find("Stand")->Find("Slot");
        if (slot->activeInHierarchy()) field.Add(MeshBounds(*slot));
    }
    const float bandHeight = band.maxY - band.minY;
    EXPECT_LE(band.maxY - field.maxY + field.minY - band.minY, 0.25f * bandHeight)
        << "field " << field << " leaves empty table in the band " << band;

    // A wanted toy of each shown kind goes into its box and stays inside it.
    for (int kind : Qel_Game::instance->boxIDList)
        for (const auto& t : tra->m_Target_Tra->children())
            if (auto* model = t->GetComponent<Qel_Model>(); model->modelID == kind && model->isTarget) {
                model->OnDestroyModel();
                break;
            }
    this->host.RunFrames(40);
    for (size_t i = 0; i < tra->m_BoxModel_Tra.size(); ++i) {
        engine::GameObject* holder = tra->m_BoxModel_Tra[i].Get();
        Bounds box = MeshBounds(*holder->parent()->Find("Stand")->Find("Slot"));
        for (const auto& collected : holder->children())
            EXPECT_TRUE(box.Holds(MeshBounds(*collected), 0.02f * box.Width()))
                << collected->name() << " " << MeshBounds(*collected) << " spills out of box " << i << " "
                << box;
    }
}

std::string Name(const ::testing::TestParamInfo<std::tuple<int, Screen>>& info) {
    std::ostringstream out;
    out << "Level" << std::get<0>(info.param) << "_" << std::get<1>(info.param).width << "x"
        << std::get<1>(info.param).height;
    return out.str();
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FramingTest,
                         ::testing::Combine(::testing::Range(1, 73),
                                            ::testing::Values(Screen{1080, 1920}, Screen{1080, 2400})),
                         Name);

} // namespace
