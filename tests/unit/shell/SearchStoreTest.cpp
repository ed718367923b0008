// Storing the menu search's reply: the merchant cache holds exactly the reply's merchants, products
// are upserted without touching their online-shop address, deals are read from the local store,
// and a store that fails does not stop the hits.

#include <gtest/gtest.h>

#include <filesystem>

#include "app/merchants/MerchantCache.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"
#include "shell/search/SearchStore.h"
#include "shell/search/SearchTables.h"
#include "tests/support/TestImages.h"

namespace {

using platform::Json;
using Record = std::map<std::string, std::string>;

// Gives each test an empty documents folder on disk and helpers to store a reply and read the
// databases back. Replies go through the real store code and real database files; nothing is
// replaced by a double.
class SearchStoreTest : public ::testing::Test {
  protected:
    // The running test's name is part of the folder, so tests do not see each other's databases.
    SearchStoreTest() {
        root = testsupport::scratchDir() + "/search-store-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run of the same test left; old rows would otherwise be counted
        // with the new ones.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/documents");
        files =
            std::make_unique<platform::Files>(platform::Roots{"", root + "/documents", root + "/tmp", ""});
    }
    // Opens a database in the documents folder, the one the store code uses through `files`.
    // Opening a file that does not exist creates it, which several tests rely on to prepare a
    // table beforehand.
    platform::Database open(const std::string& file) {
        return std::move(platform::Database::open(files->path(platform::Dir::Documents, file)).value);
    }
    // A query that fails gives an empty list, just like one that finds nothing, so tests that
    // expect rows assert their number before reading fields.
    std::vector<Record> rows(const std::string& file, const std::string& sql) {
        auto db = open(file);
        auto r = db.query(sql);
        return r ? r.value : std::vector<Record>{};
    }
    // Can be called several times in one test: the databases stay in place between calls, as they
    // would between two searches.
    shell::SearchResultSet store(const std::vector<Json>& items) {
        return shell::storeSearchReply(*files, items);
    }

    // Builds a merchant item as the search sends it. The latitude is a number and the longitude a
    // string on purpose, since both must end up stored as text. "--" marks a loyalty value that is
    // absent, and "0" a thumbnail that is absent. Opening hours and postcode are left out so that
    // the default for a missing key can be checked.
    static Json merchant(const std::string& id, const std::string& as, const std::string& nom) {
        return Json{{"type", "comm"},
                    {"ID", id},
                    {"as", as},
                    {"nom", nom},
                    {"lat", 45.899},
                    {"lon", "6.129"},
                    {"ext_photo", "0"},
                    {"idFacebook", "fb42"},
                    {"insta", "@boul"},
                    {"cheque", "1"},
                    {"FidCol", "--"},
                    {"FidInd", "--"},
                    {"adresse", "1 place du Marché"},
                    {"ville", "selbrine"},
                    {"th_photo", "0"},
                    {"photo", "https://www.example.test/p/" + id + ".jpg"}};
    }
    // The merchant name is long enough to be shortened for display, and `promo` is a number
    // although it is read back as text.
    static Json product(const std::string& id, const std::string& nom) {
        return Json{{"type", "prod"}, {"idProd", id},
                    {"nomProd", nom}, {"prixProd", "12.50"},
                    {"asCom", "AS1"}, {"nomCom", "La Mercerie du Centre-ville de Selbrine"},
                    {"promo", 1}};
    }

    // Kept as a member because the paths given to `files` are all built from it.
    std::string root;
    std::unique_ptr<platform::Files> files;
};

TEST_F(SearchStoreTest, TheMerchantCacheHoldsExactlyTheReplysMerchants) {
    // These two merchants must be gone after the second reply: the cache is replaced at each
    // search, not added to.
    store({merchant("1", "AS1", "Ancien"), merchant("2", "AS2", "Ancien 2")});
    auto hits = store({merchant("10", "AS10", "Boulangerie"), merchant("11", "AS11", "Première version"),
                       merchant("11", "AS11", "Seconde version")});
    auto merchants = rows("app.sqlite", "SELECT * FROM mycommerces ORDER BY id");
    // Five items were stored in all. The first two were replaced and the last two share a number,
    // which leaves two rows.
    ASSERT_EQ(merchants.size(), 2u);
    EXPECT_EQ(merchants[0]["asnumber"], "AS10");
    EXPECT_EQ(merchants[0]["comnum"], "10");
    EXPECT_EQ(merchants[0]["latitude"], "45.899");
    EXPECT_EQ(merchants[0]["longitude"], "6.129");
    EXPECT_EQ(merchants[0]["fbid"], "fb42");
    EXPECT_EQ(merchants[0]["instagram"], "@boul");
    EXPECT_EQ(merchants[0]["ext"], "0");
    EXPECT_EQ(merchants[0]["cheq"], "1");
    // A key the reply lacks stores "--", as the merchant cache stores a position a reply lacks.
    EXPECT_EQ(merchants[0]["horaires"], "--");
    EXPECT_EQ(merchants[0]["cp"], "--");
    // A merchant twice in one reply is one row, written by its last occurrence; it is two hits.
    EXPECT_EQ(merchants[1]["nom"], "Seconde version");
    ASSERT_EQ(hits.hits.size(), 3u);
    EXPECT_EQ(hits.hits[2].nom, "Seconde version");
    auto columns = open("app.sqlite").columnNames("mycommerces");
    ASSERT_TRUE(columns);
    // The row id plus the 30 values of a merchant list entry, which the next test spells out in
    // their order.
    EXPECT_EQ(columns.value.size(), 31u);
    EXPECT_EQ(columns.value.front(), "id");
    EXPECT_EQ(columns.value.back(), "instagram");
}

// The search's merchants are stored as the merchant cache stores a merchant list: the same row,
// whichever way it came.
TEST_F(SearchStoreTest, AMerchantIsStoredAsTheMerchantCacheStoresIt) {
    Json named = merchant("10", "AS10", "Boulangerie");
    // The same merchant as a merchant list sends it, "--" where the search item has no value.
    const Json array = Json::array({"10",    "Boulangerie", "1 place du Marché",
                                    "--",    "selbrine",    "--",
                                    "--",    "--",          45.899,
                                    "6.129", "--",          "1",
                                    "--",    "AS10",        "https://www.example.test/p/10.jpg",
                                    "--",    "--",          "--",
                                    "--",    "--",          "--",
                                    "0",     "--",          "--",
                                    "--",    "--",          "--",
                                    "--",    "fb42",        "@boul"});
    // Stored first by the search so that its row can serve as the expected value for the merchant
    // cache.
    store({named});
    auto fromSearch = rows("app.sqlite", "SELECT * FROM mycommerces");
    ASSERT_EQ(fromSearch.size(), 1u);

    ASSERT_TRUE(app::refillCommerces(*files, platform::toJsonText(Json{{"comm1", array}})));
    // Compares whole rows, the id included: the refill has to leave one row equal in every column,
    // not add a second beside it.
    EXPECT_EQ(rows("app.sqlite", "SELECT * FROM mycommerces"), fromSearch);
}

TEST_F(SearchStoreTest, AMerchantItemWithoutAsnumberIsNotStored) {
    Json noAs = merchant("7", "", "Sans numéro");
    // One item lacks the key altogether and the other has it without a value; both must be treated
    // alike.
    noAs.erase("as");
    Json emptyAs = merchant("8", "", "Numéro vide");
    // Two rounds, because one round cannot show rows piling up. The valid merchant is stored twice
    // as well and must still be a single row.
    for (int search = 0; search < 2; ++search) {
        const auto set = store({noAs, emptyAs, merchant("9", "AS9", "Avec numéro")});
        EXPECT_EQ(set.hits.size(), 3u) << "the hits are listed all the same";
    }
    const auto stored = rows("app.sqlite", "SELECT asnumber, nom FROM mycommerces");
    ASSERT_EQ(stored.size(), 1u) << "no row that nothing can find, one more at each search";
    EXPECT_EQ(stored[0].at("asnumber"), "AS9");
}

TEST_F(SearchStoreTest, AMerchantHitCarriesItsDisplayFields) {
    Json m = merchant("10", "AS10", "Boulangerie");
    // One loyalty value is enough for the badge: `FidCol` stays "--" here.
    m["FidInd"] = "5%";
    m["th_photo"] = "https://www.example.test/th/10.jpg";
    auto set = store({m, merchant("11", "AS11", "Sans fidélité")});
    const shell::SearchHit& h = set.hits[0];
    EXPECT_EQ(h.kind, shell::SearchHit::Kind::Merchant);
    EXPECT_EQ(h.asnumber, "AS10");
    EXPECT_EQ(h.comnum, "10");
    // The town is put in capitals for display while the address keeps its case.
    EXPECT_EQ(h.ville, "SELBRINE");
    EXPECT_EQ(h.adresse, "1 place du Marché");
    EXPECT_EQ(h.cheq, "1");
    EXPECT_EQ(h.hasfid, 1);
    EXPECT_EQ(h.photourl, "https://www.example.test/th/10.jpg");
    // `photo` is a name for a local file, not an address, so it must not be empty or hold a slash
    // that would point into another folder.
    EXPECT_FALSE(h.photo.empty());
    EXPECT_EQ(h.photo.find('/'), std::string::npos);
    // Without a web thumbnail the photo stands in; without any loyalty value there is no badge.
    EXPECT_EQ(set.hits[1].photourl, "https://www.example.test/p/11.jpg");
    EXPECT_EQ(set.hits[1].hasfid, 0);
    // Opening states are keyed by the merchant's `ID`, not by its `as` number.
    EXPECT_EQ(set.openStates.count("10"), 1u);
}

TEST_F(SearchStoreTest, ProductsAreUpsertedAndKeepTheirOnlineShop) {
    auto db = open("prod.sqlite");
    // The table has to exist before the insert below, as nothing has been stored yet in this
    // test's folder.
    ASSERT_TRUE(shell::ensureProductTable(db));
    ASSERT_TRUE(
        db.run("INSERT INTO myproduits (prodnum, nom, siteMarchand) VALUES ('7001', 'Ancien nom', "
               "'https://shop.example.test/7001')"));
    // Closed before storing, so that the store code is not working beside a second open connection
    // to the same file.
    db.close();
    Json known = product("7001", "Pull");
    // The appointment arrives as a nested object; its label and link are flattened into the
    // columns `rdvText` and `rdvLien`.
    known["rdv"] = Json{{"texteBtn", "Prendre rendez-vous"}, {"lien", "https://rdv.example.test"}};
    auto set = store({known, product("7002", "Bonnet")});
    auto products = rows("prod.sqlite", "SELECT * FROM myproduits ORDER BY id");
    // Two rows, not three: product 7001 was updated in place. It keeps its id and therefore comes
    // first in the order by id.
    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0]["nom"], "Pull");
    // The reply carries no shop address. Replacing the row instead of updating the columns the
    // reply knows would lose this value.
    EXPECT_EQ(products[0]["siteMarchand"], "https://shop.example.test/7001");
    EXPECT_EQ(products[0]["rdvText"], "Prendre rendez-vous");
    EXPECT_EQ(products[0]["rdvLien"], "https://rdv.example.test");
    EXPECT_EQ(products[1]["prodnum"], "7002");
    // A column that is null is absent from the record, so a count of 0 means that no address was
    // ever written for the new product.
    EXPECT_EQ(products[1].count("siteMarchand"), 0u);
    // Missing keys take their defaults; no appointment is "0".
    EXPECT_EQ(products[1]["activDeclin"], "0");
    EXPECT_EQ(products[1]["activStock"], "0");
    EXPECT_EQ(products[1]["prixLabel"], "");
    EXPECT_EQ(products[1]["prixBarre"], "");
    EXPECT_EQ(products[1]["rdvText"], "0");
    EXPECT_EQ(products[1]["promo"], "1");
    // The hit's merchant name is cut after 24 bytes, "La Mercerie du Centre-vi", and three dots
    // follow.
    EXPECT_EQ(set.hits[1].nomcomm, "La Mercerie du Centre-vi...");
}

TEST_F(SearchStoreTest, AProductWithoutANumberIsListedButNotStored) {
    Json noNumber = product("", "Sans numéro");
    noNumber.erase("idProd");
    // Repeated for the same reason as with merchants: a product without a number could never be
    // matched again, so each search would add one.
    for (int search = 0; search < 2; ++search) {
        const auto set = store({noNumber, product("7001", "Pull")});
        EXPECT_EQ(set.hits.size(), 2u);
    }
    const auto stored = rows("prod.sqlite", "SELECT prodnum FROM myproduits");
    ASSERT_EQ(stored.size(), 1u) << "no row that nothing can find, one more at each search";
    EXPECT_EQ(stored[0].at("prodnum"), "7001");
}

TEST_F(SearchStoreTest, TheProductTableIsMadeWhenMissing) {
    // No table was prepared here, so storing has to create it with its full set of columns.
    store({product("7001", "Pull")});
    auto columns = open("prod.sqlite").columnNames("myproduits");
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns.value.size(), 35u);
    EXPECT_EQ(columns.value.back(), "siteMarchand");
}

TEST_F(SearchStoreTest, DealsComeFromTheLocalStoreAndTheRowReadLastWins) {
    auto deals = open("bp.sqlite");
    // Both rows carry the number 501 and differ in title, merchant, picture and dates, so the
    // hit's fields tell which row was used. A single `exec` runs the create and the insert
    // together.
    ASSERT_TRUE(deals.exec(
        "CREATE TABLE mybonsplans (id INTEGER PRIMARY KEY, bpnum, titre, texte, asnumber, nom, latitude, "
        "longitude, photo, ext, date_dbt, date_fin, read, timestampfin, timestampdbt, theme, section, cat, "
        "sscat, photo2, photo3, promo);"
        "INSERT INTO mybonsplans (bpnum, titre, asnumber, nom, photo, ext, date_dbt, date_fin, promo) VALUES "
        "('501', 'Le bon plan', 'AS1', 'Boulangerie', 'p.jpg', '0', '01 12 2026', '31 01 2027', '0'),"
        "('501', 'Le produit en promotion', 'AS2', 'Mercerie', 'p2.jpg', 'https://x.test/e.jpg', "
        "'02 12 2026', '15 01 2027', '1')"));
    deals.close();
    // The first `ID` is a number and still has to match the text '501' in the table. No row has
    // the number 404.
    auto set = store({Json{{"type", "bonplan"}, {"ID", 501}}, Json{{"type", "bonplan"}, {"ID", "404"}},
                      Json{{"type", "iscategory"}}, Json{{"type", "publicite"}, {"ID", "9"}}});
    // Four items give two hits, in the reply's order: the deal found locally and a header. The
    // unknown deal and the advertisement add nothing.
    ASSERT_EQ(set.hits.size(), 2u);
    const shell::SearchHit& deal = set.hits[0];
    EXPECT_EQ(deal.kind, shell::SearchHit::Kind::Deal);
    EXPECT_EQ(deal.nom, "Le produit en promotion");
    EXPECT_EQ(deal.asnumber, "AS2");
    // The stored "02 12 2026" is turned into a readable date for the hit.
    EXPECT_EQ(deal.dateDbt, "02 décembre 2026");
    // The second row has a web address in `ext`, which is used ahead of the file name in `photo`.
    EXPECT_EQ(deal.photourl, "https://x.test/e.jpg");
    EXPECT_EQ(set.hits[1].kind, shell::SearchHit::Kind::Header);
    EXPECT_EQ(set.hits[1].nom, "");
}

TEST_F(SearchStoreTest, WithoutADealStoreThereIsNoDealAndNoNewFile) {
    auto set = store({Json{{"type", "bonplan"}, {"ID", "501"}}});
    EXPECT_TRUE(set.hits.empty());
    // Asked through `files` and not with `open`, which would itself create the file being looked
    // for.
    EXPECT_FALSE(files->exists(platform::Dir::Documents, "bp.sqlite"));
}

TEST_F(SearchStoreTest, AStatementThatFailsDoesNotStopTheHits) {
    // A product table of an old layout: the product cannot be written, the rest goes on.
    auto db = open("prod.sqlite");
    // The table exists, so it is not created again, but it lacks most of the columns a product
    // needs and the write fails.
    ASSERT_TRUE(db.exec("CREATE TABLE myproduits (id INTEGER PRIMARY KEY, prodnum, nom)"));
    db.close();
    auto set = store({product("7001", "Pull"), merchant("10", "AS10", "Boulangerie")});
    ASSERT_EQ(set.hits.size(), 2u);
    // The hit is built from the reply's item, so it is complete although nothing was written.
    EXPECT_EQ(set.hits[0].prodnum, "7001");
    EXPECT_TRUE(rows("prod.sqlite", "SELECT * FROM myproduits").empty());
    // Merchants go to another database, which the failure in the product table does not touch.
    EXPECT_EQ(rows("app.sqlite", "SELECT * FROM mycommerces").size(), 1u);
}

}  // namespace
