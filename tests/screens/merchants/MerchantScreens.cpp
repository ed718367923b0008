/*
 * Builds the data and the gestures that the merchant screen tests share. Small records become the
 * positional arrays and string-keyed maps of the replies, and serveList scripts a reply made of
 * them, so it is called before openList, which waits for that reply. The open methods leave a
 * scene, remove it and go to it again, so that it is built afresh from the session and parameters
 * of the moment. What a table shows is read through table(), which looks the widget up in the
 * current scene on each call, and taps aim at the bounds of a row found by its title.
 */
#include "tests/screens/merchants/MerchantScreens.h"

#include "app/scene/MerchantParams.h"
#include "platform/headless/ScriptedHttp.h"
#include "tests/support/Replies.h"

namespace merchanttest {

std::string northOf(double metres) {
    return std::to_string(kUserLat + metres / (6367000.0 * 3.14159265358979323846 / 180.0));
}

namespace {

// Three parallel objects share the keys "1" to "k". With base 101 and two names, key "2" gets the
// id 10102 and the count 2. A hundred and first name would take the first id of base 102.
Json subMap(int base, const std::vector<std::string>& subs) {
    Json names = Json::object(), ids = Json::object(), counts = Json::object();
    for (std::size_t i = 0; i < subs.size(); ++i) {
        const std::string key = std::to_string(i + 1);
        names[key] = subs[i];
        ids[key] = base * 100 + static_cast<int>(i) + 1;
        counts[key] = static_cast<int>(i) + 1;
    }
    return {{"sscatnom", names}, {"sscatid", ids}, {"sscatnbc", counts}};
}

}  // namespace

app::MerchantCategory category(int id, const std::string& catnumber, const std::string& nom,
                               const std::vector<std::string>& subs, const std::string& nbcomm) {
    // std::stoi throws when catnumber does not begin with a number.
    return {id, catnumber, nom, nbcomm, subMap(std::stoi(catnumber), subs)};
}

Json categoryItem(const std::string& catnumber, const std::string& nom, const std::vector<std::string>& subs,
                  int count) {
    return Json::array({std::stoi(catnumber), nom, subMap(std::stoi(catnumber), subs), count});
}

Json shopItem(const Shop& s) {
    // The order is the format: counted from 0, the latitude and longitude are strings at 8 and 9,
    // and the opening fields stand at 30 to 32. A value added or dropped shifts all that follow.
    return Json::array({s.comnum,
                        s.nom,
                        s.adresse,
                        "73420",
                        "Selbrine",
                        "04 79 00 00 00",
                        s.cat1,
                        s.cat2,
                        northOf(s.metres),
                        std::to_string(kUserLon),
                        s.adh,
                        s.cheq,
                        "0",
                        s.as,
                        "0",
                        "0",
                        "0",
                        "Description",
                        "0",
                        "0",
                        "0",
                        s.ext,
                        "0",
                        "0",
                        s.fidcol,
                        s.fidind,
                        "--",
                        "--",
                        "--",
                        "--",
                        s.ouvert,
                        s.ouvertExcep,
                        s.fermExcep,
                        0,
                        0,
                        "0"});
}

std::string listReply(const std::vector<Shop>& shops) {
    std::vector<Json> items;
    for (const Shop& s : shops) items.push_back(shopItem(s));
    return replies::text(replies::commList(items));
}

MerchantScreens::MerchantScreens() {
    // centerPoint is dereferenced below, so it must already hold a place once assemble() has run.
    assemble();
    standIns({"PAGE_Commerces_Fiche", "PAGE_Accueil", "PAGE_ChoixVille"});
    app::installBackKey(ctx);
    *ctx.session.centerPoint = {kUserLat, kUserLon};
    ctx.config.rowTitleFont = platform::kSystemFontBold;
    ctx.options.nbcommtot = "312";
    ctx.session.maville = "Selbrine";
}

// Null when no scene is found under the current name, when it has no view or when the view holds
// no table, as in an empty state.
platform::TableView* MerchantScreens::table() const {
    platform::Scene* scene = host.scenes.getScene(current());
    return scene && scene->view() ? apptest::findTableView(*scene->view()) : nullptr;
}

// Looks at direct children only, in child order, so a text inside a nested group is passed over.
platform::Text* MerchantScreens::titleOf(const platform::Row& row) {
    for (const auto& c : row.children())
        if (auto* t = dynamic_cast<platform::Text*>(c.get())) return t;
    return nullptr;
}

platform::DisplayObject* MerchantScreens::childNamed(const platform::Row& row, const std::string& name) {
    for (const auto& c : row.children())
        if (c && c->name == name) return c.get();
    return nullptr;
}

std::vector<std::string> MerchantScreens::rowTitles() const {
    std::vector<std::string> out;
    platform::TableView* t = table();
    if (!t) return out;
    for (std::size_t i = 0; i < t->getNumRows(); ++i) {
        platform::Row* row = t->getRowAtIndex(i);
        // Missing rows are skipped, so an index in the result can differ from the table's; a row
        // without text still keeps its place as "".
        if (!row) continue;
        platform::Text* text = titleOf(*row);
        out.push_back(text ? text->text() : "");
    }
    return out;
}

platform::Row* MerchantScreens::rowOf(const std::string& title) const {
    platform::TableView* t = table();
    if (!t) return nullptr;
    for (std::size_t i = 0; i < t->getNumRows(); ++i) {
        platform::Row* row = t->getRowAtIndex(i);
        if (!row) continue;
        // Compares with the text as shown, capitals and cuts included; of several equal titles the
        // first row wins.
        if (platform::Text* text = titleOf(*row); text && text->text() == title) return row;
    }
    return nullptr;
}

bool MerchantScreens::tapRow(const std::string& title) {
    platform::Row* row = rowOf(title);
    if (!row) return false;
    const auto b = row->contentBounds();
    // The tap lands 60 points in from the left edge, at mid-height. The true returned below means
    // that the row was found and tapped, not that a scene opened.
    host.tap(b.xMin + 60, (b.yMin + b.yMax) / 2);
    advance(600);
    return true;
}

void MerchantScreens::tapBackArrow() {
    tap(22.5 + ctx.config.posxbtnreturn, 25 + host.device.systemInfo().statusBarHeight);
    advance(600);
}

void MerchantScreens::openCategories(bool openNow, double wait) {
    // The scene is removed only once the home page has replaced it, and the mode is set before
    // goTo so that the new build finds it.
    if (current() == "PAGE_Commerces") goTo("PAGE_Accueil");
    host.scenes.removeScene("PAGE_Commerces", true);
    ctx.session.onlyOpenComm = openNow ? 1 : 0;
    goTo("PAGE_Commerces");
    advance(wait);
}

void MerchantScreens::openList(const std::string& cat, const std::string& sscat, const std::string& catname,
                               const std::string& sscatnom, double wait) {
    if (current() == "PAGE_Commerces_List") goTo("PAGE_Accueil");
    host.scenes.removeScene("PAGE_Commerces_List", true);
    // MerchantListParams takes the category's name second and the sub-category's number third, the
    // reverse of this method's arguments; all are strings, so a swap would compile.
    goTo("PAGE_Commerces_List",
         app::MerchantListParams{cat, catname, sscat, sscatnom, std::nullopt}.toParams());
    advance(wait);
}

void MerchantScreens::serveList(const std::vector<Shop>& shops, double delayMs) {
    // The default delay of 50 falls well within the 300 that openList waits; a longer delay needs
    // a longer wait.
    net().on("json_multiV.php", platform::ScriptedReply::ok(listReply(shops), delayMs));
}

}  // namespace merchanttest
