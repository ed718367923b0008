// The road of one order through the product page's ordering block, in the desktop host's real web
// views against the demo edition site: the bracelet's page opened, a variant and a quantity picked, the add
// page in the basket overlay, the count read back onto the basket button, the other kind's button
// dimmed and refused, and the basket page holding the line with its variant.
#include <QWebEngineView>

#include "app/scene/MerchantParams.h"
#include "platform/widget/Button.h"
#include "platform/widget/PickerWheel.h"
#include "screens/catalogue/PAGE_Catalogue_Fiche.h"
#include "screens/catalogue/ordering/OrderingBlock.h"
#include "tests/integration/basket/DesktopBasket.h"

namespace {

using namespace desktopbasket;
using screens::ordering::OrderingBlock;

class OrderingRoad : public DesktopBasket {
  protected:
    // The bracelet's page of the demo catalogue, opened with its product and its merchant as the
    // product list opens it.
    void openBracelet() {
        const std::string common = "cityCode=selbrine&VERS=20231019&maVille=Toutes";
        Json list = script("json_prod_multiV.php", "&" + common + "&cat=1&sscat=0");
        Json item;
        for (int n = 1; list.contains("comm" + std::to_string(n)); ++n)
            if (list["comm" + std::to_string(n)]["nomProd"] == "Bracelet Rivière")
                item = list["comm" + std::to_string(n)];
        ASSERT_TRUE(item.is_object()) << "the demo sells the bracelet";
        const std::string prodnum = item["idProd"].is_string() ? item["idProd"].get<std::string>()
                                                               : std::to_string(item["idProd"].get<int>());
        host->scenes.gotoScene(
            app::scene::PAGE_Catalogue_Fiche,
            {platform::Effect::None, 0,
             app::ProductDetailParams{prodnum, item["asCom"].get<std::string>()}.toParams()});
        ASSERT_TRUE(waitFor([&] { return page() && page()->orderingBlock(); })) << "the page and its block";
        // Scrolled down to the block, its buttons clear of the basket button.
        settle(500);
        for (const auto& child : page()->page()->scroll().content().children())
            if (child->name == "orderingBlock") page()->page()->scroll().scrollToY({-(child->y - 40), 0, {}});
        settle(100);
    }
    screens::catalogue::PAGE_Catalogue_Fiche* page() const {
        return dynamic_cast<screens::catalogue::PAGE_Catalogue_Fiche*>(
            host->scenes.getScene(app::scene::PAGE_Catalogue_Fiche));
    }
    OrderingBlock& block() const { return *page()->orderingBlock(); }
    // A tap on the entry under the wheel's middle band.
    void turnDown(platform::PickerWheel& wheel) {
        const auto b = wheel.contentBounds();
        tap((b.xMin + b.xMax) / 2, b.yMin + b.height() / 3 * 2.5);
        settle(800);
    }
    // The text of the page that a web view of the window shows at an address holding `piece`.
    std::string pageText(const std::string& piece) {
        std::string text;
        bool read = false;
        for (QWebEngineView* view : host->window()->findChildren<QWebEngineView*>()) {
            if (view->url().toString().toStdString().find(piece) == std::string::npos) continue;
            view->page()->toPlainText([&](const QString& t) {
                text = t.toStdString();
                read = true;
            });
            waitFor([&] { return read; }, 5000);
            break;
        }
        return text;
    }
    void press(const platform::Button& button) {
        const auto b = button.contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        settle(50);
    }
};

TEST_F(OrderingRoad, AVariantAndAQuantityGoToTheBasketAndTheOtherKindIsRefused) {
    preload();
    ASSERT_TRUE(waitFor([&] { return served("majMiniPanierAppli"); }));
    openBracelet();
    ASSERT_TRUE(waitFor([&] { return block().quantityPicker() != nullptr; })) << "the first variant's stock";
    ASSERT_TRUE(block().variantPicker());

    turnDown(*block().variantPicker());
    ASSERT_EQ(block().variantPicker()->getValue().value, "Or rose > 18 carats");
    ASSERT_TRUE(waitFor([&] { return block().quantityPicker() && block().quantityPicker()->numRows() == 3; }))
        << "its stock of three";
    turnDown(*block().quantityPicker());
    ASSERT_EQ(block().quantityPicker()->getValue().value, "2");

    press(*block().deliveryButton());
    ASSERT_TRUE(waitFor([&] { return overlayShowsBasketPage(); })) << "the site added the product";
    const auto adds = server.requestLog();
    const auto add =
        std::find_if(adds.rbegin(), adds.rend(), [](const auto& r) { return r.script == "ajoutPanier"; });
    ASSERT_NE(add, adds.rend());
    EXPECT_EQ(add->status, 302) << add->error;
    EXPECT_EQ(add->field("declinaisonNum"), "2");

    tapBackToShopping();
    ASSERT_TRUE(waitFor([&] { return !overlayShown() && ctx->session.nbProdPanier == 2; }));
    EXPECT_EQ(ctx->session.typePanier, "ajoutPanierLivr");
    ASSERT_TRUE(waitFor([&] { return buttonShown(); }));
    EXPECT_EQ(apptest::basket(*ctx).button().btnPanierBadge()->text(), "2");
    EXPECT_DOUBLE_EQ(block().collectButton()->alpha, 0.5);
    EXPECT_DOUBLE_EQ(block().deliveryButton()->alpha, 1);

    press(*block().collectButton());
    const auto alert = host->native.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Ajout en mode Click & Collect impossible");
    EXPECT_FALSE(overlayShown());
    host->native.cancelAlert(alert->id);
    settle(50);

    // The basket button opens the basket page, whose line names the variant.
    tap(ctx->globals.W - 40, ctx->globals.H - 50);
    ASSERT_TRUE(waitFor([&] { return overlayShowsBasketPage(); }));
    std::string text;
    ASSERT_TRUE(waitFor([&] {
        text = pageText("panier/?appli=true");
        return text.find("Bracelet Rivière (Or rose > 18 carats)") != std::string::npos;
    })) << text;
    EXPECT_NE(text.find("Mode : Livraison"), std::string::npos) << text;
}

}  // namespace
