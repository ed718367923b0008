// The product upsert: one row per product number whatever the replies, every column written from
// the item (defaults for the optional fields, the appointment button, numbers as decimal text), the
// one-product form's first item alone, and replies that are no list storing nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/ProductTable.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"
#include "tests/support/TestImages.h"

namespace {

using platform::Json;
using Record = std::map<std::string, std::string>;

// A product item as the server sends it, every field present.
Json item(const Json& id, const std::string& nom) {
    // The value types are mixed on purpose, with a latitude as number and a longitude as text,
    // since both must end up as text columns. The id is a Json value so that a test can pass 8001,
    // "8001" or an empty string.
    return Json{{"idProd", id},
                {"nomProd", nom},
                {"prixProd", "24.90"},
                {"descProd", "Une description"},
                {"asCom", "as20013"},
                {"nomCom", "Le Vestiaire"},
                {"latCom", 45.5},
                {"lonCom", "6.1"},
                {"photoProd", "https://x.test/p.png"},
                {"idCat", 1},
                {"idSscat", 11},
                {"nomCat", "Mode"},
                {"nomSscat", "Vêtements"},
                {"photoProd2", "--"},
                {"photoProd3", "--"},
                {"ext_photoProd", "1"},
                {"ext_photoProd2", "0"},
                {"ext_photoProd3", "0"},
                {"th_photoProd", "https://x.test/p_th.png"},
                {"th_photoProd2", "--"},
                {"th_photoProd3", "--"},
                {"condCatalog", "--"},
                {"CatalogSurplace", "1"},
                {"Cataloglivraison", "0"},
                {"Catalogautre", "--"},
                {"rdv", 0},
                {"mailCom", "contact@x.test"},
                {"activDeclin", "1"},
                {"activStock", "1"},
                {"prixLabel", "À partir de"},
                {"promo", "1"},
                {"prixBarre", "31.00"},
                {"siteMarchand", "https://x.test/shop/"}};
}

// Items are numbered from comm1 without a gap, the shape the store reads. Tests that need a gap
// edit the result afterwards.
std::string reply(const std::vector<Json>& items) {
    Json r = Json::object();
    for (std::size_t i = 0; i < items.size(); ++i) r["comm" + std::to_string(i + 1)] = items[i];
    return r.dump();
}

class ProductStoreTest : public ::testing::Test {
  protected:
    ProductStoreTest() {
        // Naming the folder after the running test gives each test its own prod.sqlite, so rows of
        // one cannot be counted in another.
        root = testsupport::scratchDir() + "/product-store-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A folder left by an earlier run is removed first, or its rows would still be in the
        // table. The documents folder is then made by hand because SQLite creates a database file
        // but not its directory.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root + "/documents");
        files =
            std::make_unique<platform::Files>(platform::Roots{"", root + "/documents", root + "/tmp", ""});
    }
    // An empty optional means the reply was not a list at all; a result with stored at 0 means a
    // list that gave nothing to store.
    std::optional<app::StoreResult> store(const std::string& body,
                                          app::ProductItems which = app::ProductItems::All) {
        return app::upsertProducts(*files, body, which);
    }
    // Opens the database afresh and reads the rows in id order, which puts the first inserted
    // first. A database that cannot be opened or a failed query also gives an empty list, so tests
    // check the size before they index.
    std::vector<Record> rows() {
        auto db = platform::Database::open(files->path(platform::Dir::Documents, "prod.sqlite"));
        if (!db) return {};
        auto r = db.value.query("SELECT * FROM myproduits ORDER BY id");
        return r ? r.value : std::vector<Record>{};
    }

    std::string root;
    std::unique_ptr<platform::Files> files;
};

TEST_F(ProductStoreTest, EveryColumnIsWrittenFromTheItem) {
    ASSERT_TRUE(store(reply({item(8001, "Pull")})));
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    // The whole row is compared, so a column added, dropped or renamed in the table fails here
    // until this list follows. The single rdv member fills two columns, rdvText and rdvLien.
    const Record expected{{"id", "1"},
                          {"prodnum", "8001"},
                          {"nom", "Pull"},
                          {"prix", "24.90"},
                          {"texte", "Une description"},
                          {"asnumber", "as20013"},
                          {"nomcomm", "Le Vestiaire"},
                          {"latitude", "45.5"},
                          {"longitude", "6.1"},
                          {"photo", "https://x.test/p.png"},
                          {"cat", "1"},
                          {"sscat", "11"},
                          {"catnom", "Mode"},
                          {"sscatnom", "Vêtements"},
                          {"photo2", "--"},
                          {"photo3", "--"},
                          {"ext", "1"},
                          {"ext2", "0"},
                          {"ext3", "0"},
                          {"thumb", "https://x.test/p_th.png"},
                          {"thumb2", "--"},
                          {"thumb3", "--"},
                          {"condCatalog", "--"},
                          {"Catalogsurplace", "1"},
                          {"Cataloglivraison", "0"},
                          {"Catalogautre", "--"},
                          {"rdvText", "0"},
                          {"rdvLien", "0"},
                          {"mailCom", "contact@x.test"},
                          {"activDeclin", "1"},
                          {"activStock", "1"},
                          {"prixLabel", "À partir de"},
                          {"promo", "1"},
                          {"prixBarre", "31.00"},
                          {"siteMarchand", "https://x.test/shop/"}};
    EXPECT_EQ(stored[0], expected);
}

// The number 8001 and the text "8001" name the same product, so the second reply updates the first
// row in place and the count stays at two. Bonnet is untouched, since a product missing from a
// later reply is not removed.
TEST_F(ProductStoreTest, AProductInTwoRepliesIsOneRowWithTheLaterValues) {
    ASSERT_TRUE(store(reply({item(8001, "Pull"), item(8002, "Bonnet")})));
    Json later = item("8001", "Pull en laine");
    later["prixProd"] = "19.90";
    // The member is removed, not blanked, to show that an update writes the default over the old
    // address instead of leaving it there.
    later.erase("siteMarchand");
    // The later reply, as a merchant's page sends it: the same product, its number as text.
    ASSERT_TRUE(store(reply({later})));
    auto stored = rows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]["prodnum"], "8001");
    EXPECT_EQ(stored[0]["nom"], "Pull en laine");
    EXPECT_EQ(stored[0]["prix"], "19.90");
    EXPECT_EQ(stored[0]["siteMarchand"], "") << "a reply without an online shop stores none";
    EXPECT_EQ(stored[1]["nom"], "Bonnet");
}

TEST_F(ProductStoreTest, TheAppointmentButtonAndTheOptionalFields) {
    struct Case {
        const char* what;
        Json change;  // members replaced; null members removed
        // Lists just the columns the change affects; the remaining ones are not looked at.
        Record expected;
    };
    // An appointment object counts when it has its lien member: with textlien in its place, both
    // columns fall back to "0", even though a button text was given. A missing activDeclin or
    // activStock becomes "0", while the missing text fields become empty. Decimals keep 14
    // significant digits, so 45.123456789012345 is stored as 45.123456789012. Apostrophes, and the
    // @$@ sequence, are stored unchanged.
    const std::vector<Case> cases = {
        {"rdv 0", {{"rdv", 0}}, {{"rdvText", "0"}, {"rdvLien", "0"}}},
        {"rdv an object",
         {{"rdv", {{"texteBtn", "Prendre rendez-vous"}, {"lien", "https://x.test/rdv"}}}},
         {{"rdvText", "Prendre rendez-vous"}, {"rdvLien", "https://x.test/rdv"}}},
        {"rdv neither", {{"rdv", "oui"}}, {{"rdvText", "0"}, {"rdvLien", "0"}}},
        {"rdv an object without its address",
         {{"rdv", {{"texteBtn", "RDV"}, {"textlien", "https://x.test/"}}}},
         {{"rdvText", "0"}, {"rdvLien", "0"}}},
        {"optional fields absent",
         {{"activDeclin", nullptr},
          {"activStock", nullptr},
          {"siteMarchand", nullptr},
          {"prixLabel", nullptr},
          {"prixBarre", nullptr}},
         {{"activDeclin", "0"},
          {"activStock", "0"},
          {"siteMarchand", ""},
          {"prixLabel", ""},
          {"prixBarre", ""}}},
        {"an apostrophe",
         {{"nomProd", "Savon au lait d@$@ânesse"},
          {"descProd", "L'huile d'olive"},
          {"condCatalog", "Jusqu'au 3"}},
         {{"nom", "Savon au lait d@$@ânesse"}, {"texte", "L'huile d'olive"}, {"condCatalog", "Jusqu'au 3"}}},
        {"numbers as text",
         {{"idCat", 12}, {"idSscat", "12"}, {"prixProd", 12.5}, {"latCom", 45.123456789012345}},
         {{"cat", "12"}, {"sscat", "12"}, {"prix", "12.5"}, {"latitude", "45.123456789012"}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new number per case, 9000, 9001 and so on, makes each store an insert. The new row
        // then has the highest id, which is why rows().back() below is the row of this case.
        Json it = item(9000 + n++, "Produit");
        for (const auto& [key, value] : c.change.items()) {
            // Null serves as the mark for removing a member, so this table cannot express an item
            // that really carries a null.
            if (value.is_null()) {
                it.erase(key);
            } else {
                it[key] = value;
            }
        }
        ASSERT_TRUE(store(reply({it}))) << c.what;
        // Copied, because rows() returns a temporary list that is gone after this statement.
        Record row = rows().back();
        for (const auto& [column, value] : c.expected)
            EXPECT_EQ(row[column], value) << c.what << ": " << column;
    }
}

TEST_F(ProductStoreTest, TwelveAndTextTwelveAreTheSameStoredCategory) {
    Json asNumber = item(1, "A"), asText = item(2, "B"), asFloat = item(3, "C");
    // The number 12, the text "12" and the float 12.0 must all be stored as the text 12. If the
    // float kept a decimal part, the query below, which binds the text "12", would find two
    // products instead of three.
    asNumber["idCat"] = 12;
    asText["idCat"] = "12";
    asFloat["idCat"] = 12.0;
    ASSERT_TRUE(store(reply({asNumber, asText, asFloat})));
    auto db = platform::Database::open(files->path(platform::Dir::Documents, "prod.sqlite"));
    auto matched = db.value.query("SELECT prodnum FROM myproduits WHERE cat = ?", {std::string("12")});
    ASSERT_TRUE(matched);
    EXPECT_EQ(matched.value.size(), 3u);
}

TEST_F(ProductStoreTest, TheOneProductFormStoresItsFirstItemOnly) {
    const std::string three = reply({item(8001, "Premier"), item(8002, "Deuxième"), item(8003, "Troisième")});
    // The reply holds three products, but this form takes comm1 and leaves the other two out, both
    // from the table and from the stored count.
    auto result = store(three, app::ProductItems::FirstOnly);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->stored, 1u);
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["nom"], "Premier");
    // The list forms store every item up to the first gap.
    Json gap = Json::parse(reply({item(8004, "Un"), item(8005, "Deux")}));
    // comm3 is missing, so 8004 and 8005 are stored and 8006 is not. With Premier already in the
    // table that makes three rows.
    gap["comm4"] = item(8006, "Après le trou");
    ASSERT_TRUE(store(gap.dump()));
    EXPECT_EQ(rows().size(), 3u);
}

TEST_F(ProductStoreTest, AnItemWithoutNumberIsLeftOutAndTheOthersStand) {
    Json none = item(0, "Sans numéro");
    none.erase("idProd");
    Json empty = item("", "Numéro vide");
    // The three unusable items are a missing number, an empty number and an array in place of an
    // object. They are passed over without ending the list, unlike a missing commN, so the fourth
    // item is still stored.
    auto result = store(reply({none, empty, Json::array({1, 2}), item(8001, "Pull")}));
    ASSERT_TRUE(result);
    auto stored = rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["prodnum"], "8001");
}

// One product is stored beforehand so that the loop can prove the table is kept, not merely that
// nothing was added. The bodies include valid JSON of the wrong kind: an array, and an object
// holding the server's error.
TEST_F(ProductStoreTest, AReplyThatIsNoListStoresNothing) {
    ASSERT_TRUE(store(reply({item(8001, "Pull")})));
    for (const char* body : {"<html>Erreur 500</html>", "[1, 2]", "{\"erreur\": \"maintenance\"}", ""}) {
        EXPECT_FALSE(store(body)) << body;
        EXPECT_EQ(rows().size(), 1u) << body;
    }
    // A list whose first item is missing is an empty list: nothing to store, the table kept.
    auto empty = store(R"({"comm2": {"idProd": 8009}})");
    // Unlike the bodies above, this one is accepted, and gives a result with a count of 0.
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->stored, 0u);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(ProductStoreTest, AStatementThatFailsIsSkippedAndTheStoreGoesOn) {
    // A unique index the table does not declare: the second row of one number cannot be inserted.
    auto db = platform::Database::open(files->path(platform::Dir::Documents, "prod.sqlite"));
    // The table is created ahead of the store because the index needs it to exist. The store must
    // then accept a table that is already there.
    ASSERT_TRUE(app::createProductTable(db.value));
    // The index is on nom, so products 1 and 2 clash through their shared name although their
    // numbers differ.
    ASSERT_TRUE(db.value.exec("CREATE UNIQUE INDEX one_name ON myproduits (nom)"));
    // The test's own connection is closed before the store works on the same file.
    db.value.close();
    auto result = store(reply({item(1, "Pull"), item(2, "Pull"), item(3, "Bonnet")}));
    ASSERT_TRUE(result);
    // Pull goes in, the second Pull is refused and counted as skipped, and Bonnet still follows: 2
    // stored, 1 skipped. One refused row therefore does not undo the rows before it or stop those
    // after it.
    EXPECT_EQ(result->stored, 2u);
    EXPECT_EQ(result->skipped, 1u);
    auto stored = rows();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1]["nom"], "Bonnet");
}

}  // namespace
