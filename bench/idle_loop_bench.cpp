// The run loop's own cost on a frame of the home screen at rest: five tile badges that pulse, deep in
// the tree as the scenes put them; the side menu's badges beneath the stage, which do not; a few
// listeners and a hook with nothing to do; and the host's question of what is due next, as the
// desktop host asks it after each step. Nothing is drawn. Run: ./build/bench/idle_loop_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/display/Stage.h"
#include "shell/kit/BadgePulse.h"

using namespace platform;

namespace {

struct RestingHome {
    Stage stage{ContentArea::forScreen(1080, 1920)};
    RunLoop loop;
    std::vector<std::shared_ptr<Group>> keep;
    bool menuUncovered = false;

    RestingHome() {
        // The stage's scene group, the scene's view, the page, the grid: the tiles sit this deep.
        std::shared_ptr<Group> at = std::make_shared<Group>();
        stage.insert(at);
        for (int depth = 0; depth < 4; ++depth) {
            auto inner = std::make_shared<Group>();
            at->insert(inner);
            at = inner;
        }
        for (int i = 0; i < 5; ++i) {
            auto tile = std::make_shared<Group>();
            at->insert(tile);
            auto badge = std::make_shared<Group>();
            tile->insert(badge);
            shell::pulseBadge(loop, badge, shell::shownOnStage(badge));
        }
        auto menu = std::make_shared<Group>();
        stage.insert(0, menu);
        for (int i = 0; i < 4; ++i) {
            auto badge = std::make_shared<Group>();
            menu->insert(badge);
            shell::pulseBadge(
                loop, badge, [this, shown = shell::shownOnStage(badge)] { return menuUncovered && shown(); });
        }
        for (int i = 0; i < 3; ++i) loop.addFrameListener([](double) {}, {}, [] { return false; });
        loop.addFrameHook([](double) {}, [] { return false; });
        loop.advanceTo(1200);  // past the first beat
    }
};

void BM_RestingHomeLoopFrame(benchmark::State& state) {
    RestingHome home;
    for (auto _ : state) {
        home.loop.advanceTo(home.loop.now() + RunLoop::kFramePeriod);
        benchmark::DoNotOptimize(home.loop.nextDue());
    }
    state.counters["framesRun"] = static_cast<double>(home.loop.framesRun());
}
BENCHMARK(BM_RestingHomeLoopFrame)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
