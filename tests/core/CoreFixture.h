#pragma once

#include "analytics/StatisticData.h"
#include "core/UI_Config.h"
#include "engine/audio/Audio.h"
#include "engine/device/Device.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>
#include <memory>

// A scene holding the application root over a fresh in-memory profile, a fixed local time and
// a seeded generator. The root starts up when the fixture is built.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        engine::WallClock::Fix(kStart);
        engine::Random::Seed(11);
        engine::Device::SetSystemLanguage("English");
        engine::Device::DrainVibrations();
        engine::Audio::DrainPlayed();
        engine::Audio::SetListenerVolume(1);
        StatisticData::DrainReports();
        engine::Scene::SetCurrent(&scene);
        root = scene.CreateObject("UI_Config");
        config = root->AddComponent<UI_Config>();
    }
    void TearDown() override {
        engine::WallClock::UseSystem();
        engine::Time::Reset();
    }

    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i)
            loop.Tick(dt);
    }

    static constexpr engine::DateTime kStart{2024, 3, 7, 9, 5, 30};
    engine::Scene scene;
    engine::FrameLoop loop{scene};
    engine::GameObject* root = nullptr;
    UI_Config* config = nullptr;
};
