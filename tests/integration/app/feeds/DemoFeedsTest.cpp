// Each XML feed of the demo server downloaded over loopback by displayFeed (the real reachability
// probe and HTTP client), kept in the caches directory and read by its reader, on the demo clock's
// Sunday 27 December 2026 in Paris.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QImage>
#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "app/AppContext.h"
#include "app/feeds/RSS_Adherent.h"
#include "app/feeds/RSS_Cine.h"
#include "app/feeds/RSS_Congressiste.h"
#include "app/feeds/RSS_OfficeTourismeOrvel.h"
#include "app/feeds/RSS_Spectacle.h"
#include "app/feeds/RSS_Tourisme.h"
#include "app/feeds/displayFeed.h"
#include "demo/DemoServer.h"
#include "platform/core/LocalTime.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/support/DemoApp.h"

using namespace app;
using platform::Dir;

namespace {

// Midnight in Paris, `days` after the demo's Sunday 27 December 2026.
int64_t midnight(int days) {
    // The day may run past either end of December, and localEpoch is relied on to carry it over:
    // 20 days give December 47, which is 16 January 2027, and -30 give December -3, which is 27
    // November 2026.
    return platform::localEpoch(2026, 12, 27 + days);
}

// Each test goes through fetch(), which runs the download to its end, and then examines the
// returned items. The fixture's ctx supplies the feed addresses and defaults, so expected values
// such as the default code are taken from the same configuration the reader is given.
class DemoFeeds : public ::testing::Test, public demopeer::DemoApp {
  protected:
    // Runs displayFeed to its end; the reader's result, or nothing when the alert came.
    template <class Reader>
    auto fetch(const FeedSource& source, Reader reader) {
        using Result = typename std::invoke_result_t<Reader, std::string_view, std::string*>::value_type;
        // The type is the one inside the optional the reader returns, which lets one helper serve
        // both the story feeds and the congress, tourism and member feeds.
        std::optional<Result> got;
        displayFeed(ctx, source, reader, [&](Result r) { got = std::move(r); }, {});
        // An alert also ends the wait, so a failed download is reported at once instead of after
        // the full 15 seconds.
        const bool ended = platform::pumpUntil(
            host.loop, [&] { return got.has_value() || host.currentAlert().has_value(); }, 15000);
        // The checks here are EXPECT because an ASSERT returns without a value, which this
        // function cannot do. Callers therefore have to assert has_value() before using the
        // result.
        EXPECT_TRUE(ended) << source.url;
        EXPECT_FALSE(host.currentAlert().has_value()) << source.url;
        EXPECT_FALSE(host.native.activityIndicator());
        // The cached file holds what the server serves.
        const auto cached = host.files.read(Dir::Caches, source.fileName);
        // The feed is requested a second time and must match byte for byte, so the server has to
        // produce the same text for both requests.
        EXPECT_EQ(cached, get(source.url)) << source.fileName;
        return got;
    }

    // Whether the address serves a picture of that size (any size when 0).
    void expectPicture(const std::string& url, int width = 0, int height = 0) {
        auto bytes = get(url);
        ASSERT_TRUE(bytes.has_value()) << url;
        QImage image;
        // Decoding the bytes shows that the address really serves an image. A failed ASSERT leaves
        // only this helper, and the calling test continues.
        ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                                       static_cast<int>(bytes->size())))
            << url;
        if (width) {
            EXPECT_EQ(image.width(), width) << url;
        }
        if (height) {
            EXPECT_EQ(image.height(), height) << url;
        }
    }
    // These are the code and the picture the readers give to items that have none of their own.
    PassFeedDefaults defaults() const { return {ctx.config.feeds.defaultPassCode, ctx.config.nophotoot}; }
};

// Order and repeats are kept, so a type that comes back later in the feed is listed again.
std::vector<std::string> headers(const FeedResult& r) {
    std::vector<std::string> out;
    for (const auto& item : r.items)
        if (item.iscategory) out.push_back(item.categorytext);
    return out;
}

// The pointers lead into r.items, so the result must outlive the returned list and stay unchanged
// while it is used.
std::vector<const FeedStory*> stories(const FeedResult& r) {
    std::vector<const FeedStory*> out;
    for (const auto& item : r.items)
        if (!item.iscategory) out.push_back(&item.story);
    return out;
}

TEST_F(DemoFeeds, TheAgendaRunsOverEightWeeksInRunsOfTypes) {
    auto feed =
        fetch({ctx.config.agendaFeed.feedName, ctx.config.agendaFeed.feedURL}, RSS_OfficeTourismeOrvel::read);
    ASSERT_TRUE(feed.has_value());
    // Concerts and Marchés appear twice because a heading opens each run of one type, not each
    // type once.
    EXPECT_EQ(headers(*feed), (std::vector<std::string>{"Concerts", "Expositions", "Marchés", "Concerts",
                                                        "Spectacles", "Sport", "Marchés", "Visites guidées",
                                                        "Ateliers", "Fêtes et traditions", "Actualité"}));
    const auto events = stories(*feed);
    // Headings are not counted here: with the 11 above, the feed holds 71 items.
    ASSERT_EQ(events.size(), 60u);
    EXPECT_EQ(feed->propulsor, "Office de Tourisme de Selbrine");
    ASSERT_TRUE(feed->propulsorimg.has_value());
    expectPicture(*feed->propulsorimg);

    std::set<std::string> days;
    int withAddress = 0, withComplement = 0, withContact = 0, withLink = 0, withSlots = 0, withPicture = 0;
    for (const FeedStory* e : events) {
        // Both dates are asserted before the next line reads through the pointer.
        ASSERT_TRUE(e->datedebuttotal && e->datefintotal);
        // Dropping three characters removes the day and its slash: "27/12/2026" becomes "12/2026".
        days.insert(e->datedebuttotal->substr(3));  // month and year
        // A latitude implies a longitude and a full address, which are read here without a check
        // of their own. Both coordinates must contain a comma, so they are still text as the feed
        // writes it.
        if (e->lat) {
            ++withAddress;
            EXPECT_NE(e->lat->find(','), std::string::npos) << *e->lat;
            EXPECT_NE(e->long_->find(','), std::string::npos) << *e->long_;
            EXPECT_EQ(e->ville, "Selbrine");
            EXPECT_NE(e->adrcomplete->find("73420 - Selbrine"), std::string::npos);
        }
        if (e->compladr) ++withComplement;
        if (e->tel || e->mail || e->url) ++withContact;
        if (e->link) ++withLink;
        if (e->photo) ++withPicture;
        ASSERT_TRUE(e->horaires.has_value());
        for (const OpeningPeriod& p : *e->horaires)
            if (p.heures) {
                // This counts periods with hours, not events: an event with two such periods adds
                // two.
                ++withSlots;
                for (const TimeSlot& s : *p.heures) {
                    EXPECT_TRUE(s.heuredebut.has_value());
                    EXPECT_TRUE(s.lundi == "O" || s.lundi == "N");
                }
            }
    }
    // Most bounds are loose, so small changes to the fixture do not break the test. The two on
    // pictures together allow 41 to 59 of the 60 events, so at least one event has to lack a
    // picture.
    EXPECT_GT(withAddress, 40);
    EXPECT_GT(withComplement, 5);
    EXPECT_GT(withContact, 30);
    EXPECT_GT(withLink, 5);
    EXPECT_GT(withSlots, 40);
    EXPECT_GT(withPicture, 40);
    EXPECT_LT(withPicture, 60);
    // From the end of December 2026 into February 2027.
    EXPECT_TRUE(days.count("12/2026") && days.count("01/2027") && days.count("02/2027"));
    const FeedStory* first = events.front();
    ASSERT_TRUE(first->thphoto.has_value());
    expectPicture(*first->thphoto, 100, 100);
}

TEST_F(DemoFeeds, TheCinemaShowsADozenFilmsForAWeek) {
    auto feed = fetch({ctx.config.cinemaFeed.feedName, ctx.config.cinemaFeed.feedURL}, RSS_Cine::read);
    ASSERT_TRUE(feed.has_value());
    ASSERT_EQ(feed->items.size(), 12u);
    // Without headings, the 12 items counted above are all films, and the loop can take each
    // item's story directly.
    EXPECT_TRUE(headers(*feed).empty());
    EXPECT_EQ(feed->propulsor, "Cinéma Le Calvenne");
    std::set<std::string> languages, dates;
    int in3d = 0, withoutCast = 0;
    for (const auto& item : feed->items) {
        const FeedStory& f = item.story;
        EXPECT_TRUE(f.titre && f.duree && f.realisateur && f.descr && f.photo && f.thphoto);
        if (f.acteurs == "") ++withoutCast;
        ASSERT_TRUE(f.seances.has_value());
        EXPECT_FALSE(f.seances->empty());
        for (const Showing& s : *f.seances) {
            // A missing language or date enters its set as "-", so it shows up in the comparisons
            // after the loop instead of being passed over.
            languages.insert(s.langue.value_or("-"));
            dates.insert(s.date.value_or("-"));
            if (s.image == "3D") ++in3d;
        }
    }
    EXPECT_EQ(languages, (std::set<std::string>{"VF", "VO"}));
    EXPECT_GT(in3d, 0);
    EXPECT_EQ(withoutCast, 2);
    // A week from the demo's Sunday.
    EXPECT_EQ(dates.size(), 7u);
    EXPECT_TRUE(dates.count("dimanche 27/12"));
    EXPECT_TRUE(dates.count("samedi 02/01"));
    expectPicture(*feed->items[0].story.photo, 200, 300);
}

TEST_F(DemoFeeds, TheShowsStandUnderTheirTypes) {
    // The address is put together here instead of coming from a configured feed. The path is
    // appended directly, so SiteFolder() has to end with a slash.
    const FeedSource shows{"spectacle.rss",
                           ctx.config.SiteFolder() + "flux_agenda/flux_selbrinespectacle.xml"};
    auto feed = fetch(shows, RSS_Spectacle::read);
    ASSERT_TRUE(feed.has_value());
    // Théâtre returns after Humour, so here too a heading marks a change of type in the feed's
    // order.
    EXPECT_EQ(headers(*feed), (std::vector<std::string>{"Théâtre", "Danse", "Humour", "Théâtre", "Musique",
                                                        "Non renseigné"}));
    const auto all = stories(*feed);
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0]->titre, "Le Malade imaginaire");
    EXPECT_EQ(all[0]->datefin, "22/01/2027");
    EXPECT_EQ(all[0]->dateh, "Vendredi 1 janvier à 20h30");
    EXPECT_EQ(all[3]->compagnie, "");  // a company element left empty
    EXPECT_EQ(feed->propulsor, "Théâtre de Selbrine");
}

TEST_F(DemoFeeds, TheCongressFeedHoldsEveryKindOfCongress) {
    // displayFeed calls a reader with the text and an error pointer only, so the lambda supplies
    // the defaults between them. It holds its own copy, made when the lambda is created.
    auto feed = fetch(ctx.config.feeds.congress, [d = defaults()](std::string_view xml, std::string* error) {
        return RSS_Congressiste::read(xml, d, error);
    });
    ASSERT_TRUE(feed.has_value());
    ASSERT_EQ(feed->items.size(), 9u);
    // The map points into feed->items, which must stay untouched while it is used. Nine items and
    // nine cases with different titles mean that no item goes unchecked.
    std::map<std::string, const CongressEvent*> byTitle;
    for (const auto& e : feed->items) byTitle[e.titre.value_or("")] = &e;
    struct Case {
        std::string titre, code;
        int start, end;  // days from the demo's Sunday; `end` is the code's end
    };
    // Two items share NUMERIQUE. The first ends by itself on 28 December, day 1, but the second
    // ends on day 6, so both are expected to end on 2 January 2027. Their starts stay apart, at -2
    // and 5.
    const std::vector<Case> cases = {
        {"Congrès national de kinésithérapie", "KINESEL", -1, 2},  // under way
        {"Salon de l'habitat", "HABITAT", 12, 14},                 // coming
        {"Rencontres de l'œnologie", "OENO", -30, -28},            // ended
        {"Journée des entrepreneurs", "ENTREPRISES", 0, 0},        // one day, today
        {"Forum du numérique", "NUMERIQUE", -2, 6},                // the code's later item ends on +6
        {"Forum du numérique : ateliers", "NUMERIQUE", 5, 6},
        {"Semaine du goût", ctx.config.feeds.defaultPassCode, -1, 5},  // no code: the default one
        {"Assemblée des maires", "MAIRES", 3, 3},
        {"Festival de la photographie", "PHOTO", 20, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titre);
        // The title is looked up with count() first, because operator[] would insert a null
        // pointer for an unknown title and the next line would read through it.
        ASSERT_TRUE(byTitle.count(c.titre));
        const CongressEvent& e = *byTitle[c.titre];
        EXPECT_EQ(e.code, c.code);
        // Start and end are compared as midnights even when the event has an hour: the
        // entrepreneurs' day begins at 08:30, yet its start is midnight of day 0.
        EXPECT_EQ(e.dates->ostimedatedebut, midnight(c.start));
        EXPECT_EQ(e.dates->ostimedatefin, midnight(c.end));
    }
    EXPECT_EQ(byTitle["Forum du numérique"]->dates->datefin, "28/12/2026");  // its own end stays
    // The condensed start has eight digits when there is only a date, here day 20, and fourteen
    // when there is a time, as in the next check, where 083000 stands for 08:30.
    EXPECT_EQ(byTitle["Festival de la photographie"]->dates->datedebutcondensed, "20270116");
    EXPECT_EQ(byTitle["Journée des entrepreneurs"]->dates->datedebutcondensed, "20261227083000");
    // The picture, its thumbnail (cut at the loopback address's fourth dot) and the placeholder.
    const CongressEvent& kine = *byTitle["Congrès national de kinésithérapie"];
    expectPicture(kine.photo, 200, 300);
    EXPECT_EQ(kine.thphoto + ".png", kine.photo);
    // The shortened address must serve a picture of its own: 100 by 100, where the full one gives
    // 200 by 300.
    expectPicture(kine.thphoto, 100, 100);
    const CongressEvent& maires = *byTitle["Assemblée des maires"];
    EXPECT_EQ(maires.photo, ctx.config.nophotoot);
    expectPicture(maires.photo, 330, 80);
}

TEST_F(DemoFeeds, TheTourismAndMemberFeedsCarryTheirCodes) {
    auto tourism =
        fetch(ctx.config.feeds.tourism, [d = defaults()](std::string_view xml, std::string* error) {
            return RSS_Tourisme::read(xml, d, error);
        });
    ASSERT_TRUE(tourism.has_value());
    ASSERT_EQ(tourism->items.size(), 12u);
    std::set<std::string> codes;
    for (const auto& e : tourism->items) {
        codes.insert(e.code);
        // Unlike the congresses, these items carry no dates, and the next line expects the
        // thumbnail to be the picture itself.
        EXPECT_FALSE(e.dates.has_value());
        EXPECT_EQ(e.thphoto, e.photo);
        EXPECT_TRUE(e.titre && e.adrcomplete && e.url);
    }
    // Twelve codes for twelve items means that none repeats, so exactly one item has the default
    // code.
    EXPECT_EQ(codes.size(), 12u);
    EXPECT_TRUE(codes.count("LAC-SEL"));
    EXPECT_TRUE(codes.count(ctx.config.feeds.defaultPassCode));
    EXPECT_EQ(std::count_if(tourism->items.begin(), tourism->items.end(),
                            [&](const CongressEvent& e) { return e.photo == ctx.config.nophotoot; }),
              1);
    expectPicture(tourism->items[0].photo, 200, 150);

    auto members = fetch(ctx.config.feeds.member, [d = defaults()](std::string_view xml, std::string* error) {
        return RSS_Adherent::read(xml, d, error);
    });
    ASSERT_TRUE(members.has_value());
    ASSERT_EQ(members->items.size(), 3u);
    EXPECT_EQ(members->items[0].code, "UCS-ADH");
    EXPECT_EQ(members->items[1].code, "UCS-PART");
    // The last member item is the one that falls back to the default code.
    EXPECT_EQ(members->items[2].code, ctx.config.feeds.defaultPassCode);
    expectPicture(members->items[0].thphoto, 100, 100);
}

TEST_F(DemoFeeds, TheProbeReachesTheDemoListenerAndAStoppedServerGivesTheCachedCopy) {
    EXPECT_EQ(ctx.config.feeds.probe.host, "127.0.0.1");
    const FeedSource agenda{ctx.config.agendaFeed.feedName, ctx.config.agendaFeed.feedURL};
    // This online run puts the copy into the caches directory, so it has to come before the server
    // stops.
    ASSERT_TRUE(fetch(agenda, RSS_OfficeTourismeOrvel::read).has_value());
    server.stop();
    std::optional<FeedResult> offline;
    // fetch() cannot be used here, since it compares the cached file with a fresh answer from the
    // server, which is now stopped.
    displayFeed(ctx, agenda, RSS_OfficeTourismeOrvel::read, [&](FeedResult r) { offline = std::move(r); },
                {});
    // An alert ends the wait as well, and the assertion after it then fails if no result came.
    ASSERT_TRUE(platform::pumpUntil(
        host.loop, [&] { return offline.has_value() || host.currentAlert(); }, 15000));
    ASSERT_TRUE(offline.has_value());
    // The cached copy must give the same 60 events as the agenda read online.
    EXPECT_EQ(stories(*offline).size(), 60u);
}

}  // namespace
