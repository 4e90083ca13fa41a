#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class FrameLoop;

// Why an ad did not load or show.
struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    // The full text form, code and domain included, as the network prints it.
    std::string ToString() const;
};

// The handlers an ad object reports to. Each runs on the main thread, at the frame's ad point
// (see AdService::Install); an unset one is skipped.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void(const AdError&)> failedToShow;
    std::function<void()> earnedReward; // rewarded ads only
};

// One ad object of the service; the default handle is none.
struct AdHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const AdHandle&) const = default;
};

enum class AdFormat { Banner, Interstitial, Rewarded };
enum class AdPosition { Top, Bottom };
enum class AdState { None, Created, Loading, Loaded, FailedToLoad, Showing, Shown };

// A banner size in window pixels.
struct AdSize {
    int width = 0;
    int height = 0;
};

// What covers the screen now: a full-screen ad page, with its countdown, or nothing.
struct AdScreen {
    AdHandle ad;
    AdFormat format = AdFormat::Interstitial;
    float countdown = 0;       // seconds left until the close button (interstitial) or the reward
    bool closable = false;     // the close button shows
    bool rewardEarned = false; // rewarded: the countdown reached 0
    explicit operator bool() const { return static_cast<bool>(ad); }
};

// An ad network as a mobile ad SDK presents it: initialise once, create ad objects for unit
// ids, load them with an empty request, ask whether they are loaded, show and destroy them.
// Events are never handed to the game directly: they wait in a queue that Pump empties.
class AdService {
public:
    virtual ~AdService() = default;

    // The service the game uses; a local simulated network unless one was set.
    static AdService& Current();
    // Replaces it; none starts a fresh local network.
    static void SetCurrent(std::unique_ptr<AdService> service);
    // Pumps the current service once a frame, after the fixed steps and before Update.
    static void Install(FrameLoop& loop);

    // Calls `onComplete` (through the event queue) once the network is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    // The adaptive banner size anchored for the current orientation at this width.
    virtual AdSize AnchoredAdaptiveBannerSize(int widthPixels) const = 0;
    virtual AdHandle CreateBanner(const std::string& unitId, AdSize size, AdPosition position,
                                  AdEvents events) = 0;
    virtual AdHandle CreateInterstitial(const std::string& unitId, AdEvents events) = 0;
    virtual AdHandle CreateRewarded(const std::string& unitId, AdEvents events) = 0;
    // Loads with an empty request.
    virtual void Load(AdHandle ad) = 0;
    virtual bool IsLoaded(AdHandle ad) const = 0;
    virtual AdState State(AdHandle ad) const = 0;
    virtual void Show(AdHandle ad) = 0;
    // Forgets the ad: its pending events are dropped and an open page of it closes.
    virtual void Destroy(AdHandle ad) = 0;
    virtual AdScreen screen() const = 0;
    // The banner strip's height in window pixels while a banner exists or is reserved, else 0.
    virtual int bannerHeight() const = 0;
    // Keeps the banner's strip before the banner is made, so screens laid out meanwhile do not
    // move when it arrives; destroying a banner gives the strip up.
    virtual void ReserveBanner() = 0;

    // On the main thread: the network advances by `unscaledDt` seconds, then the queued events
    // reach their handlers.
    virtual void Pump(float unscaledDt) = 0;
};

} // namespace engine
