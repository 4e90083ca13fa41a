#pragma once

#include "engine/services/AdEventQueue.h"
#include "engine/services/AdService.h"

#include <map>
#include <optional>
#include <random>

namespace engine {

// The shipped ad network: a local simulation of a network's test mode, with no traffic at all.
// Initialisation completes after a short delay; a load succeeds after the latency or, by the
// fill rate or on demand, fails with the configured error; a show can be made to fail. A
// shown interstitial or rewarded ad is a full-screen page held open until its close button is
// pressed (by the window's pointer or a script); the interstitial's close button shows after
// a countdown, the rewarded page pays when its countdown reaches 0 and closing it before that
// earns nothing. Times are unscaled seconds: the game freezes its own clock while a page shows.
class LocalAdNetwork : public AdService {
public:
    struct Options {
        float initializeDelay = 0.5f;
        float latency = 1.0f;
        float fillRate = 1.0f; // share of loads that succeed
        AdError noFill{3, "local.ads", "No fill."};
        float interstitialCloseDelay = 3.0f;
        float rewardedLength = 5.0f;
        unsigned seed = 1; // of the fill draws, apart from the game's generator
    };

    LocalAdNetwork();
    explicit LocalAdNetwork(Options options);

    // The current service when it is a local network, else none.
    static LocalAdNetwork* Current();

    void Initialize(std::function<void()> onComplete) override;
    AdSize AnchoredAdaptiveBannerSize(int widthPixels) const override;
    AdHandle CreateBanner(const std::string& unitId, AdSize size, AdPosition position,
                          AdEvents events) override;
    AdHandle CreateInterstitial(const std::string& unitId, AdEvents events) override;
    AdHandle CreateRewarded(const std::string& unitId, AdEvents events) override;
    void Load(AdHandle ad) override;
    bool IsLoaded(AdHandle ad) const override;
    AdState State(AdHandle ad) const override;
    void Show(AdHandle ad) override;
    void Destroy(AdHandle ad) override;
    AdScreen screen() const override;
    int bannerHeight() const override;
    void ReserveBanner() override;
    void Pump(float unscaledDt) override;

    // The network's test controls.
    void SetFillRate(float rate);
    void SetLatency(float seconds);
    // The next load to finish fails with this error (the no-fill error when none is given).
    void FailNextLoad(std::optional<AdError> error = std::nullopt);
    void FailNextShow();
    const Options& options() const { return options_; }
    // How many ad objects exist (created and not destroyed).
    size_t liveCount() const { return ads_.size(); }

    // The open page's close button; false when no page is open or its button is not up yet.
    bool PressClose();
    // The banner's unit id and whether it has loaded, when there is one.
    std::optional<std::pair<std::string, bool>> banner() const;

private:
    struct Ad {
        AdFormat format;
        std::string unitId;
        AdEvents events;
        AdState state = AdState::Created;
        float loadLeft = 0;
    };
    struct Page {
        AdHandle ad;
        float elapsed = 0;
        bool rewardEarned = false;
    };

    AdHandle Create(AdFormat format, const std::string& unitId, AdEvents events);
    void FinishLoad(int id, Ad& ad);
    void AdvancePage(float dt);
    float PageLength(AdFormat format) const;
    // Queues a handler call; it is skipped if the ad is destroyed before the drain.
    void Post(AdHandle ad, std::function<void(const AdEvents&)> call);
    void UpdateInset() const;

    Options options_;
    std::mt19937 fillDraws_;
    AdEventQueue queue_;
    std::map<int, Ad> ads_;
    int nextId_ = 1;
    std::optional<Page> page_;
    std::optional<float> initializeLeft_;
    bool bannerReserved_ = false;
    std::vector<std::function<void()>> initializeWaiting_;
    bool initialized_ = false;
    std::optional<AdError> failNextLoad_;
    bool failNextShow_ = false;
};

} // namespace engine
