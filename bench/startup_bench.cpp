// What the desktop app's launch spends before its home screen, piece by piece: the demo server
// reading its fixture edition, the pictures of the splash and the home screen decoded into the
// renderer's cache from cold, and the size of every picture of the app looked up (what each
// picture made for the first time costs). Run: ./build/bench/startup_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchApp.h"
#include "demo/Fixture.h"
#include "platform/display/Backend.h"
#include "platform/render/ImageBackend.h"

namespace {

const std::string kResources = TAVELO_RESOURCE_DIR;

void BM_FixtureLoad(benchmark::State& state) {
    const std::string folder = std::string(TAVELO_SOURCE_DIR) + "/demo/fixtures";
    for (auto _ : state) benchmark::DoNotOptimize(demo::Fixture::load(folder));
}
BENCHMARK(BM_FixtureLoad)->Unit(benchmark::kMillisecond);

// The screen-sized pictures: the splash's, the town picture of the home screen and its mask.
void BM_DecodeScreenPictures(benchmark::State& state) {
    const std::vector<std::string> files = {kResources + "/graphics/Splash@2x.png",
                                            kResources + "/graphics/bg_ville@2x.png",
                                            kResources + "/graphicsCommon/mask-360x570.png"};
    for (auto _ : state) {
        platform::render::clearImageCache();
        for (const auto& f : files) benchmark::DoNotOptimize(platform::render::cachedImage(f));
    }
}
BENCHMARK(BM_DecodeScreenPictures)->Unit(benchmark::kMillisecond);

// Every picture of the app's two picture folders probed for the file drawn at scale 2 and its size.
void BM_ProbeEveryPicture(benchmark::State& state) {
    std::vector<std::string> files;
    for (const char* folder : {"/graphics", "/graphicsCommon"})
        for (const auto& e : std::filesystem::directory_iterator(kResources + folder)) {
            const std::string name = e.path().string();
            if (e.path().extension() == ".png" && name.find('@') == std::string::npos) files.push_back(name);
        }
    platform::backend::setDisplayScale(2);
    for (auto _ : state)
        for (const auto& f : files) benchmark::DoNotOptimize(platform::backend::probeImage(f));
    state.counters["pictures"] = static_cast<double>(files.size());
}
BENCHMARK(BM_ProbeEveryPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
