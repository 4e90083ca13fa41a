#include "MainLoopFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/TextScript.h"
#include "engine/window/FontLibrary.h"
#include "engine/window/TextRenderer.h"
#include "play/UI_Play_Find_Item.h"
#include "play/UI_Play_Find_Num.h"
#include "screens/UI_Hand.h"
#include "screens/UI_Pause.h"
#include "screens/UI_Top.h"
#include "ui/Scale_Anim.h"
#include "ui/UIID.h"
#include "ui/UIParent.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

// The smallest text a player reads without effort on a phone, in canvas units.
constexpr int kReadableSize = 28;
// Slack for antialiased edges and rounding, in canvas units.
constexpr float kSlack = 3;

// Names are put in front while climbing, so the result reads from the root down to the object.
std::string PathOf(const engine::GameObject* g) {
    std::string path = g->name();
    for (const engine::GameObject* p = g->parent(); p; p = p->parent())
        path = p->name() + "/" + path;
    return path;
}

// Rectangles must run into each other by more than the margin on both axes. With a ending at x =
// 100 and the margin of 3, a neighbour starting at 98 passes, while one starting at 96 overlaps.
bool Overlap(const engine::Rect& a, const engine::Rect& b, float margin = kSlack) {
    return a.x + margin < b.x + b.width && b.x + margin < a.x + a.width && a.y + margin < b.y + b.height &&
           b.y + margin < a.y + a.height;
}

// Each edge may stick out by the slack, so a box filled to the brim is not a fault.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string Describe(const engine::Rect& r) {
    std::ostringstream s;
    s << " [" << r.x << "," << r.y << " " << r.width << "x" << r.height << "]";
    return s.str();
}

// The climb starts at the parent, so an object is not its own ancestor.
bool IsAncestor(const engine::GameObject* a, const engine::GameObject* b) {
    for (const engine::GameObject* p = b->parent(); p; p = p->parent())
        if (p == a) return true;
    return false;
}

// The search starts at the object itself and gives null outside any panel. Two objects outside all
// panels therefore compare as belonging to the same one.
const UIParent* PanelOf(const engine::GameObject* g) {
    for (; g; g = g->parent())
        if (const auto* p = g->GetComponent<UIParent>()) return p;
    return nullptr;
}

// Something faded to 5 percent opacity or less counts as absent, both as a text to check and as a
// cover.
bool Visible(const engine::Graphic& g) {
    return g.enabled() && g.gameObject()->activeInHierarchy() && g.drawColor().a > 0.05f;
}

// The nearest picture drawn under a label: the pill, tile or panel it is set on.
const engine::GameObject* PillUnder(const engine::GameObject* label) {
    // Invisible pictures on the way up are passed over, since a player sees the label on the next
    // visible one.
    for (const engine::GameObject* p = label->parent(); p; p = p->parent())
        if (const auto* image = p->GetComponent<engine::Image>(); image && Visible(*image)) return p;
    return nullptr;
}

// Every screen of the game in every language, on a 9:16 and a 9:20 phone: no text runs out of
// its box or its pill or off the screen, none is shrunk below a readable size, no button of its
// own panel covers it, the top bar covers no text of the screens under it, no two buttons of a
// panel touch (a pulsing one at its largest), nothing covers a guide hand, and the goal boxes
// shown large stay clear of each other and of the texts, and the count badges over them cover no
// other box, no picture of a kind and no text. Every panel in the scene is opened, so panels
// added later are checked too.
class TextFitTest : public MainLoopTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        MainLoopTest::SetUp();
        // Scale mode and screen size are set before the test calls Start, so the screens are laid
        // out for this phone from their first frame.
        engine::Canvas::SetScaleMode(engine::Canvas::ScaleMode::Expand);
        engine::Device::SetScreenSize(1080, std::get<0>(GetParam()));
    }
    void TearDown() override {
        // Both settings are global and outlive the test, so they are put back for whatever runs
        // next in the same process.
        engine::Canvas::SetScaleMode(engine::Canvas::ScaleMode::Fit);
        engine::Device::SetScreenSize(1080, 1920);
        MainLoopTest::TearDown();
    }

    // Only records the fault, so one bad label does not hide those after it.
    void Fault(const std::string& screen, const engine::GameObject* g, const std::string& what) {
        faults << "\n  " << screen << ": " << PathOf(g) << ": " << what;
    }

    // Where the label's glyphs land, in canvas units, and the layout the renderer picks.
    engine::TextLayout LayoutOf(const engine::Text& label, engine::Rect box, float scale) {
        auto units = [scale](float v) { return std::max(1, static_cast<int>(std::lround(v * scale))); };
        engine::TextStyle st;
        st.pixelSize = units(static_cast<float>(label.fontSize()));
        st.boxWidth = static_cast<int>(std::lround(box.width));
        st.boxHeight = static_cast<int>(std::lround(box.height));
        st.wrap = label.wrap();
        st.lineSpacing = label.lineSpacing();
        st.script = engine::TextScript::current();
        st.bestFit = label.bestFit();
        st.minPixelSize = units(static_cast<float>(label.minSize()));
        st.maxPixelSize = units(static_cast<float>(label.maxSize()));
        return text.Layout(label.text(), st);
    }

    // Alignment counts through a grid of nine, row by row: the remainder by 3 gives left, centre,
    // right and the quotient gives top, middle, bottom. Value 5 is thus right and middle, and a
    // text 80 wide in a box of 200 starts 120 in. With y growing upwards, top takes the whole
    // spare height. A text larger than its box gets a negative offset and sticks out, which is
    // what the checks look for.
    static engine::Rect Glyphs(const engine::Text& label, engine::Rect box, const engine::TextLayout& l) {
        int a = static_cast<int>(label.alignment()) % 3, v = static_cast<int>(label.alignment()) / 3;
        float w = static_cast<float>(l.width), h = static_cast<float>(l.height);
        float x = box.x + (box.width - w) * (a == 0 ? 0.0f : a == 1 ? 0.5f : 1.0f);
        float y = box.y + (box.height - h) * (v == 0 ? 1.0f : v == 1 ? 0.5f : 0.0f);
        return {x, y, w, h};
    }

    void CheckScreen(const std::string& screen) {
        host.RunFrames(1);
        std::vector<engine::CanvasDrawItem> items = engine::Canvas::DrawList(host.scene());
        std::vector<engine::Rect> glyphs;
        std::vector<std::pair<const UI_Play_Find_Num*, engine::Rect>> badges;
        for (size_t i = 0; i < items.size(); ++i) {
            const auto* label = dynamic_cast<const engine::Text*>(items[i].graphic);
            if (!label || !Visible(*label) || label->text().empty()) continue;
            const engine::GameObject* g = label->gameObject();
            engine::Rect box = label->rectTransform()->worldRect();
            engine::Rect local = label->rectTransform()->rect();
            float scale = local.width > 0 ? box.width / local.width : 1;
            if (scale < 0.95f) continue; // still growing in; checked at rest
            engine::TextLayout l = LayoutOf(*label, box, scale);
            engine::Rect drawn = Glyphs(*label, box, l);
            // The goal boxes stand behind the play screen's own texts; other panels cover the field.
            if (const auto* badge = g->GetComponentInParent<UI_Play_Find_Num>()) {
                const engine::GameObject* pill = PillUnder(g);
                badges.emplace_back(
                    badge, pill ? pill->GetComponent<engine::Image>()->rectTransform()->worldRect() : drawn);
            } else if (ui && PanelOf(g) == PanelOf(ui->gameObject())) {
                glyphs.push_back(drawn);
            }
            std::string quoted = " \"" + label->text() + "\"";
            if (l.pixelSize < kReadableSize)
                Fault(screen, g, quoted + " shrunk to " + std::to_string(l.pixelSize));
            if (l.brokeWords || drawn.width > box.width + kSlack ||
                drawn.height > box.height + 0.3f * static_cast<float>(l.pixelSize))
                Fault(screen, g,
                      quoted + " overflows: " + std::to_string(l.width) + "x" + std::to_string(l.height) +
                          " in " + std::to_string(static_cast<int>(box.width)) + "x" +
                          std::to_string(static_cast<int>(box.height)) + " at " +
                          std::to_string(l.pixelSize) + (l.brokeWords ? ", a word split" : ""));
            // A scrolled list clips its rows to its mask.
            if (!g->GetComponentInParent<engine::RectMask>() && !Inside(drawn, Screen()))
                Fault(screen, g, quoted + " runs off the screen" + Describe(drawn));
            // A label set on a pill stays on it.
            if (const engine::GameObject* parent = PillUnder(g))
                if (const auto* pill = parent->GetComponent<engine::Image>())
                    if (engine::Rect p = pill->rectTransform()->worldRect();
                        p.Contains(box.center()) && !Inside(drawn, p))
                        Fault(screen, g,
                              quoted + " spills past " + parent->name() + Describe(drawn) + " of" +
                                  Describe(p));
            // No button of its own panel lies on it.
            for (size_t j = i + 1; j < items.size(); ++j) {
                const auto* cover = dynamic_cast<const engine::Image*>(items[j].graphic);
                if (!cover || !Visible(*cover)) continue;
                const engine::GameObject* c = cover->gameObject();
                if (!c->GetComponent<engine::Button>() || IsAncestor(c, g) || PanelOf(c) != PanelOf(g))
                    continue;
                if (Overlap(drawn, cover->rectTransform()->worldRect()))
                    Fault(screen, g, quoted + " is covered by " + PathOf(c));
            }
        }
        CheckTopBar(screen, items);
        CheckBars(screen, items);
        CheckHands(screen, items);
        CheckPulsesAtFull(screen);
        CheckGoalBoxes(screen, glyphs);
        CheckBadges(screen, glyphs, badges);
    }

    static engine::Rect Screen() {
        engine::Vec2 size = engine::Canvas::size();
        return {0, 0, size.x, size.y};
    }

    // The energy and gold bar opens over the play screen with every panel; it hides none of the
    // play screen's texts, the clock above all.
    void CheckTopBar(const std::string& screen, const std::vector<engine::CanvasDrawItem>& items) {
        const UIParent* bar = UI_Top::instance;
        if (!bar || !bar->gameObject()->activeInHierarchy()) return;
        for (size_t i = 0; i < items.size(); ++i) {
            const auto* label = dynamic_cast<const engine::Text*>(items[i].graphic);
            if (!label || !Visible(*label) || label->text().empty() || PanelOf(label->gameObject()) == bar)
                continue;
            engine::Rect box = label->rectTransform()->worldRect();
            engine::Rect local = label->rectTransform()->rect();
            float scale = local.width > 0 ? box.width / local.width : 1;
            engine::Rect drawn = Glyphs(*label, box, LayoutOf(*label, box, scale));
            for (size_t j = i + 1; j < items.size(); ++j) {
                const auto* cover = dynamic_cast<const engine::Image*>(items[j].graphic);
                if (cover && Visible(*cover) && PanelOf(cover->gameObject()) == bar &&
                    Overlap(drawn, cover->rectTransform()->worldRect())) {
                    Fault(screen, label->gameObject(),
                          " \"" + label->text() + "\" is drawn over by " + PathOf(cover->gameObject()));
                    break;
                }
            }
        }
    }

    // Two buttons shown at once lie apart, so a press meant for one never lands on the other;
    // a button counts with the pictures and labels set on it.
    void CheckButtonsApart(const std::string& screen) {
        std::vector<const engine::Image*> buttons;
        for (const engine::CanvasDrawItem& item : engine::Canvas::DrawList(host.scene())) {
            const auto* image = dynamic_cast<const engine::Image*>(item.graphic);
            if (image && Visible(*image) && image->gameObject()->GetComponent<engine::Button>())
                buttons.push_back(image);
        }
        auto ownerOf = [](const engine::GameObject* g) -> const engine::GameObject* {
            for (; g; g = g->parent())
                if (g->GetComponent<engine::Button>()) return g;
            return nullptr;
        };
        for (const engine::Image* a : buttons) {
            const engine::GameObject* ga = a->gameObject();
            for (const engine::Image* b : buttons) {
                const engine::GameObject* gb = b->gameObject();
                if (a == b || IsAncestor(ga, gb) || IsAncestor(gb, ga) || PanelOf(ga) != PanelOf(gb))
                    continue;
                engine::Rect other = b->rectTransform()->worldRect();
                for (const engine::Graphic* part : ga->GetComponentsInChildren<engine::Graphic>()) {
                    if (!Visible(*part) || ownerOf(part->gameObject()) != ga) continue;
                    if (Overlap(part->rectTransform()->worldRect(), other)) {
                        Fault(screen, part->gameObject(),
                              "touches the button " + PathOf(gb) + Describe(other));
                        break;
                    }
                }
            }
        }
    }

    // Pulsing buttons are checked at their largest: inside the screen and clear of other buttons.
    void CheckPulsesAtFull(const std::string& screen) {
        std::vector<std::pair<engine::GameObject*, engine::Vec3>> pulsing;
        for (Scale_Anim* pulse : host.scene().root()->GetComponentsInChildren<Scale_Anim>()) {
            engine::GameObject* g = pulse->gameObject();
            if (!pulse->enabled() || !g->activeInHierarchy()) continue;
            pulsing.emplace_back(g, g->localScale());
            float full = std::max(pulse->startScale, pulse->endScale);
            g->SetLocalScale({full, full, full});
        }
        CheckButtonsApart(screen);
        for (const auto& [g, _] : pulsing)
            for (const engine::Graphic* part : g->GetComponentsInChildren<engine::Graphic>())
                if (Visible(*part) && !Inside(part->rectTransform()->worldRect(), Screen()))
                    Fault(screen, part->gameObject(),
                          "runs off the screen at the top of its pulse" +
                              Describe(part->rectTransform()->worldRect()));
        for (const auto& [g, scale] : pulsing)
            g->SetLocalScale(scale);
    }

    // A progress bar sits beside the button it belongs to, not over its picture.
    void CheckBars(const std::string& screen, const std::vector<engine::CanvasDrawItem>& items) {
        for (const engine::CanvasDrawItem& item : items) {
            const auto* bar = dynamic_cast<const engine::Image*>(item.graphic);
            // A bar is known by an image and a slider on the same object.
            if (!bar || !Visible(*bar) || !bar->gameObject()->GetComponent<engine::Slider>()) continue;
            const engine::GameObject* owner = bar->gameObject()->parent();
            // Bars whose parent is not both a picture and a button are left alone, as there is
            // nothing they could hide.
            const auto* picture = owner ? owner->GetComponent<engine::Image>() : nullptr;
            if (picture && owner->GetComponent<engine::Button>() &&
                Overlap(bar->rectTransform()->worldRect(), picture->rectTransform()->worldRect()))
                Fault(screen, bar->gameObject(), "lies on " + PathOf(owner));
        }
    }

    // A guide hand points over everything of its screen; the hand that follows the finger over
    // everything there is.
    void CheckHands(const std::string& screen, const std::vector<engine::CanvasDrawItem>& items) {
        for (size_t i = 0; i < items.size(); ++i) {
            const auto* hand = dynamic_cast<const engine::Image*>(items[i].graphic);
            // A hand is found by structure and name: an image called Picture, whose holder tells
            // which sort it is.
            if (!hand || !Visible(*hand) || hand->gameObject()->name() != "Picture") continue;
            const engine::GameObject* holder = hand->gameObject()->parent();
            // The hand that follows the finger sits two levels below an object with UI_Hand.
            bool follower = holder && holder->parent() && holder->parent()->GetComponent<UI_Hand>();
            // Any other hand must have a holder whose name begins with Hand. Renaming these
            // objects in the scene would silently drop them from the check.
            if (!follower && (!holder || holder->name().rfind("Hand", 0) != 0)) continue;
            engine::Rect r = hand->rectTransform()->worldRect();
            for (size_t j = i + 1; j < items.size(); ++j) {
                const auto* cover = dynamic_cast<const engine::Image*>(items[j].graphic);
                // Pictures inside the hand itself may lie over it. The follower is tested against
                // every panel, a guide hand only against its own.
                if (cover && Visible(*cover) && !IsAncestor(hand->gameObject(), cover->gameObject()) &&
                    (follower || PanelOf(cover->gameObject()) == PanelOf(hand->gameObject())) &&
                    Overlap(r, cover->rectTransform()->worldRect()))
                    Fault(screen, hand->gameObject(), "drawn under " + PathOf(cover->gameObject()));
            }
        }
    }

    // The goal boxes on screen, from the corners of the parts of their trays.
    std::vector<std::pair<const engine::GameObject*, engine::Rect>> GoalBoxes() const {
        std::vector<std::pair<const engine::GameObject*, engine::Rect>> boxes;
        engine::Camera* camera = engine::Camera::main();
        // Without a camera or a main screen there is nothing to project, so the list is empty and
        // the checks built on it find nothing.
        if (!camera || !ui) return boxes;
        for (const auto& slot : ui->m_Find_Tra) {
            if (!slot || !slot->activeInHierarchy()) continue;
            // The limits start inside out, so the first corner projected replaces all four.
            float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
            for (const engine::MeshRenderer* part : slot->GetComponentsInChildren<engine::MeshRenderer>()) {
                engine::Mat4 m = part->gameObject()->localToWorld();
                // The eight corners of a unit cube are carried through the part's transform. A
                // tilted part seen in perspective can have its outermost screen point at any of
                // them, so two opposite corners would not do.
                for (float x : {-0.5f, 0.5f})
                    for (float y : {-0.5f, 0.5f})
                        for (float z : {-0.5f, 0.5f}) {
                            engine::Vec3 s = camera->WorldToScreenPoint(m.MultiplyPoint({x, y, z}));
                            minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
                            minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
                        }
            }
            // A slot without mesh parts still has its limits inside out and is left out.
            if (minX < maxX) boxes.emplace_back(slot.Get(), engine::Rect::MinMax({minX, minY}, {maxX, maxY}));
        }
        return boxes;
    }

    void CheckGoalBoxes(const std::string& screen, const std::vector<engine::Rect>& glyphs) {
        auto boxes = GoalBoxes();
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Starting at i + 1 visits each pair once and never compares a box with itself.
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (Overlap(boxes[i].second, boxes[j].second))
                    Fault(screen, boxes[i].first,
                          "overlaps the goal box " + PathOf(boxes[j].first) + Describe(boxes[i].second) +
                              Describe(boxes[j].second));
            // This takes in only the main screen's texts, because a panel opened over the field
            // may cover the boxes.
            for (const engine::Rect& t : glyphs)
                if (Overlap(boxes[i].second, t))
                    Fault(screen, boxes[i].first,
                          "lies under a text" + Describe(t) + Describe(boxes[i].second));
        }
    }

    // Where a box's picture of its kind lands on the screen.
    static engine::Rect PictureOf(const engine::GameObject* slot) {
        engine::Camera* camera = engine::Camera::main();
        const auto* item = slot->GetComponent<UI_Play_Find_Item>();
        const auto* picture =
            item && item->m_Model_Img ? item->m_Model_Img->GetComponent<engine::SpriteRenderer>() : nullptr;
        // A box without a picture yields an empty rectangle, and a badge lying on the screen
        // cannot overlap one at the origin by more than the slack.
        if (!camera || !picture) return {};
        engine::Mat4 m = picture->gameObject()->localToWorld();
        // A sprite is flat and centred on its object, so four corners at half its size are enough,
        // unlike the eight of a tray part.
        engine::Vec2 half = picture->size() * 0.5f;
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (float x : {-half.x, half.x})
            for (float y : {-half.y, half.y}) {
                engine::Vec3 s = camera->WorldToScreenPoint(m.MultiplyPoint({x, y, 0}));
                minX = std::min(minX, s.x), maxX = std::max(maxX, s.x);
                minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
            }
        return engine::Rect::MinMax({minX, minY}, {maxX, maxY});
    }

    // Every box showing a kind carries its badge, which stays clear of the other boxes, of its
    // own box's picture and of every text of the play screen.
    void CheckBadges(const std::string& screen, const std::vector<engine::Rect>& glyphs,
                     const std::vector<std::pair<const UI_Play_Find_Num*, engine::Rect>>& badges) {
        auto boxes = GoalBoxes();
        for (const auto& [slot, box] : boxes) {
            const auto* item = slot->GetComponent<UI_Play_Find_Item>();
            // A badge is required only while something is left to find: 2 of 5 needs one, while 5
            // of 5 or a finished box does not.
            bool counted = item && !item->isFinish && item->targetNum > item->curNum;
            // Badge and box are tied together by the badge's index into m_Find_Tra, which must
            // therefore be in range.
            bool found = std::any_of(badges.begin(), badges.end(), [&](const auto& b) {
                return ui->m_Find_Tra[static_cast<size_t>(b.first->index)].Get() == slot;
            });
            if (counted && !found) Fault(screen, slot, "shows no count");
        }
        for (const auto& [badge, rect] : badges) {
            const engine::GameObject* own = ui->m_Find_Tra[static_cast<size_t>(badge->index)].Get();
            // The badge's own box is left out, since the badge is meant to sit over it. There only
            // the picture of the kind has to stay clear, which is tested next.
            for (const auto& [slot, box] : boxes)
                if (slot != own && Overlap(rect, box))
                    Fault(screen, badge->gameObject(),
                          "lies on the goal box " + PathOf(slot) + Describe(rect));
            if (Overlap(rect, PictureOf(own)))
                Fault(screen, badge->gameObject(), "covers the picture of its kind" + Describe(rect));
            for (const engine::Rect& t : glyphs)
                if (Overlap(rect, t)) Fault(screen, badge->gameObject(), "lies on a text" + Describe(t));
        }
    }

    // Must stay declared before the renderer, which is built from it; members are initialised in
    // the order of their declaration.
    engine::FontLibrary fonts;
    engine::TextRenderer text{fonts};
    std::ostringstream faults;
};

TEST_P(TextFitTest, EveryScreenFitsItsTexts) {
    // Long figures: a six-figure gold amount and a day of infinite energy.
    UserData::SetGold(123456);
    UserData::SetInfinitePower(89997);
    Start();
    UI_Config::SetLang(std::get<1>(GetParam()));
    Seconds(1);
    CheckScreen("home");

    Click(ui->m_StartGame_Btn_Obj);
    RunUntil([this] { return ui->m_CloseFind_Btn_Obj->activeSelf(); });
    Seconds(1.5f);
    CheckScreen("goals");
    Click(ui->m_CloseFind_Btn_Obj);
    RunUntil([this] { return ui->isStart; });
    Seconds(1.5f);
    CheckScreen("play");

    // The goals again after a restart from the pause panel.
    Click(ui->m_Pause_Btn_Obj);
    Seconds(1);
    Click(UI_Pause::instance->m_Restart_Btn_Obj);
    RunUntil([this] { return ui->m_CloseFind_Btn_Obj->activeInHierarchy(); });
    Seconds(1.5f);
    CheckScreen("goals after restart");
    Click(ui->m_CloseFind_Btn_Obj);
    RunUntil([this] { return ui->isStart; });
    Seconds(1.5f);

    for (int id = 0; id < static_cast<int>(UIID::UI_None); ++id) {
        auto which = static_cast<UIID>(id);
        if (which == UIID::UI_Main || which == UIID::UI_Top || which == UIID::UI_Loading) continue;
        engine::GameObject* panel = UIManager::OpenUI(which, UIID::UI_None);
        if (!panel) continue;
        Seconds(1);
        CheckScreen(UIIDName(which));
        UIManager::CloseUI(panel, false);
        host.RunFrames(2);
    }

    // Home again with both chests: one on its way, one ready to open.
    UserData::SetRecentLevel(3);
    UserData::SetStar(1000);
    ui->Init();
    Seconds(1);
    CheckScreen("home with chests");

    // Three kinds to find: the goal list shows three boxes large.
    UserData::SetRecentLevel(5);
    ui->Init();
    Seconds(1);
    Click(ui->m_StartGame_Btn_Obj);
    RunUntil([this] { return ui->m_CloseFind_Btn_Obj->activeSelf(); });
    Seconds(1.5f);
    CheckScreen("goals of three kinds");
    // The dig guide's stroke and caption, on the first level from here whose heap starts with a
    // wanted model buried.
    Click(ui->m_CloseFind_Btn_Obj);
    RunUntil([this] { return ui->isStart; });
    for (int level = 6; level <= 12 && !ui->IsDigGuideShown(); ++level) {
        UserData::SetRecentLevel(level);
        ui->Init();
        Seconds(1);
        Click(ui->m_StartGame_Btn_Obj);
        RunUntil([this] { return ui->m_CloseFind_Btn_Obj->activeSelf(); });
        Click(ui->m_CloseFind_Btn_Obj);
        RunUntil([this] { return ui->isStart; });
    }
    ASSERT_TRUE(ui->IsDigGuideShown());
    Seconds(1.5f);
    CheckScreen("play with the dig guide");
    EXPECT_TRUE(faults.str().empty())
        << UI_Config::LangName(static_cast<UI_Config::Lang>(std::get<1>(GetParam()))) << " at 1080x"
        << std::get<0>(GetParam()) << ":" << faults.str();
}

INSTANTIATE_TEST_SUITE_P(PhonesAndLanguages, TextFitTest,
                         ::testing::Combine(::testing::Values(1920, 2400), ::testing::Range(0, 12)),
                         [](const auto& info) {
                             return "Height" + std::to_string(std::get<0>(info.param)) + "_" +
                                    UI_Config::LangName(
                                        static_cast<UI_Config::Lang>(std::get<1>(info.param)));
                         });

} // namespace
