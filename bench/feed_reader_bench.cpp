// Reading a 1,000-event agenda feed into its FeedResult, next to parsing the same bytes with the
// platform's XML reader alone (the share of the reading that is not the reader's own work). The run
// ends with both times and their ratio. Run: ./build/bench/feed_reader_bench
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/feeds/RSS_OfficeTourismeOrvel.h"
#include "platform/data/Xml.h"

namespace {

// Sizes the generated feed, the completeness check and the items counter together, so all three
// stay in step when it changes.
constexpr int kEvents = 1000;

// An agenda feed as the tourist office writes it: every event with its address, contacts, pictures
// and one or two opening periods with their time slots.
std::string agendaFeed() {
    // An event takes entry (i / 7) % 6, so the heading changes at each multiple of 7 and the six
    // come round again after 42 events. Event 6 is still in "Concerts", event 7 opens
    // "Expositions" and event 42 is back in "Concerts".
    static const char* kTypes[] = {"Concerts",   "Expositions", "Marchés",
                                   "Spectacles", "Sport",       "Visites guidées"};
    std::string x =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FLUX_AGENDA>\n<ENTETE><TITRE>Agenda</TITRE>"
        "</ENTETE>\n<EVENEMENTS>\n";
    for (int i = 1; i <= kEvents; ++i) {
        const std::string n = std::to_string(i);
        // The day runs from 10 to 27 and the month from 1 to 9, so the fixed "0" before the month
        // gives two digits each time and every date exists. Event 20 gets 12/03/2027.
        const std::string day = std::to_string(10 + i % 18) + "/0" + std::to_string(1 + i % 9) + "/2027";
        x +=
            "<EVENEMENT>\n<REFERENCE>AG-" + n + "</REFERENCE>\n<NOM>Rendez-vous n° " + n +
            " de l&apos;agenda</NOM>\n<TYPE>" + kTypes[(i / 7) % 6] +
            "</TYPE>\n<LINK>https://www.selbrine-tourisme.example/agenda/" + n +
            "</LINK>\n<DESCRIPTION>Un rendez-vous de l&apos;agenda de Selbrine : entrée libre dans la limite "
            "des places disponibles, renseignements à l&apos;Office de "
            "Tourisme.</DESCRIPTION>\n<DATE_DBT_X>" +
            day + "</DATE_DBT_X>\n<DATE_FIN_X>" + day +
            "</DATE_FIN_X>\n<PHOTO>https://www.tavelo-app.fr/site/" + "flux_agenda/images/ag" + n +
            ".png</PHOTO>\n<THUMB>https://www.tavelo-app.fr/site/flux_agenda/" + "images/ag" + n +
            "_th.png</THUMB>\n<ADRESSE><NUM_VOIE>" + std::to_string(i % 48 + 1) +
            "</NUM_VOIE><NOM_VOIE>place du Marché</NOM_VOIE><COMPL_ADR>Médiathèque</COMPL_ADR><CP>73420</CP>"
            "<COMMUNE>Selbrine</COMMUNE><LATITUDE>61,10" +
            n + "</LATITUDE><LONGITUDE>5,71" + n +
            "</LONGITUDE></ADRESSE>\n<CONTACT><TEL>04 79 60 12 34</TEL><EMAIL>agenda" + n +
            "@selbrine-tourisme.example</EMAIL><URL>https://www.selbrine-tourisme.example/</URL></CONTACT>\n"
            "<DATE>\n";
        // Odd events get two periods and even ones a single period, 1,500 over the whole feed.
        // With two time slots in each, the readers meet 3,000 slots.
        for (int p = 0; p < 1 + i % 2; ++p) {
            x += "<PERIODE><DATE_DBT>" + day + "</DATE_DBT><DATE_FIN>" + day + "</DATE_FIN><HEURES>";
            for (const char* from : {"10h00", "14h00"})
                x += std::string("<HORAIRE><HEURE_DEBUT>") + from +
                     "</HEURE_DEBUT><HEURE_FIN>18h00</HEURE_FIN><LUNDI>N</LUNDI><MARDI>O</MARDI>"
                     "<MERCREDI>O</MERCREDI><JEUDI>O</JEUDI><VENDREDI>O</VENDREDI><SAMEDI>O</SAMEDI>"
                     "<DIMANCHE>N</DIMANCHE><COMMENTAIRE>Fermé les jours fériés</COMMENTAIRE></HORAIRE>";
            x += "</HEURES></PERIODE>\n";
        }
        x += "</DATE>\n</EVENEMENT>\n";
    }
    x += "</EVENEMENTS>\n<PROPULSION><PROPULSEUR>Office de Tourisme de Selbrine</PROPULSEUR>"
         "<PHOTO>https://www.tavelo-app.fr/site/images/logo.png</PHOTO></PROPULSION>\n</FLUX_AGENDA>\n";
    return x;
}

// The static is built on the first call and kept until the program ends, so both benchmarks and
// the final report work on the same string, and the ratio compares equal input.
const std::string& feedBytes() {
    static const std::string bytes = agendaFeed();
    return bytes;
}

void BM_ReadAgendaFeed(benchmark::State& state) {
    for (auto _ : state) {
        auto feed = app::RSS_OfficeTourismeOrvel::read(feedBytes());
        // The size is checked too, because a feed read only in part would give a flattering time.
        // A run marked with an error is left out of the ratio by RatioReporter.
        if (!feed || feed->items.size() < kEvents) state.SkipWithError("the feed was not read");
        benchmark::DoNotOptimize(feed);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(feedBytes().size()));
}
BENCHMARK(BM_ReadAgendaFeed)->Unit(benchmark::kMillisecond);

void BM_ParseXmlOnly(benchmark::State& state) {
    for (auto _ : state) {
        auto doc = platform::parseXml(feedBytes());
        // Like the reader's check, this keeps the time of a refused document out of the ratio.
        if (!doc.ok) state.SkipWithError("the feed was not parsed");
        benchmark::DoNotOptimize(doc);
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(feedBytes().size()));
}
BENCHMARK(BM_ParseXmlOnly)->Unit(benchmark::kMillisecond);

// The console report, then the reader's time over the parser's.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregates such as the mean or median, which appear when repetitions are asked for, are
        // passed over. With several repetitions each one overwrites the last, so the final one
        // counts.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                times_[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto reader = times_.find("BM_ReadAgendaFeed"), parser = times_.find("BM_ParseXmlOnly");
        // Either time may be absent, when a filter left one benchmark out or a run failed. No
        // ratio is printed then, nor when the parser's time is zero, which would be divided by.
        if (reader == times_.end() || parser == times_.end() || parser->second <= 0) return;
        // Both times are in milliseconds only because both benchmarks are registered with that
        // unit; changing one registration would falsify the ratio. A reader at 12 ms against a
        // parser at 8 ms prints 1.50.
        std::printf("%d events, %zu bytes: reader %.2f ms, XML reader alone %.2f ms, ratio %.2f\n", kEvents,
                    feedBytes().size(), reader->second, parser->second, reader->second / parser->second);
    }

  private:
    std::map<std::string, double> times_;
};

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the custom reporter can be handed to the run.
// Initialize must come first: it takes out the flags it knows, and what is left is reported as
// unrecognized.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
