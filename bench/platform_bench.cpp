// Frame cost of the display tree: rendering 500 objects at scale 2 (the whole frame drawn anew, the
// reference; and by the hosts' frame renderer when nothing or one object changed), and
// hit-testing in that tree. Run: ./build/bench/platform_bench
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Stage.h"
#include "platform/display/Text.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Renderer.h"

using namespace platform;

namespace {

// 500 objects: 50 groups of a row background, a pictogram disc, a title, a sub-title, a line and
// five small boxes, as a list screen draws them.
void fill(Stage& stage) {
    for (int i = 0; i < 50; ++i) {
        auto row = std::make_shared<Group>();
        row->y = i * 12.0;
        stage.insert(row);
        auto bg = std::make_shared<Rect>(320, 11);
        bg->anchorX = bg->anchorY = 0;
        bg->setFillColor(Color::grey(i % 2 ? 1 : 0.95));
        bg->addTouchListener([](const TouchEvent&) { return true; });
        row->insert(bg);
        auto disc = std::make_shared<Circle>(5);
        disc->x = 10;
        disc->y = 5;
        row->insert(disc);
        auto title = std::make_shared<Text>(
            TextOptions{"Boulangerie du centre " + std::to_string(i), kSystemFontBold, 9});
        title->x = 120;
        title->y = 4;
        row->insert(title);
        auto sub = std::make_shared<Text>(TextOptions{"12 rue des Halles", kSystemFont, 7});
        sub->x = 120;
        sub->y = 9;
        row->insert(sub);
        row->insert(std::make_shared<Line>(std::vector<Point>{{0, 11}, {320, 11}}));
        for (int k = 0; k < 5; ++k) {
            auto b = std::make_shared<RoundedRect>(8, 8, 2);
            b->x = 250 + k * 12.0;
            b->y = 5;
            b->setFillColor(Color::rgb(0.2 * k, 0.5, 0.8));
            row->insert(b);
        }
    }
}

void BM_FrameOf500Objects(benchmark::State& state) {
    Stage stage(ContentArea::forScreen(1080, 1920));
    fill(stage);
    QImage target(640, 1138, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        render::renderInto(target, stage, 2);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_FrameOf500Objects)->Unit(benchmark::kMillisecond);

// Brings the frame renderer up to date with the stage once per iteration, after change(k) for the
// k-th.
template <class Change>
void renderFrames(benchmark::State& state, const Stage& stage, render::FrameRenderer& renderer,
                  Change change) {
    renderer.update(stage, 2);
    int k = 0;
    for (auto _ : state) {
        change(++k);
        const auto& painted = renderer.update(stage, 2);
        benchmark::DoNotOptimize(painted.data());
    }
}

// The frame renderer on a stage where nothing changed since the last frame: it compares and paints
// nothing.
void BM_UnchangedFrameOf500Objects(benchmark::State& state) {
    Stage stage(ContentArea::forScreen(1080, 1920));
    fill(stage);
    render::FrameRenderer renderer;
    renderFrames(state, stage, renderer, [](int) {});
    state.counters["rectsPainted"] = static_cast<double>(renderer.stats().rectsPainted - 1);
}
BENCHMARK(BM_UnchangedFrameOf500Objects)->Unit(benchmark::kMillisecond);

// The same with the processor's caches cold, as between two frames of the desktop host (it copies
// the frame into its window and runs its event loop): 16 MB are written before each frame.
void BM_UnchangedFrameOf500ObjectsCold(benchmark::State& state) {
    Stage stage(ContentArea::forScreen(1080, 1920));
    fill(stage);
    render::FrameRenderer renderer;
    renderer.update(stage, 2);
    std::vector<char> elsewhere(16 << 20);
    char k = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(elsewhere.begin(), elsewhere.end(), ++k);
        benchmark::DoNotOptimize(elsewhere.data());
        state.ResumeTiming();
        const auto& painted = renderer.update(stage, 2);
        benchmark::DoNotOptimize(painted.data());
    }
}
BENCHMARK(BM_UnchangedFrameOf500ObjectsCold)->Unit(benchmark::kMicrosecond);

// The frame renderer when one box of the 500 objects changes colour each frame.
void BM_OneObjectChangedFrameOf500Objects(benchmark::State& state) {
    Stage stage(ContentArea::forScreen(1080, 1920));
    fill(stage);
    auto& row = static_cast<Group&>(*stage.child(25));
    DisplayObject& box = *row.child(row.numChildren() - 1);
    render::FrameRenderer renderer;
    renderFrames(state, stage, renderer,
                 [&](int k) { box.setFillColor(Color::rgb(k % 2 ? 0.9 : 0.1, 0.5, 0.8)); });
}
BENCHMARK(BM_OneObjectChangedFrameOf500Objects)->Unit(benchmark::kMillisecond);

// Three masked badges (a square under a rounded mask, and a count) that pulse, as the home tiles'
// badges do, over an opaque screen: the frame renderer redraws the three each frame.
void BM_PulsingMaskedBadgesFrame(benchmark::State& state) {
    Stage stage(ContentArea::forScreen(1080, 1920));
    fill(stage);
    auto screen = std::make_shared<Rect>(320, 569);
    screen->anchorX = screen->anchorY = 0;
    stage.insert(screen);
    const std::string mask = std::string(TAVELO_RESOURCE_DIR) + "/graphicsCommon/RoundedMask.png";
    std::vector<std::shared_ptr<Group>> badges;
    for (int i = 0; i < 3; ++i) {
        auto badge = std::make_shared<Group>();
        badge->x = 90 + i * 106.0;
        badge->y = 140;
        auto square = std::make_shared<Rect>(22, 22);
        square->setFillColor(Color::grey(1, 0.4));
        square->mask = Mask{mask, 22 / 112.0, 22 / 112.0, 0, 0};
        badge->insert(square);
        badge->insert(std::make_shared<Text>(TextOptions{"18", kSystemFontBold, 12}));
        stage.insert(badge);
        badges.push_back(badge);
    }
    render::FrameRenderer renderer;
    renderFrames(state, stage, renderer, [&](int k) {
        const double scale = 0.8 + 0.2 * std::abs(std::sin(k * 0.05));
        for (auto& b : badges) b->xScale = b->yScale = scale;
    });
}
BENCHMARK(BM_PulsingMaskedBadgesFrame)->Unit(benchmark::kMicrosecond);

// The home screen's grid: a masked town picture, nine tiles with an icon scaled down from a large
// file, and three masked badges that pulse (scaled as an image, as the home tiles' badges are); the
// frame renderer each frame, beside the whole frame drawn anew (the reference), and over the closed
// side menu.
struct HomeGrid {
    Stage stage{ContentArea::forScreen(1080, 1920)};
    std::vector<std::shared_ptr<Group>> badges;

    // With `menuRows`, the closed side menu lies beneath the page: that many rows of a background,
    // a pictogram and a title, and three of them with a pulsing badge.
    explicit HomeGrid(int menuRows = 0) {
        const std::string res = TAVELO_RESOURCE_DIR;
        if (menuRows > 0) addMenu(menuRows);
        auto page = std::make_shared<Rect>(320, 569);
        page->anchorX = page->anchorY = 0;
        stage.insert(page);
        if (auto town = Image::load(res + "/graphics/bg_ville.png", 360, 570)) {
            town->x = 160;
            town->y = 284;
            town->mask = Mask{res + "/graphicsCommon/mask-360x570.png", 1, 1};
            stage.insert(town);
        }
        for (int i = 0; i < 9; ++i) {
            auto tile = std::make_shared<Group>();
            tile->x = 53 + (i % 3) * 106.7;
            tile->y = 200 + (i / 3) * 106.7;
            auto square = std::make_shared<Rect>(101, 101);
            square->setFillColor(Color::rgb(0.2, 0.4 + 0.05 * i, 0.7, 0.95));
            tile->insert(square);
            if (auto icon = Image::load(res + "/graphicsCommon/bag.png", 60, 60)) tile->insert(icon);
            auto label = std::make_shared<Text>(TextOptions{"Bons plans", kSystemFontBold, 12});
            label->y = 40;
            tile->insert(label);
            if (i < 3) {
                auto badge = std::make_shared<Group>();
                badge->x = 35;
                badge->y = -35;
                badge->scalesAsImage = true;  // as the home badges pulse
                auto disc = std::make_shared<Rect>(28, 28);
                disc->setFillColor(Color::grey(1, 0.4));
                disc->mask = Mask{res + "/graphicsCommon/RoundedMask.png", 28 / 112.0, 28 / 112.0};
                badge->insert(disc);
                badge->insert(std::make_shared<Text>(TextOptions{"3", kSystemFontBold, 12}));
                tile->insert(badge);
                badges.push_back(badge);
            }
            stage.insert(tile);
        }
    }
    void addMenu(int rows) {
        auto menu = std::make_shared<Group>();
        stage.insert(menu);
        for (int i = 0; i < rows; ++i) {
            auto row = std::make_shared<Group>();
            row->y = 60 + i * 40.0;
            menu->insert(row);
            auto bg = std::make_shared<Rect>(280, 38);
            bg->anchorX = bg->anchorY = 0;
            bg->setFillColor(Color::grey(0.2 + 0.01 * i));
            row->insert(bg);
            auto disc = std::make_shared<Circle>(12);
            disc->x = 20;
            disc->y = 19;
            row->insert(disc);
            auto title =
                std::make_shared<Text>(TextOptions{"RUBRIQUE " + std::to_string(i), kSystemFontBold, 11});
            title->x = 120;
            title->y = 19;
            row->insert(title);
            if (i < 3) {
                auto badge = std::make_shared<Group>();
                badge->x = 250;
                badge->y = 19;
                badge->scalesAsImage = true;
                badge->insert(std::make_shared<RoundedRect>(24, 24, 8));
                badge->insert(std::make_shared<Text>(TextOptions{"2", kSystemFontBold, 11}));
                row->insert(badge);
                badges.push_back(badge);
            }
        }
    }
    void pulse(int k) {
        const double scale = 0.8 + 0.2 * std::abs(std::sin(k * 0.05));
        for (auto& b : badges) b->xScale = b->yScale = scale;
    }
};

// The frame renderer on the grid as it pulses, with what it drew per frame.
void pulseFrames(benchmark::State& state, HomeGrid& home) {
    render::FrameRenderer renderer;
    renderFrames(state, home.stage, renderer, [&](int k) { home.pulse(k); });
    const auto& s = renderer.stats();
    const double frames = static_cast<double>(s.updates - 1);
    state.counters["masksDrawn"] = static_cast<double>(s.masksDrawn) / frames;
    state.counters["picturesDrawn"] = static_cast<double>(s.picturesDrawn) / frames;
    state.counters["pixelsPainted"] = static_cast<double>(s.pixelsPainted) / frames;
    state.counters["backdropsReused"] = static_cast<double>(s.backdropsReused) / frames;
}

void BM_HomeBadgesPulseFrame(benchmark::State& state) {
    HomeGrid home;
    pulseFrames(state, home);
}
BENCHMARK(BM_HomeBadgesPulseFrame)->Unit(benchmark::kMicrosecond);

// The same over the closed side menu, whose badges pulse too, beneath the page.
void BM_HomeOverTheClosedMenuPulseFrame(benchmark::State& state) {
    HomeGrid home(30);
    pulseFrames(state, home);
}
BENCHMARK(BM_HomeOverTheClosedMenuPulseFrame)->Unit(benchmark::kMicrosecond);

// The grid as the home badges pulse, beat after beat: the same 60 scales each beat (the frame
// renderer copies each badge as it was drawn at a scale it saw).
void BM_HomeBadgesBeatFrame(benchmark::State& state) {
    HomeGrid home;
    render::FrameRenderer renderer;
    renderFrames(state, home.stage, renderer, [&](int k) {
        const double t = (k % 60) / 60.0;
        const double scale = 0.8 + 0.2 * std::abs(std::cos(t * 3.141592653589793));
        for (auto& b : home.badges) b->xScale = b->yScale = scale;
    });
    const auto& s = renderer.stats();
    state.counters["pulsesReused"] = static_cast<double>(s.pulsesReused) / static_cast<double>(s.updates - 1);
}
BENCHMARK(BM_HomeBadgesBeatFrame)->Unit(benchmark::kMicrosecond);

void BM_HomeBadgesPulseWholeRepaint(benchmark::State& state) {
    HomeGrid home;
    QImage target(640, 1138, QImage::Format_ARGB32_Premultiplied);
    int k = 0;
    for (auto _ : state) {
        home.pulse(++k);
        render::renderInto(target, home.stage, 2);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_HomeBadgesPulseWholeRepaint)->Unit(benchmark::kMicrosecond);

void BM_HitTestIn500Objects(benchmark::State& state) {
    Stage stage(ContentArea::forScreen(1080, 1920));
    fill(stage);
    double y = 0;
    for (auto _ : state) {
        auto hits = stage.hitTest(100, y);
        benchmark::DoNotOptimize(hits.data());
        y = y > 590 ? 0 : y + 7;
    }
}
BENCHMARK(BM_HitTestIn500Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
