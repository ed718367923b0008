/*
 * Derives the basket addresses from CitySite() by plain concatenation, so that value must end with
 * a slash, and decides by origin whether an address belongs to the site.
 */
#include "shell/basket/BasketSite.h"

#include "platform/net/UrlOrigin.h"

namespace shell {

std::string produitscolor(const app::EditionConfig& config) {
    return config.sectionColor("produits");
}

std::string basketPageAddress(const app::EditionConfig& config) {
    return config.CitySite() + "panier/?appli=true&siteV3=1";
}

std::string basketStatusAddress(const app::EditionConfig& config) {
    return config.CitySite() + "ajax/majMiniPanierAppli/?siteV3=1";
}

std::string basketAddPage(const app::EditionConfig& config) {
    return config.CitySite() + "ajax/ajoutPanier/";
}

bool isOnCitySite(const app::EditionConfig& config, std::string_view address) {
    // If either address yields no origin the answer is false, so two unreadable addresses do not
    // count as equal.
    const auto site = platform::urlOrigin(config.CitySite());
    const auto page = platform::urlOrigin(address);
    return site && page && *site == *page;
}

bool isOrderAddress(const app::EditionConfig& config, std::string_view address) {
    // The text search comes first, so origins are worked out only for addresses that contain the
    // word.
    return address.find("commande") != std::string_view::npos && isOnCitySite(config, address);
}

}  // namespace shell
