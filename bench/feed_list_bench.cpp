// The agenda list of 1,000 events with their headings, on the headless host: the screen built, its
// feed handed over by the scripted server (probe and download on the virtual clock), read, its rows
// inserted and its first frame painted at the hosts' scale of 2; beside it, the reading of the same
// feed alone, so that what the list itself costs is the difference. Run: ./build/bench/feed_list_bench
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/AppContext.h"
#include "app/feeds/RSS_OfficeTourismeOrvel.h"
#include "bench/BenchApp.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/render/FrameRenderer.h"
#include "screens/AppAssembly.h"
#include "screens/feeds/FeedList.h"

namespace {

constexpr int kEvents = 1000;
constexpr const char* kList = "PAGE_AgendaTouristiqueOrvel_Listing";

// An agenda feed as the tourist office writes it, a new heading every seven events.
std::string agendaFeed() {
    static const char* kTypes[] = {"Concerts",   "Expositions", "Marchés",
                                   "Spectacles", "Sport",       "Visites guidées"};
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FLUX_AGENDA><ENTETE/><EVENEMENTS>\n";
    for (int i = 1; i <= kEvents; ++i) {
        const std::string n = std::to_string(i);
        const std::string day = std::to_string(10 + i % 18) + "/0" + std::to_string(1 + i % 9) + "/2027";
        x +=
            "<EVENEMENT><REFERENCE>AG-" + n + "</REFERENCE><NOM>Rendez-vous n° " + n +
            " de l&apos;agenda de Selbrine</NOM><TYPE>" + kTypes[(i / 7) % 6] +
            "</TYPE><DESCRIPTION>Entrée libre dans la limite des places "
            "disponibles.</DESCRIPTION><DATE_DBT_X>" +
            day + "</DATE_DBT_X><DATE_FIN_X>" + day +
            "</DATE_FIN_X><THUMB>https://www.tavelo-app.fr/site/flux_agenda/images/ag" + n +
            "_th.png</THUMB><ADRESSE><NUM_VOIE>3</NUM_VOIE><NOM_VOIE>place du Marché</NOM_VOIE><CP>73420</CP>"
            "<COMMUNE>Selbrine</COMMUNE></ADRESSE></EVENEMENT>\n";
    }
    return x +
           "</EVENEMENTS><PROPULSION><PROPULSEUR>Office de tourisme</PROPULSEUR></PROPULSION></FLUX_AGENDA>";
}

struct AgendaApp {
    platform::HeadlessHost host;
    app::AppContext ctx{host.platform()};
    platform::render::FrameRenderer renderer;

    AgendaApp() {
        screens::assembleApp(ctx);
        host.reach().reachable = true;
        host.reach().delayMs = 1;
        host.net().on("flux_selbrine.xml", platform::ScriptedReply::ok(agendaFeed(), 1));
    }
    // Opens the list as a menu entry does (through the blank scene, the list removed, then opened)
    // and lets its feed arrive.
    void open() {
        host.scenes.gotoScene("PAGE_Blank", {platform::Effect::None, 0});
        host.advance(1);
        host.scenes.removeScene(kList, true);
        host.scenes.gotoScene(kList, {platform::Effect::None, 0, ctx.config.agendaFeed.toParams()});
        host.advance(5);
    }
    std::size_t rows() {
        auto* list = dynamic_cast<screens::feeds::FeedList*>(host.scenes.getScene(kList));
        return list && list->table() ? list->table()->getNumRows() : 0;
    }
};

// From the menu's tap to the first frame: the screen, the feed read, 1,000 rows and their headings.
void BM_AgendaListOpenedAndFirstFrame(benchmark::State& state) {
    AgendaApp a;
    for (auto _ : state) {
        a.open();
        benchmark::DoNotOptimize(a.renderer.update(a.host.stage, 2).data());
    }
    state.counters["rows"] = static_cast<double>(a.rows());
    state.counters["downloads"] = static_cast<double>(a.host.net().countTo("flux_selbrine.xml"));
}
BENCHMARK(BM_AgendaListOpenedAndFirstFrame)->Unit(benchmark::kMillisecond);

// The reader's part of the opening: the same bytes read into their FeedResult.
void BM_AgendaFeedReadAlone(benchmark::State& state) {
    const std::string feed = agendaFeed();
    for (auto _ : state) {
        auto result = app::RSS_OfficeTourismeOrvel::read(feed, nullptr);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_AgendaFeedReadAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("TZ", "Europe/Paris", 0);
    return runBenchmarks(argc, argv);
}
