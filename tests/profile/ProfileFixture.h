/*
 * Gives each test an empty profile, a fixed clock and fixed random draws, so stamps and day
 * changes can be checked exactly.
 */
#pragma once

#include "analytics/StatisticData.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Random.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>
#include <memory>

// A fresh in-memory profile at a fixed local time, with no reports pending.
class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        engine::WallClock::Fix(kStart);
        engine::Random::Seed(7);
        StatisticData::DrainReports();
    }
    // The fixed clock is process-wide and would otherwise stay in force for later tests.
    void TearDown() override { engine::WallClock::UseSystem(); }

    // Month, day, hour and minute have one digit or a leading zero when written out, so the
    // formatting tests also cover padding.
    static constexpr engine::DateTime kStart{2024, 3, 7, 9, 5, 30};
    engine::PreferenceStore& store() { return engine::PreferenceStore::Instance(); }
};
