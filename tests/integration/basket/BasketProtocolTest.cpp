// The basket protocol against the demo edition site over loopback, in the desktop host's real web
// views (Qt WebEngine, offscreen): the add page in the basket overlay, the status page in the hidden
// view, one basket recognised by the cookie all the views share, and the count read back onto the
// basket button.
#include "tests/integration/basket/DesktopBasket.h"

namespace {

using namespace desktopbasket;

// A product of the fixture that can be collected at its shop, without variants, found through the
// request folder as the product page finds it.
struct Orderable {
    int prodnum = 0, comnum = 0, stock = 0;
};

class BasketProtocol : public DesktopBasket {
  protected:
    Orderable orderable() {
        const std::string common = "cityCode=selbrine&VERS=20231019&maVille=Toutes";
        for (int cat = 1; cat <= 5; ++cat) {
            Json list =
                script("json_prod_multiV.php", "&" + common + "&cat=" + std::to_string(cat) + "&sscat=0");
            for (int n = 1; list.contains("comm" + std::to_string(n)); ++n) {
                const Json& p = list["comm" + std::to_string(n)];
                if (p.value("activDeclin", "") == "1" || p.contains("prixLabel") ||
                    p.value("CatalogSurplace", "") != "1")
                    continue;
                Orderable o;
                o.prodnum = p["idProd"].get<int>();
                Json one =
                    script("json_prod_multiV.php", "&" + common + "&idprod=" + std::to_string(o.prodnum));
                const Json& q = one["comm1"]["qtteStock"];
                o.stock = p.value("activStock", "") != "1" ? 100
                          : q.is_string()                  ? std::atoi(q.get<std::string>().c_str())
                                                           : q.get<int>();
                Json merchant = script("json.php", "whereFrom=comm&as=" + p["asCom"].get<std::string>() +
                                                       "&" + "cityCode=selbrine&VERS=20231019");
                o.comnum = merchant["comm1"][0].get<int>();
                if (o.stock >= 2) return o;
            }
        }
        ADD_FAILURE() << "no product to order";
        return {};
    }

    // The add address the product page builds for its click-and-collect button.
    std::string addAddress(const Orderable& o, int quantity) const {
        return shell::basketAddPage(ctx->config) +
               "?&app=true&cityCode=selbrine&VERS=20231019&idCommerce=" + std::to_string(o.comnum) +
               "&idProduit=" + std::to_string(o.prodnum) +
               "&typeAjout=ajoutPanierCC&quantite=" + std::to_string(quantity) +
               "&declinaison=&declinaisonNum=&siteV3=1";
    }
};

TEST_F(BasketProtocol, AddingAProductInTheOverlayShowsItsCountOnTheBasketButton) {
    const Orderable product = orderable();
    preload();
    ASSERT_TRUE(waitFor([&] { return served("majMiniPanierAppli"); }));
    settle(300);
    EXPECT_FALSE(buttonShown()) << "a new visitor's basket is empty";

    // The product page's click-and-collect button: the add page, which leads to the basket page.
    shell::sendRequestPanier(*ctx, addAddress(product, 2));
    ASSERT_TRUE(waitFor([&] { return overlayShowsBasketPage(); })) << "the site added the product";
    EXPECT_TRUE(served("ajoutPanier"));

    // "Revenir à mes achats": the overlay closes and the hidden view reads the site's status.
    tapBackToShopping();
    ASSERT_TRUE(waitFor([&] { return !overlayShown() && ctx->session.nbProdPanier == 2; }))
        << "count read: "
        << (ctx->session.nbProdPanier ? std::to_string(*ctx->session.nbProdPanier) : "none");
    EXPECT_EQ(ctx->session.typePanier, "ajoutPanierCC");
    ASSERT_TRUE(waitFor([&] { return buttonShown(); }));
    EXPECT_EQ(apptest::basket(*ctx).button().btnPanierBadge()->text(), "2");
    // The site sent the summary URL-encoded: its Base64 padding arrived as "%3D".
    const std::string status = apptest::basket(*ctx).status().webViewDataPanier()->currentUrl();
    EXPECT_NE(status.find("contenu="), std::string::npos);
    EXPECT_TRUE(status.ends_with("%3D")) << status;

    // The basket button opens the same basket; emptied there, the button goes once the overlay closes.
    tap(ctx->globals.W - 40, ctx->globals.H - 50);
    ASSERT_TRUE(waitFor([&] { return overlayShowsBasketPage(); }));
    EXPECT_NE(host->scenes.overlay(), nullptr);
    apptest::basketWebView(ctx->sys.scenes)->request(ctx->config.CitySite() + "panier/vider/?siteV3=1");
    ASSERT_TRUE(waitFor([&] { return served("vider") && overlayShowsBasketPage(); }));
    EXPECT_TRUE(host->keys.dispatch({"back", platform::KeyPhase::Down}));
    ASSERT_TRUE(waitFor([&] { return !overlayShown() && !buttonShown() && !ctx->session.nbProdPanier; }));
    EXPECT_FALSE(ctx->session.typePanier);
}

}  // namespace
