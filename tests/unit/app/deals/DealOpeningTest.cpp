// The deal detail's source, the reading and marking of its deal, and its share texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/ContentSlots.h"
#include "app/EditionConfig.h"
#include "app/Session.h"
#include "app/deals/DealOpening.h"
#include "app/deals/DealShare.h"
#include "app/deals/DealSource.h"
#include "app/kit/ImageNames.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/store/Database.h"

namespace {

using Row = std::vector<std::pair<std::string, std::string>>;

// One row of the table: the two inputs, then what the source should be. file and table are filled
// or left empty together, because the loop tests only file for presence and then dereferences
// both.
struct SourceCase {
    const char* quelbp;
    std::optional<std::string> fromwhere;
    std::optional<std::string> file, table;  // none: no source
    bool slotDeal;
};

TEST(DealSource, EachOpenerReadsItsOwnFileAndTableAndOnlySlotDealsShareAndCount) {
    const app::ContentSlots slots;
    const std::vector<SourceCase> cases = {
        {"", std::nullopt, "bp.sqlite", "mybonsplans", true},
        {"2", std::nullopt, "bp2.sqlite", "mybonsplans", true},
        {"", std::string(""), "bp.sqlite", "mybonsplans", true},
        // The pass wins over the slot left by the last list.
        {"2", std::string("congres"), "bpcongres.sqlite", "mybonsplanscongres", false},
        {"", std::string("tourisme"), "bptourisme.sqlite", "mybonsplanstourisme", false},
        {"2", std::string("adherent"), "bpadherent.sqlite", "mybonsplansadherent", false},
        // Outside the tables: no file at all.
        {"3", std::nullopt, std::nullopt, std::nullopt, false},
        {"", std::string("Congres"), std::nullopt, std::nullopt, false},
        {"", std::string("../app.sqlite"), std::nullopt, std::nullopt, false},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(std::string(c.quelbp) + " / " + c.fromwhere.value_or("(none)"));
        const auto source = app::dealSource(slots, c.quelbp, c.fromwhere);
        // Presence is compared first, so past the continue both the source and the expected names
        // hold a value. A mismatch here ends the whole test, and the rows after it are not tried.
        ASSERT_EQ(source.has_value(), c.file.has_value());
        if (!source) continue;
        EXPECT_EQ(source->file, *c.file);
        EXPECT_EQ(source->table, *c.table);
        EXPECT_EQ(source->shares(), c.slotDeal);
        EXPECT_EQ(source->countsUnread(), c.slotDeal);
        // The suffix is compared for slot deals alone. The pass rows also carry a quelbp, such as
        // "2" beside "congres", but nothing is expected of their suffix.
        if (c.slotDeal) {
            EXPECT_EQ(source->slotSuffix, std::string(c.quelbp));
        }
    }
}

// The helpers open the database by file name under Documents for each call and keep the handle
// local, so no handle of theirs is still in scope when openDeal reads the same file.
class DealOpeningTest : public ::testing::Test {
  protected:
    // Names are joined into the SQL because a bound parameter cannot stand for a table or column.
    // No insert in these tests gives an id, so SQLite numbers the rows in insertion order, which
    // flags relies on. A failed ASSERT in this helper returns from the helper, not from the
    // calling test.
    void make(const std::string& file, const std::string& table, const std::string& columns) {
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, file));
        ASSERT_TRUE(db.ok);
        ASSERT_TRUE(db.value.exec("CREATE TABLE " + table + " (id INTEGER PRIMARY KEY, " + columns + ")").ok);
    }
    void insert(const std::string& file, const std::string& table, const Row& row) {
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, file));
        std::string names, marks;
        std::vector<platform::SqlValue> values;
        // Builds the column list and the placeholders side by side: bpnum and read give "bpnum,
        // read" and "?, ?", with the values bound in that same order. Columns a row does not name
        // stay NULL.
        for (const auto& [c, v] : row) {
            names += (names.empty() ? "" : ", ") + c;
            marks += marks.empty() ? "?" : ", ?";
            values.emplace_back(v);
        }
        ASSERT_TRUE(
            db.value.run("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", values).ok);
    }
    // Reads the flags straight from the table, in insertion order, so a test sees what was stored
    // and not what openDeal reports.
    std::vector<std::string> flags(const std::string& file, const std::string& table) {
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, file));
        std::vector<std::string> out;
        for (auto& r : db.value.query("SELECT * FROM " + table + " ORDER BY id").value)
            out.push_back(r["read"]);
        return out;
    }
    // Dereferences without a check: the first row of the DealSource table is what establishes that
    // these inputs give a source, bp.sqlite with mybonsplans.
    app::DealSource slot() const { return *app::dealSource(slots, "", std::nullopt); }

    platform::HeadlessHost host;
    app::ContentSlots slots;
};

// Includes photo2, photo3 and promo, which the pass table further down leaves out.
constexpr const char* kSlotColumns =
    "bpnum, titre, texte, asnumber, nom, latitude, longitude, photo, ext, date_dbt, date_fin, read, "
    "timestampfin, timestampdbt, theme, section, cat, sscat, photo2, photo3, promo";

TEST_F(DealOpeningTest, TheDealRowOfANumberIsShownAndMarkedNotItsPromotedProduct) {
    make("bp.sqlite", "mybonsplans", kSlotColumns);
    // The promoted product stands first in the table, the deal after it.
    insert("bp.sqlite", "mybonsplans", {{"bpnum", "7"}, {"titre", "Produit"}, {"read", "0"}, {"promo", "1"}});
    insert("bp.sqlite", "mybonsplans",
           {{"bpnum", "7"}, {"titre", "Le bon plan"}, {"read", "0"}, {"promo", "0"}});
    insert("bp.sqlite", "mybonsplans", {{"bpnum", "8"}, {"titre", "Autre"}, {"read", "0"}, {"promo", "0"}});
    // Two rows share the number 7: id 1 with promo "1" and id 2 with promo "0". The second must be
    // chosen although the first comes earlier in the table.
    const app::DealOpening o = app::openDeal(host.files, slot(), "7");
    ASSERT_TRUE(o.deal);
    EXPECT_EQ(o.deal->titre, "Le bon plan");
    EXPECT_TRUE(o.marked);
    // Marking by bpnum alone would give 1, 1, 0 here, so the update has to aim at the one row that
    // was shown.
    EXPECT_EQ(flags("bp.sqlite", "mybonsplans"), (std::vector<std::string>{"0", "1", "0"}));
    // The product and deal 8 stay unread: the count is the file's, not one less.
    EXPECT_EQ(o.unreadLeft, 2);

    // A number with only a promoted product falls back to it.
    insert("bp.sqlite", "mybonsplans",
           {{"bpnum", "9"}, {"titre", "Seul produit"}, {"read", "0"}, {"promo", "1"}});
    const app::DealOpening only = app::openDeal(host.files, slot(), "9");
    ASSERT_TRUE(only.deal);
    EXPECT_EQ(only.deal->titre, "Seul produit");
    // With the new row, ids 1, 3 and 4 are unread. Opening number 9 marks id 4 and leaves two; a
    // count of three would mean the fallback row was shown but not marked.
    EXPECT_EQ(only.unreadLeft, 2);
}

TEST_F(DealOpeningTest, AReadDealOrAMissingOneChangesNothing) {
    make("bp.sqlite", "mybonsplans", kSlotColumns);
    insert("bp.sqlite", "mybonsplans", {{"bpnum", "7"}, {"titre", "Lu"}, {"read", "1"}, {"promo", "0"}});
    insert("bp.sqlite", "mybonsplans", {{"bpnum", "8"}, {"titre", "Non lu"}, {"read", "0"}, {"promo", "0"}});
    const app::DealOpening read = app::openDeal(host.files, slot(), "7");
    ASSERT_TRUE(read.deal);
    EXPECT_FALSE(read.marked);
    // An empty count means that nothing changed, which differs from a count of zero.
    EXPECT_FALSE(read.unreadLeft);
    const app::DealOpening missing = app::openDeal(host.files, slot(), "99");
    EXPECT_FALSE(missing.deal);
    // Checked after both openings, so it covers the deal already read and the number that matches
    // no row.
    EXPECT_EQ(flags("bp.sqlite", "mybonsplans"), (std::vector<std::string>{"1", "0"}));
    // No file: none is made.
    const auto second = *app::dealSource(slots, "2", std::nullopt);
    // Opening a missing SQLite file normally creates it, as make relies on, so openDeal has to
    // notice the absence before it opens anything.
    EXPECT_FALSE(app::openDeal(host.files, second, "7").deal);
    EXPECT_FALSE(host.files.exists(platform::Dir::Documents, "bp2.sqlite"));
}

TEST_F(DealOpeningTest, APassTableWithoutPhotosOrPromoReadsThemAsAbsentAndCountsNothing) {
    make("bpcongres.sqlite", "mybonsplanscongres",
         "bpnum, titre, texte, asnumber, nom, latitude, longitude, photo, ext, date_dbt, date_fin, read, "
         "timestampfin");
    insert("bpcongres.sqlite", "mybonsplanscongres",
           {{"bpnum", "31"}, {"titre", "Congres"}, {"photo", "https://x.test/a.png"}, {"read", "0"}});
    const auto source = *app::dealSource(slots, "", std::string("congres"));
    const app::DealOpening o = app::openDeal(host.files, source, "31");
    ASSERT_TRUE(o.deal);
    // The columns do not exist in this table, so neither the choice of the row by promo nor the
    // reading of the photos may depend on them.
    EXPECT_FALSE(o.deal->photo2);
    EXPECT_FALSE(o.deal->promo);
    EXPECT_EQ(o.deal->photos(), std::vector<std::string>{"https://x.test/a.png"});
    EXPECT_TRUE(o.marked);
    // Marked, yet without a count, because a pass source does not count unread deals. A caller
    // therefore cannot take an empty count as a sign that nothing was marked.
    EXPECT_FALSE(o.unreadLeft);
    EXPECT_EQ(flags("bpcongres.sqlite", "mybonsplanscongres"), std::vector<std::string>{"1"});
}

TEST(DealPhotoList, SetPhotosInOrderWithoutTheZeroOnes) {
    app::DetailDeal d;
    d.photo = "https://x.test/1.png";
    d.photo2 = "0";
    d.photo3 = "https://x.test/3.png";
    EXPECT_EQ(d.photos(), (std::vector<std::string>{"https://x.test/1.png", "https://x.test/3.png"}));
    // photo2 is still "0" from above, so the three fields now hold the three forms of no photo: an
    // empty string, "0" and an absent value.
    d.photo = "";
    d.photo3 = std::nullopt;
    EXPECT_TRUE(d.photos().empty());
}

TEST(DealShare, TextsAndLinksOfBothSlots) {
    app::EditionConfig config;
    struct Case {
        const char* suffix;
        const char* link;
    };
    for (const Case c : {Case{"", "b/5001/"}, Case{"2", "b2/5001/"}}) {
        SCOPED_TRACE(c.suffix);
        const app::DealShareInput in{.slotSuffix = c.suffix,
                                     .bpnum = "5001",
                                     .title = "UN CAFE OFFERT",
                                     .merchant = "CAFE DU LAC",
                                     .text = "Pour tout petit-déjeuner.",
                                     .photo = "https://www.example.test/medias/5001.png"};
        const app::DealShareTexts t = app::dealShareTexts(config, in);
        EXPECT_EQ(t.link, config.citySiteHttp() + c.link);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: the shared link uses plain http.
        EXPECT_EQ(t.link.rfind("http://", 0), 0u);
        // The spaces around the line breaks belong to the text, since the keys below are compared
        // with it character by character.
        const std::string lead = "J'ai découvert ce Bon Plan grâce à l'application Tavelo " +
                                 config.cityname +
                                 " :  \nUN CAFE OFFERT \n Chez CAFE DU LAC \n\nPour tout petit-déjeuner.";
        // A new session for each slot, so keys set for the first cannot satisfy the checks of the
        // second.
        app::Session s(config);
        app::setDealShareKeys(s, in, t);
        EXPECT_EQ(s.messageToShareFACEBOOK, lead);
        // Mail and SMS carry the link inside the text, while the Facebook text goes without it and
        // has the link in a key of its own.
        EXPECT_EQ(s.messageToShareMAIL, lead + " \n\n" + t.link);
        EXPECT_EQ(s.messageToShareSMS, s.messageToShareMAIL);
        // The short form has its own opening and stops after the merchant, without the deal's
        // description or the link.
        EXPECT_EQ(s.messageToShareTWITTER,
                  "Trouvé via #Tavelo " + config.cityname + " :  \nUN CAFE OFFERT \n Chez CAFE DU LAC");
        EXPECT_EQ(s.URLToShare, std::vector<std::string>{t.link});
        EXPECT_EQ(s.URLToShareFACEBOOK, t.link);
        // The general key takes the name extracted from the photo's address, the Facebook key the
        // whole address.
        EXPECT_EQ(s.imageToShare, app::extractImageName(in.photo));
        EXPECT_EQ(s.imageToShareFACEBOOK, in.photo);
        EXPECT_EQ(s.titreToShareFACEBOOK, "UN CAFE OFFERT");
    }
}

}  // namespace
