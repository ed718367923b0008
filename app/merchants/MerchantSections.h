#pragma once

// What the merchant page's text sections show, from the merchant's fields as the page prepared
// them (cleaned of entities, "@$@" turned into an apostrophe, trimmed). Pure: the section views
// draw what these give, and draw nothing where they give nothing.
//
//   sales terms     only with the catalogue on, and only when one of the four terms is set:
//                   `condCatalog` not "--" (its text), `Catalogsurplace` "1" ("Retrait sur place"),
//                   `Cataloglivraison` "1" ("Livraison"), `Catalogautre` not "--" (its text), the
//                   ways of getting the goods in that order. The terms come with the page's refresh
//                   only: a missing term counts as none, so a page whose refresh failed has none.
//   hours           `horaires` as it is, its own line breaks kept, unless it is missing or "0".
//   loyalty         "PROGRAMME DE FIDELITE" when `fidcol` or `fidind` is not "--": the collective
//                   card's line, then the individual programme's, with " : ", a line break and
//                   `fidcom` when that is not "--".

#include <optional>
#include <string>
#include <vector>

#include "app/merchants/MerchantRecord.h"

namespace app {

// One way of getting the goods: its icon and its text.
struct TermWay {
    std::string icon, text;
    friend bool operator==(const TermWay&, const TermWay&) = default;
};

struct SalesTermsSection {
    std::optional<std::string> conditions;  // the text of `condCatalog`
    std::vector<TermWay> ways;
};

inline constexpr const char* kSalesTermsTitle = "Conditions de Vente/Reservation";
inline constexpr const char* kHoursTitle = "HORAIRES";
inline constexpr const char* kLoyaltyProgrammeTitle = "PROGRAMME DE FIDELITE";
inline constexpr const char* kLoyaltyProgrammeIcon = "graphicsCommon/icon_cartefidelite.png";

// None when the catalogue is off or no term is set. The terms are those the page's refresh read
// (readDetailFields, app/merchants/MerchantRecord.h), none when it failed; `condCatalog` is shown
// cleaned (gsubs: entities decoded, "@$@" as an apostrophe, trimmed).
std::optional<SalesTermsSection> salesTermsSection(bool catalogueOn, const MerchantDetailFields& terms);

// None when the hours are missing or "0".
std::optional<std::string> hoursText(const std::optional<std::string>& horaires);

// The lines of the loyalty programme section; none when the merchant takes part in neither.
std::vector<std::string> loyaltyProgrammeLines(const std::string& fidcol, const std::string& fidind,
                                               const std::string& fidcom);

}  // namespace app
