/*
 * Builds the server's catalogue replies as JSON and drives the catalogue screens for the tests.
 * The free functions make categories, products and numbered lists; the serve methods register them
 * as answers of the scripted network. A test serves its replies first and then opens a screen, as
 * the open methods only navigate and let time pass. Rows and tabs are then found by the text they
 * show.
 */
#include "tests/screens/catalogue/CatalogueScreens.h"

#include "platform/display/Text.h"

namespace cataloguetest {

// The three objects share keys counted from "1". The first entry has id 0 and the others cat * 10
// + i: for category 3 with "Tout", "A" and "B" the ids are 0, 31 and 32, and the counts 1, 2 and
// 3.
Json categoryWithEntries(int cat, const std::string& name, const std::vector<std::string>& entries,
                         int count) {
    Json names = Json::object(), ids = Json::object(), counts = Json::object();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string key = std::to_string(i + 1);
        names[key] = entries[i];
        ids[key] = i == 0 ? 0 : cat * 10 + static_cast<int>(i);
        counts[key] = static_cast<int>(i) + 1;
    }
    return Json::array({cat, name, {{"sscatnom", names}, {"sscatid", ids}, {"sscatnbc", counts}}, count});
}

Json category(int cat, const std::string& name, const std::vector<std::string>& subs, int count) {
    std::vector<std::string> entries{"Tout"};
    entries.insert(entries.end(), subs.begin(), subs.end());
    return categoryWithEntries(cat, name, entries, count);
}

// The shop lies due north of the user on the same longitude, so metres alone sets its distance.
Json product(int id, const std::string& name, double metres, const Json& price, int cat, int sscat) {
    return Json{{"idProd", id},
                {"nomProd", name},
                {"prixProd", price},
                {"descProd", "-"},
                {"asCom", "as" + std::to_string(id)},
                {"nomCom", "Chez " + std::to_string(id)},
                {"latCom", dealtest::northOf(metres)},
                {"lonCom", std::to_string(dealtest::kUserLon)},
                {"photoProd", "--"},
                {"idCat", cat},
                {"idSscat", sscat},
                {"th_photoProd", "--"},
                {"rdv", 0},
                {"promo", "0"}};
}

// Keys run on from first: two items from 41 become comm41 and comm42. No items give an empty
// object.
std::string commList(const std::vector<Json>& items, int first) {
    Json r = Json::object();
    for (std::size_t i = 0; i < items.size(); ++i)
        r["comm" + std::to_string(first + static_cast<int>(i))] = items[i];
    return r.dump();
}

CatalogueScreens::CatalogueScreens() {
    ctx.options.catalog.devise = "&euro;";
}

void CatalogueScreens::serveCategories(const Json& reply) {
    net().on("json_cat_prod_multiV.php", platform::ScriptedReply::ok(reply.dump()));
}

void CatalogueScreens::serveProducts(const std::vector<Json>& items, double delay) {
    net().on("json_prod_multiV.php", platform::ScriptedReply::ok(commList(items), delay));
}

void CatalogueScreens::openCategories(double wait) {
    goTo("PAGE_Catalogue_C");
    advance(wait);
}

void CatalogueScreens::openList(const std::string& cat, const Json& sscat, const std::string& catname,
                                const std::string& sscatnom, double wait) {
    // The scene shown is never removed: leave it first, as the user does.
    if (current() == "PAGE_Catalogue_Listing") goTo("PAGE_Accueil");
    // Removing the listing makes the next visit build it anew from the parameters below.
    host.scenes.removeScene("PAGE_Catalogue_Listing", true);
    goTo("PAGE_Catalogue_Listing", {{"catnumber", cat},
                                    {"catname", catname},
                                    {"sscatnumber", sscat},
                                    {"sscatnom", sscatnom},
                                    {"catrowid", 0}});
    advance(wait);
}

// When the label is not found it returns false and no time passes.
bool CatalogueScreens::pressTab(const std::string& label) {
    if (!tapText(label)) return false;
    advance(100);
    return true;
}

void CatalogueScreens::tapBack() {
    const double y = 25 + host.device.systemInfo().statusBarHeight;
    tap(22.5 + ctx.config.posxbtnreturn, y);
    advance(600);
}

// Takes only the texts directly in the row, in child order. An unknown title gives an empty list,
// just like a row without texts.
std::vector<std::string> CatalogueScreens::rowTexts(const std::string& title) const {
    std::vector<std::string> out;
    if (platform::Row* row = rowOf(title))
        for (const auto& c : row->children())
            if (auto* t = dynamic_cast<platform::Text*>(c.get())) out.push_back(t->text());
    return out;
}

}  // namespace cataloguetest
