/*
 * Simulates ads with countdowns instead of requests. Load and Show change an ad's state at once
 * but only queue its handlers; Pump runs the timers, advances the open page and drains the queue
 * last, so nothing is reported unless Pump is called. An ad goes from Created through Loading to
 * Loaded or FailedToLoad, and a full-screen one on through Showing to Shown. page_ holds the
 * single open page, and its ad must stay in ads_ as long as it is open.
 */
#include "engine/services/LocalAdNetwork.h"

#include "engine/device/Device.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

const char* FormatName(AdFormat f) {
    switch (f) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "";
}

const AdError kInvalidUnit{1, "local.ads", "Invalid request: the ad unit id is empty."};
const AdError kNotReady{4, "local.ads", "The ad is not ready to be shown."};
const AdError kAlreadyShowing{5, "local.ads", "Another ad is showing."};
// Show recognises this error by its address, so it must stay a single object.
const AdError kShowFailed{6, "local.ads", "The ad failed to show."};

} // namespace

LocalAdNetwork::LocalAdNetwork() : LocalAdNetwork(Options{}) {}

// The seed is read from options_, not from the moved argument; this relies on options_ being
// declared before fillDraws_.
LocalAdNetwork::LocalAdNetwork(Options options) : options_(std::move(options)), fillDraws_(options_.seed) {
    UpdateInset();
}

LocalAdNetwork* LocalAdNetwork::Current() {
    return dynamic_cast<LocalAdNetwork*>(&AdService::Current());
}

void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
    if (initialized_) {
        queue_.Post(std::move(onComplete));
        return;
    }
    // Calls made during the delay share the one countdown, which they do not restart.
    initializeWaiting_.push_back(std::move(onComplete));
    if (!initializeLeft_) initializeLeft_ = options_.initializeDelay;
}

AdSize LocalAdNetwork::AnchoredAdaptiveBannerSize(int widthPixels) const {
    // A 320 x 50 strip stretched to the width, but never more than 15% of a short screen.
    int height = static_cast<int>(std::lround(widthPixels * 50.0 / 320.0));
    // On a 1920 x 1080 screen the strip would be 300 high and the cap makes it 162; at 1080 x 1920
    // it is 169, under the cap of 288.
    int cap = static_cast<int>(std::lround(Device::screenHeight() * 0.15));
    return {widthPixels, std::max(0, std::min(height, cap))};
}

AdHandle LocalAdNetwork::CreateBanner(const std::string& unitId, AdSize, AdPosition, AdEvents events) {
    AdHandle h = Create(AdFormat::Banner, unitId, std::move(events));
    // A banner takes up its room from creation on, before it has loaded.
    UpdateInset();
    return h;
}

AdHandle LocalAdNetwork::CreateInterstitial(const std::string& unitId, AdEvents events) {
    return Create(AdFormat::Interstitial, unitId, std::move(events));
}

AdHandle LocalAdNetwork::CreateRewarded(const std::string& unitId, AdEvents events) {
    return Create(AdFormat::Rewarded, unitId, std::move(events));
}

AdHandle LocalAdNetwork::Create(AdFormat format, const std::string& unitId, AdEvents events) {
    // Ids are not reused, so a call queued for a destroyed ad cannot reach a newer one.
    AdHandle h{nextId_++};
    ads_[h.id] = Ad{format, unitId, std::move(events)};
    return h;
}

void LocalAdNetwork::Load(AdHandle ad) {
    auto it = ads_.find(ad.id);
    // Reloading an ad that is showing would pull its state out from under the open page. In other
    // states a load starts over: a loaded ad stops being ready, and one still loading waits the
    // full latency again.
    if (it == ads_.end() || it->second.state == AdState::Showing) return;
    it->second.state = AdState::Loading;
    it->second.loadLeft = options_.latency;
}

bool LocalAdNetwork::IsLoaded(AdHandle ad) const {
    return State(ad) == AdState::Loaded;
}

AdState LocalAdNetwork::State(AdHandle ad) const {
    auto it = ads_.find(ad.id);
    return it == ads_.end() ? AdState::None : it->second.state;
}

void LocalAdNetwork::Show(AdHandle ad) {
    auto it = ads_.find(ad.id);
    if (it == ads_.end()) return;
    Ad& a = it->second;
    // A banner shows itself once loaded.
    if (a.format == AdFormat::Banner) return;
    const AdError* error = nullptr;
    if (a.state != AdState::Loaded)
        error = &kNotReady;
    else if (page_)
        error = &kAlreadyShowing;
    else if (failNextShow_)
        error = &kShowFailed;
    if (error) {
        // The forced failure is used up only by a show that would otherwise have worked, not by
        // one refused for another reason. The ad stays Loaded, so it can be shown again.
        if (error == &kShowFailed) failNextShow_ = false;
        Log::Debug(std::string("ads: ") + FormatName(a.format) + " failed to show: " + error->message);
        Post(ad, [e = *error](const AdEvents& ev) {
            if (ev.failedToShow) ev.failedToShow(e);
        });
        return;
    }
    a.state = AdState::Showing;
    page_ = Page{ad};
    Post(ad, [](const AdEvents& ev) {
        if (ev.opening) ev.opening();
    });
}

void LocalAdNetwork::Destroy(AdHandle ad) {
    auto it = ads_.find(ad.id);
    if (it == ads_.end()) return;
    if (it->second.format == AdFormat::Banner) bannerReserved_ = false;
    ads_.erase(it);
    // The page must go with its ad, because screen and AdvancePage look the ad up with at, which
    // throws for an unknown id. No closed event is sent.
    if (page_ && page_->ad == ad) page_.reset();
    UpdateInset();
}

AdScreen LocalAdNetwork::screen() const {
    if (!page_) return {};
    AdScreen s;
    s.ad = page_->ad;
    s.format = ads_.at(page_->ad.id).format;
    s.countdown = std::max(0.0f, PageLength(s.format) - page_->elapsed);
    s.rewardEarned = page_->rewardEarned;
    // A rewarded page can be closed at once, giving up the reward. An interstitial with a delay of
    // 3 seconds has 1.8 left after 1.2 and cannot be closed yet.
    s.closable = s.format == AdFormat::Rewarded || s.countdown <= 0;
    return s;
}

int LocalAdNetwork::bannerHeight() const {
    // The reservation keeps the room before a banner exists; it lasts until a banner is destroyed.
    bool banner = bannerReserved_;
    for (const auto& [id, ad] : ads_)
        banner = banner || ad.format == AdFormat::Banner;
    return banner ? AnchoredAdaptiveBannerSize(Device::screenWidth()).height : 0;
}

void LocalAdNetwork::ReserveBanner() {
    bannerReserved_ = true;
    UpdateInset();
}

std::optional<std::pair<std::string, bool>> LocalAdNetwork::banner() const {
    for (const auto& [id, ad] : ads_)
        if (ad.format == AdFormat::Banner) return std::make_pair(ad.unitId, ad.state == AdState::Loaded);
    return std::nullopt;
}

float LocalAdNetwork::PageLength(AdFormat format) const {
    return format == AdFormat::Rewarded ? options_.rewardedLength : options_.interstitialCloseDelay;
}

void LocalAdNetwork::Pump(float unscaledDt) {
    if (initializeLeft_ && (*initializeLeft_ -= unscaledDt) <= 0) {
        initializeLeft_.reset();
        initialized_ = true;
        for (auto& done : initializeWaiting_)
            queue_.Post(std::move(done));
        initializeWaiting_.clear();
    }
    // FinishLoad only queues handlers, so ads_ is not changed during this loop. Handlers that
    // create or destroy ads run in the drain after it.
    for (auto& [id, ad] : ads_)
        if (ad.state == AdState::Loading && (ad.loadLeft -= unscaledDt) <= 0) FinishLoad(id, ad);
    AdvancePage(unscaledDt);
    // Repeated on each pump, so the inset follows a change of screen size.
    UpdateInset();
    queue_.Drain();
}

void LocalAdNetwork::FinishLoad(int id, Ad& ad) {
    std::optional<AdError> error;
    // The order matters: an empty unit id does not use up a forced failure, and a forced failure
    // takes no random draw. At a fill rate of 0.25 a draw of 0.2 loads and one of 0.3 fails.
    if (ad.unitId.empty())
        error = kInvalidUnit;
    else if (failNextLoad_)
        error = *std::exchange(failNextLoad_, std::nullopt);
    else if (std::uniform_real_distribution<float>(0, 1)(fillDraws_) >= options_.fillRate)
        error = options_.noFill;
    if (error) {
        ad.state = AdState::FailedToLoad;
        Log::Debug(std::string("ads: ") + FormatName(ad.format) + " failed to load: " + error->ToString());
        Post({id}, [e = *error](const AdEvents& ev) {
            if (ev.failedToLoad) ev.failedToLoad(e);
        });
        return;
    }
    ad.state = AdState::Loaded;
    Post({id}, [](const AdEvents& ev) {
        if (ev.loaded) ev.loaded();
    });
}

void LocalAdNetwork::AdvancePage(float dt) {
    if (!page_) return;
    page_->elapsed += dt;
    AdFormat format = ads_.at(page_->ad.id).format;
    // The small tolerance absorbs rounding in the summed frame times: 4.999995 counts as a full 5
    // seconds. rewardEarned keeps the reward from being paid again on later frames.
    if (format == AdFormat::Rewarded && !page_->rewardEarned &&
        page_->elapsed >= PageLength(format) - 1e-5f) {
        page_->rewardEarned = true;
        Post(page_->ad, [](const AdEvents& ev) {
            if (ev.earnedReward) ev.earnedReward();
        });
    }
}

bool LocalAdNetwork::PressClose() {
    AdScreen s = screen();
    if (!s || !s.closable) return false;
    // A shown ad is no longer Loaded, so it needs another Load before it can be shown again.
    ads_.at(s.ad.id).state = AdState::Shown;
    page_.reset();
    Post(s.ad, [](const AdEvents& ev) {
        if (ev.closed) ev.closed();
    });
    return true;
}

void LocalAdNetwork::SetFillRate(float rate) {
    options_.fillRate = std::clamp(rate, 0.0f, 1.0f);
}

void LocalAdNetwork::SetLatency(float seconds) {
    // Loads already under way keep the time they started with.
    options_.latency = std::max(0.0f, seconds);
}

void LocalAdNetwork::FailNextLoad(std::optional<AdError> error) {
    // The error is copied now, and a second call replaces one still waiting.
    failNextLoad_ = error.value_or(options_.noFill);
}

void LocalAdNetwork::FailNextShow() {
    failNextShow_ = true;
}

void LocalAdNetwork::Post(AdHandle ad, std::function<void(const AdEvents&)> call) {
    queue_.Post([this, ad, call = std::move(call)] {
        // Looked up when the call runs, since an earlier handler in the same drain may have
        // destroyed the ad.
        auto it = ads_.find(ad.id);
        if (it == ads_.end()) return;
        // A copy: the handler may destroy its own ad.
        AdEvents events = it->second.events;
        call(events);
    });
}

void LocalAdNetwork::UpdateInset() const {
    Device::SetBottomInset(bannerHeight());
}

} // namespace engine
