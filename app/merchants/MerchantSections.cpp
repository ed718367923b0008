/*
 * Turns a merchant's raw fields into the text the page's sections show, treating "--", "0" or a
 * missing value as nothing to show. Each function works from its arguments alone, so they can be
 * called in any order. An empty result tells the caller to leave the section out.
 */
#include "app/merchants/MerchantSections.h"

#include "app/kit/TextCleaning.h"

namespace app {

namespace {

bool set(const std::optional<std::string>& term) {
    return term && *term != "--";
}
bool on(const std::optional<std::string>& term) {
    return term && *term == "1";
}

}  // namespace

std::optional<SalesTermsSection> salesTermsSection(bool catalogueOn, const MerchantDetailFields& terms) {
    if (!catalogueOn) return std::nullopt;
    SalesTermsSection section;
    // The conditions go through gsubs here, while Catalogautre below is passed on as it stands.
    if (set(terms.condCatalog)) section.conditions = gsubs(*terms.condCatalog);
    if (on(terms.Catalogsurplace))
        section.ways.push_back({"graphicsCommon/icon_retraitsurplace.png", "Retrait sur place"});
    if (on(terms.Cataloglivraison))
        section.ways.push_back({"graphicsCommon/icon_livraison.png", "Livraison"});
    if (set(terms.Catalogautre))
        section.ways.push_back({"graphicsCommon/icon_retraitautre.png", *terms.Catalogautre});
    // Tested last, once each term has had its chance: with condCatalog "--" and Cataloglivraison
    // "1" the section holds no conditions and one way.
    if (!section.conditions && section.ways.empty()) return std::nullopt;
    return section;
}

std::optional<std::string> hoursText(const std::optional<std::string>& horaires) {
    if (!horaires || *horaires == "0") return std::nullopt;
    return *horaires;
}

std::vector<std::string> loyaltyProgrammeLines(const std::string& fidcol, const std::string& fidind,
                                               const std::string& fidcom) {
    std::vector<std::string> lines;
    if (fidcol != "--") lines.emplace_back("Commerçant complice de la carte d'infidelité");
    // fidcom counts only inside this branch. With fidind "1" and fidcom "10%" the result is one
    // entry with a line break inside, not two entries.
    if (fidind != "--")
        lines.push_back(fidcom != "--" ? "Programme individuel : \n" + fidcom : "Programme individuel");
    return lines;
}

}  // namespace app
