/*
 * Scripts the product page's two server replies, opens the page in the harness and reads back what
 * it drew. A test sets the replies with serve and serveMerchant first, because openProduct builds
 * the page and runs the clock so that they can arrive. The readers find the live page by its scene
 * name and cope with a page or body that is not there, giving null, a placeholder or an empty
 * list.
 */
#include "tests/screens/catalogue/ProductDetail.h"

#include <algorithm>

#include "platform/display/Text.h"

namespace producttest {

Json productItem(const Item& item) {
    Json o = cataloguetest::product(item.id, item.name, 0, item.prix);
    o["asCom"] = item.as;
    o["descProd"] = item.text;
    o["photoProd"] = item.photo;
    o["photoProd2"] = item.photo2;
    o["photoProd3"] = item.photo3;
    o["promo"] = item.promo;
    // An empty label or former price leaves its key out of the reply altogether instead of sending
    // an empty value.
    if (!item.label.empty()) o["prixLabel"] = item.label;
    if (!item.former.empty()) o["prixBarre"] = item.former;
    // Copied last, so a key given here replaces one set above.
    for (auto it = item.fields.begin(); it != item.fields.end(); ++it) o[it.key()] = it.value();
    return o;
}

ProductDetail::ProductDetail(const std::string& platformName, bool realHome)
    : dealtest::DealDetail(platformName, realHome) {
    detailScene = "PAGE_Catalogue_Fiche";
    standIns({"PAGE_Catalogue_Listing", "PAGE_Catalogue_C"});
    ctx.options.catalog.devise = "&euro;";
}

void ProductDetail::serve(const Item& item, double delay) {
    net().on("json_prod_multiV.php", ScriptedReply::ok(cataloguetest::commList({productItem(item)}), delay));
}

void ProductDetail::serveMerchant(const Shop& shop, double delay) {
    net().on("json.php",
             ScriptedReply::ok(replies::text(replies::commList({dealtest::shopItem(shop)})), delay));
}

void ProductDetail::openProduct(const std::string& prodnum, const std::string& asnumber,
                                const std::string& from, double wait) {
    if (!from.empty()) goTo(from);
    host.scenes.removeScene("PAGE_Catalogue_Fiche", true);
    host.scenes.gotoScene("PAGE_Catalogue_Fiche", {platform::Effect::SlideLeft, 400,
                                                   app::ProductDetailParams{prodnum, asnumber}.toParams()});
    advance(wait);
}

screens::catalogue::PAGE_Catalogue_Fiche* ProductDetail::page() const {
    return dynamic_cast<screens::catalogue::PAGE_Catalogue_Fiche*>(
        host.scenes.getScene("PAGE_Catalogue_Fiche"));
}

void ProductDetail::scrollToBottom() {
    shell::DetailPage* body = page() ? page()->page() : nullptr;
    if (!body) return;
    const double shown = ctx.globals.H - (page()->headerBottom() + 20);
    // Scrolls by what does not fit: an end at 1000, margin included, with 400 visible gives -600.
    // A page shorter than the view stays at 0.
    body->scroll().scrollToY({-std::max(0.0, body->bottom() + shell::kPageBottom - shown), 0, {}});
    advance(50);
}

std::string ProductDetail::headerTitle() const {
    auto* p = page();
    return p && p->head() && p->head()->titletext ? p->head()->titletext->text() : std::string("(none)");
}

namespace {

// Goes depth first through the children in their order, so texts of nested groups come out where
// their group stands.
void collectTexts(const platform::Group& g, std::vector<std::string>& out) {
    for (const auto& c : g.children()) {
        if (auto* t = dynamic_cast<const platform::Text*>(c.get())) out.push_back(t->text());
        if (auto* group = dynamic_cast<const platform::Group*>(c.get())) collectTexts(*group, out);
    }
}

}  // namespace

std::vector<std::string> ProductDetail::titlePriceTexts() const {
    std::vector<std::string> out;
    auto* p = page();
    if (!p || !p->page()) return out;
    for (const auto& block : p->page()->scroll().content().children())
        if (auto* g = dynamic_cast<const platform::Group*>(block.get()); g && g->name == "titlePrice")
            collectTexts(*g, out);
    return out;
}

}  // namespace producttest
