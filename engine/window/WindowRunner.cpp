#include "engine/window/WindowRunner.h"

#include "engine/audio/Audio.h"
#include "engine/automation/Automation.h"
#include "engine/automation/GameHost.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"
#include "engine/resources/Sprite.h"
#include "engine/storage/SettingsFile.h"
#include "engine/widgets/Canvas.h"
#include "engine/window/AdOverlay.h"
#include "engine/window/ControllerRumble.h"
#include "engine/window/MixerAudioBackend.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SystemLocale.h"
#include "engine/window/Window.h"

#include <SDL.h>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <malloc.h>

namespace engine {

namespace {

// One run of the window: the host's frames are drawn at their end, and the window's events
// become the host's input between them.
class WindowSession {
public:
    WindowSession(Window& window, GameHost& host, MixerAudioBackend* mixer, bool scripted)
        : window_(window), host_(host), mixer_(mixer), scripted_(scripted) {
        host_.AddFrameEndHook([this] { EndFrame(); });
        Automation::AddCommand("screenshot", [this](GameHost&, const std::vector<std::string>& args) {
            return args.size() == 1 ? Capture(args[0]) : std::optional<std::string>("usage: screenshot FILE");
        });
        Automation::AddCommand("realtime", [this](GameHost& host, const std::vector<std::string>& args) {
            return RealTime(host, args);
        });
    }
    ~WindowSession() {
        Automation::RemoveCommand("screenshot");
        Automation::RemoveCommand("realtime");
    }

    bool quit() const { return quit_; }
    bool resized() const { return resized_; }
    bool paused() const { return host_.paused(); }

    // The last frame's state drawn again, so a shot shows exactly what the player sees.
    std::optional<std::string> Capture(const std::string& file) {
        Draw();
        exposed_ = true; // drawn but not shown: the next frame shows all of it
        Screenshot shot = Screenshot::Capture(window_.drawableWidth(), window_.drawableHeight());
        if (!shot.SavePng(file)) return "cannot write " + file;
        Log::Info("screenshot " + file);
        return std::nullopt;
    }

    // `realtime SECONDS`: frames by the wall clock, as the window runs when nobody scripts it.
    std::optional<std::string> RealTime(GameHost& host, const std::vector<std::string>& args);

    // While paused nothing runs: the window sleeps until something happens to it.
    void WaitWhilePaused() {
        // Waiting leaves the event in the queue; pumping then handles it, which may resume the
        // game or quit.
        window_.WaitForEvent();
        PumpEvents();
    }

    // Sleeps until `seconds` from now, taking the window's events as they come.
    void WaitFor(double seconds) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        const Uint64 until = SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * frequency);
        for (Uint64 now = SDL_GetPerformanceCounter(); now < until && !quit_;
             now = SDL_GetPerformanceCounter()) {
            auto ms = static_cast<int>(static_cast<double>(until - now) / frequency * 1000);
            if (ms < 1) break;
            window_.WaitForEvent(ms);
            PumpEvents();
        }
    }

    void PumpEvents() {
        WindowEvent e;
        while (window_.Poll(e))
            Handle(e);
    }

    // Shows the frame unless the window already shows exactly it: a still screen costs
    // neither drawing nor presenting.
    void Redraw() {
        Prepare();
        if (!renderer_.Changed() && !exposed_) return;
        // A small change (a label, a wiggling button) is drawn and shown alone where the back
        // buffer keeps the last frame; larger ones swap, as the display paces them.
        std::optional<Rect> part = exposed_ ? std::nullopt : renderer_.ChangedPart();
        float window =
            static_cast<float>(window_.drawableWidth()) * static_cast<float>(window_.drawableHeight());
        if (window_.CanPresentPart() && part && part->width * part->height <= window / 4) {
            // An animation nobody is touching runs at half the rate: it looks the same and
            // costs half. What is left out is drawn with the next part, compared to what shows.
            Uint64 now = SDL_GetTicks64();
            if (backKept_ && now - lastInput_ > 1000 && now - lastPart_ < 33) return;
            lastPart_ = now;
            Rect whole{0, 0, static_cast<float>(window_.drawableWidth()),
                       static_cast<float>(window_.drawableHeight())};
            renderer_.Present(backKept_ ? &*part : nullptr);
            window_.PresentPart(backKept_ ? *part : whole);
            backKept_ = true;
        } else {
            renderer_.Present();
            window_.Swap();
            backKept_ = false;
        }
        exposed_ = false;
        if (!shown_) {
            shown_ = true;
            Log::Info("first frame on screen");
        }
    }

private:
    void Prepare() {
        renderer_.Prepare(host_.scene());
        ads_.Draw(renderer_, window_.drawableWidth(), window_.drawableHeight());
    }
    void Draw() {
        Prepare();
        renderer_.Present();
    }

    void EndFrame() {
        // Events come first, so a resize is known before this frame is drawn. Input queued here
        // arrives after the frame's own step.
        PumpEvents();
        KeepAwake();
        Redraw();
    }

    // The game asks to keep the screen on while it runs; SDL would otherwise hold it on always.
    void KeepAwake() {
        // Called at each frame's end, but SDL is told only when the wish changes.
        if (Device::keepAwake() == screenHeld_) return;
        screenHeld_ = Device::keepAwake();
        if (screenHeld_)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }

    void Handle(const WindowEvent& e) {
        using K = WindowEvent::Kind;
        if (e.kind == K::PointerDown || e.kind == K::PointerMove || e.kind == K::PointerUp ||
            e.kind == K::Key)
            lastInput_ = SDL_GetTicks64();
        switch (e.kind) {
        case K::Quit:
            quit_ = true;
            return;
        case K::Resized:
            resized_ = exposed_ = true;
            Device::SetScreenSize(window_.drawableWidth(), window_.drawableHeight());
            return;
        case K::ControllersChanged:
            rumble_.Refresh();
            return;
        case K::Exposed:
            exposed_ = true;              // the window system may have lost what it showed
            if (host_.paused()) Redraw(); // nothing else draws while paused
            return;
        case K::Key:
            if (e.key == "Escape") {
                quit_ = true;
                return;
            }
            if (!scripted_) host_.QueueKey(e.key);
            return;
        default:
            break;
        }
        // A script plays the game alone: the player's pointer and focus would make it unrepeatable.
        if (scripted_) return;
        switch (e.kind) {
        case K::PointerDown:
            // An open ad page takes the pointer before the game sees it.
            if (AdOverlay::Press(e.pixel, window_.drawableWidth(), window_.drawableHeight())) return;
            host_.QueuePointerDown(Canvas::WindowToCanvas(e.pixel));
            return;
        case K::PointerMove:
            if (AdOverlay::PageOpen()) return;
            host_.QueuePointerMove(Canvas::WindowToCanvas(e.pixel));
            return;
        case K::PointerUp:
            host_.QueuePointerUp();
            return;
        case K::FocusLost:
        case K::Hidden:
            SetPaused(true);
            return;
        case K::FocusGained:
        case K::Shown:
            SetPaused(false);
            return;
        default:
            return;
        }
    }

    void SetPaused(bool paused) {
        if (paused == host_.paused()) return;
        host_.SetPaused(paused);
        // Null when no sound device could be opened. Otherwise the sound stops and resumes
        // together with the host.
        if (mixer_) mixer_->SetPaused(paused);
        Log::Debug(paused ? "window: paused" : "window: resumed");
    }

    Window& window_;
    GameHost& host_;
    MixerAudioBackend* mixer_;
    SceneRenderer renderer_;
    AdOverlay ads_;
    ControllerRumble rumble_;
    bool scripted_;
    bool screenHeld_ = !SDL_IsScreenSaverEnabled();
    bool quit_ = false;
    bool resized_ = false;
    bool shown_ = false;
    bool exposed_ = false;
    bool backKept_ = false; // the back buffer holds the last frame shown, as only part presents leave it
    Uint64 lastInput_ = 0, lastPart_ = 0; // milliseconds
};

// Until the window closes, or after `frameLimit` frames when that is not negative, or after
// `seconds` when that is not negative. Frames come at most sixty a second, also where
// presenting does not wait for the display.
void RunRealTime(WindowSession& session, GameHost& host, long long frameLimit, double seconds = -1) {
    constexpr double kFrameSeconds = 1.0 / 60;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    long long frames = 0;
    while (!session.quit() && (frameLimit < 0 || frames < frameLimit)) {
        if (seconds >= 0 && static_cast<double>(SDL_GetPerformanceCounter() - start) / frequency >= seconds)
            break;
        if (session.paused()) {
            session.WaitWhilePaused();
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / frequency;
        last = now;
        // A long stall (a dragged window, a debugger) counts as one slow frame, not many.
        host.Step(static_cast<float>(std::min(dt, 0.1)));
        ++frames;
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < kFrameSeconds) session.WaitFor(kFrameSeconds - spent);
    }
}

std::optional<std::string> WindowSession::RealTime(GameHost& host, const std::vector<std::string>& args) {
    char* end = nullptr;
    double seconds = args.size() == 1 ? std::strtod(args[0].c_str(), &end) : -1;
    if (args.size() != 1 || *end || !(seconds >= 0 && seconds <= 86400))
        return std::string("usage: realtime SECONDS (0 to 86400)");
    RunRealTime(*this, host, -1, seconds);
    return std::nullopt;
}

// Feeds the script line by line, counting from 1 for the driver. A failed line answers 1; a quit
// line, the end of the script or a closed window answers 0.
int RunScript(WindowSession& session, GameHost& host, std::istream& script) {
    ScriptDriver driver(host, std::cout, std::cerr);
    std::string line;
    for (int number = 1; !session.quit() && std::getline(script, line); ++number) {
        auto outcome = driver.RunLine(line, number);
        if (outcome == ScriptDriver::Outcome::Failed) return 1;
        if (outcome == ScriptDriver::Outcome::Quit) break;
    }
    return 0;
}

int RunUntilShot(WindowSession& session, GameHost& host, const WindowSettings& settings) {
    // Adding 0.5 before the cut rounds to the nearest frame: 2 s at 1/60 s gives 120 steps, even
    // if the division lands just under 120.
    auto frames = static_cast<long long>(settings.screenshotAt / GameHost::kFrameSeconds + 0.5);
    for (long long i = 0; i < frames && !session.quit(); ++i)
        host.Step();
    // Closing the window early is a normal end, and no file is written.
    if (session.quit()) return 0;
    // Capture answers an error text, so having a value means failure.
    return session.Capture(settings.screenshotFile) ? 1 : 0;
}

constexpr const char* kNoDisplay =
    "no display to open the window on: run from a desktop session, or with --headless (or under xvfb-run)";
constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";

WindowSize OpeningSize(const WindowSettings& settings) {
    std::optional<WindowSize> remembered;
    if (!settings.settingsFile.empty()) {
        SettingsFile file(settings.settingsFile);
        // A remembered size needs both numbers; one alone is ignored.
        auto w = file.GetInt(kWidthKey), h = file.GetInt(kHeightKey);
        if (w && h) remembered = WindowSize{*w, *h};
    }
    auto area = Window::UsableDisplayArea();
    // With no known display area nothing can be fitted: the asked size wins, then the remembered
    // one, then 540 x 960.
    if (!area) return settings.size.value_or(remembered.value_or(WindowSize{540, 960}));
    return ChooseWindowSize(settings.size, remembered, area->width, area->height);
}

// The size the player gave the window is the one it opens at next time.
void RememberSize(const WindowSettings& settings, WindowSize size) {
    // Without a settings file there is nowhere to keep the size.
    if (settings.settingsFile.empty()) return;
    SettingsFile file(settings.settingsFile);
    file.SetInt(kWidthKey, size.width);
    file.SetInt(kHeightKey, size.height);
    file.Save();
}

} // namespace

int RunWindowed(const RunSettings& run, const WindowSettings& settings, const GameStartup& startup) {
    // glibc handing memory back between frames halves the software renderer's frame rate.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    std::ifstream file;
    if (!run.script.empty() && run.script != "-") {
        file.open(run.script);
        if (!file) {
            std::cerr << "heaphunt: cannot read script " << run.script << std::endl;
            return 2;
        }
    }
    if (settings.systemLanguage) Device::SetSystemLanguage(SystemLocale::Current());

    bool scripted = !run.script.empty() || settings.screenshotAt >= 0;
    // Said before SDL looks for one, whose own complaints on the way would mislead.
    if (!Window::HasDisplay()) {
        if (!scripted) {
            Log::Error(kNoDisplay);
            return 1;
        }
        Window::DrawOffscreen();
    }
    Window::Options options;
    const WindowSize opening = OpeningSize(settings);
    options.width = opening.width;
    options.height = opening.height;
    auto window = Window::Open(options);
    if (!window) return 1;
    // Without a display SDL draws off screen: fine for shots, but nobody could play.
    if (!scripted && window->videoDriver() == "offscreen") {
        Log::Error(kNoDisplay);
        return 1;
    }
    Device::SetScreenSize(window->drawableWidth(), window->drawableHeight());
    if (auto icon = Sprite::Load("Sprites/UI/Star"))
        window->SetIcon(icon->width, icon->height, icon->pixels.data());
    MixerAudioBackend* mixer = nullptr;
    if (auto opened = MixerAudioBackend::Open()) {
        mixer = opened.get();
        Audio::SetBackend(std::move(opened));
    }

    int code = 1;
    {
        GameHost host;
        WindowSession session(*window, host, mixer, scripted);
        if (startup && !startup(host)) {
            Log::Error("the game did not start");
        } else if (!run.script.empty()) {
            code = RunScript(session, host, run.script == "-" ? std::cin : file);
        } else if (settings.screenshotAt >= 0) {
            code = RunUntilShot(session, host, settings);
        } else {
            session.Redraw();
            RunRealTime(session, host, run.frameLimit);
            code = 0;
            if (session.resized()) RememberSize(settings, window->size());
        }
    }
    // The mixer goes before the window closes SDL.
    Audio::SetBackend(nullptr);
    return code;
}

} // namespace engine
