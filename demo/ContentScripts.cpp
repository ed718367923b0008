// The start-up scripts of the request folder: app options, contest check, categories, deals and news of
// every channel, deal categories, account themes and the town's photos.

#include <algorithm>
#include <sstream>

#include "demo/Categories.h"
#include "demo/OpenState.h"
#include "demo/Scripts.h"
#include "demo/Stores.h"

namespace demo {

namespace {

// Where an item stands in time: 1 starts today, 2 running, 3 coming soon, 4 over.
int timingSection(int start, int end) {
    // The order of the tests matters. The end is looked at first, so an item from -5 to -1 is over
    // (4) although it has also started. Then 0 to 0 gives 1, 2 to 6 gives 3, and -3 to 5 falls
    // through to 2. Both numbers are days counted from today.
    if (end < 0) return 4;
    if (start == 0) return 1;
    if (start > 0) return 3;
    return 2;
}

// The option must carry a colour: at() throws when the key is missing, and answer() turns that
// into a 500 reply.
Json colourOf(const Json& option) {
    return option.at("color");
}

// The six image addresses of a channel or home option, under the names the options reply uses.
void putImages(const Context& ctx, Json& out, const Json& option) {
    // The same six names serve as keys in the fixture and in the reply, and each must be present
    // under "images", since at() throws otherwise.
    for (const char* key : {"accueil1x", "accueil2x", "accueil4x", "picto1x", "picto2x", "picto4x"})
        out[key] = ctx.url(option.at("images").at(key).get<std::string>());
}

// Whether the slot shows is decided by the caller through `on`, which comes from a switch and not
// from the slot's own entry.
Json slotOption(const Context& ctx, const Json& slot, bool on) {
    Json o = Json::object();
    o["go"] = on;
    o["titre"] = wireText(slot.at("titre").get<std::string>());
    o["color"] = colourOf(slot);
    putImages(ctx, o, slot);
    // This key is optional in the fixture. It is copied only where present, so the reply of a slot
    // without it has no such key at all, rather than a null.
    if (slot.contains("bpbiscat")) o["bpbiscat"] = slot.at("bpbiscat");
    return o;
}

// Unlike a slot, a home option takes its "go" from the fixture. Only "lien" is resolved by
// ctx.url; the two store links are passed on as they stand.
Json homeOption(const Context& ctx, const Json& h) {
    Json o = Json::object();
    o["go"] = h.at("go");
    o["titre"] = wireText(h.at("titre").get<std::string>());
    o["lien"] = ctx.url(h.at("lien").get<std::string>());
    o["lienios"] = h.at("lienios");
    o["lienandroid"] = h.at("lienandroid");
    o["color"] = colourOf(h);
    putImages(ctx, o, h);
    o["actu"] = h.at("actu");
    o["cat1"] = h.at("cat1");
    o["catNom"] = wireText(h.at("catNom").get<std::string>());
    return o;
}

// Works on a copy, so the shared fixture stays unchanged. Only strings directly under the block
// are converted: nested objects and arrays keep their texts as they are, and numbers and booleans
// pass through.
Json wireTexts(const Json& block) {
    Json out = block;
    for (auto& [key, value] : out.items())
        if (value.is_string()) value = wireText(value.get<std::string>());
    return out;
}

// A DealArray of 19 positions.
Json dealArray(const Context& ctx, const Deal& d) {
    // Precondition: the deal's asnumber names a merchant of the fixture, as the pointer is
    // dereferenced at once. The merchant supplies the name and the coordinates.
    const Merchant& m = *ctx.fx.merchantByAs(d.asnumber);
    // Readers go by position, so an entry must not be moved or inserted. Counted from 0, the dates
    // are at 9 and 10, the label at 11, the timing section at 13 and promo at 18.
    // reservedDealsScript also relies on this order for its cut.
    return Json::array({d.bpnum, wireText(d.titre), wireText(d.texte), d.asnumber, wireText(m.nom),
                        m.latitude, m.longitude, ctx.url(d.photo), ctx.url(d.ext),
                        blankDate(ctx.day(d.start)), blankDate(ctx.day(d.end)), wireText(d.label), d.theme,
                        timingSection(d.start, d.end), d.cat, d.sscat, ctx.url(d.photo2), ctx.url(d.photo3),
                        d.promo});
}

// A news item without an end gets an empty "date_fin", and its start stands in for the end in the
// timing. It is therefore never "running": a start of -2 gives 4, 0 gives 1 and 3 gives 3.
Json newsObject(const Context& ctx, const NewsItem& n) {
    Json o = Json::object();
    o["ID"] = n.id;
    o["titre"] = wireText(n.titre);
    o["texte"] = wireText(n.texte);
    o["photo"] = ctx.url(n.photo);
    o["date_dbt"] = blankDate(ctx.day(n.start));
    o["date_fin"] = n.hasEnd ? blankDate(ctx.day(n.end)) : std::string();
    o["sect"] = timingSection(n.start, n.hasEnd ? n.end : n.start);
    return o;
}

// Any other page name, an empty one included, falls back to the first slot.
int slotOfDeals(const std::string& fromWhere) {
    return fromWhere == "PAGE_BonsPlansBis" ? 2 : 1;
}

int slotOfNews(const std::string& fromWhere) {
    return fromWhere == "PAGE_ActuTer" ? 3 : fromWhere == "PAGE_ActuBis" ? 2 : 1;
}

// A deal has no town of its own here: it is in town when its merchant is, so the merchant must
// exist as for dealArray.
bool dealInTown(const Context& ctx, const Deal& d, const std::string& maVille) {
    return ctx.inTown(*ctx.fx.merchantByAs(d.asnumber), maVille);
}

}  // namespace

// Builds the whole options reply from the fixture's edition, with the context's switches laid over
// it. Since the switches are a copy made for this request, every part of the reply agrees on them.
Reply optionsScript(const Context& ctx, const Request&) {
    const Json& e = ctx.fx.edition;
    Json r = Json::object();
    r["maj"] = {{"needMaj", ctx.sw.updateRequired ? 1 : 0},
                {"urlPlayStore", e.at("update").at("urlPlayStore")},
                {"urlAppleStore", e.at("update").at("urlAppleStore")}};
    r["infoville"] = wireTexts(e.at("infoville"));
    r["passtourisme"] = wireTexts(e.at("passtourisme"));
    r["passadh"] = e.at("passadh");
    r["catalog"] = e.at("catalog");
    r["commerces"] = {{"nb", ctx.fx.shopCount()}};
    // With the multi-town switch off the list stays empty, but "villes" is still sent as an array
    // beside a false "go".
    Json towns = Json::array();
    if (ctx.sw.multiTown)
        for (const auto& t : ctx.fx.towns) towns.push_back(wireText(t.name));
    r["multivilles"] = {{"go", ctx.sw.multiTown}, {"villes", towns}};
    r["nouvHorairesTuile"] = e.at("nouvHorairesTuile");
    r["parking"] = e.at("parking");
    Json home = Json::array();
    for (const auto& h : e.at("homeOptions")) home.push_back(homeOption(ctx, h));
    r["accueilOptions"] = home;
    const Json& slots = e.at("slots");
    // One switch governs the three extra slots, two for news and one for deals, so they appear and
    // disappear together.
    r["actu"] = {{"actuBis", slotOption(ctx, slots.at("actuBis"), ctx.sw.extraSlots)},
                 {"actuTer", slotOption(ctx, slots.at("actuTer"), ctx.sw.extraSlots)}};
    r["bp"] = {{"bpBis", slotOption(ctx, slots.at("bpBis"), ctx.sw.extraSlots)}};
    return Reply::json(r);
}

Reply contestScript(const Context& ctx, const Request&) {
    CommList list;
    // The title is sent whether or not the contest runs; only the first position tells the two
    // cases apart.
    list.add(Json::array(
        {ctx.sw.contestRunning ? "oui" : "non", wireText("Grand jeu concours de " + ctx.fx.cityName)}));
    return Reply::json(list.json());
}

Reply categoriesScript(const Context& ctx, const Request& req) {
    std::string town = req.text("maVille");
    bool openOnly = req.text("ouvert") == "1";
    // Town and opening hours are checked once per merchant here, so the counting below, run for
    // each category asked about, only has to test membership.
    std::vector<const Merchant*> pool;
    for (const auto& m : ctx.fx.merchants)
        if (ctx.inTown(m, town) && (!openOnly || openState(ctx, m).openNow())) pool.push_back(&m);
    // The callback counts one row of the list. A null sub-category means the category as a whole,
    // passed on as id 0. It captures `pool` by reference, which holds because the list is turned
    // into JSON before this function returns.
    return Reply::json(categoryList(ctx.fx.categories, 1, [&](const Category& c, const SubCategory* s) {
                           int n = 0;
                           for (const Merchant* m : pool)
                               if (inMerchantCategory(*m, c, s ? s->id : 0)) ++n;
                           return n;
                       }).json());
}

Reply dealsScript(const Context& ctx, const Request& req) {
    std::string town = req.text("maVille");
    CommList list;
    if (req.formName == "push") {
        // An unknown ID gives an empty list rather than an error. Text that is not a number makes
        // std::stoi throw, which answer() reports as a 500.
        if (const Deal* d = ctx.fx.deal(std::stoi(req.text("ID")))) list.add(dealArray(ctx, *d));
    } else if (req.formName == "merchant") {
        // Neither slot nor town is looked at here: a merchant's page gets all its deals.
        for (const auto& d : ctx.fx.deals)
            if (d.asnumber == req.text("asnum")) list.add(dealArray(ctx, d));
    } else if (req.formName == "tourism") {
        // The deals reserved for the tourism pass's holders, whole, in every town.
        for (const auto& d : ctx.fx.tourismDeals) list.add(dealArray(ctx, d));
    } else {
        // The remaining forms ask for one channel, so both the slot and the town must match.
        int slot = slotOfDeals(req.text("FROMwhere"));
        for (const auto& d : ctx.fx.deals)
            if (d.slot == slot && dealInTown(ctx, d, town)) list.add(dealArray(ctx, d));
    }
    return Reply::json(list.json());
}

Reply dealListScript(const Context& ctx, const Request&) {
    CommList list;
    // Only the first slot, and no town filter, unlike the last case of dealsScript.
    for (const auto& d : ctx.fx.deals)
        if (d.slot == 1) list.add(dealArray(ctx, d));
    return Reply::json(list.json());
}

Reply reservedDealsScript(const Context& ctx, const Request& req) {
    CommList list;
    // Only "adh" selects the members' deals; any other type, even a missing one, gives the
    // congress deals.
    for (const auto& d : req.text("type") == "adh" ? ctx.fx.memberDeals : ctx.fx.congressDeals) {
        Json a = dealArray(ctx, d);
        // Keeps positions 0 to 10, up to the end date, and drops the eight from the label on: 19
        // positions become 11.
        a.erase(a.begin() + 11, a.end());
        list.add(std::move(a));
    }
    return Reply::json(list.json());
}

Reply newsScript(const Context& ctx, const Request& req) {
    CommList list;
    if (req.formName == "push") {
        if (const NewsItem* n = ctx.fx.newsItem(std::stoi(req.text("ID")))) list.add(newsObject(ctx, *n));
    } else {
        // News is chosen by slot alone; the town plays no part in it.
        int slot = slotOfNews(req.text("FROMwhere"));
        for (const auto& n : ctx.fx.news)
            if (n.slot == slot) list.add(newsObject(ctx, n));
    }
    return Reply::json(list.json());
}

Reply dealCategoriesScript(const Context& ctx, const Request& req) {
    std::string town = req.text("maVille");
    return Reply::json(categoryList(
                           ctx.fx.dealCategories, 0,
                           [&](const Category& c, const SubCategory* s) {
                               int n = 0;
                               for (const auto& d : ctx.fx.deals)
                                   if (d.slot == 2 && d.cat == c.id && (!s || d.sscat == s->id) &&
                                       dealInTown(ctx, d, town))
                                       ++n;
                               return n;
                           },
                           true)
                           .json());
}

// The theme save of an account (checked by the request rules): its ids, kept for the run.
Reply saveThemes(const Context& ctx, const Request& req) {
    std::vector<int> themes;
    std::stringstream list(req.text("themeListe"));
    // Empty pieces are skipped, so "3,,7" gives 3 and 7. An empty text gives an empty list, which
    // is stored all the same.
    for (std::string id; std::getline(list, id, ',');)
        if (!id.empty()) themes.push_back(std::stoi(id));
    ctx.themeChoices.store(req.text("mail"), std::move(themes));
    return Reply::json({{"retour", "ok"}});
}

Reply themesScript(const Context& ctx, const Request& req) {
    if (req.formName == "save") return saveThemes(ctx, req);
    // What the account saved during the run, else the fixture's choice.
    std::vector<int> followed;
    // A saved choice replaces the fixture's and is not merged with it.
    if (auto saved = ctx.themeChoices.find(req.text("mail"))) {
        followed = *saved;
    } else {
        // An unknown mail leaves `followed` empty, so every theme is then sent with "user" 0.
        for (const auto& u : ctx.fx.edition.at("users"))
            if (u.at("mail").get<std::string>() == req.text("mail"))
                followed = u.at("themes").get<std::vector<int>>();
    }
    Json themes = Json::array();
    for (const auto& t : ctx.fx.edition.at("themes")) {
        int id = t.at("id").get<int>();
        bool on = std::find(followed.begin(), followed.end(), id) != followed.end();
        // The id goes out as text but "user" as a number: theme 4, if followed, gives "4" and 1.
        themes.push_back({{"id_theme", std::to_string(id)},
                          {"user", on ? 1 : 0},
                          {"nom", wireText(t.at("nom").get<std::string>())}});
    }
    return Reply::json(themes);
}

Reply cityPhotosScript(const Context& ctx, const Request&) {
    CommList list;
    // Each address is wrapped in an array of one, so that a photo is a row like those of the other
    // lists.
    for (const auto& p : ctx.fx.edition.at("cityPhotos"))
        list.add(Json::array({ctx.url(p.get<std::string>())}));
    return Reply::json(list.json());
}

}  // namespace demo
