// The loyalty gifts read from the server's answer: tiers and their headings, the order of the
// list, which picture a gift takes, and what is left out.
#include <gtest/gtest.h>

#include "app/EditionConfig.h"
#include "app/kit/ImageNames.h"
#include "app/loyalty/Gifts.h"

namespace {

using platform::Json;

// The tier bounds come from a default EditionConfig, so the headings and tier numbers expected
// below depend on its values: changing a default bound there means changing these cases too.
const std::vector<double> kTiers = app::EditionConfig().palierPoints;

// Builds a reply numbered comm1, comm2 and so on without a gap, because reading stops at the first
// missing number. Starting from Json::object() makes an empty vector dump as {}, which is the
// empty list.
std::string answer(const std::vector<Json>& items) {
    Json list = Json::object();
    for (std::size_t i = 0; i < items.size(); ++i) list["comm" + std::to_string(i + 1)] = items[i];
    return list.dump();
}

// The order of the values is the format: name at index 1, merchant at 2, points at 3, picture at
// 4, description at 5 and thumbnail at 6. The points are a Json so that a test can pass a number,
// a text or something unusable.
Json item(const std::string& nom, const std::string& magasin, Json points, const std::string& photo = "0",
          const std::string& vignette = "0") {
    return Json::array({"1", nom, magasin, std::move(points), photo, "Une description", vignette});
}

// Turns each gift into "merchant:points", for example "Zinc:50", so one comparison checks both the
// order and which gifts were kept.
std::vector<std::string> order(const std::vector<app::Gift>& gifts) {
    std::vector<std::string> out;
    for (const auto& g : gifts) out.push_back(g.magasin + ":" + platform::decimalText(g.nbpoint));
    return out;
}

TEST(GiftTiers, EachCountFallsInTheTierItStartsOrNone) {
    struct Case {
        double points;
        std::optional<int> tier;
        std::string heading;
    };
    // A tier includes its lower bound and excludes its upper one: 99.5 is still tier 1 while 100
    // opens tier 2. The last tier is open-ended but not endless, as 5e17 belongs to tier 10 and
    // 1e18 to none; a negative count has no tier either.
    for (const Case& c : {Case{0, 1, "De 0 à 100 points"}, Case{50, 1, "De 0 à 100 points"},
                          Case{99.5, 1, "De 0 à 100 points"}, Case{100, 2, "De 100 à 500 points"},
                          Case{600, 3, "De 500 à 1000 points"}, Case{9999, 9, "De 5000 à 10000 points"},
                          Case{10000, 10, "Plus de 10000 points"}, Case{5e17, 10, "Plus de 10000 points"},
                          Case{-1, std::nullopt, ""}, Case{1e18, std::nullopt, ""}}) {
        EXPECT_EQ(app::giftTier(c.points, kTiers), c.tier) << c.points;
        // A count outside the tiers has no heading to ask for.
        if (c.tier) {
            EXPECT_EQ(app::tierHeading(*c.tier, kTiers), c.heading) << c.points;
        }
    }
}

TEST(GiftPoints, NumbersAndNumericTextOnly) {
    // A text counts when the whole of it is a number, so "12 points" gives nothing rather than 12.
    // The empty text gives nothing rather than 0, which would otherwise place the gift in the
    // first tier.
    const Json values = Json::array({120, "120", 2.5, "2.5", "", "12 points", "abc", nullptr, Json::array()});
    const std::vector<std::optional<double>> want = {
        120, 120, 2.5, 2.5, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(app::giftPoints(&values[i]), want[i]) << values[i].dump();
    // A null pointer, as for a value that isn't there, is accepted and gives no points.
    EXPECT_EQ(app::giftPoints(nullptr), std::nullopt);
}

TEST(GiftList, SortedByPointsThenMerchantDescendingAsBytes) {
    // Four gifts tie at 300, one of them with its points as text, so the merchant decides among
    // them; Zinc at 50 comes first whatever its name. "É" begins with byte 0xC3 in UTF-8, above
    // "a" (0x61) and "B" (0x42).
    const auto gifts =
        app::readGifts(answer({item("A", "Atelier", 300), item("B", "Bijoux", "300"),
                               item("C", "atelier", 300), item("D", "Zinc", 50), item("E", "Épicerie", 300)}),
                       kTiers);
    ASSERT_TRUE(gifts);
    // "É" is written with bytes above every plain letter; lower case comes after upper case.
    EXPECT_EQ(order(*gifts), (std::vector<std::string>{"Zinc:50", "Épicerie:300", "atelier:300", "Bijoux:300",
                                                       "Atelier:300"}));
}

TEST(GiftList, HeadingsOnlyForTiersThatHoldGifts) {
    struct Case {
        std::vector<Json> points;
        std::vector<std::string> rows;  // headings, and "*" for a gift
    };
    // The points are given out of order on purpose. For 600 and 50 the rows start with the 50 gift
    // under tier 1, then go straight to tier 3, with no heading for the empty tier 2. Two gifts at
    // 100 share one heading.
    for (const Case& c :
         {Case{{600, 50}, {"De 0 à 100 points", "*", "De 500 à 1000 points", "*"}},
          Case{{0, 100, 10000, 100},
               {"De 0 à 100 points", "*", "De 100 à 500 points", "*", "*", "Plus de 10000 points", "*"}},
          Case{{20000, 10000}, {"Plus de 10000 points", "*", "*"}}, Case{{}, {}}}) {
        std::vector<Json> items;
        // Name and merchant are the same for all gifts, so the points alone shape the rows.
        for (const auto& p : c.points) items.push_back(item("Cadeau", "Boutique", p));
        const auto gifts = app::readGifts(answer(items), kTiers);
        ASSERT_TRUE(gifts);
        std::vector<std::string> rows;
        for (const auto& r : app::giftRows(*gifts, kTiers)) rows.push_back(r.heading ? r.text : "*");
        EXPECT_EQ(rows, c.rows) << Json(c.points).dump();
    }
}

TEST(GiftList, TheThumbnailAddressWhenItIsOneElseThePicture) {
    // The rising points 10, 20 and 30 keep the gifts in the order written here, which the indexes
    // below rely on. Both "0" and the empty text mean no thumbnail, and the picture's address is
    // then used.
    const auto gifts =
        app::readGifts(answer({item("Avec", "A", 10, "http://img.test/photo1.png", "http://img.test/th1.png"),
                               item("Zéro", "B", 20, "http://img.test/photo2.png", "0"),
                               item("Vide", "C", 30, "http://img.test/photo3.png", "")}),
                       kTiers);
    ASSERT_TRUE(gifts);
    ASSERT_EQ(gifts->size(), 3u);
    EXPECT_EQ((*gifts)[0].photourl, "http://img.test/th1.png");
    EXPECT_EQ((*gifts)[1].photourl, "http://img.test/photo2.png");
    EXPECT_EQ((*gifts)[2].photourl, "http://img.test/photo3.png");
    EXPECT_EQ((*gifts)[1].photo, app::extractImageName("http://img.test/photo2.png"))
        << "its ImageCache name";
}

TEST(GiftList, TextsCleanedAndCut) {
    const auto gifts = app::readGifts(answer({item("Un week-end gourmand au bord du lac",
                                                   "L&#39;Atelier de la Grande Rue du Vieux Pont", 10)}),
                                      kTiers);
    ASSERT_TRUE(gifts);
    ASSERT_EQ(gifts->size(), 1u);
    // "Un week-end gourmand" is exactly 20 bytes, so the cut falls at the end of a word and the
    // dots come on top of the 20.
    EXPECT_EQ((*gifts)[0].nom, "Un week-end gourmand...") << "20 bytes kept";
    // The entity &#39; must come out as an apostrophe. The exact length kept is left open: at
    // least these 29 bytes, followed by dots.
    EXPECT_TRUE((*gifts)[0].magasin.starts_with("L'Atelier de la Grande Rue du")) << (*gifts)[0].magasin;
    EXPECT_TRUE((*gifts)[0].magasin.ends_with("...")) << (*gifts)[0].magasin;
    EXPECT_EQ((*gifts)[0].descr, "Une description");
}

TEST(GiftList, GiftsInNoTierAreLeftOutAndOtherAnswersAreNoList) {
    // Four of the five items are dropped one by one: points below 0, points that are no number,
    // points past the last tier, and an item that isn't an array. None of them spoils the list for
    // the good one.
    const auto gifts =
        app::readGifts(answer({item("Négatif", "A", -5), item("Texte", "B", "beaucoup"),
                               item("Trop", "C", 1e18), Json("pas un cadeau"), item("Bon", "D", 10)}),
                       kTiers);
    ASSERT_TRUE(gifts);
    EXPECT_EQ(order(*gifts), std::vector<std::string>{"D:10"});
    for (const char* body : {"[]", "<html>", "", "{\"erreur\": \"maintenance\"}", "\"texte\""})
        EXPECT_FALSE(app::readGifts(body, kTiers).has_value()) << body;
    // A caller can thus tell "no gifts" (a list of size 0) from "no usable answer" (no value).
    EXPECT_TRUE(app::readGifts("{}", kTiers).has_value()) << "an empty list is a list";
}

}  // namespace
