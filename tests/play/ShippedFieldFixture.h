/*
 * Sets up a test on the real content: it loads levels, model kinds and the main scene into a
 * GameHost that the test then steps by frames. Profile, random seed and configuration are
 * process-wide, so SetUp replaces them for each test and TearDown empties the configuration.
 */
#pragma once

#include "core/GameComponents.h"
#include "core/UI_Config.h"
#include "engine/automation/GameHost.h"
#include "engine/resources/Record.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/time/Random.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <string>

// The shipped main scene over the shipped levels and model kinds, on a fresh in-memory profile;
// the parameter names what a test plays (the level, for `ShippedFieldTest`).
template <class Param> class ShippedField : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        if (const char* root = std::getenv("HEAPHUNT_RESOURCES")) engine::Resources::SetRoot(root);
        engine::PreferenceStore::SetInstance(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Random::Seed(5);
        RegisterGameComponents();
        // Records come before the scene, so its components find the configuration filled. A failed
        // load ends SetUp, and the test body does not run.
        auto levels = engine::LoadRecord<LevelConfig>("Config/LevelConfig");
        auto models = engine::LoadRecord<ModelConfig>("Config/ModelConfig");
        ASSERT_TRUE(levels && models);
        UI_Config::levelConfig = *levels;
        UI_Config::modelConfig = *models;
        UI_Config::OnInit_SpecialLevelList();
        std::string error;
        ASSERT_TRUE(engine::SceneFile::Load("Scenes/Main", host.scene(), &error)) << error;
    }
    void TearDown() override {
        UI_Config::levelConfig = {};
        UI_Config::modelConfig = {};
        UI_Config::specialLevelList.clear();
    }

    // Created before SetUp and destroyed after TearDown.
    engine::GameHost host;
};

using ShippedFieldTest = ShippedField<int>;
