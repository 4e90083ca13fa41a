/*
 * Shows the state of AdService over the scene and gives presses to an open page. Draw reads the
 * service's screen and banner height at each call and puts either the banner or the page into the
 * renderer's overlay canvas, never both. It begins that canvas but does not end it, so nothing
 * reaches the window until End is called on it. Press and Draw both ask CloseButton for the
 * button's place, so the spot that reacts is the spot that is drawn.
 */
#include "engine/window/AdOverlay.h"

#include "engine/services/LocalAdNetwork.h"
#include "engine/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr Color kPage{0.07f, 0.08f, 0.11f, 1};
constexpr Color kInterstitialCard{0.16f, 0.36f, 0.72f, 1};
constexpr Color kRewardedCard{0.12f, 0.55f, 0.36f, 1};
constexpr Color kBanner{0.93f, 0.93f, 0.90f, 1};
constexpr Color kBannerEdge{0.55f, 0.55f, 0.52f, 1};
constexpr Color kBannerText{0.20f, 0.20f, 0.22f, 1};
constexpr Color kCloseUp{0.92f, 0.92f, 0.92f, 1};
constexpr Color kCloseWaiting{0.35f, 0.36f, 0.40f, 1};
constexpr Color kText{1, 1, 1, 1};

// Pixels per unit of a 1080 x 1920 portrait layout.
float Unit(int w, int h) {
    // The smaller ratio wins, so the layout fits both ways: a 540 x 1200 window gives min(0.5,
    // 0.625) = 0.5.
    return std::min(static_cast<float>(w) / 1080.0f, static_cast<float>(h) / 1920.0f);
}

std::string Seconds(float s) {
    // Rounds up, so 2.3 seconds read "3" and "0" comes only at the very end. The small subtraction
    // keeps a float a hair over a whole number, such as 3.00001, from showing as 4.
    return std::to_string(static_cast<int>(std::ceil(s - 1e-4f)));
}

} // namespace

Rect AdOverlay::CloseButton(int w, int h) {
    float u = Unit(w, h);
    float size = 120 * u, margin = 40 * u;
    // The top right corner, with y counted from the bottom: a 1080 x 1920 window puts the button
    // at x 920 and y 1760, 120 wide and high.
    return {static_cast<float>(w) - margin - size, static_cast<float>(h) - margin - size, size, size};
}

bool AdOverlay::PageOpen() {
    return static_cast<bool>(AdService::Current().screen());
}

bool AdOverlay::Press(Vec2 pixel, int w, int h) {
    if (!PageOpen()) return false;
    // The button's rect counts y upwards, so the pixel is flipped first: y 100 in a window 1920
    // high becomes 1820.
    Vec2 up{pixel.x, static_cast<float>(h) - pixel.y};
    Rect close = CloseButton(w, h);
    bool inside =
        up.x >= close.x && up.x <= close.x + close.width && up.y >= close.y && up.y <= close.y + close.height;
    // The press is passed on whether or not the page is closable yet.
    if (inside)
        if (LocalAdNetwork* net = LocalAdNetwork::Current()) net->PressClose();
    // A press beside the button is taken too, which lets the caller keep it from the widgets under
    // the page.
    return true;
}

void AdOverlay::DrawText(SceneRenderer& renderer, const std::string& text, Vec2 centre, int pixelSize,
                         Color color) {
    TextStyle style;
    style.pixelSize = pixelSize;
    style.wrap = false;
    const TextImage* img = renderer.text().Render(text, style);
    if (!img) return;
    Vec2 size{static_cast<float>(img->width), static_cast<float>(img->height)};
    // Whole pixels keep the text image's texels on the window's pixels, so it stays sharp: an
    // image 101 wide centred on 540 starts at 490, not 489.5.
    Vec2 min{std::round(centre.x - size.x / 2), std::round(centre.y - size.y / 2)};
    renderer.overlay().Draw(CanvasQuad::Rect(min, min + size, color, img->texture));
}

void AdOverlay::Draw(SceneRenderer& renderer, int w, int h) {
    const AdService& ads = AdService::Current();
    const AdScreen page = ads.screen();
    const int banner = ads.bannerHeight();
    if (!page && banner == 0) return;

    CanvasTarget target;
    target.windowWidth = w;
    target.windowHeight = h;
    target.viewport = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    target.scale = 1; // draws in window pixels
    CanvasRenderer& canvas = renderer.overlay();
    canvas.Begin(target);
    canvas.SetClip(std::nullopt);
    const float u = Unit(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);

    if (banner > 0 && !page) {
        float b = static_cast<float>(banner);
        canvas.Draw(CanvasQuad::Rect({0, 0}, {fw, b}, kBanner));
        // The edge lies inside the strip at its top and stays at least one pixel thick, also in
        // windows under 360 wide, where 3 * u drops below 1.
        canvas.Draw(CanvasQuad::Rect({0, b - std::max(1.0f, 3 * u)}, {fw, b}, kBannerEdge));
        DrawText(renderer, "Test ad  ·  banner", {fw / 2, b / 2}, std::max(8, static_cast<int>(b * 0.32f)),
                 kBannerText);
    }
    if (page) {
        bool rewarded = page.format == AdFormat::Rewarded;
        canvas.Draw(CanvasQuad::Rect({0, 0}, {fw, fh}, kPage));
        // The card and its lines are placed by fractions of the window with y up, so the title at
        // 0.60 stands above the status at 0.42, both within the card's 0.32 to 0.68.
        Vec2 cardMin{fw * 0.1f, fh * 0.32f}, cardMax{fw * 0.9f, fh * 0.68f};
        canvas.Draw(CanvasQuad::Rect(cardMin, cardMax, rewarded ? kRewardedCard : kInterstitialCard));
        const int big = std::max(10, static_cast<int>(84 * u)), small = std::max(8, static_cast<int>(48 * u));
        DrawText(renderer, "Test ad", {fw / 2, fh * 0.60f}, big, kText);
        DrawText(renderer, rewarded ? "Rewarded video" : "Interstitial", {fw / 2, fh * 0.53f}, small, kText);
        std::string status;
        if (rewarded)
            status = page.rewardEarned ? "Reward earned" : "Reward in " + Seconds(page.countdown) + " s";
        else
            status = page.closable ? "Tap X to close" : "Close in " + Seconds(page.countdown) + " s";
        DrawText(renderer, status, {fw / 2, fh * 0.42f}, small, kText);

        Rect close = CloseButton(w, h);
        canvas.Draw(CanvasQuad::Rect(close.min(), close.min() + Vec2{close.width, close.height},
                                     page.closable ? kCloseUp : kCloseWaiting));
        DrawText(renderer, "X", {close.x + close.width / 2, close.y + close.height / 2},
                 std::max(8, static_cast<int>(close.height * 0.6f)), page.closable ? kPage : kText);
    }
}

} // namespace engine
