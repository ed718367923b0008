#pragma once

// Server replies for the start-up tests, in the forms the request scripts use.

#include <string>
#include <vector>

#include "platform/data/Json.h"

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

}  // namespace replies
