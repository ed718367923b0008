// The merchant page's products: nothing asked with the catalogue off, the request without the
// town, the product upsert, and the cards' names cut at 50 bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/kit/OfflineAlert.h"
#include "app/kit/TextCleaning.h"
#include "app/merchants/MerchantProducts.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Replies.h"

namespace {

using platform::ScriptedReply;
using replies::Json;

// Runs the merchant's product loading against scripted replies, from the catalogue switch through
// the stored rows to the cards handed to the callback. `load` registers a reply, starts the
// loading and advances the clock; the tests then look at the request, the table or the cards. With
// the catalogue off the callback comes at once without a request, and after a failure it brings
// the cached products.
constexpr const char* kShop = "as20013";

// The shop name holds "@$@" where the cards show an apostrophe, and the picture comes in two sizes
// so that the choice between them can be checked. No shop address is given, which is what the
// storage test needs.
Json product(int id, const std::string& nom) {
    return Json{{"idProd", id},
                {"nomProd", nom},
                {"prixProd", "24.90"},
                {"descProd", "Texte"},
                {"asCom", kShop},
                {"nomCom", "Le Vestiaire de l@$@Ours"},
                {"photoProd", "https://x.test/p" + std::to_string(id) + ".png"},
                {"th_photoProd", "https://x.test/th" + std::to_string(id) + ".png"},
                {"rdv", 0},
                {"prixLabel", "Dès "},
                {"promo", "0"}};
}

class MerchantProducts : public apptest::AppTest {
  protected:
    // The catalogue is on by default here, since with it off no request would leave.
    MerchantProducts() { ctx.options.catalog.go = true; }
    // Loads the shop's products; whether `done` ran, with what.
    bool load(const ScriptedReply& reply) {
        // Valid for one request; the cache test relies on this to follow a good reply with a
        // failure.
        net().once("json_prod_multiV.php", reply);
        bool called = false;
        app::loadMerchantProducts(
            ctx, kShop,
            [&](std::vector<app::SliderProduct> p) {
                called = true;
                shown = std::move(p);
            },
            life.watch());
        advance(100);
        return called;
    }
    std::vector<app::SliderProduct> shown;
    platform::LifeToken life;
};

// `called` takes the value of p.empty(), so it becomes true only if the callback ran and its list
// was empty.
TEST_F(MerchantProducts, WithTheCatalogueOffNothingIsAskedAndNoProductComes) {
    ctx.options.catalog.go = false;
    bool called = false;
    app::loadMerchantProducts(
        ctx, kShop, [&](std::vector<app::SliderProduct> p) { called = p.empty(); }, life.watch());
    // Checked before the clock moves: nothing is pending, so the callback must have run inside the
    // call.
    EXPECT_TRUE(called) << "settled at once";
    advance(100);
    EXPECT_EQ(net().countTo("json_prod_multiV.php"), 0u);
    EXPECT_FALSE(host.native.activityIndicator());
}

TEST_F(MerchantProducts, TheRequestCarriesNoTown) {
    // The town is set so that its absence from the fields is a property of the request and not of
    // an empty session. The deals request does send it.
    ctx.session.maville = "Selbrine";
    // An object without any products still counts as an answer and runs the callback.
    ASSERT_TRUE(load(ScriptedReply::ok("{}")));
    const platform::SentRequest* sent = net().last("json_prod_multiV.php");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"FROMwhere", "asnum", "cityCode", "VERS"}));
    EXPECT_EQ(sent->field("FROMwhere"), "PAGE_Commerce");
    EXPECT_EQ(sent->field("asnum"), kShop);
}

TEST_F(MerchantProducts, AnAppointmentOfZeroAndNoShopAddressAreStoredAsTheTableSays) {
    ASSERT_TRUE(load(ScriptedReply::ok(replies::text(replies::commList({product(8001, "Veste")})))));
    const auto r =
        rows("prod.sqlite", "SELECT rdvText, rdvLien, siteMarchand, activDeclin, activStock FROM myproduits");
    ASSERT_EQ(r.size(), 1u);
    // The single `rdv` of 0 fills both columns with "0", whereas the missing shop address becomes
    // an empty string.
    EXPECT_EQ(r[0].at("rdvText"), "0");
    EXPECT_EQ(r[0].at("rdvLien"), "0");
    EXPECT_EQ(r[0].at("siteMarchand"), "");
    EXPECT_EQ(r[0].at("activDeclin"), "0");
    EXPECT_EQ(r[0].at("activStock"), "0");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].imageUrl, "https://x.test/th8001.png") << "the thumbnail when it is a web address";
    // The trailing space survives, so the label can stand directly before the price.
    EXPECT_EQ(shown[0].prixLabel, "Dès ");
}

TEST_F(MerchantProducts, EveryProductOfTheMerchantInTableOrderWithNamesCutAt50Bytes) {
    const std::string longName = "Manteau d'hiver en laine bouillie doublé, coloris bleu nuit";  // 61 bytes
    ASSERT_GT(longName.size(), 50u);
    Json other = product(8003, "Chez un autre");
    // The reply mixes in another merchant's product. It has to be filtered out, leaving three of
    // the four.
    other["asCom"] = "as20099";
    ASSERT_TRUE(load(ScriptedReply::ok(replies::text(replies::commList(
        {product(8002, longName), other, product(8001, "Écharpe"), product(8004, std::string(50, 'a'))})))));
    ASSERT_EQ(shown.size(), 3u);
    // 8002 comes before 8001, as in the reply: the cards aren't sorted by number.
    EXPECT_EQ(shown[0].prodnum, "8002");
    EXPECT_EQ(shown[1].prodnum, "8001");
    EXPECT_EQ(shown[0].titre, app::ellips("MANTEAU D'HIVER EN LAINE BOUILLIE DOUBLÉ, COLORIS BLEU NUIT", 50));
    // At most 50 bytes of text plus the three dots. The limit is an upper bound because the count
    // is in bytes and an accented letter takes two.
    EXPECT_LE(shown[0].titre.size(), 53u);
    EXPECT_EQ(shown[0].titre.substr(shown[0].titre.size() - 3), "...");
    EXPECT_EQ(shown[1].titre, "ÉCHARPE");
    // The limit is inclusive: exactly 50 bytes get no dots.
    EXPECT_EQ(shown[2].titre, std::string(50, 'A')) << "50 bytes stay whole";
    EXPECT_EQ(shown[0].nomcomm, "LE VESTIAIRE DE L'OURS");
}

TEST_F(MerchantProducts, AFailedRequestShowsTheAlertThenTheCachedProducts) {
    ASSERT_TRUE(load(ScriptedReply::ok(replies::text(replies::commList({product(8001, "Veste")})))));
    // The callback runs although the request failed; the product stored by the first load is what
    // it brings.
    ASSERT_TRUE(load(ScriptedReply::failure()));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, app::kOfflineMessage);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].titre, "VESTE");
}

}  // namespace
