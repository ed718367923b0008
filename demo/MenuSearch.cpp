// The menu search of the request folder: merchants, products and deals whose texts hold every word
// typed, grouped under a header per kind.
//
// As a content server's search does, a word is found anywhere in a record's texts, in any case and
// with or without its accents: a merchant's name, brands, category, sub-category and description; a
// product's name, description, category and sub-category (and its seller's brands); a deal's title,
// text, category and sub-category. So "pizza" finds the pizzerias, "restaurant" the restaurants.

#include <sstream>

#include "demo/Categories.h"
#include "demo/OpenState.h"
#include "demo/Products.h"
#include "demo/Scripts.h"

namespace demo {

namespace {

constexpr int kSearchLimit = 30;

// The words of the typed text, folded for searching; blanks part them.
std::vector<std::string> searchWords(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(foldForSearch(text));
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The searchable text of a record: its pieces folded, a line break between them so that no word is
// found across two of them.
class Haystack {
  public:
    Haystack& add(const std::string& piece) {
        text_ += foldForSearch(piece);
        text_ += '\n';
        return *this;
    }
    Haystack& add(const std::vector<std::string>& pieces) {
        for (const auto& p : pieces) add(p);
        return *this;
    }
    // The category's name and, when the number is one of its sub-categories, the sub-category's.
    Haystack& addCategory(const std::vector<Category>& tree, int cat, int sub) {
        if (const Category* c = findCategory(tree, cat)) {
            add(c->nom);
            for (const auto& s : c->sub)
                if (s.id == sub) add(s.nom);
        }
        return *this;
    }
    bool holdsAll(const std::vector<std::string>& words) const {
        for (const auto& w : words)
            if (text_.find(w) == std::string::npos) return false;
        return !words.empty();
    }

  private:
    std::string text_;
};

bool merchantMatches(const Context& ctx, const Merchant& m, const std::vector<std::string>& words) {
    return Haystack()
        .add(m.nom)
        .add(m.brands)
        .addCategory(ctx.fx.categories, m.cat1, m.cat2)
        .add(m.description)
        .holdsAll(words);
}

bool productMatches(const Context& ctx, const Product& p, const Merchant& seller,
                    const std::vector<std::string>& words) {
    return Haystack()
        .add(p.nomProd)
        .add(p.descProd)
        .addCategory(ctx.fx.productCategories, p.idCat, p.idSscat)
        .add(seller.brands)
        .holdsAll(words);
}

bool dealMatches(const Context& ctx, const Deal& d, const std::vector<std::string>& words) {
    return Haystack()
        .add(d.titre)
        .add(d.texte)
        .addCategory(ctx.fx.dealCategories, d.cat, d.sscat)
        .holdsAll(words);
}

Json searchMerchant(const Context& ctx, const Merchant& m) {
    OpenState s = openState(ctx, m);
    Json o = Json::object();
    o["type"] = "comm";
    o["ID"] = m.comnum;
    o["nom"] = wireText(m.nom);
    o["adresse"] = wireText(m.adresse);
    o["ville"] = wireText(m.ville);
    o["cp"] = m.cp;
    o["tel"] = m.tel;
    o["cat1"] = m.cat1;
    o["cat2"] = m.cat2;
    o["lat"] = m.latitude;
    o["lon"] = m.longitude;
    o["adherent"] = m.adh;
    o["cheque"] = m.cheq;
    o["parking"] = m.parking;
    o["as"] = m.asnumber;
    o["photo"] = ctx.url(m.photos[0]);
    o["photo2"] = ctx.url(m.photos[1]);
    o["photo3"] = ctx.url(m.photos[2]);
    o["description"] = wireText(m.description);
    o["horaires"] = wireText(m.horaires);
    o["site"] = ctx.url(m.site);
    o["mail"] = m.mail;
    o["ext_photo"] = ctx.url(m.thumbs[0]);
    o["ext_photo2"] = ctx.url(m.thumbs[1]);
    o["ext_photo3"] = ctx.url(m.thumbs[2]);
    o["FidCol"] = m.fidcol;
    o["FidInd"] = m.fidind;
    o["FidCom"] = wireText(m.fidcom);
    o["facebook"] = m.facebook;
    o["idFacebook"] = m.fbid;
    o["insta"] = m.instagram;
    o["th_photo"] = ctx.url(m.thumbs[0]);
    o["ouvertInstaT"] = s.ouvert;
    o["ouvertExcp"] = s.ouvertExcep;
    o["fermeExcp"] = s.fermExcep;
    return o;
}

Json header(const std::string& phrase) {
    Json h = Json::object();
    h["type"] = "iscategory";
    h["phrase"] = wireText(phrase);
    return h;
}

}  // namespace

Reply menuSearchScript(const Context& ctx, const Request& req) {
    const std::vector<std::string> words = searchWords(req.text("IDrequest"));
    const std::string town = req.text("maVille");
    std::vector<Json> shops, products, deals;
    for (const auto& m : ctx.fx.merchants)
        if (shops.size() < kSearchLimit && ctx.inTown(m, town) && merchantMatches(ctx, m, words))
            shops.push_back(searchMerchant(ctx, m));
    for (const auto& p : ctx.fx.products) {
        const Merchant& seller = *ctx.fx.merchantByAs(p.asCom);
        if (products.size() < kSearchLimit && ctx.inTown(seller, town) &&
            productMatches(ctx, p, seller, words)) {
            Json item = Json::object();
            item["type"] = "prod";
            Json fields = productItem(ctx, p);
            for (auto& [k, v] : fields.items()) item[k] = v;
            products.push_back(item);
        }
    }
    for (const auto& d : ctx.fx.deals)
        if (deals.size() < kSearchLimit && ctx.inTown(*ctx.fx.merchantByAs(d.asnumber), town) &&
            dealMatches(ctx, d, words)) {
            Json item = Json::object();
            item["type"] = "bonplan";
            item["ID"] = d.bpnum;
            item["titre"] = wireText(d.titre);
            deals.push_back(std::move(item));
        }

    CommList list;
    for (const auto& [title, items] :
         {std::pair{"Commerces", &shops}, {"Produits", &products}, {"Bons plans", &deals}}) {
        if (items->empty()) continue;
        list.add(header(title));
        for (auto& item : *items) list.add(std::move(item));
    }
    return Reply::json(list.json());
}

}  // namespace demo
