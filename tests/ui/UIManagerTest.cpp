/*
 * Checks the manager that opens, closes and stacks UI panels by identifier and records which one
 * is current. Opening puts a panel last among its siblings, stores its identifier and the one it
 * was opened from, and runs its OpenPanel; closing runs ClosePanel, makes the origin current and
 * hides the object at once or after a delay. The fixture fills the manager's list in identifier
 * order with hidden panels, and the tests read back active state, sibling order, call counts and
 * curUIID. The calls are static, so the manager must exist before them.
 */
#include "ui/UIManager.h"

#include "core/UI_Config.h"
#include "engine/automation/Automation.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "ui/EasyAnimation_Enlarge.h"
#include "ui/UIParent.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A panel that counts its calls and otherwise does what the base does.
class CountingPanel : public UIParent {
public:
    int opens = 0;
    int closes = 0;
    void OpenPanel() override {
        ++opens;
        UIParent::OpenPanel();
    }
    void ClosePanel(bool isAnim) override {
        ++closes;
        UIParent::ClosePanel(isAnim);
    }
};

// A dialog in the common pattern: its window plays the eased animation forwards on open and
// backwards on close.
class DialogPanel : public UIParent {
public:
    // The window inside the dialog that carries the animation. The manager shows and hides the
    // dialog object around it, so the window is hidden along with its parent.
    Handle<GameObject> m_UI_Obj;
    void OpenPanel() override {
        Play(false);
        UIParent::OpenPanel();
    }
    void ClosePanel(bool isAnim) override {
        Play(true);
        UIParent::ClosePanel(isAnim);
    }

private:
    void Play(bool reverse) {
        // Looked up by its base type, so the window can carry one of the derived animations
        // without a change here, but it must carry one.
        auto* anim = m_UI_Obj->GetComponent<EasyAnimation::EasyAnimationTemplateMethod>();
        // The direction is set before Play, so the run starts with it. On a close during the
        // opening this turns the run around.
        anim->isReverse = reverse;
        anim->Play();
    }
};

// A panel tree under one root, every slot filled but UI_SavingPot, UI_Rate and
// UI_SpecialOffer, and the list one short of UI_None.
class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Scene::SetCurrent(&scene);
        manager = scene.CreateObject("UIManager")->AddComponent<UIManager>();
        // The manager sits outside this root, so the root's children are panels alone and sibling
        // order is draw order.
        root = scene.CreateObject("UIRoot");
        for (int i = 0; i < static_cast<int>(UIID::UI_None); ++i) {
            auto id = static_cast<UIID>(i);
            bool empty = id == UIID::UI_SavingPot || id == UIID::UI_Rate || id == UIID::UI_SpecialOffer;
            if (empty) {
                // A panel's place in the list is its identifier's number. Leaving out an empty
                // entry would move each later panel to the wrong identifier.
                manager->Uis.emplace_back();
                continue;
            }
            GameObject* obj = scene.CreateObject(UIIDName(id), root);
            // Panels start hidden, so DrawOrder lists just what a test has opened.
            obj->SetActive(false);
            obj->AddComponent<CountingPanel>();
            manager->Uis.emplace_back(obj);
        }
    }
    void TearDown() override {
        Scene::SetCurrent(nullptr);
        // One test fixes the wall clock. Restoring it here also covers the case where a failed
        // ASSERT leaves that test early.
        WallClock::UseSystem();
        Time::Reset();
    }

    GameObject* Obj(UIID id) const { return UIManager::GetUi(id); }
    // For identifiers that have a panel; for an empty slot Obj returns null and there is nothing
    // to ask for a component.
    CountingPanel* Panel(UIID id) const { return Obj(id)->GetComponent<CountingPanel>(); }
    std::vector<std::string> DrawOrder() const {
        std::vector<std::string> names;
        // Later siblings are drawn over earlier ones, so the last name is the panel on top. Hidden
        // children are left out although they still take up sibling indexes.
        for (auto& child : root->children())
            if (child->activeSelf()) names.push_back(child->name());
        return names;
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            loop.Tick(dt);
    }

    Scene scene;
    FrameLoop loop{scene};
    UIManager* manager = nullptr;
    GameObject* root = nullptr;
};

} // namespace

TEST_F(UIManagerTest, OpenShowsThePanelOnTopAndMakesItCurrent) {
    GameObject* win = UIManager::OpenUI(UIID::UI_Win, UIID::UI_None);
    ASSERT_EQ(win, Obj(UIID::UI_Win));
    EXPECT_TRUE(win->activeSelf());
    EXPECT_EQ(win->GetSiblingIndex(), root->childCount() - 1);
    EXPECT_EQ(Panel(UIID::UI_Win)->opens, 1);
    EXPECT_EQ(Panel(UIID::UI_Win)->GetUiId(), UIID::UI_Win);
    EXPECT_EQ(Panel(UIID::UI_Win)->GetFromUiId(), UIID::UI_None);
    EXPECT_EQ(manager->curUIID, UIID::UI_Win);

    // Opening it again runs its OpenPanel again; an earlier panel reopened comes back on top.
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    UIManager::OpenUI(UIID::UI_Win, UIID::UI_None);
    EXPECT_EQ(Panel(UIID::UI_Win)->opens, 2);
    // Opening a panel does not hide the others: the shop stays visible below, and the win panel
    // moves from before it to after it.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"UI_Shop", "UI_Win"}));
}

TEST_F(UIManagerTest, LoadingPanelNeverBecomesCurrent) {
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    // The panel itself opens as usual; just the record of the current panel skips it, whether it
    // comes through OpenUI or SetCurUIID.
    EXPECT_NE(UIManager::OpenUI(UIID::UI_Loading, UIID::UI_None), nullptr);
    EXPECT_EQ(manager->curUIID, UIID::UI_Shop);
    UIManager::SetCurUIID(UIID::UI_Loading);
    EXPECT_EQ(manager->curUIID, UIID::UI_Shop);
}

TEST_F(UIManagerTest, IdentifiersWithoutAPanelChangeNothing) {
    UIManager::OpenUI(UIID::UI_Pause, UIID::UI_None);
    // Three sorts of identifier without a panel: slots left empty, UI_None just past the end of
    // the list, and numbers outside the enumeration. The last two must be turned away before they
    // are used as an index.
    const UIID none[] = {UIID::UI_SavingPot, UIID::UI_Rate,         UIID::UI_SpecialOffer,
                         UIID::UI_None,      static_cast<UIID>(-1), static_cast<UIID>(40)};
    for (UIID id : none) {
        EXPECT_EQ(UIManager::OpenUI(id, UIID::UI_None), nullptr) << static_cast<int>(id);
        EXPECT_EQ(UIManager::GetUi(id), nullptr);
        UIManager::CloseUIByID(id);
        EXPECT_EQ(manager->curUIID, UIID::UI_Pause) << static_cast<int>(id);
    }
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"UI_Pause"}));
}

TEST_F(UIManagerTest, ClosingAPanelOpenedFromNoneMakesTheHomeScreenCurrent) {
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    UIManager::CloseUI(Obj(UIID::UI_Shop), false);
    EXPECT_EQ(manager->curUIID, UIID::UI_Main);

    // Opened from another panel, closing returns to that one.
    UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_Shop);
    // The origin is taken as it was passed to OpenUI: the shop becomes current although it was
    // closed just before.
    UIManager::CloseUI(Obj(UIID::UI_Prompt), false);
    EXPECT_EQ(manager->curUIID, UIID::UI_Shop);
}

TEST_F(UIManagerTest, CloseAtOnceOrAfterTheAnimationDelay) {
    GameObject* shop = UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    UIManager::CloseUI(shop, false);
    EXPECT_FALSE(shop->activeSelf());

    GameObject* pause = UIManager::OpenUI(UIID::UI_Pause, UIID::UI_None);
    UIManager::CloseUI(pause, true);
    // The current panel changes at the call, not when the object disappears, so for half a second
    // a panel that is no longer current can still be seen.
    EXPECT_EQ(manager->curUIID, UIID::UI_Main);
    Frames(4);
    EXPECT_TRUE(pause->activeSelf()); // 0.4 s
    // The fifth frame brings the wait to 0.5 s.
    Frames(1);
    EXPECT_FALSE(pause->activeSelf());
}

TEST_F(UIManagerTest, DelayedCloseEndsWithoutEffectOnceThePanelIsHiddenOrReopened) {
    GameObject* pause = UIManager::OpenUI(UIID::UI_Pause, UIID::UI_None);
    UIManager::CloseUI(pause, true);
    Frames(2);
    // Hiding the object drops its pending close. If it did not, the old request would hide the
    // panel again after it has been shown for another purpose.
    pause->SetActive(false);
    pause->SetActive(true);
    Frames(10);
    EXPECT_TRUE(pause->activeSelf());

    UIManager::CloseUI(pause, true);
    Frames(2);
    // This time the panel is still visible when it is reopened, so the pending close has to be
    // dropped by the opening itself. Ten frames, 1 s in all, run well past the delay.
    UIManager::OpenUI(UIID::UI_Pause, UIID::UI_None);
    Frames(10);
    EXPECT_TRUE(pause->activeSelf());
}

TEST_F(UIManagerTest, ClosingAClosedPanelRunsItsOverrideAndUpdatesTheCurrentPanel) {
    UIManager::OpenUI(UIID::UI_Win, UIID::UI_None);
    UIManager::CloseUIByID(UIID::UI_Fail);
    EXPECT_EQ(Panel(UIID::UI_Fail)->closes, 1);
    EXPECT_FALSE(Obj(UIID::UI_Fail)->activeSelf());
    // Closing does not ask whether the panel was open. The home screen becomes current while the
    // win panel is still on screen, so curUIID need not name the panel on top.
    EXPECT_EQ(manager->curUIID, UIID::UI_Main);
    EXPECT_TRUE(Obj(UIID::UI_Win)->activeSelf());
}

TEST_F(UIManagerTest, ClosingAnObjectWithoutAPanelOnlyLogsItsName) {
    GameObject* stray = scene.CreateObject("Stray", root);
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    // Capture starts after the shop has been opened and the buffer is cleared, so the comparison
    // sees just what CloseUI logs.
    Log::SetCapture(true);
    Log::ClearCaptured();
    UIManager::CloseUI(stray, false);
    // The Chinese text says "name of the closed panel". It is compared in full, so a change to the
    // wording or to the log prefix shows up here.
    EXPECT_EQ(Log::Captured(), "[info] 关闭的界面的名称:Stray\n");
    Log::SetCapture(false);
    EXPECT_TRUE(stray->activeSelf());
    EXPECT_EQ(manager->curUIID, UIID::UI_Shop);
}

TEST_F(UIManagerTest, LostLevelOffersTheRevivePanelFirst) {
    // A loss leads to UI_Relive and leaves UI_Fail hidden; a win opens UI_Win directly.
    UIManager::ShowFail();
    EXPECT_TRUE(Obj(UIID::UI_Relive)->activeSelf());
    EXPECT_FALSE(Obj(UIID::UI_Fail)->activeSelf());
    UIManager::ShowWin();
    EXPECT_TRUE(Obj(UIID::UI_Win)->activeSelf());
    EXPECT_EQ(manager->curUIID, UIID::UI_Win);
}

TEST_F(UIManagerTest, CloseAllHidesEveryPanel) {
    UIManager::OpenUI(UIID::UI_Main, UIID::UI_None);
    UIManager::OpenUI(UIID::UI_Setting, UIID::UI_None);
    UIManager::CloseAllUI();
    EXPECT_TRUE(DrawOrder().empty());
    // This panel was not opened in the test, so a count of 1 shows that ClosePanel runs for hidden
    // panels too. An override must therefore cope with being closed while it is not open.
    EXPECT_EQ(Panel(UIID::UI_NoADs)->closes, 1);
}

TEST_F(UIManagerTest, TopBarIsDrawnJustAboveItsPanelAndBelowLaterPanels) {
    UIManager::OpenUI(UIID::UI_Main, UIID::UI_None);
    // The bar is one object shared by the panels that point to it; the one opened last takes it
    // along.
    Panel(UIID::UI_Pause)->UI_Top_Obj = Obj(UIID::UI_Top);
    UIManager::OpenUI(UIID::UI_Pause, UIID::UI_None);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"UI_Main", "UI_Pause", "UI_Top"}));
    EXPECT_EQ(Panel(UIID::UI_Top)->opens, 1);
    // The bar did not pass through OpenUI.
    EXPECT_EQ(manager->curUIID, UIID::UI_Pause);
    // OpenUI did not set the bar's identifier, so it still reads UI_Main and cannot be used to
    // tell the bar from the home screen.
    EXPECT_EQ(Panel(UIID::UI_Top)->GetUiId(), UIID::UI_Main);

    UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"UI_Main", "UI_Pause", "UI_Top", "UI_Prompt"}));

    // The bar also follows a panel that was earlier in the list than the bar itself.
    Panel(UIID::UI_Main)->UI_Top_Obj = Obj(UIID::UI_Top);
    UIManager::CloseUIByID(UIID::UI_Pause);
    // The home screen moves from before the bar to the end of the list, and taking the bar out
    // from below it lowers its index by one. The bar's new place must be worked out with that in
    // mind, or it would not end up directly after the panel.
    UIManager::OpenUI(UIID::UI_Main, UIID::UI_None);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"UI_Prompt", "UI_Main", "UI_Top"}));
    EXPECT_EQ(Obj(UIID::UI_Top)->GetSiblingIndex(), Obj(UIID::UI_Main)->GetSiblingIndex() + 1);
}

TEST_F(UIManagerTest, SnapshotListsOpenPanelsInDrawOrder) {
    Panel(UIID::UI_Main)->UI_Top_Obj = Obj(UIID::UI_Top);
    UIManager::OpenUI(UIID::UI_Main, UIID::UI_None);
    UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None);
    SnapshotValue snap = Automation::Snapshot();
    ASSERT_NE(snap.Get("panels"), nullptr);
    // The bar is listed as well, although it was brought in by the home screen and not by a call
    // of its own.
    EXPECT_EQ(snap.Get("panels")->ToJson(), R"(["UI_Main","UI_Top","UI_Prompt"])");
    EXPECT_EQ(snap.Get("curUIID")->AsString(), "UI_Prompt");
}

TEST_F(UIManagerTest, FindObjSearchesDirectChildrenOnly) {
    GameObject* panel = Obj(UIID::UI_Shop);
    GameObject* list = scene.CreateObject("List", panel);
    scene.CreateObject("Item", list);
    EXPECT_EQ(Panel(UIID::UI_Shop)->FindObj("List"), list);
    // "Item" is a grandchild, and names are matched with their case, so "list" below finds nothing
    // either.
    EXPECT_EQ(Panel(UIID::UI_Shop)->FindObj("Item"), nullptr);
    EXPECT_EQ(Panel(UIID::UI_Shop)->FindObj("list"), nullptr);
}

TEST_F(UIManagerTest, StartOpensTheLoadingPanelOnceTheRootHasLoaded) {
    // Without a UI_Config in the scene the manager keeps waiting, however many frames pass.
    Frames(5);
    EXPECT_FALSE(Obj(UIID::UI_Loading)->activeSelf());

    // Storage, clock and language are in place before UI_Config is added, because it loads while
    // it is being added: IsLoadedDone is true before another frame has run.
    PreferenceStore::SetInstance(std::make_unique<MemoryPreferenceStore>());
    WallClock::Fix({2024, 3, 7, 9, 5, 30});
    Device::SetSystemLanguage("English");
    scene.CreateObject("UI_Config")->AddComponent<UI_Config>();
    ASSERT_TRUE(UI_Config::IsLoadedDone());
    // Loading alone does not open the panel; the manager notices it on its next frame.
    EXPECT_FALSE(Obj(UIID::UI_Loading)->activeSelf());
    Frames(1);
    EXPECT_TRUE(Obj(UIID::UI_Loading)->activeSelf());
    EXPECT_EQ(Panel(UIID::UI_Loading)->opens, 1);
    EXPECT_EQ(manager->curUIID, UIID::UI_Main);
    // Further frames must not open it again, though the root still counts as loaded.
    Frames(5);
    EXPECT_EQ(Panel(UIID::UI_Loading)->opens, 1);
}

TEST_F(UIManagerTest, ThePanelOpenedLastTakesThePointer) {
    Input::Reset();
    EventSystem::Reset();
    EventSystem::Install(loop);
    root->AddComponent<Canvas>();
    // A full-screen button on each of two panels, and one on the top bar over part of them.
    std::vector<std::string> clicks;
    auto addButton = [&](UIID id, Vec2 size) {
        GameObject* obj = Obj(id);
        auto* rt = obj->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        obj->AddComponent<Image>();
        // The identifier is copied because the listener runs after addButton has returned; clicks
        // can be captured by reference since it lives until the test ends.
        obj->AddComponent<Button>()->onClick.AddListener([&clicks, id] { clicks.push_back(UIIDName(id)); });
    };
    addButton(UIID::UI_Main, {1080, 1920});
    addButton(UIID::UI_Shop, {1080, 1920});
    addButton(UIID::UI_Top, {1080, 200});
    Panel(UIID::UI_Main)->UI_Top_Obj = Obj(UIID::UI_Top);
    // Press and release each get a frame of their own, so the event system sees the pointer go
    // down before it comes up.
    auto tap = [this](Vec2 p) {
        Input::PointerDown(p);
        loop.Tick(1.0f / 60);
        Input::BeginFrame();
        Input::PointerUp();
        loop.Tick(1.0f / 60);
        Input::BeginFrame();
    };

    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    UIManager::OpenUI(UIID::UI_Main, UIID::UI_None);
    // The bar is 200 high and centred on the screen, covering y from 860 to 1060, so 960 hits it
    // and 300 falls on the panel below.
    tap({540, 960}); // the bar, drawn above the home screen
    tap({540, 300}); // the home screen, over the shop
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    tap({540, 960}); // the shop, now over the bar too
    // Once the shop is hidden it no longer takes the pointer, and the home screen below it does
    // again.
    UIManager::CloseUI(Obj(UIID::UI_Shop), false);
    tap({540, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"UI_Top", "UI_Main", "UI_Shop", "UI_Main"}));
    Input::Reset();
    // The event system was installed on this test's loop, which is destroyed with the fixture, so
    // it is reset before that.
    EventSystem::Reset();
}

TEST_F(UIManagerTest, DialogClosedWithItsDelayEndsInTheClosedPose) {
    GameObject* obj = scene.CreateObject("Dialog", root);
    obj->SetActive(false);
    GameObject* window = scene.CreateObject("Window", obj);
    auto* anim = window->AddComponent<EasyAnimation::EasyAnimation_Enlarge>();
    // With linear easing over 1 s the scale equals the time run, 0.1 for each frame.
    anim->easetype = EasyAnimation::EaseActionMethod::Linear;
    anim->animationTime = 1; // longer than the close delay
    int ends = 0;
    anim->addListener([&ends] { ++ends; }, EasyAnimation::PlayActionType::On_End);
    auto* dialog = obj->AddComponent<DialogPanel>();
    dialog->m_UI_Obj = window;
    // Takes over this identifier's slot; the counting panel made for it stays under the root,
    // hidden.
    manager->Uis[static_cast<size_t>(UIID::UI_Setting)] = obj;

    UIManager::OpenUI(UIID::UI_Setting, UIID::UI_None);
    EXPECT_FLOAT_EQ(window->localScale().x, 0);
    Frames(3);
    EXPECT_NEAR(window->localScale().x, 0.3f, 1e-5f);
    UIManager::CloseUI(obj, true); // while still opening
    Frames(1);                     // the rest of the run is mirrored at once
    // The time already run is kept and just the direction changes. After 0.3 s of opening and one
    // more frame the run stands at 0.4 s, and mirrored that is 1 - 0.4 = 0.6, so the window jumps
    // up from 0.3 before it shrinks.
    EXPECT_NEAR(window->localScale().x, 0.6f, 1e-5f);
    Frames(3);
    EXPECT_TRUE(obj->activeSelf());
    EXPECT_NEAR(window->localScale().x, 0.3f, 1e-5f);
    EXPECT_EQ(ends, 0);
    Frames(1); // 0.5 s after the close: hidden mid-run, left closed
    EXPECT_FALSE(obj->activeSelf());
    EXPECT_FLOAT_EQ(window->localScale().x, 0);
    // The run was not yet over when the dialog was hidden, but it is finished on the spot: the
    // scale goes to 0 and On_End fires once, so listeners are not left waiting and the next
    // opening starts from the closed pose.
    EXPECT_EQ(ends, 1);
}
