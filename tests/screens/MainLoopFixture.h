#pragma once

#include "core/GameComponents.h"
#include "core/StageCache.h"
#include "core/UI_Config.h"
#include "engine/automation/GameHost.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"
#include "engine/widgets/Button.h"
#include "play/Qel_Game.h"
#include "play/Qel_GameTra.h"
#include "profile/UserData.h"
#include "screens/UI_Main.h"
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

    static constexpr engine::DateTime kStart{2026, 1, 1, 10, 0, 0};
    engine::GameHost host;
    UI_Main* ui = nullptr;
    Qel_Game* game = nullptr;
};
