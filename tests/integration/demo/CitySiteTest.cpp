// The edition's web site over loopback: the basket session, its add, basket and order pages, the status
// page's BasketSummary in `contenu`, and the site's fixed pages.

#include "demo/Wire.h"
#include "tests/integration/demo/DemoClient.h"

using namespace demotest;

namespace {

// Plays an ordering visitor against a demo server: a product is looked up through the scripts of
// the www host, put in the basket on the city host, and the redirect of the status page is decoded
// to see what the session holds. orderable() finds the ids and the stock, add() sends them, and
// status() reads the summary back. The basket belongs to the cookie that city_ keeps, so the
// requests of one test build on each other and their order matters. Each test starts a server of
// its own, so no basket carries over to the next.
class CitySite : public DemoServerTest {
  protected:
    struct Orderable {
        int prodnum = 0, comnum = 0, variants = 0;
        std::string firstVariant;
        int stock = 0;  // of the product, or of its first variant
    };

    // A product that can be ordered in a mode, found through the request folder as the app finds it.
    Orderable orderable(bool withVariants, const std::string& mode) {
        // The categories are walked in order and the first fit is returned, so the same fixtures
        // give the same product. Here the mode is the name of a product flag, such as
        // CatalogSurplace, while add() takes a typeAjout value, such as ajoutPanierCC; a test has
        // to pass a matching pair.
        for (int cat = 1; cat <= 5; ++cat) {
            for (const auto& p :
                 commItems(scriptJson("json_prod_multiV.php", "&" + common() + "&cat=" + std::to_string(cat) +
                                                                  "&sscat=0&maVille=Toutes"))) {
                bool variants = p["activDeclin"] == "1";
                if (variants != withVariants || p.contains("prixLabel") || p[mode] != "1") continue;
                // The product is asked for again by its idProd, and its variants and stock are
                // read from that second reply. An empty list makes at(0) throw, which ends the
                // test instead of reading past the list.
                Json one =
                    commItems(scriptJson("json_prod_multiV.php", "&" + common() + "&maVille=Toutes&idprod=" +
                                                                     std::to_string(p["idProd"].get<int>())))
                        .at(0);
                Orderable o;
                o.prodnum = p["idProd"].get<int>();
                // A merchant comes as a list read by position: its first element is the number
                // that add() sends as idCommerce.
                Json merchant =
                    commItems(scriptJson("json.php", "whereFrom=comm&as=" + p["asCom"].get<std::string>() +
                                                         "&" + common()))
                        .at(0);
                o.comnum = merchant[0].get<int>();
                if (variants) {
                    o.variants = static_cast<int>(one["declinaisons"].size());
                    o.firstVariant = one["declinaisons"][0]["nom"].get<std::string>();
                    o.stock = one["declinaisons"][0]["stock"].get<int>();
                } else {
                    // qtteStock may be text or a number, so "7" and 7 both give 7. Unless
                    // activStock is "1" it is not read, and the stock counts as 100.
                    const Json& q = one["qtteStock"];
                    o.stock = p["activStock"] != "1" ? 100
                              : q.is_string()        ? std::stoi(q.get<std::string>())
                                                     : q.get<int>();
                }
                // At least two pieces, because one test adds two in a single request; a product
                // with a stock of 1 is passed over.
                if (o.stock >= 2) return o;
            }
        }
        // ADD_FAILURE records the failure but does not leave the method, so the caller goes on
        // with ids of 0.
        ADD_FAILURE() << "no orderable product";
        return {};
    }

    Answer add(const Orderable& o, const std::string& mode, int quantity, int variant = 0,
               const std::string& variantName = "") {
        // With variant 0 both declinaison keys are sent empty; otherwise the name goes as Base64
        // beside its number. The Base64 text is not percent-encoded here.
        std::string q = "?&app=true&" + common() + "&idCommerce=" + std::to_string(o.comnum) +
                        "&idProduit=" + std::to_string(o.prodnum) + "&typeAjout=" + mode +
                        "&quantite=" + std::to_string(quantity) +
                        "&declinaison=" + (variant ? demo::base64Encode(variantName) : "") +
                        "&declinaisonNum=" + (variant ? std::to_string(variant) : "") + "&siteV3=1";
        return city_->get("/ajax/ajoutPanier/" + q);
    }

    // The BasketSummary that the status page leads to: the address ends in contenu=Base64(JSON),
    // URL-encoded.
    Json status() {
        Answer a = city_->get("/ajax/majMiniPanierAppli/?siteV3=1");
        EXPECT_EQ(a.status, 302);
        std::string location = a.header("Location");
        // The 8 added below is the length of "contenu=". Since the key has to be the last one, the
        // rest of the address is its value.
        size_t at = location.find("contenu=");
        EXPECT_NE(at, std::string::npos) << location;
        EXPECT_EQ(location.find('&', at), std::string::npos) << "contenu is the last query key";
        // The client hands header values back percent-decoded, as the site's escaping is undone.
        auto decoded = demo::base64Decode(demo::percentDecode(location.substr(at + 8), false));
        EXPECT_TRUE(decoded.has_value());
        // The address must also work as a page: getAddress() checks that it lies on the city host
        // before loading it.
        EXPECT_EQ(city_->getAddress(location).status, 200);
        // A failed decode ends up as JSON null, so the test can go on with its failure already
        // recorded.
        return Json::parse(decoded.value_or("null"));
    }
};

TEST_F(CitySite, StatusOfANewVisitorIsTheEmptySummaryOfStartUp) {
    Answer a = city_->get("/ajax/majMiniPanierAppli/?siteV3=1&contenu=" +
                          std::string(demo::DemoServer::kEmptyBasketSummary));
    // The value is compared while still encoded, so the answer has to match the constant character
    // for character, not just in meaning.
    std::string location = a.header("Location");
    EXPECT_EQ(location.substr(location.find("contenu=") + 8), demo::DemoServer::kEmptyBasketSummary);
    Json s = status();
    EXPECT_TRUE(s["nbProd"].is_null());
    EXPECT_TRUE(s["typePanier"].is_null());
}

TEST_F(CitySite, AddingFillsTheSessionsBasketAndTheSummary) {
    Orderable o = orderable(false, "CatalogSurplace");
    Answer added = add(o, "ajoutPanierCC", 2);
    EXPECT_EQ(added.status, 302);
    EXPECT_EQ(added.header("Location"), addresses_.city + "panier/?appli=true&siteV3=1");
    EXPECT_FALSE(city_->cookie().empty()) << "the site opened a session";

    Json s = status();
    // Two pieces of one product give nbProd 2, so pieces are counted, not products. Ordered
    // documents are equal only with their members in the same order, so the order of the keys is
    // tested as well.
    EXPECT_EQ(s, Json::parse(
                     R"({"code":200,"message":"Maj mini panier","nbProd":2,"typePanier":"ajoutPanierCC"})"));
    EXPECT_NE(city_->get("/panier/?appli=true&siteV3=1").body.find("Valider ma commande"), std::string::npos);

    // Another visitor has a basket of its own.
    std::string mine = city_->cookie();
    // cookie() returns a reference to the client's own string, so the old value had to be copied
    // before this call clears it. The next request then goes out without a cookie.
    city_->forgetCookie();
    EXPECT_TRUE(status()["nbProd"].is_null());
    EXPECT_NE(city_->cookie(), mine);
}

TEST_F(CitySite, ABasketKeepsOneMode) {
    Orderable o = orderable(false, "Cataloglivraison");
    ASSERT_EQ(add(o, "ajoutPanierLivr", 1).status, 302);
    // The same product from the same merchant, so the two requests differ in the mode alone. The
    // refusal page has to name the mode the basket already holds.
    Answer other = add(o, "ajoutPanierCC", 1);
    EXPECT_EQ(other.status, 409);
    EXPECT_NE(other.body.find("Livraison"), std::string::npos);
    EXPECT_EQ(status()["typePanier"], "ajoutPanierLivr");
    EXPECT_EQ(status()["nbProd"], 1);
}

TEST_F(CitySite, VariantsTravelAsBase64AndStockIsChecked) {
    Orderable o = orderable(true, "CatalogSurplace");
    ASSERT_GE(o.variants, 1);
    // The only add here that may succeed. The three after it must leave the basket as it is, which
    // the final count of 1 shows.
    EXPECT_EQ(add(o, "ajoutPanierCC", 1, 1, o.firstVariant).status, 302);
    EXPECT_EQ(add(o, "ajoutPanierCC", 1, 1, "Taille XXXL").status, 400) << "a name that is not the variant's";
    EXPECT_EQ(add(o, "ajoutPanierCC", 1, 0).status, 400) << "a product with variants needs one";
    // o.stock is the stock of the first variant, the one asked for here: with a stock of 5 this
    // asks for 6.
    EXPECT_EQ(add(o, "ajoutPanierCC", o.stock + 1, 1, o.firstVariant).status, 400) << "more than the stock";
    EXPECT_EQ(status()["nbProd"], 1);
}

TEST_F(CitySite, AVariantNameIsReadPercentEncodedOrWithItsRawPlus) {
    // The bracelet whose second variant, "Or rose > 18 carats", holds three: its Base64 holds "+"
    // and "=".
    Json bracelet;
    // bracelet stays null when no item has the name, and the ASSERT below then stops the test
    // before its fields are read.
    for (const auto& p :
         commItems(scriptJson("json_prod_multiV.php", "&" + common() + "&cat=1&sscat=0&maVille=Toutes")))
        if (p["nomProd"] == "Bracelet Rivière") bracelet = p;
    ASSERT_TRUE(bracelet.is_object());
    Orderable o;
    o.prodnum = bracelet["idProd"].get<int>();
    o.comnum = commItems(scriptJson("json.php", "whereFrom=comm&as=" + bracelet["asCom"].get<std::string>() +
                                                    "&" + common()))
                   .at(0)[0]
                   .get<int>();
    const std::string b64 = demo::base64Encode("Or rose > 18 carats");
    // The 19 bytes make six groups of three and one byte over. The group "e >" gives "ZSA+", and
    // the lone last "s" gives "cw==".
    ASSERT_EQ(b64, "T3Igcm9zZSA+IDE4IGNhcmF0cw==");
    // Does the work of add(), but takes the declinaison value ready made, so that each request
    // below chooses its own escaping.
    auto addWith = [&](const std::string& declinaison) {
        return city_->get("/ajax/ajoutPanier/?&app=true&" + common() + "&idCommerce=" +
                          std::to_string(o.comnum) + "&idProduit=" + std::to_string(o.prodnum) +
                          "&typeAjout=ajoutPanierLivr&quantite=1&declinaison=" + declinaison +
                          "&declinaisonNum=2&siteV3=1");
    };
    EXPECT_EQ(addWith("T3Igcm9zZSA%2BIDE4IGNhcmF0cw%3D%3D").status, 302) << "percent-encoded";
    EXPECT_EQ(addWith(b64).status, 302) << "as it stands, its \"+\" raw";
    EXPECT_EQ(addWith("T3Igcm9zZSA%20IDE4IGNhcmF0cw%3D%3D").status, 400) << "the \"+\" turned into a blank";
    // Two accepted requests of one piece each; the refused one adds nothing.
    EXPECT_EQ(status()["nbProd"], 2);
    EXPECT_NE(
        city_->get("/panier/?appli=true&siteV3=1").body.find("Bracelet Rivière (Or rose &gt; 18 carats)"),
        std::string::npos);
}

TEST_F(CitySite, OrderPageEmptiesTheBasketAndItsAddressHoldsCommande) {
    Orderable o = orderable(false, "CatalogSurplace");
    ASSERT_EQ(add(o, "ajoutPanierCC", 1).status, 302);
    Answer basket = city_->get("/panier/?appli=true&siteV3=1");
    size_t at = basket.body.find(addresses_.city + "panier/commande/");
    ASSERT_NE(at, std::string::npos);
    // The address runs up to the quote that closes the attribute.
    std::string orderAddress = basket.body.substr(at, basket.body.find('"', at) - at);
    EXPECT_NE(orderAddress.find("commande"), std::string::npos);

    Answer order = city_->get("/panier/commande/?siteV3=1");
    EXPECT_EQ(order.status, 200);
    EXPECT_NE(order.body.find("Votre commande n°"), std::string::npos);
    // Loading the order page was enough to empty the basket: the same cookie is still sent, yet
    // the summary is back to null.
    EXPECT_TRUE(status()["nbProd"].is_null());
    EXPECT_TRUE(status()["typePanier"].is_null());
}

TEST_F(CitySite, BasketPagesRefuseRequestsWithoutTheirMarkers) {
    Orderable o = orderable(false, "CatalogSurplace");
    // Written out because add() ends every query with siteV3=1, the marker left out here.
    Answer a =
        city_->get("/ajax/ajoutPanier/?&app=true&" + common() + "&idCommerce=" + std::to_string(o.comnum) +
                   "&idProduit=" + std::to_string(o.prodnum) +
                   "&typeAjout=ajoutPanierCC&quantite=1&declinaison=&declinaisonNum=");
    EXPECT_EQ(a.status, 400) << "no siteV3=1";
    EXPECT_NE(a.body.find("<html"), std::string::npos) << "pages refuse with a page";
    EXPECT_EQ(city_->get("/ajax/majMiniPanierAppli/").status, 400);
    // The product number is right and the merchant number one too high, so the pair does not
    // match; the other fields keep their defaults.
    EXPECT_EQ(add(Orderable{o.prodnum, o.comnum + 1}, "ajoutPanierCC", 1).status, 400)
        << "sold by another merchant";
}

TEST_F(CitySite, FixedPagesBuildTheirLinksOnThisServer) {
    Answer root = city_->get("/");
    EXPECT_EQ(root.status, 200);
    EXPECT_NE(root.body.find("href=\"" + addresses_.city + "commercants/\""), std::string::npos);
    EXPECT_NE(root.body.find("selbrine.tavelo-app.fr"), std::string::npos) << "texts name the real site";
    EXPECT_EQ(city_->get("/commercants/").status, 200);
    EXPECT_NE(city_->get("/rubriques/mentions-legales-999.html").body.find("Mentions légales"),
              std::string::npos);
    // A path that climbs out of the folder of the pages gets 404.
    EXPECT_EQ(city_->get("/rubriques/../edition.json").status, 404);

    EXPECT_NE(city_->get("/jeux-concours/index-mobil.html").body.find("Grand jeu concours"),
              std::string::npos);
    // Switched while the server runs: the same address must show the other page on the next
    // request, without a restart.
    server_->setContestRunning(false);
    EXPECT_NE(city_->get("/jeux-concours/index-mobil.html").body.find("Aucun jeu concours"),
              std::string::npos);

    EXPECT_EQ(city_->get("/c/1005/").status, 200);
    EXPECT_EQ(city_->get("/b2/5035/").status, 200);
    EXPECT_EQ(city_->get("/a/7001/").status, 200);
    // An unknown number gets 404, not an empty page.
    EXPECT_EQ(city_->get("/c/99/").status, 404);
}

TEST_F(CitySite, OtherEditionsPageMarksItsLinksWithTheAppLinkPrefix) {
    Answer page = www_->get(
        "/app/requestbdd/page_ville_webviewautresvilles.php?cityCode=selbrine&VERS=20231019&device=Android");
    ASSERT_EQ(page.status, 200);
    // A std::string, so that the literals below can be joined to it with "+".
    std::string prefix(demo::DemoServer::kAppLinkPrefix);
    EXPECT_NE(page.body.find("href=\"" + prefix + "https://play.google.com/"), std::string::npos)
        << "the address starts with the prefix";
    EXPECT_EQ(page.body.find("apps.apple.com"), std::string::npos);
    Answer ios = www_->get(
        "/app/requestbdd/page_ville_webviewautresvilles.php?cityCode=selbrine&VERS=20231019&device=Ios");
    EXPECT_NE(ios.body.find("href=\"" + prefix + "https://apps.apple.com/"), std::string::npos);
    // Without a device there is no store to choose, and the request is refused.
    EXPECT_EQ(www_->get("/app/requestbdd/page_ville_webviewautresvilles.php?cityCode=selbrine&VERS=20231019")
                  .status,
              400);
    EXPECT_EQ(www_->get("/app/requestbdd/page_ville_webviewinfo.php?cityCode=selbrine").status, 200);
}

}  // namespace
