// A rendered frame of a full play field at 1080 x 1920 against a frame that only clears and
// presents. Needs a display (scripts/run-bench starts a virtual one when there is none).
#include "engine/time/Random.h"
#include "engine/window/Window.h"
#include "engine/window/WorldRenderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>

using namespace engine;

namespace {

Window* TheWindow() {
    static std::unique_ptr<Window> w = [] {
        Window::Options o;
        o.width = 1080;
        o.height = 1920;
        o.vsync = false;
        return Window::Open(o);
    }();
    return w.get();
}

struct Toy {
    PrimitiveKind shape;
    Vec3 offset, scale;
};

// Toys of two or three parts, as the model templates compose them.
const std::vector<std::vector<Toy>>& Toys() {
    static const std::vector<std::vector<Toy>> toys{
        {{PrimitiveKind::Sphere, {0, 0, 0}, {1, 1, 1}},
         {PrimitiveKind::Sphere, {0, 0.6f, 0.3f}, {0.6f, 0.6f, 0.6f}},
         {PrimitiveKind::Cone, {0, 0.6f, 0.65f}, {0.25f, 0.3f, 0.25f}}},
        {{PrimitiveKind::Box, {0, 0, 0}, {1, 0.7f, 0.7f}},
         {PrimitiveKind::Cylinder, {0, 0.5f, 0}, {0.3f, 0.2f, 0.3f}}},
        {{PrimitiveKind::Capsule, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
         {PrimitiveKind::Torus, {0, 0.4f, 0}, {0.8f, 0.8f, 0.8f}}},
        {{PrimitiveKind::Cylinder, {0, 0, 0}, {0.8f, 0.3f, 0.8f}},
         {PrimitiveKind::Cone, {0, 0.5f, 0}, {0.8f, 0.7f, 0.8f}},
         {PrimitiveKind::Sphere, {0, 0.95f, 0}, {0.25f, 0.25f, 0.25f}}},
    };
    return toys;
}

// The largest level's field: 300 toys heaped on the play surface.
void SubmitHeap(WorldRenderer& r) {
    r.Clear();
    r.AddMesh(PrimitiveKind::Box, Mat4::TRS({0, -0.5f, 0}, Quat::Identity(), {16, 1, 16}),
              {0.93f, 0.86f, 0.72f});
    Random::Seed(3);
    const Color palette[] = {
        {0.95f, 0.3f, 0.3f}, {0.3f, 0.7f, 0.95f}, {0.98f, 0.8f, 0.2f}, {0.4f, 0.85f, 0.4f}};
    for (int i = 0; i < 300; ++i) {
        const auto& toy = Toys()[static_cast<size_t>(Random::Range(0, static_cast<int>(Toys().size())))];
        Mat4 place = Mat4::TRS(
            {Random::Range(-5.0f, 5.0f), Random::Range(0.3f, 3.0f), Random::Range(-5.0f, 5.0f)},
            Quat::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0), {0.8f, 0.8f, 0.8f});
        Color c = palette[i % 4];
        for (const Toy& part : toy)
            r.AddMesh(part.shape, place * Mat4::TRS(part.offset, Quat::Identity(), part.scale), c);
    }
}

void BM_ClearAndPresent(benchmark::State& state) {
    Window* w = TheWindow();
    if (!w) return state.SkipWithError("no window");
    for (auto _ : state) {
        glViewport(0, 0, w->drawableWidth(), w->drawableHeight());
        glClearColor(0.5f, 0.7f, 0.9f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        w->Swap();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlayFieldFrame(benchmark::State& state) {
    Window* w = TheWindow();
    if (!w) return state.SkipWithError("no window");
    WorldRenderer r;
    float aspect = static_cast<float>(w->drawableWidth()) / static_cast<float>(w->drawableHeight());
    WorldCamera cam = WorldCamera::FromPose({0, 13, -9}, Quat::Euler(58, 0, 0), 50, aspect, 0.3f, 100);
    for (auto _ : state) {
        SubmitHeap(r);
        r.Draw(cam, WorldLight{},
               Rect{0, 0, static_cast<float>(w->drawableWidth()), static_cast<float>(w->drawableHeight())});
        w->Swap();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = r.lastTriangleCount();
    state.counters["draws"] = r.lastDrawCalls();
}

BENCHMARK(BM_ClearAndPresent)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayFieldFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // glibc handing freed memory back between frames costs the software renderer dearly.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
