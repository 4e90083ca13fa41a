/*
 * Turns the words of the `ad` script command into presses on the open ad page and settings of the
 * local network. The entry handler sends close, watch and skip to the page branch, which steps the
 * host itself, so the command returns with those frames already run. The auto mode instead works
 * from a frame-end hook between commands, and the remaining words change how later loads and shows
 * turn out. An empty Error means success; otherwise its text says what went wrong.
 */
#include "engine/services/AdNetworkCommands.h"

#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/services/LocalAdNetwork.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

using Error = std::optional<std::string>;
using Words = std::vector<std::string>;

// The whole text must be a number: from_chars stops at the first foreign character, so "1.5x"
// fails the end check. It also accepts "inf" and "nan", which the finite check refuses.
std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Frames until the page allows `ready`, at most its own length and a second more.
bool RunUntil(GameHost& host, LocalAdNetwork& net, bool (*ready)(const AdScreen&)) {
    // With a close delay of 5 and a rewarded length of 30, the loop covers 31 simulated seconds,
    // then gives up.
    const float limit = std::max(net.options().interstitialCloseDelay, net.options().rewardedLength) + 1;
    for (float ran = 0; ran <= limit; ran += GameHost::kFrameSeconds) {
        AdScreen s = net.screen();
        // Tested before stepping, so a page that is already ready costs no frame. False here means
        // that the page went away while waiting, for example because a handler destroyed the ad.
        if (!s || ready(s)) return static_cast<bool>(s);
        host.Step();
    }
    return false;
}

// Presses the close button, then runs a frame so the game has taken the closed event.
Error Close(GameHost& host, LocalAdNetwork& net) {
    if (!net.PressClose()) return std::string("the close button does not show");
    host.Step();
    return std::nullopt;
}

Error OnScreen(GameHost& host, LocalAdNetwork& net, const std::string& what) {
    if (!net.screen()) return std::string("no ad is open");
    if (what == "close") {
        // A rewarded page is closable from the start, so this passes without a step; an
        // interstitial first runs its countdown down.
        if (!RunUntil(host, net, [](const AdScreen& s) { return s.closable; }))
            return std::string("the ad closed by itself");
        return Close(host, net);
    }
    if (what == "watch") {
        bool rewarded = net.screen().format == AdFormat::Rewarded;
        // The unary plus turns each captureless lambda into a plain function pointer, giving both
        // branches the one type that RunUntil takes.
        auto ended = rewarded ? +[](const AdScreen& s) { return s.rewardEarned; }
                              : +[](const AdScreen& s) { return s.closable; };
        if (!RunUntil(host, net, ended)) return std::string("the ad closed by itself");
        // The reward's event reaches the game before the close.
        host.Step();
        return Close(host, net);
    }
    // Just "skip" gets this far, as the caller passes no other word. The page must be read afresh
    // here because no frame has run to update an earlier copy.
    AdScreen s = net.screen();
    if (s.format != AdFormat::Rewarded) return std::string("skip: the open ad is not a rewarded video");
    if (s.rewardEarned) return std::string("skip: the video has already paid");
    return Close(host, net);
}

// The player of `ad auto on`: closes each ad once it has run to its end (a rewarded one paid).
struct AutoPlayer {
    GameHost* host = nullptr; // the host whose frames it watches
    bool on = false;
};
AutoPlayer& Auto() {
    static AutoPlayer player;
    return player;
}

Error SetAuto(GameHost& host, const std::string& mode) {
    if (mode != "on" && mode != "off") return std::string("auto: on or off");
    AutoPlayer& a = Auto();
    a.on = mode == "on";
    // The hook is added when the host changes, not at each "on"; "off" merely clears the flag and
    // leaves the hook registered but idle.
    if (a.on && a.host != &host) {
        a.host = &host;
        host.AddFrameEndHook([&host] {
            LocalAdNetwork* net = LocalAdNetwork::Current();
            // The network is looked up each frame because the current service can be replaced. The
            // host comparison silences hooks left on a host that is no longer the watched one.
            if (!Auto().on || Auto().host != &host || !net) return;
            AdScreen s = net->screen();
            // A rewarded page is closable at once, so closability alone would end it unpaid; it
            // waits for the reward instead. The press queues the closed event, which the next Pump
            // delivers.
            if (s && (s.format == AdFormat::Rewarded ? s.rewardEarned : s.closable)) net->PressClose();
        });
    }
    return std::nullopt;
}

Error Network(LocalAdNetwork& net, const Words& args) {
    const std::string& what = args[0];
    if (what == "failshow" && args.size() == 1) {
        net.FailNextShow();
        return std::nullopt;
    }
    if (what == "failload") {
        if (args.size() == 1) {
            net.FailNextLoad();
            return std::nullopt;
        }
        auto code = ParseFloat(args[1]);
        // The code is parsed as a float but must be whole: "3" passes and "3.5" is refused.
        if (!code || *code != std::floor(*code)) return "failload: bad code \"" + args[1] + "\"";
        std::string message;
        // Joins the words from the third on with single spaces, so failload, 3, No, fill gives
        // code 3 and the message "No fill".
        for (size_t i = 2; i < args.size(); ++i)
            message += (i > 2 ? " " : "") + args[i];
        net.FailNextLoad(
            AdError{static_cast<int>(*code), "local.ads", message.empty() ? "Load failed." : message});
        return std::nullopt;
    }
    if ((what == "fill" || what == "latency") && args.size() == 2) {
        auto v = ParseFloat(args[1]);
        // Both settings refuse negatives; the upper bound of 1 holds for the fill rate alone.
        if (!v || *v < 0 || (what == "fill" && *v > 1)) return what + ": bad value \"" + args[1] + "\"";
        if (what == "fill")
            net.SetFillRate(*v);
        else
            net.SetLatency(*v);
        return std::nullopt;
    }
    return std::string(
        "usage: ad close|watch|skip|failload [CODE [MESSAGE]]|failshow|fill RATE|latency SECONDS");
}

Error Ad(GameHost& host, const Words& args) {
    LocalAdNetwork* net = LocalAdNetwork::Current();
    if (!net) return std::string("the ad service is not the local network");
    // Network reads its first word without a check, so a bare `ad` passes one empty word and ends
    // at the usage text.
    if (args.empty()) return Network(*net, {""});
    if ((args[0] == "close" || args[0] == "watch" || args[0] == "skip") && args.size() == 1)
        return OnScreen(host, *net, args[0]);
    if (args[0] == "auto" && args.size() == 2) return SetAuto(host, args[1]);
    return Network(*net, args);
}

} // namespace

void AddAdNetworkCommands() {
    Automation::AddCommand("ad", Ad);
}

} // namespace engine
