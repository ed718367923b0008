#pragma once

// The basket pages of the edition's web site (CitySite), the two basket kinds, and which addresses
// the app takes basket information from: only those of the site itself.

#include <string>
#include <string_view>

#include "app/EditionConfig.h"

namespace shell {

// The basket kinds: the value the add page gets as `typeAjout` and the site reports as `typePanier`.
// One spelling each, used by the product page's add check and by the order-button dimming alike.
inline constexpr std::string_view kDeliveryBasket = "ajoutPanierLivr";
inline constexpr std::string_view kCollectBasket = "ajoutPanierCC";

// The title the basket overlay's openers give it.
inline constexpr const char* kBasketTitle = "Mon Panier";

// The palette name of the product section's colour (its key `produitscolor`), which the basket
// button and the basket overlay wear; the edition's main colour when the section has none.
std::string produitscolor(const app::EditionConfig& config);

// CitySite + "panier/?appli=true&siteV3=1": the basket page that the basket button opens.
std::string basketPageAddress(const app::EditionConfig& config);
// CitySite + "ajax/majMiniPanierAppli/?siteV3=1": the status page, without a summary of its own.
std::string basketStatusAddress(const app::EditionConfig& config);
// CitySite + "ajax/ajoutPanier/": the add page, to which the product page appends its query.
std::string basketAddPage(const app::EditionConfig& config);

// Whether the address lies on the edition's site: the same scheme, host and port as CitySite
// (the host compared without case, a missing port read as the scheme's own). User names in front of
// the host ("https://site@elsewhere/") do not make another host the site.
bool isOnCitySite(const app::EditionConfig& config, std::string_view address);

// Whether a page the basket overlay is about to show is the order page that ends the basket: an
// address of the site holding "commande" (lower case) anywhere.
bool isOrderAddress(const app::EditionConfig& config, std::string_view address);

}  // namespace shell
