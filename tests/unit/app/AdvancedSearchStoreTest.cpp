// The advanced search's reply in the merchant cache: new hits inserted with no instagram, known hits
// refreshed keeping their id, number and instagram, other merchants untouched, headings never
// stored; the list it gives in reply order; and replies that are no list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/merchants/AdvancedSearch.h"
#include "app/merchants/MerchantCache.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"
#include "tests/unit/platform/TempFolder.h"

namespace {

using platform::DbRow;
using platform::Json;

// A MerchantArray of 30 positions.
Json merchant(const std::string& as, int comnum, const std::string& nom, const std::string& insta = "") {
    // Positions count from 0: the name is at 1, the key at 13, the description at 17 and the
    // instagram address at 29. An empty `insta` becomes an address made from the key, so the item
    // always carries one.
    return Json::array({comnum,  nom,        "2 rue du Lac",
                        "73420", "Selbrine", "04 79 00 00 00",
                        101,     10101,      "61.1",
                        "5.7",   "1",        "0",
                        "0",     as,         "0",
                        "0",     "0",        "Pain",
                        "0",     "0",        "0",
                        "0",     "0",        "0",
                        "--",    "--",       "--",
                        "--",    "fb-" + as, insta.empty() ? "https://insta/" + as : insta});
}

// A heading is told from a merchant by "iscategory" at position 1, where a merchant has its name;
// its text sits at position 17, where a merchant has its description. The loop counts from 1,
// hence 2 and 18, and makes 29 positions.
Json heading(const std::string& text) {
    Json h = Json::array();
    for (int i = 1; i <= 29; ++i) h.push_back(i == 2 ? "iscategory" : i == 18 ? text : "");
    return h;
}

// The caller gives the numbers, so a reply can have gaps: 1, 2 and 4 become "comm1", "comm2" and
// "comm4".
std::string reply(const std::vector<std::pair<int, Json>>& items) {
    Json o = Json::object();
    for (const auto& [n, item] : items) o["comm" + std::to_string(n)] = item;
    return o.dump();
}

class AdvancedSearchStore : public ::testing::Test {
  protected:
    AdvancedSearchStore()
        : files(platform::Roots{(folder / "res"), folder / "documents", folder / "tmp", folder / "caches"}) {
        files.makeFolder(platform::Dir::Documents, "");
    }

    DbRow row(const std::string& as) {
        // A merchant that is not stored gives an empty row, so an expectation on it fails by
        // comparison instead of reading an empty result.
        auto r = app::readCommerce(files, as);
        return r ? *r : DbRow{};
    }
    std::vector<std::string> keys() {
        std::vector<std::string> out;
        for (auto& r : app::readCommerces(files)) out.push_back(r["asnumber"]);
        return out;
    }
    // What the list holds, in order: "# heading" or the merchant's key.
    static std::vector<std::string> listed(const app::AdvancedSearchResult& r) {
        std::vector<std::string> out;
        for (const auto& hit : r.hits)
            out.push_back(hit.heading ? "# " + hit.headingText : hit.merchant[app::kValueOfAsnumber]);
        return out;
    }

    // Must stay declared before `files`: members are initialised in this order, and the
    // constructor builds the roots of `files` from the folder's paths.
    TempFolder folder;
    platform::Files files;
};

TEST_F(AdvancedSearchStore, NewAndKnownHitsAndTheRowsAroundThem) {
    // The cache as another screen left it: as1 with its number and instagram, and as9.
    ASSERT_TRUE(
        app::upsertCommerces(files, reply({{1, merchant("as1", 1000, "Ancien nom", "https://insta/old")},
                                           {2, merchant("as9", 9000, "Autre")}})));
    // Taken before the search is stored, so that a row deleted and inserted again would show up as
    // a changed id.
    const DbRow before1 = row("as1"), before9 = row("as9");

    const auto result = app::storeAdvancedSearch(
        files, reply({{1, heading("Mode")},
                      {2, merchant("as1", 1111, "Nouveau nom", "https://insta/new")},
                      {3, merchant("as2", 2000, "L@$@Atelier", "https://insta/as2")}}));
    ASSERT_TRUE(result.store) << result.store.error;
    EXPECT_EQ(listed(result), (std::vector<std::string>{"# Mode", "as1", "as2"}));

    struct Case {
        const char* what;
        std::string as, column, value;
    };
    const std::vector<Case> cases = {
        {"a known hit keeps its id", "as1", "id", before1.at("id")},
        {"a known hit keeps its number", "as1", "comnum", "1000"},
        {"a known hit keeps its instagram", "as1", "instagram", "https://insta/old"},
        {"a known hit is refreshed from nom", "as1", "nom", "Nouveau nom"},
        {"... to fbid", "as1", "fbid", "fb-as1"},
        {"a new hit takes its number", "as2", "comnum", "2000"},
        {"a new hit has no instagram, whatever the item holds", "as2", "instagram", "--"},
        {"an apostrophe is stored as it came", "as2", "nom", "L@$@Atelier"},
        {"the postcode goes into cp", "as2", "cp", "73420"},
        {"the town into ville", "as2", "ville", "Selbrine"},
    };
    for (const Case& c : cases) EXPECT_EQ(row(c.as)[c.column], c.value) << c.what;
    EXPECT_EQ(row("as9"), before9) << "another merchant is untouched";
    // as1 comes first in the reply and as9 is absent from it, yet both keep their places; only as2
    // is added, at the end.
    EXPECT_EQ(keys(), (std::vector<std::string>{"as1", "as9", "as2"})) << "nothing deleted, one row each";
}

TEST_F(AdvancedSearchStore, WhatIsListedAndStoredOfEachReply) {
    struct Case {
        const char* what;
        std::string body;
        bool listed;
        std::vector<std::string> hits, stored;
    };
    // An empty list and no list are different results. A reply holding only "comm2" has no hits
    // but still counts as listed, while the error object, which has no "comm1" either, does not.
    // With 1, 2 and 4 the reading ends at the missing 3, so as4 is neither listed nor stored.
    const std::vector<Case> cases = {
        {"headings only: listed, nothing stored",
         reply({{1, heading("Mode")}, {2, heading("Sport")}}),
         true,
         {"# Mode", "# Sport"},
         {}},
        {"comm1, comm2, comm4: up to the gap",
         reply({{1, merchant("as1", 1, "Un")},
                {2, merchant("as2", 2, "Deux")},
                {4, merchant("as4", 4, "Quatre")}}),
         true,
         {"as1", "as2"},
         {"as1", "as2"}},
        {"no item 1: an empty list", reply({{2, merchant("as2", 2, "Deux")}}), true, {}, {}},
        {"a heading anywhere",
         reply({{1, merchant("as1", 1, "Un")}, {2, heading("Sport")}}),
         true,
         {"as1", "# Sport"},
         {"as1"}},
        {"an error page: no list, nothing stored", "<html>Erreur 500</html>", false, {}, {}},
        {"a JSON array: no list", "[1,2]", false, {}, {}},
        {"the server's error object: no list", R"({"erreur":"maintenance"})", false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty cache, otherwise the merchants stored by one would appear
        // in the keys of the next. Removing a file that does not exist is no error, which the
        // first case relies on.
        std::filesystem::remove(files.path(platform::Dir::Documents, "app.sqlite"));
        const auto result = app::storeAdvancedSearch(files, c.body);
        EXPECT_EQ(result.listed, c.listed);
        // Storing succeeds exactly when there is a list, even one with nothing to store, such as
        // headings only.
        EXPECT_EQ(bool(result.store), c.listed);
        EXPECT_EQ(listed(result), c.hits);
        EXPECT_EQ(keys(), c.stored);
    }
}

// The table above checks bad replies against an empty cache; here a merchant is already stored, so
// a cache emptied or rewritten by the bad reply would be noticed.
TEST_F(AdvancedSearchStore, AReplyThatIsNoListLeavesTheCacheAsItWas) {
    ASSERT_TRUE(app::upsertCommerces(files, reply({{1, merchant("as1", 1000, "Un")}})));
    const DbRow before = row("as1");
    EXPECT_FALSE(app::storeAdvancedSearch(files, "Service Unavailable").listed);
    EXPECT_EQ(row("as1"), before);
    EXPECT_EQ(keys(), std::vector<std::string>{"as1"});
}

}  // namespace
