// The merchant cache: the MerchantArray's positions in the 31 columns of `mycommerces`, the three
// ways of storing a reply, the open states kept beside the rows, and replies that must leave the
// cache as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/merchants/MerchantCache.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"
#include "tests/unit/platform/TempFolder.h"

namespace {

using platform::DbRow;
using platform::Json;

// A MerchantArray of the given number of positions whose texts name the merchant.
Json merchant(const std::string& as, int comnum, int positions = 30, const std::string& nom = "") {
    Json a = Json::array({comnum,
                          nom.empty() ? "Shop " + as : nom,
                          "2 rue du Lac",
                          "73420",
                          "Selbrine",
                          "04 79 00 00 00",
                          101,
                          10101,
                          "61.1030731",
                          5.7302919,
                          "1",
                          "1",
                          "0",
                          as,
                          "http://x/p1.png",
                          "0",
                          "0",
                          "Le pain de l@$@artisan",
                          "0",
                          "0",
                          "0",
                          "http://x/t1.png",
                          "0",
                          "0",
                          "--",
                          "1",
                          "--",
                          "https://fb/page",
                          "--"});
    if (positions >= 30) a.push_back("https://insta/" + as);
    if (positions >= 33) {
        a.push_back(1);
        a.push_back(0);
        a.push_back(0);
    }
    return a;
}

std::string reply(const std::vector<std::pair<int, Json>>& items) {
    Json o = Json::object();
    for (const auto& [n, item] : items) o["comm" + std::to_string(n)] = item;
    return o.dump();
}

class MerchantCacheTest : public ::testing::Test {
  protected:
    MerchantCacheTest()
        : files(platform::Roots{(folder / "res"), folder / "documents", folder / "tmp", folder / "caches"}) {
        files.makeFolder(platform::Dir::Documents, "");
    }

    std::vector<DbRow> rows() { return app::readCommerces(files); }
    std::vector<std::string> asnumbers() {
        std::vector<std::string> out;
        for (auto& r : rows()) out.push_back(r["asnumber"] + "/" + r["nom"]);
        return out;
    }

    TempFolder folder;
    platform::Files files;
};

TEST_F(MerchantCacheTest, PositionsLandInTheirColumns) {
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as20000", 1000)}})));
    auto db = platform::Database::open(files.path(platform::Dir::Documents, "app.sqlite"));
    auto columns = db.value.columnNames("mycommerces");
    ASSERT_TRUE(columns.ok);
    EXPECT_EQ(columns.value,
              std::vector<std::string>(app::kMerchantColumns.begin(), app::kMerchantColumns.end()));

    auto row = app::readCommerce(files, "as20000");
    ASSERT_TRUE(row);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"id", "1"},
        {"nom", "Shop as20000"},
        {"adresse", "2 rue du Lac"},
        {"ville", "Selbrine"},  // the 4th column holds the town (position 5) ...
        {"cp", "73420"},        // ... and the 5th the postcode (position 4)
        {"cat1", "101"},        // a JSON number stored as its text
        {"latitude", "61.1030731"},
        {"longitude", "5.7302919"},
        {"asnumber", "as20000"},
        {"description", "Le pain de l@$@artisan"},  // as it came, apostrophe mark included
        {"fidind", "1"},
        {"fbid", "--"},
        {"comnum", "1000"},                      // position 1, 30th column
        {"instagram", "https://insta/as20000"},  // position 30, 31st column
    };
    for (const auto& [column, value] : expected) EXPECT_EQ((*row)[column], value) << column;
    // A category number sent as a number is found by its text.
    auto byCat = db.value.query("SELECT asnumber FROM mycommerces WHERE cat1 = ?", {"101"});
    ASSERT_TRUE(byCat.ok);
    EXPECT_EQ(byCat.value.size(), 1u);
}

TEST_F(MerchantCacheTest, ItemWithoutPosition30StoresNoInstagram) {
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as1", 1, 29)}})));
    EXPECT_EQ((*app::readCommerce(files, "as1"))["instagram"], "--");
}

TEST_F(MerchantCacheTest, ItemsAreReadUpToTheFirstGap) {
    auto r = app::refillCommerces(
        files, reply({{1, merchant("as1", 1)}, {2, merchant("as2", 2)}, {4, merchant("as4", 4)}}));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.stored, 2u);
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as1/Shop as1", "as2/Shop as2"}));
}

TEST_F(MerchantCacheTest, DuplicateAsnumberLeavesOneRowWithTheLaterValues) {
    app::OpenStateMap states;
    Json first = merchant("as1", 1, 33, "First");
    Json later = merchant("as1", 7, 33, "Later");
    later[30] = "ND";
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, first}, {2, later}}), &states));
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as1/Later"}));
    EXPECT_EQ((*app::readCommerce(files, "as1"))["comnum"], "7");
    ASSERT_EQ(states.size(), 2u);  // one state under each item's number
    EXPECT_EQ(states.at("1").ouvert, app::OpenNow::Open);
    EXPECT_EQ(states.at("7").ouvert, app::OpenNow::NotDefined);
}

TEST_F(MerchantCacheTest, UpsertKeepsOtherMerchantsAndTheRowId) {
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as1", 1)}, {2, merchant("as2", 2)}})));
    const std::string id = (*app::readCommerce(files, "as2"))["id"];

    Json changed = merchant("as2", 22, 30, "Renamed");
    ASSERT_TRUE(app::upsertCommerces(files, reply({{1, changed}, {2, merchant("as3", 3)}})));
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as1/Shop as1", "as2/Renamed", "as3/Shop as3"}));
    auto row = *app::readCommerce(files, "as2");
    EXPECT_EQ(row["id"], id);
    EXPECT_EQ(row["comnum"], "22");

    // A refill afterwards holds its reply alone: the upserted merchants are gone.
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as1", 1)}})));
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as1/Shop as1"}));
}

TEST_F(MerchantCacheTest, UpsertCreatesTheTableAndTakesTheDetailFields) {
    Json item = merchant("as9", 9, 33);
    item.push_back({{"condCatalog", "Retrait sous 48 h"},
                    {"CatalogSurplace", "1"},
                    {"Cataloglivraison", "0"},
                    {"Catalogautre", "--"}});
    item.push_back({{"lien", "https://rdv.example/"}, {"texteBtn", "Prendre RDV"}});
    item.push_back("https://shop.example/");
    app::OpenStateMap states;
    app::MerchantDetailFields detail;
    ASSERT_TRUE(app::upsertCommerces(files, reply({{1, item}}), {&states, &detail, true}));
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as9/Shop as9"}));
    EXPECT_EQ(states.count("9"), 1u);
    EXPECT_EQ(detail.condCatalog, "Retrait sous 48 h");
    EXPECT_EQ(detail.Catalogsurplace, "1");
    EXPECT_EQ(detail.hasActionButton, 1);
    EXPECT_EQ(detail.boutonActionURL, "https://rdv.example/");
    EXPECT_EQ(detail.boutonActionText, "Prendre RDV");
    EXPECT_EQ(detail.siteMarchand, "https://shop.example/");

    // Catalogue off, no action button, no online shop: none of them.
    item[33] = 0;
    item[34] = 0;
    item[35] = 0;
    app::MerchantDetailFields none;
    ASSERT_TRUE(app::upsertCommerces(files, reply({{1, item}}), {nullptr, &none, false}));
    EXPECT_FALSE(none.condCatalog);
    EXPECT_EQ(none.hasActionButton, 0);
    EXPECT_EQ(none.siteMarchand, "0");
}

TEST_F(MerchantCacheTest, OneMerchantRefillKeepsTheFirstItemOnly) {
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as1", 1)}, {2, merchant("as2", 2)}})));
    ASSERT_TRUE(app::refillOneCommerce(files, reply({{1, merchant("as5", 5)}, {2, merchant("as6", 6)}})));
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as5/Shop as5"}));
    // A reply without comm1 leaves the table empty.
    ASSERT_TRUE(app::refillOneCommerce(files, std::string("{}")));
    EXPECT_TRUE(rows().empty());
}

TEST_F(MerchantCacheTest, EmptyReplyEmptiesARefillButNotAnUpsert) {
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as1", 1)}})));
    ASSERT_TRUE(app::upsertCommerces(files, std::string("{\"comm2\": []}")));
    EXPECT_EQ(rows().size(), 1u);
    ASSERT_TRUE(app::refillCommerces(files, std::string("{}")));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(app::readCommerce(files, "as1"), std::nullopt);
}

TEST_F(MerchantCacheTest, MalformedRepliesKeepTheCache) {
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as1", 1)}, {2, merchant("as2", 2)}})));
    const auto before = rows();
    ASSERT_EQ(before.size(), 2u);

    const std::string good = reply({{1, merchant("as3", 3)}});
    const std::vector<std::pair<std::string, std::string>> bodies = {
        {"not JSON", "<html>500 Internal Server Error</html>"},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"an array", "[" + merchant("as3", 3).dump() + "]"},
        {"the server's error object", R"({"erreur": "maintenance"})"},
        {"empty body", ""},
    };
    for (const auto& [what, body] : bodies) {
        EXPECT_FALSE(app::refillCommerces(files, body)) << what;
        EXPECT_FALSE(app::refillOneCommerce(files, body)) << what;
        EXPECT_FALSE(app::upsertCommerces(files, body)) << what;
        EXPECT_EQ(rows(), before) << what;
    }
}

// An item that does not read is left out: the reply's other merchants are stored, and the row of
// its `asnumber`, where that reads, stays as it was, a refill included.
TEST_F(MerchantCacheTest, AnItemThatDoesNotReadIsLeftOutAndItsRowStays) {
    Json shortItem = merchant("as1", 1, 29);
    shortItem.erase(shortItem.size() - 1);
    Json objectField = merchant("as1", 1);
    objectField[4] = Json::object({{"town", "Selbrine"}});
    struct Case {
        const char* what;
        Json item;
        bool keyReads;
    };
    for (const Case& c :
         {Case{"28 positions", shortItem, true}, Case{"an object in a position", objectField, true},
          Case{"a text item", "oops", false}, Case{"an empty asnumber", merchant("", 1), false}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as1", 1)}, {2, merchant("as2", 2)}})));
        const auto kept = *app::readCommerce(files, "as1");
        app::OpenStateMap states;
        auto r = app::refillCommerces(files, reply({{1, c.item}, {2, merchant("as3", 3, 33)}}), &states);
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(r.stored, 1u);
        EXPECT_EQ(states.count("3"), 1u);
        if (c.keyReads) {
            EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as1/Shop as1", "as3/Shop as3"}));
            EXPECT_EQ(*app::readCommerce(files, "as1"), kept);
        } else {
            EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as3/Shop as3"}));
        }

        ASSERT_TRUE(app::upsertCommerces(files, reply({{1, c.item}, {2, merchant("as4", 4)}})));
        EXPECT_EQ(rows().size(), c.keyReads ? 3u : 2u);
        ASSERT_TRUE(app::refillOneCommerce(files, reply({{1, c.item}, {2, merchant("as5", 5)}})));
        EXPECT_EQ(app::readCommerce(files, "as5").has_value(), true) << "the first merchant that reads";
    }
}

// A merchant given by an item that does not read and by one that does is written from the one that
// reads, in the reply's order, not kept where its old row was: the same reply stored again gives the
// same rows, their ids included.
TEST_F(MerchantCacheTest, AMerchantAlsoGivenInFullIsWrittenAnewNotKept) {
    Json shortItem = merchant("as1", 1, 29);
    shortItem.erase(shortItem.size() - 1);
    const std::string body = reply({{1, merchant("as2", 2)}, {2, shortItem}, {3, merchant("as1", 7)}});
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as1", 1)}})));
    ASSERT_TRUE(app::refillCommerces(files, body));
    const auto first = rows();
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as2/Shop as2", "as1/Shop as1"}));
    ASSERT_TRUE(app::refillCommerces(files, body));
    EXPECT_EQ(rows(), first);
    // Storing the reply's first merchant alone does not keep the other's row either.
    ASSERT_TRUE(app::refillOneCommerce(files, body));
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as2/Shop as2"}));
}

// A statement that fails for one merchant leaves that merchant out; the others are stored.
TEST_F(MerchantCacheTest, AStatementThatFailsLeavesOnlyItsMerchantOut) {
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as1", 1)}})));
    {
        auto db = platform::Database::open(files.path(platform::Dir::Documents, "app.sqlite"));
        ASSERT_TRUE(
            db.value.exec("CREATE TRIGGER refuse BEFORE UPDATE ON mycommerces WHEN NEW.nom = 'Refusé' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    auto r =
        app::upsertCommerces(files, reply({{1, merchant("as1", 1, 30, "Refusé")}, {2, merchant("as2", 2)}}));
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.stored, 1u);
    EXPECT_EQ(r.skipped, 1u);
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as1/Shop as1", "as2/Shop as2"}));
}

TEST_F(MerchantCacheTest, RefillRunsInOneTransaction) {
    ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as1", 1)}})));
    // Another connection holds the file: the refill cannot even start, and reports it.
    auto other = platform::Database::open(files.path(platform::Dir::Documents, "app.sqlite"));
    ASSERT_TRUE(other.value.exec("BEGIN EXCLUSIVE").ok);
    auto r = app::refillCommerces(files, reply({{1, merchant("as2", 2)}}));
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
    ASSERT_TRUE(other.value.exec("COMMIT").ok);
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as1/Shop as1"}));
}

TEST_F(MerchantCacheTest, HeadingsAreSkippedAndTextsBoundAsTheyAre) {
    Json heading = Json::array();
    for (int i = 1; i <= 29; ++i) heading.push_back(i == 2 ? "iscategory" : i == 18 ? "BOULANGERIES" : "");
    const std::string tricky = "L@$@Atelier'); DROP TABLE mycommerces; --";
    ASSERT_TRUE(app::upsertCommerces(files, reply({{1, heading}, {2, merchant("as1", 1, 29, tricky)}})));
    EXPECT_EQ(asnumbers(), (std::vector<std::string>{"as1/" + tricky}));
}

TEST(MerchantOpenState, ReadsTheThreePositions) {
    struct Case {
        const char* what;
        Json ouvert, ouvertExcep, fermExcep;
        app::OpenNow open;
        int excep, ferme;
        const char* motif;
    };
    const Json opening = {
        {"ouvert", 1}, {"dateDbt", "24/12/2026"}, {"dateFin", "31/12/2026"}, {"motif", "Fêtes"}};
    const Json closing = {
        {"ferme", 2}, {"dateDbt", "05/01/2027"}, {"dateFin", "12/01/2027"}, {"motif", "Congés"}};
    const Case cases[] = {
        {"open, nothing exceptional", 1, 0, 0, app::OpenNow::Open, 0, 0, ""},
        {"closed", 0, 0, 0, app::OpenNow::Closed, 0, 0, ""},
        {"no hours known", "ND", 0, 0, app::OpenNow::NotDefined, 0, 0, ""},
        {"an exceptional opening", 1, opening, 0, app::OpenNow::Open, 1, 0, "Fêtes"},
        {"an announced closing", 0, 0, closing, app::OpenNow::Closed, 0, 2, ""},
        {"forms no script sends", "yes", "soon", Json::array(), app::OpenNow::NotDefined, 0, 0, ""},
    };
    for (const auto& c : cases) {
        Json item = merchant("as1", 1);
        item.push_back(c.ouvert);
        item.push_back(c.ouvertExcep);
        item.push_back(c.fermExcep);
        const auto s = app::readOpenState(item);
        EXPECT_EQ(s.ouvert, c.open) << c.what;
        EXPECT_EQ(s.ouvertExcep.ouvert, c.excep) << c.what;
        EXPECT_EQ(s.fermExcep.ferme, c.ferme) << c.what;
        EXPECT_EQ(s.ouvertExcep.motif, c.motif) << c.what;
    }
    // A flag out of the range of int is no flag: read as int, 4294967297 wrapped to 1.
    for (const Json& flag : {Json(4294967297ll), Json(-4294967295ll), Json(18446744073709551615ull)}) {
        Json item = merchant("as1", 1);
        item.push_back(1);
        item.push_back(Json{{"ouvert", flag}, {"dateDbt", "24/12/2026"}});
        item.push_back(Json{{"ferme", flag}});
        const auto s = app::readOpenState(item);
        EXPECT_EQ(s.ouvertExcep.ouvert, 0) << flag;
        EXPECT_EQ(s.fermExcep.ferme, 0) << flag;
    }
    const auto s = app::readOpenState(merchant("as1", 1));  // a json.php item: no opening state
    EXPECT_EQ(s.ouvert, app::OpenNow::NotDefined);
    Json withClosing = merchant("as1", 1);
    for (const Json& v : {Json(0), Json(0), closing}) withClosing.push_back(v);
    EXPECT_EQ(app::readOpenState(withClosing).fermExcep.dateFin, "12/01/2027");
}

}  // namespace

// The text of an item with every `plain` in it written as `written` (an escaped form of it).
std::string escaped(const Json& item, const std::string& plain, const std::string& written) {
    std::string text = item.dump();
    for (std::size_t at = text.find(plain); at != std::string::npos;
         at = text.find(plain, at + written.size()))
        text.replace(at, plain.size(), written);
    return text;
}

// The refill reads the reply's text as it streams; the same reply decoded first (the CommList
// overload) must leave the very same rows, open states and result.
TEST_F(MerchantCacheTest, AStreamedRefillStoresWhatTheDecodedOneStores) {
    auto with = [](Json item, std::size_t position, Json value) {
        item[position - 1] = std::move(value);
        return item;
    };
    Json heading = Json::array();
    for (int i = 1; i <= 29; ++i) heading.push_back(i == 2 ? "iscategory" : "");
    Json states = merchant("as9", 9, 30);
    states.push_back("ND");
    states.push_back(Json{{"ouvert", "2"}, {"dateDbt", 20261224}, {"motif", Json::array({"x"})}});
    states.push_back(Json{{"ferme", 1.0}, {"dateFin", "12/01/2027"}, {"ferme", 2}});
    const std::vector<std::string> replies = {
        reply({{1, merchant("as1", 1, 33)}, {2, heading}, {3, merchant("as2", 2, 29)}, {4, states}}),
        // Values of every plain kind, keys that read and keys that do not.
        reply({{1, with(merchant("as1", 1), 5, nullptr)},
               {2, with(with(merchant("x", 2), 14, 42), 9, 1e-7)},
               {3, with(merchant("x", 3), 14, 4.5)},
               {4, with(merchant("x", 4), 14, "")},
               {5, with(merchant("as5", 5), 3, Json::array({"nested"}))},
               {6, with(merchant("as6", 6), 7, true)},
               {7, Json::object({{"as", "as7"}})},
               {8, "as8"},
               {9, with(merchant("as1", 10), 2, "Later")}}),
        // Past a gap, the last of two members of one name, an item short of positions.
        "{\"comm2\": " + merchant("as2", 2).dump() + ", \"comm1\": " + merchant("as1", 1).dump() +
            ", \"comm1\": " + merchant("as3", 3).dump() + ", \"comm4\": " + merchant("as4", 4).dump() + "}",
        reply({{1, Json::array({1, "Shop"})}, {2, Json::array()}}),
        // Texts with escapes beside texts without, short and past a string's inline room, in the
        // key too: each bound with its own decoded text, none with another's.
        reply({{1, with(with(with(merchant("as1", 1), 2, "Le \"Lac\""), 18, std::string(40, 'x') + "\nfin\\"),
                        29, "\t")},
               {2, with(with(merchant("as\\2", 2), 3, ""), 20, "https://boutique.example.fr/\"x\"")},
               {3, with(merchant("as3", 3), 2, std::string(30, 'y'))}}),
        // Escapes written as code points: in the key, in a heading's mark, a surrogate pair; an
        // item read again under its number (the later one counts, escaped or not).
        "{\"comm1\": " + escaped(merchant("asK", 1), "asK", "as\\u0031") +
            ", \"comm2\": " + escaped(heading, "iscategory", "is\\u0063ategory") +
            ", \"comm3\": " + escaped(merchant("as3", 3), "Shop as3", "Shop \\ud83d\\ude00 \\u00e9t\\u00e9") +
            ", \"comm4\": " + escaped(merchant("as4", 4), "Shop as4", "Shop \\u0034") +
            ", \"comm4\": " + merchant("as4", 40).dump() + ", \"comm5\": " + merchant("as5", 5).dump() +
            ", \"comm5\": " + escaped(merchant("as5", 50), "2 rue du Lac", "2 rue du L\\u0061c") + "}",
        // An item that does not read, whose escaped key is that of a row kept from before.
        "{\"comm1\": " + escaped(with(merchant("asK", 5), 5, Json::array({1})), "asK", "as\\u0035") +
            ", \"comm2\": " + merchant("as6", 6).dump() + "}",
        "{\"comm1\": " + escaped(with(merchant("asK", 1), 5, Json::object()), "asK", "as\\u0037") + "}",
        "{}",
        "{\"erreur\": \"Ville inconnue\"}",
        "[" + merchant("as1", 1).dump() + "]",
        "{\"comm1\": " + merchant("as1", 1).dump(),
    };
    for (const std::string& body : replies) {
        SCOPED_TRACE(body.substr(0, 160));
        // What a former reply left: the rows of keys that do not read now stay.
        ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as5", 50)}, {2, merchant("as7", 70)}})));
        app::OpenStateMap streamedStates;
        const auto streamed = app::refillCommerces(files, body, &streamedStates);
        const auto streamedRows = rows();

        ASSERT_TRUE(app::refillCommerces(files, reply({{1, merchant("as5", 50)}, {2, merchant("as7", 70)}})));
        app::OpenStateMap decodedStates;
        const auto list = app::CommList::parse(body);
        ASSERT_EQ(streamed.ok, list.has_value());
        if (!list) {
            EXPECT_EQ(streamed.stored, 0u);
            continue;
        }
        const auto decoded = app::refillCommerces(files, *list, &decodedStates);
        EXPECT_EQ(streamed.ok, decoded.ok);
        EXPECT_EQ(streamed.stored, decoded.stored);
        EXPECT_EQ(streamed.skipped, decoded.skipped);
        EXPECT_EQ(streamedRows, rows());
        ASSERT_EQ(streamedStates.size(), decodedStates.size());
        for (const auto& [number, state] : decodedStates) {
            SCOPED_TRACE(number);
            ASSERT_TRUE(streamedStates.count(number));
            const auto& s = streamedStates.at(number);
            EXPECT_EQ(s.ouvert, state.ouvert);
            EXPECT_EQ(s.ouvertExcep.ouvert, state.ouvertExcep.ouvert);
            EXPECT_EQ(s.ouvertExcep.dateDbt, state.ouvertExcep.dateDbt);
            EXPECT_EQ(s.ouvertExcep.motif, state.ouvertExcep.motif);
            EXPECT_EQ(s.fermExcep.ferme, state.fermExcep.ferme);
            EXPECT_EQ(s.fermExcep.dateFin, state.fermExcep.dateFin);
        }
    }
}

// A named merchant item of the menu search reads to the values of its MerchantArray, without it.
TEST(MerchantRecord, NamedItemsReadAsTheirMerchantArray) {
    const Json full = {{"ID", "12"},          {"as", "as12"},     {"nom", "Boutique"}, {"adresse", "1 rue"},
                       {"ville", "Selbrine"}, {"cp", 73420},      {"lat", 61.1},       {"lon", "5.73"},
                       {"insta", "--"},       {"adherent", true}, {"ouvertInstaT", 1}};
    auto with = [&full](const char* key, Json value) {
        Json item = full;
        item[key] = std::move(value);
        return item;
    };
    Json noAs = full;
    noAs.erase("as");
    const std::vector<Json> items = {
        full,
        Json{{"as", "as1"}},
        noAs,
        with("as", ""),
        with("as", 7),
        with("as", 7.5),
        with("nom", "iscategory"),
        with("tel", Json::array({"04"})),
        with("cp", Json::object()),
        with("photo", nullptr),
        with("unknown", Json::array()),
        Json::array({"as1"}),
        Json("as1"),
    };
    for (const Json& item : items) {
        SCOPED_TRACE(item.dump());
        EXPECT_EQ(app::namedMerchantValues(item), app::merchantValues(app::merchantArrayOfNamed(item)));
    }
}
