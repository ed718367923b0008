// The cost of one frame of a 10,000-row table view while it scrolls (with and without painting
// the frame), of a frame where one row changed (by the hosts' frame renderer, beside the whole
// frame drawn anew), and of reloading it. Run: build/bench/widget_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/BenchApp.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/widget/TableView.h"

using namespace platform;

namespace {

// A list as the screens build it: a heading every 20 rows, 80-point rows with a title, a
// subtitle placed under the measured title, a side bar and a thumbnail placeholder.
struct ListScene {
    HeadlessHost host;
    std::shared_ptr<TableView> table;
    int renders = 0;

    ListScene() {
        table = newTableView(
            host.platform(),
            {.left = 0,
             .top = 60,
             .width = host.stage.viewableWidth(),
             .height = host.stage.viewableHeight() - 60,
             .onRowRender = [this](const RowEvent& e) {
                 ++renders;
                 const std::string n = std::to_string(e.row.index);
                 if (e.row.isCategory) {
                     auto t =
                         std::make_shared<Text>(TextOptions{"A MOINS DE " + n + " M", kSystemFontBold, 10});
                     t->anchorX = 0;
                     t->x = 5;
                     t->y = 10;
                     e.row.insert(t);
                     return;
                 }
                 auto title =
                     std::make_shared<Text>(TextOptions{"COMMERCE NUMERO " + n, kSystemFontBold, 13, 180});
                 title->anchorX = title->anchorY = 0;
                 title->x = 20;
                 title->y = 10;
                 e.row.insert(title);
                 auto sub = std::make_shared<Text>(
                     TextOptions{"12 rue du Marché\n72000 - SELBRINE", kSystemFont, 10});
                 sub->anchorX = sub->anchorY = 0;
                 sub->x = 20;
                 sub->y = title->y + title->height() + 3;
                 e.row.insert(sub);
                 auto bar = std::make_shared<Rect>(3, 72);
                 bar->x = 1.5;
                 bar->y = 40;
                 e.row.insert(bar);
                 auto thumb = std::make_shared<Rect>(108, 72);
                 thumb->x = e.row.contentWidth() - 58;
                 thumb->y = 40;
                 thumb->fill = Color::grey(0.75);
                 e.row.insert(thumb);
             }});
        host.stage.insert(table);
        for (int i = 0; i < 10000; ++i) {
            if (i % 20 == 0) {
                table->insertRow({.rowHeight = 20, .isCategory = true});
            } else {
                table->insertRow({.rowHeight = 80});
            }
        }
    }

    // Keeps the list moving fast (about 24 points a frame), back and forth along its length.
    void keepScrolling() {
        if (table->isMoving()) return;
        const double y = table->getContentPosition().y;
        const double target = y < -400000 ? 0 : -780000;
        table->scrollToY({.y = target, .time = std::abs(target - y) / 24 * RunLoop::kFramePeriod});
    }
};

void BM_TableScrollFrame(benchmark::State& state) {
    ListScene scene;
    for (auto _ : state) {
        scene.keepScrolling();
        scene.host.advance(RunLoop::kFramePeriod);
    }
    state.counters["rowsDrawnPerFrame"] =
        benchmark::Counter(static_cast<double>(scene.renders) / static_cast<double>(state.iterations()));
    state.counters["rowsOnStage"] = static_cast<double>(scene.table->drawnRowCount());
}
BENCHMARK(BM_TableScrollFrame)->Unit(benchmark::kMicrosecond);

// The same frame painted at the hosts' content scale of 2, as the desktop window shows it.
void BM_TableScrollFramePainted(benchmark::State& state) {
    ListScene scene;
    QImage target(static_cast<int>(scene.host.stage.viewableWidth() * 2),
                  static_cast<int>(scene.host.stage.viewableHeight() * 2),
                  QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scene.keepScrolling();
        scene.host.advance(RunLoop::kFramePeriod);
        render::renderInto(target, scene.host.stage, 2);
    }
}
BENCHMARK(BM_TableScrollFramePainted)->Unit(benchmark::kMicrosecond);

// The title of the row that changes every frame, among the rows drawn at rest.
Text& changingTitle(ListScene& scene) {
    Row* row = scene.table->getRowAtIndex(3);
    for (auto& c : row->children())
        if (c->kind() == DisplayObject::Kind::Text) return static_cast<Text&>(*c);
    throw std::logic_error("the row has no title");
}

// The reference: the still list with one changed row, its whole frame drawn anew at scale 2.
void BM_TableOneRowChangedWholeFrame(benchmark::State& state) {
    ListScene scene;
    Text& title = changingTitle(scene);
    QImage target(static_cast<int>(scene.host.stage.viewableWidth() * 2),
                  static_cast<int>(scene.host.stage.viewableHeight() * 2),
                  QImage::Format_ARGB32_Premultiplied);
    int k = 0;
    for (auto _ : state) {
        title.setText("COMMERCE CHANGE " + std::to_string(++k % 2));
        render::renderInto(target, scene.host.stage, 2);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_TableOneRowChangedWholeFrame)->Unit(benchmark::kMicrosecond);

// The same frame by the hosts' frame renderer, which paints the changed row only.
void BM_TableOneRowChangedFrame(benchmark::State& state) {
    ListScene scene;
    Text& title = changingTitle(scene);
    render::FrameRenderer renderer;
    renderer.update(scene.host.stage, 2);
    int k = 0;
    for (auto _ : state) {
        title.setText("COMMERCE CHANGE " + std::to_string(++k % 2));
        const auto& painted = renderer.update(scene.host.stage, 2);
        benchmark::DoNotOptimize(painted.data());
    }
    state.counters["pixelsPerFrame"] = benchmark::Counter(
        static_cast<double>(renderer.stats().pixelsPainted) / static_cast<double>(state.iterations() + 1));
}
BENCHMARK(BM_TableOneRowChangedFrame)->Unit(benchmark::kMicrosecond);

void BM_TableReload(benchmark::State& state) {
    ListScene scene;
    scene.table->scrollToY({.y = -400000, .time = 0});
    for (auto _ : state) scene.table->reloadData();
    state.counters["rowsDrawn"] = static_cast<double>(scene.table->drawnRowCount());
}
BENCHMARK(BM_TableReload)->Unit(benchmark::kMicrosecond);

void BM_TableFill10000Rows(benchmark::State& state) {
    for (auto _ : state) {
        ListScene scene;
        benchmark::DoNotOptimize(scene.table->getNumRows());
    }
}
BENCHMARK(BM_TableFill10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
