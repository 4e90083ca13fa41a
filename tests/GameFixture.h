#pragma once

#include "analytics/StatisticData.h"
#include "engine/device/Device.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/FrameLoop.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

// What every game test starts from: a scene and its frame loop over a fresh in-memory profile,
// a fixed local time, a seeded generator and an English device.
class GameFixture : public ::testing::Test {
protected:
    void ResetServices(uint64_t seed) {
        engine::Time::Reset();
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        engine::WallClock::Fix(kStart);
        engine::Random::Seed(seed);
        engine::Device::SetSystemLanguage("English");
        StatisticData::DrainReports();
        engine::Scene::SetCurrent(&scene);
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
};
