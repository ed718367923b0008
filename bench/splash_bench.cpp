// Frame cost of the launch screen at scale 2 (the desktop window): its first frame, and a frame of
// its logos fading in over its background, the size of the screen. Run: ./build/bench/splash_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/BenchApp.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/display/Text.h"
#include "platform/render/FrameRenderer.h"

using namespace platform;

namespace {

// The splash as the start-up draws it: its background, two logos and the partners' strip, and its
// texts.
struct Splash {
    Stage stage{ContentArea::forScreen(1080, 1920)};
    std::vector<std::shared_ptr<DisplayObject>> fading;

    Splash() {
        const std::string res = TAVELO_RESOURCE_DIR;
        const double cx = 160, cy = 284.5;
        auto picture = [&](const char* name, double w, double h, double x, double y) {
            auto img = Image::load(res + "/graphics/" + name, w, h);
            if (!img) return;
            img->x = x;
            img->y = y;
            stage.insert(img);
            fading.push_back(img);
        };
        picture("Splash.png", 360, 570, cx, cy);
        fading.clear();  // the background stays
        picture("logo.png", 229, 78, cx, cy - 59);
        picture("logoassobig.png", 80, 80, cx, cy + 70);
        picture("orbane-zelk-logos.png", 300, 63, cx, 539);
        for (const auto& [content, size, y] :
             {std::tuple{"&", 22.0, cy}, std::tuple{"Chargement en cours", 13.0, 504.0},
              std::tuple{"1.0", 10.0, cy - 110}}) {
            auto t = std::make_shared<Text>(TextOptions{content, kSystemFontBold, size});
            t->x = cx;
            t->y = y;
            t->setFillColor(Color::grey(1));
            stage.insert(t);
            fading.push_back(t);
        }
    }
};

void BM_SplashFirstFrame(benchmark::State& state) {
    Splash splash;
    for (auto _ : state) {
        render::FrameRenderer renderer;
        benchmark::DoNotOptimize(renderer.update(splash.stage, 2).data());
    }
}
BENCHMARK(BM_SplashFirstFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_SplashLogosFadeFrame(benchmark::State& state) {
    Splash splash;
    render::FrameRenderer renderer;
    renderer.update(splash.stage, 2);
    int k = 0;
    for (auto _ : state) {
        const double alpha = 0.05 + 0.9 * ((++k % 12) / 11.0);
        for (auto& o : splash.fading) o->alpha = alpha;
        benchmark::DoNotOptimize(renderer.update(splash.stage, 2).data());
    }
    const auto& s = renderer.stats();
    state.counters["picturesDrawn"] = static_cast<double>(s.picturesDrawn) / static_cast<double>(s.updates);
}
BENCHMARK(BM_SplashLogosFadeFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
