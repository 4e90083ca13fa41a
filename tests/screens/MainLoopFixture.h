#pragma once

#include "core/GameComponents.h"
#include "core/StageCache.h"
#include "core/UI_Config.h"
#include "engine/automation/GameHost.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/Button.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
#include "screens/UI_Relive.h"
#include "screens/UI_Win.h"
#include "ui/UIManager.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The shipped main scene over a fresh in-memory profile at a fixed local time, run until the
// loading panel has handed over to the home screen.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* root = std::getenv("HEAPHUNT_RESOURCES")) engine::Resources::SetRoot(root);
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        engine::WallClock::Fix(kStart);
        engine::Random::Seed(3);
        engine::Device::SetSystemLanguage("English");
        RegisterGameComponents();
    }
    void TearDown() override { engine::WallClock::UseSystem(); }

    // Loads the scene for a profile at `level` and waits for the home screen.
    void Start(int level = 1) {
        UserData::SetRecentLevel(level);
        std::string error;
        ASSERT_TRUE(engine::SceneFile::Load("Scenes/Main", host.scene(), &error)) << error;
        RunUntil([] { return UI_Main::instance && UI_Main::instance->gameObject()->activeSelf(); });
        ASSERT_TRUE(UI_Main::instance) << "no home screen";
        ui = UI_Main::instance;
        game = Qel_Game::instance;
    }
    // The home screen's start, and the goal list closed once it shows.
    void Play() {
        Click(ui->m_StartGame_Btn_Obj);
        RunUntil([this] { return ui->m_CloseFind_Btn_Obj->activeSelf(); });
        Click(ui->m_CloseFind_Btn_Obj);
        RunUntil([this] { return ui->isStart; });
        ASSERT_TRUE(ui->isStart);
    }

    template <class Done> void RunUntil(Done done, int maxFrames = 60 * 10) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            host.RunFrames(1);
    }
    void Seconds(float s) { host.RunFrames(static_cast<long long>(s * 60 + 0.5f)); }
    static void Click(const engine::Handle<engine::GameObject>& button) {
        button->GetComponent<engine::Button>()->onClick.Invoke();
    }
    static bool Shown(const engine::Handle<engine::GameObject>& obj) {
        return obj && obj->activeInHierarchy();
    }
    static StageCache& Stage() { return *UI_Config::Instance()->stageCache; }
    // Removes every target model, as collecting the last one does.
    void ClearTargets() {
        for (const auto& m : Qel_GameTra::instance->m_Target_Tra->children())
            engine::Destroy(m.get());
        host.RunFrames(1);
    }

    static bool Open(UIID id) {
        engine::GameObject* g = UIManager::GetUi(id);
        return g && g->activeSelf();
    }
    // Collects everything and waits for the win panel after its celebration.
    void Win() {
        Play();
        ClearTargets();
        ui->IsGameWin();
        RunUntil([] { return Open(UIID::UI_Win); });
        ASSERT_TRUE(Open(UIID::UI_Win));
        win = UI_Win::instance;
    }
    // Lets the clock run out and waits for the revive panel. The player has touched the field,
    // or the dig guide would hold the clock.
    void Lose() {
        Play();
        ui->OnHide_DigGuide();
        ui->curLevelTime = 0.05f;
        RunUntil([] { return Open(UIID::UI_Relive); });
        ASSERT_TRUE(Open(UIID::UI_Relive));
        relive = UI_Relive::instance;
    }
    // Closes an interstitial that came up on the way, once its close button shows.
    void CloseInterstitial() {
        auto* net = engine::LocalAdNetwork::Current();
        ASSERT_TRUE(net);
        if (!net->screen() || net->screen().format != engine::AdFormat::Interstitial) return;
        RunUntil([net] { return net->screen().closable; });
        ASSERT_TRUE(net->PressClose());
        host.RunFrames(2);
    }
    // The rewarded video just asked for runs to its reward (or is closed at once) and is closed,
    // with `after` seconds run after the close (a paying one grants half a second later).
    void Video(bool toTheEnd, float after = 0.55f) {
        auto* net = engine::LocalAdNetwork::Current();
        ASSERT_TRUE(net && net->screen()) << "no video opened";
        ASSERT_EQ(net->screen().format, engine::AdFormat::Rewarded);
        if (toTheEnd) RunUntil([net] { return net->screen().rewardEarned; });
        host.RunFrames(1);
        ASSERT_TRUE(net->PressClose());
        Seconds(after);
    }
    // Whether a rewarded video is on screen.
    static bool VideoShown() {
        auto* net = engine::LocalAdNetwork::Current();
        return net && net->screen() && net->screen().format == engine::AdFormat::Rewarded;
    }

    static constexpr engine::DateTime kStart{2026, 1, 1, 10, 0, 0};
    engine::GameHost host;
    UI_Main* ui = nullptr;
    Qel_Game* game = nullptr;
    UI_Win* win = nullptr;
    UI_Relive* relive = nullptr;
};
