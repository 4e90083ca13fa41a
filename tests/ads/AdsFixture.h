#pragma once

#include "GameFixture.h"
#include "ads/GameAdvert.h"
#include "analytics/StatisticData.h"
#include "engine/device/Device.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/time/Time.h"
#include "play/Qel_Game.h"
#include "profile/UserData.h"

#include <memory>
#include <string>
#include <vector>

// An advertising controller on a fresh local network that initialises and loads quickly, a
// play field in `Playing`, and the player at `level`.
class AdsFixture : public GameFixture {
protected:
    using Report = StatisticData::Report;

    void SetUp() override {
        ResetServices(3);
        engine::LocalAdNetwork::Options o;
        o.initializeDelay = 0.1f;
        o.latency = 0.5f;
        auto net = std::make_unique<engine::LocalAdNetwork>(o);
        network = net.get();
        engine::AdService::SetCurrent(std::move(net));
        engine::AdService::Install(loop);
        UserData::SetRecentLevel(10);
        game = scene.CreateObject("Field")->AddComponent<Qel_Game>();
        game->gameState = GameState::Playing;
    }
    void TearDown() override {
        engine::AdService::SetCurrent(nullptr);
        GameFixture::TearDown();
    }

    // Creates the controller (the service starts initialising) with this tuning.
    GameAdvert* Make(const GameAdvert::Tuning& tuning = {}) {
        engine::GameObject* g = scene.CreateObject("GameAdvert");
        ads = g->AddComponent<GameAdvert>();
        ads->tuning = tuning;
        return ads;
    }
    // Created, initialised and everything loaded (the rewarded queue full), reports taken.
    GameAdvert* Ready(const GameAdvert::Tuning& tuning = {}) {
        Make(tuning);
        Seconds(4);
        StatisticData::DrainReports();
        return ads;
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    static std::vector<Report> Reports() { return StatisticData::DrainReports(); }
    // Only the events of these reports, in order.
    static std::vector<std::string> Events() {
        std::vector<std::string> out;
        for (const Report& r : Reports())
            out.push_back(r.event + ":" + r.value);
        return out;
    }
    engine::AdState StateOf(engine::AdHandle h) const { return network->State(h); }

    engine::LocalAdNetwork* network = nullptr;
    Qel_Game* game = nullptr;
    GameAdvert* ads = nullptr;
};
