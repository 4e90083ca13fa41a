#pragma once

#include "GameFixture.h"
#include "core/UI_Config.h"
#include "engine/audio/Audio.h"
#include "engine/device/Device.h"

// The application root over a fresh game fixture; it starts up when the fixture is built.
class CoreTest : public GameFixture {
protected:
    void SetUp() override {
        ResetServices(11);
        engine::Device::DrainVibrations();
        engine::Audio::DrainPlayed();
        engine::Audio::SetListenerVolume(1);
        root = scene.CreateObject("UI_Config");
        config = root->AddComponent<UI_Config>();
    }

    engine::GameObject* root = nullptr;
    UI_Config* config = nullptr;
};
