#pragma once

// Server replies, in the forms the request scripts use, and the scripted server's start-up sets.

#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "platform/headless/ScriptedHttp.h"

namespace replies {

using platform::Json;

// A CommList: the items under "comm1", "comm2", ... (or from `first`).
inline Json commList(const std::vector<Json>& items, int first = 1) {
    Json reply = Json::object();
    for (std::size_t i = 0; i < items.size(); ++i) reply["comm" + std::to_string(first + i)] = items[i];
    return reply;
}

inline std::string text(const Json& j) {
    return platform::toJsonText(j);
}

// A DealArray of 19 positions.
inline Json deal(const std::string& bpnum, const std::string& first, const std::string& last,
                 const std::string& promo = "0", const std::string& titre = "") {
    return Json::array({bpnum, titre.empty() ? "Bon plan " + bpnum : titre, "Texte du bon plan", "4711",
                        "Boutique d@$@Anna", "61.1012", "5.7140",
                        "https://www.tavelo-app.fr/photos/" + bpnum + ".jpg", "0", first, last, "", "0", "2",
                        "3", "0", "", "", promo});
}

// A NewsItem.
inline Json news(const std::string& id, const std::string& first = "01 12 2026",
                 const std::string& last = "31 01 2027") {
    return Json{{"ID", id},          {"titre", "Actualité " + id},
                {"texte", "Texte"},  {"photo", "https://www.tavelo-app.fr/photos/a" + id + ".jpg"},
                {"date_dbt", first}, {"date_fin", last},
                {"sect", 2}};
}

// A CategoryArray with the given sub-category names.
inline Json category(int number, const std::string& name, const std::vector<std::string>& subs = {}) {
    Json names = Json::object(), ids = Json::object(), counts = Json::object();
    for (std::size_t i = 0; i < subs.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        names[k] = subs[i];
        ids[k] = number * 100 + static_cast<int>(i) + 1;
        counts[k] = 3;
    }
    return Json::array({number, name, Json{{"sscatnom", names}, {"sscatid", ids}, {"sscatnbc", counts}}, 12});
}

// The six image addresses of an extra slot or a home option, named after `base`.
inline void addImages(Json& option, const std::string& base) {
    for (const char* k : {"accueil1x", "accueil2x", "accueil4x", "picto1x", "picto2x", "picto4x"}) {
        option[k] = "https://www.tavelo-app.fr/imgs/" + base + "_" + k + ".png";
    }
}

// The file names (script names) of those six images.
inline std::vector<std::string> imageNames(const std::string& base) {
    std::vector<std::string> names;
    for (const char* k : {"accueil1x", "accueil2x", "accueil4x", "picto1x", "picto2x", "picto4x"}) {
        names.push_back(base + "_" + k + ".png");
    }
    return names;
}

// A SlotOption switched on.
inline Json slotOn(const std::string& titre, const std::string& imageBase) {
    Json s = {{"go", true}, {"titre", titre}, {"color", {{"r", 12}, {"g", 140}, {"b", 200}}}};
    addImages(s, imageBase);
    return s;
}

// App options with every required block, every switch off and no update needed.
inline Json options() {
    return Json{
        {"maj",
         {{"needMaj", 0},
          {"urlPlayStore", "https://play.example/tavelo"},
          {"urlAppleStore", "https://apps.example/tavelo"}}},
        {"infoville",
         {{"affCheqKdo", false},
          {"cheqKdo", "Chèque Selbrine"},
          {"ville", "Selbrine"},
          {"telephone", "0400000000"},
          {"nom_resp", "A. Martin"},
          {"nom_fede", "Vitrines de Selbrine"},
          {"nom_cont", "B. Roux"},
          {"mail", "contact@example.org"},
          {"adresse", "1 place de la Halle"}}},
        {"passtourisme", {{"go", false}, {"passTourismeNom", "Pass Tourisme"}}},
        {"passadh", {{"go", false}}},
        {"catalog", {{"go", false}, {"devise", "€"}}},
        {"commerces", {{"nb", 240}}},
        {"multivilles", {{"go", false}, {"villes", Json::array()}}},
        {"nouvHorairesTuile", {{"go", false}}},
        {"parking", {{"go", false}, {"cat", "12"}, {"sscat", ""}}},
        {"accueilOptions", Json::array()},
    };
}

// App options of a multi-town edition.
inline Json multiTownOptions(const std::vector<std::string>& towns) {
    Json o = options();
    o["multivilles"] = {{"go", true}, {"villes", towns}};
    return o;
}

// A NewsItem with its title.
inline Json newsItem(const std::string& id, const std::string& titre) {
    Json n = news(id);
    n["titre"] = titre;
    return n;
}

// ---- The scripted server

// Serves the six images of a slot or option.
inline void serveImages(platform::ScriptedHttp& net, const std::string& base, double delayMs = 100) {
    for (const auto& name : imageNames(base)) net.serveFile(name, "\x89PNG image", delayMs);
}

// Every start-up reply, each arriving after `delayMs`: the given options, a contest that is not
// running, two categories, two news items and two deals.
inline void serveStartup(platform::ScriptedHttp& net, const Json& options = replies::options(),
                         double delayMs = 200) {
    net.on("json_options_multiV.php", platform::ScriptedReply::ok(text(options), delayMs));
    net.on("jsonjc.php", platform::ScriptedReply::ok(text(commList({Json::array({"non"})})), delayMs));
    net.on(
        "json_cat_multiV.php",
        platform::ScriptedReply::ok(
            text(commList({category(1, "Mode", {"Femme", "Homme"}), category(2, "Alimentation")})), delayMs));
    net.on("json_actu_v2_multiV.php",
           platform::ScriptedReply::ok(text(commList({news("71"), news("72")})), delayMs));
    net.on("json_bp_multiV.php",
           platform::ScriptedReply::ok(text(commList({deal("501", "01 12 2026", "31 01 2027"),
                                                      deal("502", "01 12 2026", "31 01 2027")})),
                                       delayMs));
}

// Server content of one town: two categories, two news items and two deals named after it.
struct TownContent {
    std::string town;
    std::string dealBase, newsBase;  // first numbers of its deals and news
};

// The content of one town, for the requests that carry its name.
inline void serveTown(platform::ScriptedHttp& net, const TownContent& t, double delayMs = 200) {
    auto town = platform::ScriptedHttp::fieldIs("maVille", t.town);
    net.on(
        "json_cat_multiV.php", town,
        platform::ScriptedReply::ok(
            text(commList({category(1, "Mode " + t.town, {"Femme", "Homme"}), category(2, "Alimentation")})),
            delayMs));
    net.on("json_actu_v2_multiV.php", town,
           platform::ScriptedReply::ok(text(commList({newsItem(t.newsBase + "1", "Actualité de " + t.town),
                                                      newsItem(t.newsBase + "2", "Agenda de " + t.town)})),
                                       delayMs));
    net.on(
        "json_bp_multiV.php", town,
        platform::ScriptedReply::ok(
            text(commList({deal(t.dealBase + "1", "01 12 2026", "31 01 2027", "0", "Soldes de " + t.town),
                           deal(t.dealBase + "2", "01 12 2026", "31 01 2027", "0", "Remise de " + t.town)})),
            delayMs));
}

// The start-up replies, and the content of each town for the requests that carry its name;
// requests without a town of the list (the first launch's "null") get the edition's general
// content.
inline void serveTowns(platform::ScriptedHttp& net, const Json& options,
                       const std::vector<TownContent>& towns, double delayMs = 200) {
    net.on("json_options_multiV.php", platform::ScriptedReply::ok(text(options), delayMs));
    net.on("jsonjc.php", platform::ScriptedReply::ok(text(commList({Json::array({"non"})})), delayMs));
    serveTown(net, {"null", "500", "70"}, delayMs);
    for (const auto& t : towns) serveTown(net, t, delayMs);
}

// The options with the two extra news slots and the extra deal slot switched on, and their
// pictures served.
inline Json withExtraSlots(platform::ScriptedHttp& net, Json o) {
    o["actu"] = {{"actuBis", slotOn("Sorties", "actu2")}, {"actuTer", slotOn("Culture", "actu3")}};
    o["bp"] = {{"bpBis", slotOn("Marché", "bp2")}};
    for (const char* base : {"actu2", "actu3", "bp2"}) serveImages(net, base);
    return o;
}

// What a merchant item of the merchant scripts says, as far as a test cares.
struct Merchant {
    std::string as;
    std::string nom;
    std::string adresse = "2 rue du Lac";
    std::string cp = "73420";
    std::string ville = "Selbrine";
    std::string photo = "0";
    std::string ext = "0";
    std::string cheq = "0";
    int comnum = 1000;
    std::string latitude = "61.1030731", longitude = "5.7302919";
    std::string adh = "1";
    std::string fidcol = "--", fidind = "--", fidcom = "--";
};

// A MerchantArray of 30 positions.
inline Json merchant(const Merchant& m) {
    return Json::array({m.comnum, m.nom,    m.adresse,  m.cp,        m.ville, "04 79 00 00 00",
                        101,      10101,    m.latitude, m.longitude, m.adh,   m.cheq,
                        "0",      m.as,     m.photo,    "0",         "0",     "Description",
                        "0",      "0",      "0",        m.ext,       "0",     "0",
                        m.fidcol, m.fidind, m.fidcom,   "--",        "--",    "--"});
}

}  // namespace replies
