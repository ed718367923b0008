// The merchant scripts of the request folder: the merchant lookup, the merchant lists and detail with
// their opening state, the advanced search and the car parks' free places.

#include <algorithm>

#include "demo/Categories.h"
#include "demo/OpenState.h"
#include "demo/Products.h"
#include "demo/Scripts.h"

namespace demo {

namespace {

// The MerchantArray: positions 1 to 30 for every script, 31 to 36 (opening state, catalogue terms,
// action button, online shop) for the list and detail script. `positions` is 29, 30 or 36.
Json merchantArray(const Context& ctx, const Merchant& m, int positions) {
    Json a = Json::array({m.comnum, wireText(m.nom), wireText(m.adresse), m.cp, wireText(m.ville), m.tel,
                          m.cat1, m.cat2, m.latitude, m.longitude, m.adh, m.cheq, m.parking, m.asnumber});
    for (const auto& p : m.photos) a.push_back(ctx.url(p));
    a.push_back(wireText(m.description));
    a.push_back(wireText(m.horaires));
    a.push_back(ctx.url(m.site));
    a.push_back(m.mail);
    for (const auto& t : m.thumbs) a.push_back(ctx.url(t));
    for (const auto* v : {&m.fidcol, &m.fidind}) a.push_back(*v);
    a.push_back(wireText(m.fidcom));
    a.push_back(m.facebook);
    a.push_back(m.fbid);
    if (positions >= 30) a.push_back(m.instagram);
    if (positions >= 36) {
        OpenState s = openState(ctx, m);
        a.push_back(s.ouvert);
        a.push_back(s.ouvertExcep);
        a.push_back(s.fermExcep);
        a.push_back(catalogueTerms(m));
        if (m.action) {
            Json act = *m.action;
            act["lien"] = ctx.url(act.at("lien").get<std::string>());
            act["texteBtn"] = wireText(act.at("texteBtn").get<std::string>());
            a.push_back(act);
        } else {
            a.push_back(0);
        }
        a.push_back(m.siteMarchand.is_string() ? Json(ctx.url(m.siteMarchand.get<std::string>()))
                                               : m.siteMarchand);
    }
    return a;
}

// The merchants of a category number (a real one, or the gift-voucher or loyalty category).
std::vector<const Merchant*> merchantsOf(const Context& ctx, int cat, int sub) {
    std::vector<const Merchant*> out;
    const Category* c = findCategory(ctx.fx.categories, cat);
    for (const auto& m : ctx.fx.merchants)
        if (c ? inMerchantCategory(m, *c, sub) : (m.cat1 == cat && (sub == 0 || m.cat2 == sub)))
            out.push_back(&m);
    return out;
}

bool contains(const std::string& haystack, const std::string& foldedNeedle) {
    return !foldedNeedle.empty() && foldForSearch(haystack).find(foldedNeedle) != std::string::npos;
}

bool brandMatches(const Merchant& m, const std::string& folded) {
    return std::any_of(m.brands.begin(), m.brands.end(), [&](const auto& b) { return contains(b, folded); });
}

// Free places of a car park in this ten-second step: a figure that moves at every refresh of the car
// parks screen, each car park passing in turn above 20, between 10 and 20 and below 10.
int freePlaces(const Context& ctx, const Merchant& m) {
    const auto step = static_cast<int>((ctx.now / 10) % 100);
    int phase = (step * 7 + m.comnum * 13) % 100;
    return m.capacity * phase / 100;
}

}  // namespace

Reply merchantLookupScript(const Context& ctx, const Request& req) {
    CommList list;
    if (req.formName == "comm") {
        if (const Merchant* m = ctx.fx.merchantByAs(req.text("as"))) list.add(merchantArray(ctx, *m, 30));
    } else if (req.formName == "fav") {
        int n = std::stoi(req.text("nb"));
        for (int i = 1; i <= n; ++i)
            if (const Merchant* m = ctx.fx.merchantByAs(req.text("AS" + std::to_string(i))))
                list.add(merchantArray(ctx, *m, 30));
    } else {
        for (const Merchant* m :
             merchantsOf(ctx, std::stoi(req.text("IDcat")), std::stoi(req.text("IDsscat"))))
            list.add(merchantArray(ctx, *m, 30));
    }
    return Reply::json(list.json());
}

Reply merchantsScript(const Context& ctx, const Request& req) {
    CommList list;
    if (req.formName == "comm") {
        if (const Merchant* m = ctx.fx.merchantByAs(req.text("as"))) list.add(merchantArray(ctx, *m, 36));
        return Reply::json(list.json());
    }
    bool openOnly = req.text("ouvert") == "1";
    for (const Merchant* m : merchantsOf(ctx, std::stoi(req.text("IDcat")), std::stoi(req.text("IDsscat"))))
        if (ctx.inTown(*m, req.text("maVille")) && (!openOnly || openState(ctx, *m).openNow()))
            list.add(merchantArray(ctx, *m, 36));
    return Reply::json(list.json());
}

Reply advancedSearchScript(const Context& ctx, const Request& req) {
    std::string nom = foldForSearch(req.text("nom")), marque = foldForSearch(req.text("marque")),
                motcle = foldForSearch(req.text("motcle"));
    CommList list;
    if (nom.empty() && marque.empty() && motcle.empty()) return Reply::json(list.json());
    for (const auto& c : ctx.fx.categories) {
        if (c.kind != CategoryKind::ByCategory) continue;
        bool headed = false;
        for (const auto& m : ctx.fx.merchants) {
            if (m.cat1 != c.id) continue;
            if ((!nom.empty() && !contains(m.nom, nom)) || (!marque.empty() && !brandMatches(m, marque)) ||
                (!motcle.empty() && !contains(m.description, motcle) && !contains(m.nom, motcle)))
                continue;
            if (!headed) {
                // A heading: "iscategory" at position 2, its text at position 18.
                Json h = Json::array();
                for (int i = 1; i <= 29; ++i)
                    h.push_back(i == 2 ? "iscategory" : i == 18 ? wireText(c.nom) : "");
                list.add(h);
                headed = true;
            }
            list.add(merchantArray(ctx, m, 29));
        }
    }
    return Reply::json(list.json());
}

Reply parkingScript(const Context& ctx, const Request& req) {
    const Merchant* m = ctx.fx.merchantByComnum(std::stoi(req.text("id")));
    if (!m || m->cat1 != ctx.fx.parkingCategory || m->availability == "erreur")
        return Reply::json(Json::array({{{"erreur", "Pas de comptage pour ce parking"}}}));
    if (m->availability == "texte") return Reply::json(Json::array({{{"Display", "Complet"}}}));
    return Reply::json(Json::array({{{"Display", freePlaces(ctx, *m)}}}));
}

}  // namespace demo
