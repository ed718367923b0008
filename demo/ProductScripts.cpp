// The catalogue scripts of the request folder: products of a category, of a merchant or one product
// with its variants and stock, and the product category tree.

#include "demo/Categories.h"
#include "demo/Products.h"

namespace demo {

// Without a catalogue the four keys are still returned with placeholder values, so productItem can
// copy them with at(), which throws on a missing key.
Json catalogueTerms(const Merchant& m) {
    if (!m.catalogue)
        return {{"condCatalog", "--"},
                {"CatalogSurplace", "0"},
                {"Cataloglivraison", "0"},
                {"Catalogautre", "--"}};
    // Works on a copy, so that the wire conversion below does not alter the fixture's own text.
    Json t = *m.catalogue;
    for (const char* k : {"condCatalog", "Catalogautre"}) t[k] = wireText(t.at(k).get<std::string>());
    return t;
}

// Needs p.asCom to name a merchant of the fixture, because the lookup result is dereferenced
// directly.
Json productItem(const Context& ctx, const Product& p, bool withStock) {
    const Merchant& m = *ctx.fx.merchantByAs(p.asCom);
    Json terms = catalogueTerms(m);
    Json o = Json::object();
    o["idProd"] = p.idProd;
    o["nomProd"] = wireText(p.nomProd);
    o["prixProd"] = p.prixProd;
    o["descProd"] = wireText(p.descProd);
    o["asCom"] = p.asCom;
    o["nomCom"] = wireText(m.nom);
    o["latCom"] = m.latitude;
    o["lonCom"] = m.longitude;
    o["photoProd"] = ctx.url(p.photos[0]);
    o["idCat"] = p.idCat;
    o["idSscat"] = p.idSscat;
    const Category* c = findCategory(ctx.fx.productCategories, p.idCat);
    // Stays empty when the category is unknown or has no such sub-category; nomCat and nomSscat
    // are sent either way.
    std::string subName;
    if (c)
        for (const auto& s : c->sub)
            if (s.id == p.idSscat) subName = s.nom;
    o["nomCat"] = wireText(c ? c->nom : "");
    o["nomSscat"] = wireText(subName);
    o["photoProd2"] = ctx.url(p.photos[1]);
    o["photoProd3"] = ctx.url(p.photos[2]);
    // The first key has no digit: i = 0 gives ext_photoProd, i = 1 ext_photoProd2 and i = 2
    // ext_photoProd3. The flag is a text, "0" when the photo is the "--" placeholder.
    for (int i = 0; i < 3; ++i)
        o[i == 0 ? "ext_photoProd" : "ext_photoProd" + std::to_string(i + 1)] =
            p.photos[i] == "--" ? "0" : "1";
    for (int i = 0; i < 3; ++i)
        o[i == 0 ? "th_photoProd" : "th_photoProd" + std::to_string(i + 1)] = ctx.url(p.thumbs[i]);
    for (const char* k : {"condCatalog", "CatalogSurplace", "Cataloglivraison", "Catalogautre"})
        o[k] = terms.at(k);
    if (p.rdv.is_object())
        o["rdv"] = {{"texteBtn", wireText(p.rdv.at("texteBtn").get<std::string>())},
                    {"lien", ctx.url(p.rdv.at("lien").get<std::string>())}};
    else
        o["rdv"] = 0;
    o["mailCom"] = m.mail;
    o["activDeclin"] = p.activDeclin;
    o["activStock"] = p.activStock;
    // Optional fields are left out when they are empty, as the server does.
    if (!p.prixLabel.empty()) o["prixLabel"] = wireText(p.prixLabel);
    o["promo"] = p.promo;
    if (!p.prixBarre.empty()) o["prixBarre"] = p.prixBarre;
    if (p.siteMarchand) o["siteMarchand"] = ctx.url(*p.siteMarchand);
    if (withStock) {
        Json variants = Json::array();
        for (const auto& v : p.declinaisons)
            variants.push_back({{"nom", wireText(v.nom)}, {"stock", v.stock}});
        // The variants are sent only for a product that has them switched on, whereas qtteStock
        // goes out in the form the fixture holds, number or text.
        if (p.activDeclin == "1") o["declinaisons"] = variants;
        o["qtteStock"] = p.qtteStock;
    }
    return o;
}

// Variants come first: with activDeclin "1" the variant's own stock is returned whatever
// activStock says. Otherwise the variant number is ignored.
std::optional<int> stockOf(const Product& p, int variant) {
    if (p.activDeclin == "1") {
        // The range is tested before indexing: with three variants, 3 reads index 2, while 0 and 4
        // yield a stock of 0.
        if (variant < 1 || variant > static_cast<int>(p.declinaisons.size())) return 0;
        return p.declinaisons[variant - 1].stock;
    }
    if (p.activStock != "1") return std::nullopt;
    if (p.qtteStock.is_number_integer()) return p.qtteStock.get<int>();
    if (p.qtteStock.is_string()) {
        // stoi throws on text that does not start with a number and on one too large for int; both
        // then count as no stock.
        try {
            return std::stoi(p.qtteStock.get<std::string>());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

// Branches on the formName that checkRequest sets, and relies on its digit checks so that the stoi
// calls do not throw.
Reply productsScript(const Context& ctx, const Request& req) {
    CommList list;
    std::string town = req.text("maVille");
    auto sold = [&](const Product& p) { return ctx.inTown(*ctx.fx.merchantByAs(p.asCom), town); };
    if (req.formName == "product") {
        if (const Product* p = ctx.fx.product(std::stoi(req.text("idprod"))))
            list.add(productItem(ctx, *p, true));
    } else if (req.formName == "merchant") {
        // This form's rule requires no maVille, so the merchant's products are listed without the
        // town test.
        for (const auto& p : ctx.fx.products)
            if (p.asCom == req.text("asnum")) list.add(productItem(ctx, p));
    } else {
        // A sscat of 0 takes the whole category.
        int cat = std::stoi(req.text("cat")), sub = std::stoi(req.text("sscat"));
        for (const auto& p : ctx.fx.products)
            if (p.idCat == cat && (sub == 0 || p.idSscat == sub) && sold(p)) list.add(productItem(ctx, p));
    }
    return Reply::json(list.json());
}

Reply productCategoriesScript(const Context& ctx, const Request& req) {
    std::string town = req.text("maVille");
    return Reply::json(categoryList(
                           ctx.fx.productCategories, 0,
                           [&](const Category& c, const SubCategory* s) {
                               // With s null the count covers the whole category, otherwise only
                               // that sub-category; products sold outside the town are not
                               // counted.
                               int n = 0;
                               for (const auto& p : ctx.fx.products)
                                   if (p.idCat == c.id && (!s || p.idSscat == s->id) &&
                                       ctx.inTown(*ctx.fx.merchantByAs(p.asCom), town))
                                       ++n;
                               return n;
                           },
                           true)
                           .json());
}

}  // namespace demo
