/*
 * Builds list-script replies from Shop values and drives the merchant page with them. item() lays
 * a shop out as one row and reply() wraps the rows; cache() stores that text and serve() scripts
 * it as the network answer, so both sources share one format. Call them before open(), which
 * removes the earlier page, goes to the new one and lets time pass. The readers below look the
 * scene up again at each call, because open() replaces it.
 */
#include "tests/screens/merchants/MerchantPage.h"

#include <algorithm>

#include "app/merchants/MerchantCache.h"
#include "app/scene/MerchantParams.h"
#include "platform/display/Text.h"
#include "tests/support/Replies.h"

namespace merchantpage {

// Divides by the metres in one degree of latitude on a 6367 km sphere, about 111125. 150 m adds
// 0.001350 degrees and gives "45.001350"; to_string keeps six decimals, a step of about 0.11 m.
std::string northOf(double metres) {
    return std::to_string(kUserLat + metres / (6367000.0 * 3.14159265358979323846 / 180.0));
}

// The page reads a row by position, so order and count matter: keep all 36 entries. The longitude
// is the user's own, which leaves latitude alone to set the distance. `photos` must hold at least
// three entries, as the indexing is unchecked.
Json item(const Shop& s) {
    return Json::array({s.comnum,
                        s.nom,
                        s.adresse,
                        "73420",
                        "Selbrine",
                        s.tel,
                        "101",
                        "10101",
                        northOf(s.metres),
                        std::to_string(kUserLon),
                        "1",
                        s.cheq,
                        s.parking,
                        s.as,
                        s.photos[0],
                        s.photos[1],
                        s.photos[2],
                        s.description,
                        "0",
                        s.site,
                        s.mail,
                        "0",
                        "0",
                        "0",
                        "--",
                        "--",
                        "--",
                        s.facebook,
                        s.fbid,
                        s.instagram,
                        s.ouvert,
                        s.ouvertExcep,
                        s.fermExcep,
                        0,
                        s.action,
                        s.onlineShop});
}

std::string reply(const std::vector<Shop>& shops) {
    std::vector<Json> items;
    for (const Shop& s : shops) items.push_back(item(s));
    return replies::text(replies::commList(items));
}

// `flag` is the key that carries `value`: "ouvert" for an opening, "ferme" for a closing.
Json period(const char* flag, int value, const std::string& motif) {
    return {{flag, value}, {"dateDbt", "01/12/2026"}, {"dateFin", "08/12/2026"}, {"motif", motif}};
}

MerchantPage::MerchantPage(const std::string& platformName)
    : apptest::AppTest(apptest::device(platformName)) {
    assemble();
    // PAGE_Commerces_Fiche is left out of this list, as it is the page under test and must be the
    // real one.
    standIns({"PAGE_Commerces_List", "PAGE_Favoris", "PAGE_Fidelite", "PAGE_RechercheAvancee", "PAGE_Parking",
              "PAGE_Accueil", "PAGE_BonsPlans_Fiche", "PAGE_Catalogue_Fiche", "PAGE_Commerces_Map",
              "PAGE_ExternWebsite", "PAGE_ChoixVille"});
    app::installBackKey(ctx);
    *ctx.session.centerPoint = {kUserLat, kUserLon};
    ctx.session.systInfo = platformName;
}

void MerchantPage::cache(const std::vector<Shop>& shops) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_TRUE(app::refillCommerces(host.files, reply(shops)).ok);
}

void MerchantPage::serve(const std::vector<Shop>& shops, double delay) {
    net().on("json_multiV.php", platform::ScriptedReply::ok(reply(shops), delay));
}

void MerchantPage::open(const std::string& asnumber, const std::string& from, Json params, double wait) {
    if (!from.empty()) goTo(from);
    // `params` is a copy, so the caller's object stays as it was; an "asnumber" already in it is
    // overwritten.
    params["asnumber"] = asnumber;
    host.scenes.removeScene("PAGE_Commerces_Fiche", true);
    host.scenes.gotoScene("PAGE_Commerces_Fiche", {platform::Effect::SlideLeft, 400, params});
    // The default 500 ms outlasts the 400 ms slide and the 100 ms delay of serve().
    advance(wait);
}

screens::merchants::PAGE_Commerces_Fiche* MerchantPage::page() const {
    return dynamic_cast<screens::merchants::PAGE_Commerces_Fiche*>(
        host.scenes.getScene("PAGE_Commerces_Fiche"));
}

namespace {

// Walks the tree depth first, parents before children; `g` itself is not tested.
template <class T>
void collect(const platform::Group& g, std::vector<T*>& out) {
    for (const auto& c : g.children()) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        // A button is collected but not entered, so texts held inside buttons are missing from the
        // Text lists.
        if (dynamic_cast<platform::Button*>(c.get())) continue;
        if (auto* group = dynamic_cast<const platform::Group*>(c.get())) collect(*group, out);
    }
}

}  // namespace

platform::Button* MerchantPage::button(const std::string& id) const {
    platform::Scene* s = host.scenes.getScene("PAGE_Commerces_Fiche");
    if (!s || !s->view()) return nullptr;
    std::vector<platform::Button*> buttons;
    collect(*s->view(), buttons);
    for (platform::Button* b : buttons)
        if (b->id() == id && !b->isRemoved()) return b;
    return nullptr;
}

bool MerchantPage::tapButton(const std::string& id) {
    platform::Button* b = button(id);
    if (!b) return false;
    // Taps the centre of the content bounds, so the touch goes through the harness's input rather
    // than straight to a handler.
    const auto box = b->contentBounds();
    tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    advance(50);
    return true;
}

std::vector<std::string> MerchantPage::actionIds() const {
    std::vector<std::string> ids;
    platform::Scene* s = host.scenes.getScene("PAGE_Commerces_Fiche");
    if (!s || !s->view()) return ids;
    std::vector<platform::Button*> buttons;
    collect(*s->view(), buttons);
    std::vector<platform::Button*> bar;
    for (platform::Button* b : buttons)
        if (b->parent() && b->parent()->name == "actionBand") bar.push_back(b);
    // Tree order need not be screen order, hence the sort by x.
    std::sort(bar.begin(), bar.end(), [](platform::Button* a, platform::Button* b) { return a->x < b->x; });
    for (platform::Button* b : bar) ids.push_back(b->id());
    return ids;
}

std::vector<std::string> MerchantPage::pageTexts() const {
    std::vector<std::string> out;
    auto* p = page();
    if (!p || !p->layout()) return out;
    struct Placed {
        double y, x;
        std::string text;
    };
    std::vector<Placed> placed;
    platform::Scene* s = host.scenes.getScene("PAGE_Commerces_Fiche");
    std::vector<platform::Text*> texts;
    collect(*s->view(), texts);
    for (platform::Text* t : texts) {
        const auto b = t->contentBounds();
        // Hidden and empty texts are dropped here; sectionTexts() keeps them.
        if (!t->isVisible || t->text().empty()) continue;
        placed.push_back({b.yMin, b.xMin, t->text()});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    for (const Placed& p : placed) out.push_back(p.text);
    return out;
}

std::vector<std::string> MerchantPage::sectionTexts(screens::merchants::MerchantSection section) const {
    std::vector<std::string> out;
    auto* p = page();
    if (!p || !p->layout()) return out;
    std::vector<platform::Text*> texts;
    collect(p->layout()->group(section), texts);
    // Stable, so texts at the same height stay in tree order.
    std::stable_sort(texts.begin(), texts.end(), [](platform::Text* a, platform::Text* b) {
        return a->contentBounds().yMin < b->contentBounds().yMin;
    });
    for (platform::Text* t : texts) out.push_back(t->text());
    return out;
}

std::string MerchantPage::headerTitle() const {
    auto* p = page();
    return p && p->head() && p->head()->titletext ? p->head()->titletext->text() : std::string("<none>");
}

}  // namespace merchantpage
