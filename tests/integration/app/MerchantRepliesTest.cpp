// The demo server's merchant scripts fed to the merchant cache over loopback: each reply is stored
// whole, the rows carry the fixture's merchants column by column, and the list and detail script's
// opening states and detail fields come out of positions 31 to 36.
#include <gtest/gtest.h>
#include <httplib.h>

#include <set>
#include <string>

#include "app/merchants/MerchantCache.h"
#include "app/sync/CommList.h"
#include "demo/DemoServer.h"
#include "platform/files/Files.h"
#include "tests/unit/platform/TempFolder.h"

namespace {

constexpr int64_t kNow = 1798362000;  // Sunday 2026-12-27 10:00 in Paris

class MerchantReplies : public ::testing::Test {
  protected:
    MerchantReplies()
        : server([] {
              demo::DemoOptions o;
              o.clock = [] { return kNow; };
              return o;
          }()),
          addresses(server.start()),
          files(platform::Roots{"", folder / "documents", folder / "tmp", folder / "caches"}) {
        files.makeFolder(platform::Dir::Documents, "");
    }

    std::string post(const std::string& script, const std::string& body) {
        httplib::Client client(addresses.www.substr(0, addresses.www.size() - 1));
        auto r = client.Post("/app/requestbdd/" + script, body, "application/x-www-form-urlencoded");
        EXPECT_TRUE(r && r->status == 200) << script << " " << body;
        return r ? r->body : "";
    }
    std::set<std::string> cached(const std::string& column) {
        std::set<std::string> out;
        for (auto& r : app::readCommerces(files)) out.insert(r[column]);
        return out;
    }

    demo::DemoServer server;
    demo::DemoAddresses addresses;
    TempFolder folder;
    platform::Files files;
};

const std::string kCommon = "cityCode=selbrine&VERS=20231019";

TEST_F(MerchantReplies, CategoryListsRefillTheCacheWithTheirMerchants) {
    const std::string body =
        post("json_multiV.php", "IDcat=101&IDsscat=0&" + kCommon + "&maVille=Toutes&ouvert=0");
    auto list = app::CommList::parse(body);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->empty());

    app::OpenStateMap states;
    auto stored = app::refillCommerces(files, body, &states);
    ASSERT_TRUE(stored) << stored.error;
    EXPECT_EQ(stored.stored, list->size());
    ASSERT_EQ(app::readCommerces(files).size(), list->size());
    EXPECT_EQ(states.size(), list->size());

    // Each row holds its item: town and postcode swapped into the table's order, the number last.
    for (const auto& item : *list) {
        auto row = app::readCommerce(files, platform::jsonText(item[13]));
        ASSERT_TRUE(row) << item[13];
        EXPECT_EQ((*row)["nom"], platform::jsonText(item[1]));
        EXPECT_EQ((*row)["cp"], platform::jsonText(item[3]));
        EXPECT_EQ((*row)["ville"], platform::jsonText(item[4]));
        EXPECT_EQ((*row)["cat1"], "101");
        EXPECT_EQ((*row)["comnum"], platform::jsonText(item[0]));
        EXPECT_EQ((*row)["instagram"], platform::jsonText(item[29]));
        // The open state the list shows for it, under the row's own number.
        ASSERT_EQ(states.count((*row)["comnum"]), 1u);
        const auto& s = states.at((*row)["comnum"]);
        if (item[30].is_number()) {
            EXPECT_EQ(s.ouvert, item[30].get<int>() == 1 ? app::OpenNow::Open : app::OpenNow::Closed);
        } else {
            EXPECT_EQ(s.ouvert, app::OpenNow::NotDefined);
        }
    }
}

TEST_F(MerchantReplies, LookupsFavouritesAndSearchStoreWhatTheScriptsSend) {
    // One merchant, as the deal detail asks for it: the cache then holds it alone.
    ASSERT_TRUE(app::refillCommerces(files, post("json.php", "IDcat=101&IDsscat=0&" + kCommon)));
    ASSERT_GT(app::readCommerces(files).size(), 1u);
    auto one = app::refillOneCommerce(files, post("json.php", "whereFrom=comm&as=as20000&" + kCommon));
    ASSERT_TRUE(one) << one.error;
    EXPECT_EQ(cached("asnumber"), (std::set<std::string>{"as20000"}));
    EXPECT_EQ((*app::readCommerce(files, "as20000"))["nom"], "Boulangerie Clément");

    // Favourites add to it.
    auto favs = app::upsertCommerces(
        files, post("json.php", "whereFrom=fav&AS1=as20001&AS2=as20002&nb=2&" + kCommon));
    ASSERT_TRUE(favs) << favs.error;
    EXPECT_EQ(cached("asnumber"), (std::set<std::string>{"as20000", "as20001", "as20002"}));

    // The advanced search's headings are no merchants.
    const std::string found = post("json_search.php", "nom=boulangerie&marque=&motcle=&" + kCommon);
    auto search = app::upsertCommerces(files, found);
    ASSERT_TRUE(search) << search.error;
    const auto items = app::CommList::parse(found);
    ASSERT_TRUE(items);
    std::size_t headings = 0;
    for (const auto& item : *items) headings += item[1] == "iscategory";
    EXPECT_GT(headings, 0u);
    EXPECT_EQ(search.stored, items->size() - headings);
    EXPECT_EQ(cached("nom").count(""), 0u);
}

TEST_F(MerchantReplies, DetailReplyGivesTheDetailFields) {
    // The merchant detail's request for a merchant with catalogue terms and an action button.
    std::string asnumber;
    app::MerchantDetailFields detail;
    for (int n = 20000; n < 20400 && asnumber.empty(); ++n) {
        const std::string as = "as" + std::to_string(n);
        const std::string body =
            post("json_multiV.php", "whereFrom=comm&as=" + as + "&" + kCommon + "&SYST=Android");
        auto list = app::CommList::parse(body);
        if (!list || list->empty()) break;
        if (!(*list)[0][34].is_object()) continue;
        app::OpenStateMap states;
        auto r = app::upsertCommerces(files, body, {&states, &detail, true});
        ASSERT_TRUE(r) << r.error;
        EXPECT_EQ(states.size(), 1u);
        asnumber = as;
    }
    ASSERT_FALSE(asnumber.empty()) << "no merchant of the fixture has an action button";
    EXPECT_EQ(detail.hasActionButton, 1);
    EXPECT_FALSE(detail.boutonActionURL.empty());
    EXPECT_FALSE(detail.boutonActionText.empty());
    ASSERT_TRUE(detail.condCatalog);
    EXPECT_TRUE(app::readCommerce(files, asnumber));
}

}  // namespace
