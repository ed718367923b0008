// The road of one order through the ordering block, in the desktop host's real web views against the
// demo edition site: the block in a plain product scene, a variant and a quantity picked, the add
// page in the basket overlay, the count read back onto the basket button, the other kind's button
// dimmed and refused, and the basket page holding the line with its variant.
#include <QWebEngineView>

#include "app/ProductTable.h"
#include "platform/widget/Button.h"
#include "platform/widget/PickerWheel.h"
#include "screens/catalogue/ordering/OrderingBlock.h"
#include "shell/detail/DetailPage.h"
#include "tests/integration/basket/DesktopBasket.h"

namespace {

using namespace desktopbasket;
using screens::ordering::OrderingBlock;

// The product page as far as the road needs it: the block at the top of its scroll view.
struct ProductScene : platform::Scene {
    ProductScene(app::AppContext& c, platform::DbRow p, platform::DbRow m)
        : ctx(c), product(std::move(p)), merchant(std::move(m)) {}
    void create(platform::Group& view, const platform::Params&) override {
        view.insert(shell::createbackground(ctx));
        page = std::make_unique<shell::DetailPage>(ctx, view, 60);
        auto group = std::make_shared<platform::Group>();
        page->scroll().insert(group);
        block = std::make_unique<OrderingBlock>(ctx, *group, product, merchant,
                                                OrderingBlock::Options{.width = ctx.globals.W});
    }
    void destroy() override {
        block.reset();
        page.reset();
    }
    app::AppContext& ctx;
    platform::DbRow product, merchant;
    std::unique_ptr<shell::DetailPage> page;
    std::unique_ptr<OrderingBlock> block;
};

class OrderingRoad : public DesktopBasket {
  protected:
    // The bracelet of the demo catalogue, as the product page reads it from the product table.
    void openBracelet() {
        const std::string common = "cityCode=selbrine&VERS=20231019&maVille=Toutes";
        Json list = script("json_prod_multiV.php", "&" + common + "&cat=1&sscat=0");
        Json item;
        for (int n = 1; list.contains("comm" + std::to_string(n)); ++n)
            if (list["comm" + std::to_string(n)]["nomProd"] == "Bracelet Rivière")
                item = list["comm" + std::to_string(n)];
        ASSERT_TRUE(item.is_object()) << "the demo sells the bracelet";
        platform::DbRow row;
        const auto values = app::productRow(item);
        ASSERT_TRUE(values);
        for (std::size_t i = 0; i < app::kProductColumns.size(); ++i)
            if (const auto* s = std::get_if<std::string>(&(*values)[i]))
                row[std::string(app::kProductColumns[i])] = *s;
        Json merchant = script("json.php", "whereFrom=comm&as=" + item["asCom"].get<std::string>() + "&" +
                                               "cityCode=selbrine&VERS=20231019");
        const platform::DbRow shop{{"comnum", std::to_string(merchant["comm1"][0].get<int>())}};
        host->scenes.registerScene(
            "TEST_Produit", [this, row, shop] { return std::make_unique<ProductScene>(*ctx, row, shop); });
        host->scenes.gotoScene("TEST_Produit", {platform::Effect::None, 0});
        settle(50);
    }
    OrderingBlock& block() const {
        return *dynamic_cast<ProductScene*>(host->scenes.getScene("TEST_Produit"))->block;
    }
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
