#pragma once

// What the screen and list benchmarks set up alike: the app on the headless host (the user at a
// given point), a screen's first frame measured from its opening, a page on the stage
// painted at the desktop's scale of 2, the merchants of a merchant script's answer, and the
// program's main (Qt's offscreen platform, for the fonts and text layout).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/AppContext.h"
#include "app/ServerRequest.h"
#include "bench/BenchFolder.h"
#include "platform/data/Json.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/render/Renderer.h"
#include "shell/lists/RowSpinners.h"

// Whether the app's prints stay on (as in the app) or are turned off.
enum class Prints { Off, On };

// The app on the headless host: when given, the user at `user`.
struct BenchApp {
    explicit BenchApp(std::optional<app::GeoPoint> user = std::nullopt, Prints prints = Prints::Off) {
        if (user) *ctx.session.centerPoint = *user;
        ctx.globals.printSwitch = prints == Prints::On;
    }
    std::string documentsFile(const std::string& name) const {
        return host.files.path(platform::Dir::Documents, name);
    }

    platform::HeadlessHost host;
    app::AppContext ctx{host.platform()};
};

// Each iteration opens `scene` (made by `make`) with `params`, lets its reply come and its list be
// built (20 ms), and paints the frame; then, untimed, runs `beforeLeaving`, goes to a blank scene and
// removes the scene.
template <class Make>
void measureFirstFrame(benchmark::State& state, BenchApp& app, const std::string& scene, Make make,
                       const platform::Params& params = {}, const std::function<void()>& beforeLeaving = {}) {
    platform::HeadlessHost& host = app.host;
    host.scenes.registerScene(scene, std::move(make));
    host.scenes.registerScene("PAGE_Blank", [] { return std::make_unique<platform::Scene>(); });
    for (auto _ : state) {
        host.scenes.gotoScene(scene, {platform::Effect::None, 0, params});
        host.advance(20);
        benchmark::DoNotOptimize(platform::render::renderFrame(host.stage, 1));
        state.PauseTiming();
        if (beforeLeaving) beforeLeaving();
        host.scenes.gotoScene("PAGE_Blank", {platform::Effect::None, 0});
        host.advance(20);
        host.scenes.removeScene(scene, true);
        state.ResumeTiming();
    }
}

// A page on the stage that a list is shown in, painted at the desktop's scale of 2, with the rows'
// spinners allowed.
struct PaintedPage {
    explicit PaintedPage(BenchApp& app)
        : host(app.host),
          spinners(app.ctx),
          target(static_cast<int>(app.host.stage.viewableWidth() * 2),
                 static_cast<int>(app.host.stage.viewableHeight() * 2), QImage::Format_ARGB32_Premultiplied) {
        spinners.allow();
        host.stage.insert(page);
    }
    void paint() { platform::render::renderInto(target, host.stage, 2); }
    // The spinners of the rows drawn stopped, and allowed again for the next build.
    void resetSpinners() {
        spinners.stop();
        spinners.allow();
    }

    platform::HeadlessHost& host;
    shell::RowSpinners spinners;
    std::shared_ptr<platform::Group> page = std::make_shared<platform::Group>();
    QImage target;
};

// Each iteration makes a table (`make`, timed with the rest), inserts it in the page and paints the
// frame; then, untimed, removes it and resets the spinners. The number of rows of the last table.
template <class Make>
std::size_t measureTableFrames(benchmark::State& state, PaintedPage& frame, Make make) {
    std::size_t rows = 0;
    for (auto _ : state) {
        auto table = make();
        frame.page->insert(table);
        frame.paint();
        rows = table->getNumRows();
        state.PauseTiming();
        table->removeSelf();
        frame.resetSpinners();
        state.ResumeTiming();
    }
    return rows;
}

// A MerchantArray as the merchant scripts send it: its 30 values by position; those a benchmark does
// not give are the usual fill.
struct BenchMerchant {
    platform::Json comnum;
    std::string nom, adresse, cp = "73420", ville = "Selbrine", tel = "04 79 00 00 00";
    platform::Json cat1, cat2, latitude, longitude;
    std::string adh = "0", cheq = "0", parking = "0", asnumber;
    std::string photo = "0", photo2 = "0", photo3 = "0", description, horaires, site = "0", mail = "0";
    std::string ext = "0", ext2 = "0", ext3 = "0", fidcol = "--", fidind = "--", fidcom = "--";
    std::string facebook = "--", fbid = "--", instagram = "--";

    platform::Json item() const {
        return platform::Json::array(
            {comnum, nom,  adresse, cp,       ville,  tel,    cat1,   cat2,        latitude, longitude,
             adh,    cheq, parking, asnumber, photo,  photo2, photo3, description, horaires, site,
             mail,   ext,  ext2,    ext3,     fidcol, fidind, fidcom, facebook,    fbid,     instagram});
    }
};

// A reply of status 200 with `body`.
inline app::ServerReply okReply(std::string body) {
    app::ServerReply r;
    r.status = 200;
    r.body = std::move(body);
    return r;
}

// The benchmarks run under Qt's offscreen platform unless another is set.
inline int runBenchmarks(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);  // fonts and text layout need it
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
