// The catalogue and category scripts whose lists start at comm0, the product forms, the account themes
// and the town's photos.

#include <map>
#include <set>

#include "tests/integration/demo/DemoClient.h"

using namespace demotest;

namespace {

class CatalogueScripts : public DemoServerTest {};

TEST_F(CatalogueScripts, ProductAndDealCategoryTreesStartAtCommZero) {
    for (const char* name : {"json_cat_prod_multiV.php", "json_cat_bpbis_multiV.php"}) {
        Json reply = scriptJson(name, common() + "&maVille=Toutes");
        EXPECT_FALSE(reply.contains("comm1") && !reply.contains("comm0")) << name;
        auto cats = commItems(reply, 0);
        ASSERT_GE(cats.size(), 3u) << name;
        EXPECT_EQ(reply.size(), cats.size());
        int withoutEntries = 0;
        for (const auto& c : cats) {
            ASSERT_EQ(c.size(), 4u);
            EXPECT_GT(c[3].get<int>(), 0);
            // Entry 1 stands for the whole category; a category may list no entry at all.
            if (c[2]["sscatnom"].empty()) {
                ++withoutEntries;
                continue;
            }
            EXPECT_EQ(c[2]["sscatid"]["1"], 0) << c[1];
            EXPECT_EQ(c[2]["sscatnbc"]["1"], c[3]) << c[1];
        }
        EXPECT_LE(withoutEntries, 1) << name;
    }
}

TEST_F(CatalogueScripts, TheDealCategoriesShowEveryKindOfCategory) {
    auto cats = commItems(scriptJson("json_cat_bpbis_multiV.php", common() + "&maVille=Toutes"), 0);
    std::map<std::string, std::size_t> entries;
    for (const auto& c : cats) entries[c[1].get<std::string>()] = c[2]["sscatnom"].size();
    // The loyalty card sent in lower case with the whole category alone, three sub-categories after
    // the whole one, and a category without entries.
    EXPECT_EQ(entries["carte de fidélité"], 1u);
    EXPECT_EQ(entries["Artisanat"], 4u);
    ASSERT_TRUE(entries.count("Événements"));
    EXPECT_EQ(entries["Événements"], 0u);
}

TEST_F(CatalogueScripts, ProductFormsAnswerProductItems) {
    auto inCategory =
        commItems(scriptJson("json_prod_multiV.php", "&" + common() + "&cat=1&sscat=0&maVille=Toutes"));
    ASSERT_GE(inCategory.size(), 5u);
    for (const auto& p : inCategory) {
        EXPECT_EQ(p["idCat"], 1);
        for (const char* k : {"idProd", "nomProd", "prixProd", "asCom", "nomCom", "latCom", "photoProd",
                              "th_photoProd", "CatalogSurplace", "rdv", "activDeclin", "activStock", "promo"})
            EXPECT_TRUE(p.contains(k)) << k;
        EXPECT_FALSE(p.contains("declinaisons")) << "variants come with the one-product form only";
    }

    // One product with variants: declinaisons with numeric stocks, and qtteStock.
    int withVariants = 0;
    for (const auto& p : inCategory)
        if (p["activDeclin"] == "1") withVariants = p["idProd"].get<int>();
    ASSERT_NE(withVariants, 0);
    auto one = commItems(scriptJson(
        "json_prod_multiV.php", "&" + common() + "&maVille=Toutes&idprod=" + std::to_string(withVariants)));
    ASSERT_EQ(one.size(), 1u);
    ASSERT_GE(one[0]["declinaisons"].size(), 2u);
    for (const auto& v : one[0]["declinaisons"])
        EXPECT_TRUE(v["nom"].is_string() && v["stock"].is_number_integer());
    EXPECT_TRUE(one[0]["qtteStock"].is_number() || one[0]["qtteStock"].is_string());

    std::string as = inCategory[0]["asCom"].get<std::string>();
    auto ofMerchant =
        commItems(scriptJson("json_prod_multiV.php", "FROMwhere=PAGE_Commerce&asnum=" + as + "&" + common()));
    ASSERT_FALSE(ofMerchant.empty());
    for (const auto& p : ofMerchant) EXPECT_EQ(p["asCom"], as);
}

TEST_F(CatalogueScripts, OptionalProductFieldsAreLeftOutWhenEmpty) {
    std::set<std::string> seen;
    for (int cat = 1; cat <= 5; ++cat)
        for (const auto& p :
             commItems(scriptJson("json_prod_multiV.php", "&" + common() + "&cat=" + std::to_string(cat) +
                                                              "&sscat=0&maVille=Toutes"))) {
            for (const char* k : {"prixLabel", "prixBarre", "siteMarchand"})
                seen.insert(std::string(k) + (p.contains(k) ? "+" : "-"));
            if (p["rdv"].is_object()) seen.insert("rdv");
            if (p["promo"] == "1") {
                EXPECT_TRUE(p.contains("prixBarre"));
            }
        }
    for (const char* k :
         {"prixLabel+", "prixLabel-", "prixBarre+", "prixBarre-", "siteMarchand+", "siteMarchand-", "rdv"})
        EXPECT_TRUE(seen.count(k)) << k;
}

TEST_F(CatalogueScripts, ThemesMarkWhatTheAccountFollowsWithNumbers) {
    Json themes = scriptJson("json_login_theme.php", common() + "&mail=demo@tavelo-app.fr");
    ASSERT_TRUE(themes.is_array());
    ASSERT_GE(themes.size(), 8u);
    int followed = 0;
    for (const auto& t : themes) {
        EXPECT_TRUE(t["user"] == 0 || t["user"] == 1);
        EXPECT_TRUE(t["user"].is_number_integer());
        followed += t["user"].get<int>();
    }
    EXPECT_EQ(followed, 3);
    for (const auto& t : scriptJson("json_login_theme.php", common() + "&mail=inconnu@exemple.fr"))
        EXPECT_EQ(t["user"], 0);
}

TEST_F(CatalogueScripts, TownPhotosAreAddressesOfThisServer) {
    auto photos = commItems(scriptJson("json_photos_ville.php", "cityCode=selbrine"));
    ASSERT_GE(photos.size(), 4u);
    Answer picture = www_->getAddress(photos[0][0].get<std::string>());
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("Content-Type"), "image/png");
    EXPECT_EQ(picture.body.substr(1, 3), "PNG");
}

}  // namespace
