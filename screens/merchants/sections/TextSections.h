#pragma once

// The merchant page's text sections, each from what app/merchants/MerchantSections.h gives, under a
// heading bar in the page's section colour (the inset bar, its title in capitals):
//
//   SalesTermsView        "Conditions de Vente/Reservation" 10 points below the section's top;
//                         10 points under it the conditions (10 pt, dark grey, the side margins);
//                         10 points under that the ways of getting the goods, one line each with
//                         its 32 × 24 icon and a 10-pt text, no gap between them;
//   HoursView             "HORAIRES" and 10 points under it the hours as they are (11 pt, dark
//                         grey, the side margins), their own line breaks kept;
//   LoyaltyProgrammeView  "PROGRAMME DE FIDELITE" and under it its lines, 2 points apart, each with
//                         the loyalty card icon (32 × 24) and an 11-pt text wrapped at the content
//                         width less 70.
//
// Each draws nothing, and stays 0 high, when there is nothing to show.

#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/merchants/MerchantSections.h"
#include "screens/merchants/sections/PageSection.h"

namespace screens::merchants {

class SalesTermsView : public PageSection {
  public:
    SalesTermsView(app::AppContext& ctx, platform::Group& into, double width,
                   const std::optional<app::SalesTermsSection>& terms,
                   const std::optional<std::string>& colour, HeightChanged changed = {});
};

class HoursView : public PageSection {
  public:
    HoursView(app::AppContext& ctx, platform::Group& into, double width,
              const std::optional<std::string>& hours, const std::optional<std::string>& colour,
              HeightChanged changed = {});
};

class LoyaltyProgrammeView : public PageSection {
  public:
    LoyaltyProgrammeView(app::AppContext& ctx, platform::Group& into, double width,
                         const std::vector<std::string>& lines, const std::optional<std::string>& colour,
                         HeightChanged changed = {});
};

}  // namespace screens::merchants
