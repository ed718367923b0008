// The congress, tourism and member pass readers on small fixture files: codes and their default, the
// end of a code, the dates by position, the pictures and their thumbnails, and files that give no
// result. Local times are those of Paris.
#include <gtest/gtest.h>

#include "app/feeds/PassFeedReading.h"
#include "app/feeds/RSS_Adherent.h"
#include "app/feeds/RSS_Congressiste.h"
#include "app/feeds/RSS_Tourisme.h"
#include "tests/unit/app/feeds/FeedFixtures.h"

using namespace app;
using feedfixtures::titles;
using platform::Dir;

namespace {

// Midnight in Paris of days of March 2027.
constexpr int64_t kMarch1 = 1803855600, kMarch5 = 1804201200, kMarch8 = 1804460400, kMarch10 = 1804633200,
                  kMarch11 = 1804719600, kMarch12 = 1804806000;

const PassFeedDefaults kDefaults{"zelkpa", "https://www.example.test/site/images/nophotoot.gif"};

class PassFeedReader : public ::testing::Test {
  protected:
    PassFeedResult congress(const std::string& name) {
        auto r = RSS_Congressiste::feed(fx.files, kDefaults, name, Dir::Resource);
        EXPECT_TRUE(r.has_value()) << name;
        return r.value_or(PassFeedResult{});
    }

    feedfixtures::FixtureFiles fx;
};

TEST_F(PassFeedReader, ItemsOfOneCodeEndTogetherAndStayInFeedOrder) {
    const PassFeedResult r = congress("congress_end.xml");
    ASSERT_EQ(titles(r), (std::vector<std::string>{"Journées de l'orthopédie", "Salon du livre",
                                                   "Journées de l'orthopédie, atelier"}));
    struct Case {
        std::string code, datedebut, datefin, debutCondensed, finCondensed;
        int64_t start, end;
        int initorder;
    };
    const std::vector<Case> cases = {
        // Ends on the 10th, but its code's other item ends on the 12th.
        {"ORTHO27", "08/03/2027", "10/03/2027", "20270308090000", "20270310180000", kMarch8, kMarch12, 1},
        {"LIVRE", "01/03/2027", "05/03/2027", "20270301100000", "20270305190000", kMarch1, kMarch5, 2},
        {"ORTHO27", "11/03/2027", "12/03/2027", "20270311090000", "20270312123000", kMarch11, kMarch12, 3},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const CongressEvent& e = r.items[i];
        const Case& c = cases[i];
        EXPECT_EQ(e.code, c.code);
        ASSERT_TRUE(e.dates.has_value());
        EXPECT_EQ(e.dates->datedebut, c.datedebut);
        EXPECT_EQ(e.dates->datefin, c.datefin);
        EXPECT_EQ(e.dates->datedebutcondensed, c.debutCondensed);
        EXPECT_EQ(e.dates->datefincondensed, c.finCondensed);
        EXPECT_EQ(e.dates->ostimedatedebut, c.start);
        EXPECT_EQ(e.dates->ostimedatefin, c.end);
        EXPECT_EQ(e.initorder, c.initorder);
    }
}

TEST_F(PassFeedReader, CodesAreExactAndABlankCodeIsTheDefault) {
    const PassFeedResult r = congress("congress_codes.xml");
    // Items without two readable days are left out; the upper-case EVENEMENT is no item.
    ASSERT_EQ(titles(r), (std::vector<std::string>{"Majuscules", "Minuscules", "Code vide", "Code fermé",
                                                   "Code blanc", "Sans code"}));
    const std::vector<std::string> codes = {"Alpha", "alpha", "zelkpa", "zelkpa", "zelkpa", "zelkpa"};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(r.items[i].code, codes[i]) << r.items[i].titre.value_or("");
        EXPECT_EQ(r.items[i].initorder, static_cast<int>(i) + 1);
    }
    // Codes differing in case are two groups: each keeps its own end.
    EXPECT_EQ(r.items[0].dates->ostimedatefin, kMarch10);
    EXPECT_EQ(r.items[1].dates->ostimedatefin, kMarch12);
    // A day without a time: 8 condensed digits and the same midnight as a day with one.
    EXPECT_EQ(r.items[1].dates->datedebutcondensed, "20270312");
    EXPECT_EQ(r.items[1].dates->ostimedatedebut, kMarch12);
    EXPECT_EQ(r.items[0].dates->datedebutcondensed, "20270310090000");
    EXPECT_EQ(r.items[0].dates->ostimedatedebut, kMarch10);
    // Any separators; a time without seconds counts them as 00.
    EXPECT_EQ(r.items[5].dates->datedebut, "12-03-2027");
    EXPECT_EQ(r.items[5].dates->datedebutcondensed,
              "202703120815"
              "00");
    EXPECT_EQ(r.items[5].dates->datefincondensed, "20270312081530");

    // The code check's matches: exact, first or last in feed order.
    EXPECT_EQ(firstWithCode(r.items, "Alpha"), &r.items[0]);
    EXPECT_EQ(firstWithCode(r.items, "alpha"), &r.items[1]);
    EXPECT_EQ(firstWithCode(r.items, "ALPHA"), nullptr);
    EXPECT_EQ(firstWithCode(r.items, "Alpha "), nullptr);
    EXPECT_EQ(firstWithCode(r.items, "zelkpa"), &r.items[2]);
    EXPECT_EQ(lastWithCode(r.items, "zelkpa"), &r.items[5]);
}

TEST_F(PassFeedReader, PicturesAndThumbnailsOfEachReader) {
    struct Case {
        std::string reader;
        std::vector<std::string> thumbnails;
        bool dates;
    };
    const std::string five = "http://127.0.0.1:8080/site/img/hotel.png";
    const std::string four = "https://www.tavelo-app.fr/site/img/hotel.png";
    const std::string three = "https://tavelo-app.fr/img/hotel.png";
    const std::vector<Case> cases = {
        {"congress", {"http://127.0.0.1:8080/site/img/hotel", four, three, kDefaults.placeholderImage}, true},
        {"member", {"http://127.0.0.1:8080/site/img/hotel", four, three, kDefaults.placeholderImage}, false},
        {"tourism", {five, four, three, kDefaults.placeholderImage}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        std::optional<PassFeedResult> r =
            c.reader == "congress"
                ? RSS_Congressiste::feed(fx.files, kDefaults, "pass_pictures.xml", Dir::Resource)
            : c.reader == "member"
                ? RSS_Adherent::feed(fx.files, kDefaults, "pass_pictures.xml", Dir::Resource)
                : RSS_Tourisme::feed(fx.files, kDefaults, "pass_pictures.xml", Dir::Resource);
        ASSERT_TRUE(r.has_value());
        ASSERT_EQ(r->items.size(), 4u);
        const std::vector<std::string> photos = {five, four, three, kDefaults.placeholderImage};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(r->items[i].photo, photos[i]);
            EXPECT_EQ(r->items[i].thphoto, c.thumbnails[i]);
            // The tourism and member readers never read dates, even when the item has them.
            EXPECT_EQ(r->items[i].dates.has_value(), c.dates);
            EXPECT_EQ(r->items[i].code, "zelkpa");
        }
        const CongressEvent& hotel = r->items[0];
        EXPECT_EQ(hotel.adrcomplete, "Grand Hôtel\n3 quai des Moulins");
        EXPECT_EQ(hotel.url, "https://hotel.example.test");
        EXPECT_EQ(hotel.descr, "Au bord du lac");
        EXPECT_EQ(r->items[1].descr, std::nullopt);
    }
}

TEST_F(PassFeedReader, TheThumbnailKeepsFourDotPieces) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a.b.c.d.e.f", "a.b.c.d"}, {"a.b.c.d", "a.b.c.d"},  {"a.b.c", "a.b.c"},   {"a..b.c.d", "a..b.c"},
        {".a.b.c.d", "a.b.c.d"},    {"a.b.c.d.", "a.b.c.d"}, {"a.b.c.", "a.b.c."}, {"", ""},
    };
    for (const auto& [address, thumbnail] : cases)
        EXPECT_EQ(feeds::fourDotPieces(address), thumbnail) << address;
}

TEST_F(PassFeedReader, AFeedWithoutItemsIsAnEmptyListAndBrokenFilesGiveNoResult) {
    for (const std::string reader : {"congress", "tourism", "member"}) {
        SCOPED_TRACE(reader);
        auto read = [&](const std::string& name) {
            return reader == "congress"  ? RSS_Congressiste::feed(fx.files, kDefaults, name, Dir::Resource)
                   : reader == "tourism" ? RSS_Tourisme::feed(fx.files, kDefaults, name, Dir::Resource)
                                         : RSS_Adherent::feed(fx.files, kDefaults, name, Dir::Resource);
        };
        auto none = read("pass_none.xml");
        ASSERT_TRUE(none.has_value());
        EXPECT_TRUE(none->items.empty());
        for (const std::string broken : {"empty.xml", "truncated.xml", "entities.xml", "missing.xml"})
            EXPECT_FALSE(read(broken).has_value()) << broken;
    }
}

}  // namespace
