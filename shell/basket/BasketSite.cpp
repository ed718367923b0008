#include "shell/basket/BasketSite.h"

#include "platform/net/UrlOrigin.h"

namespace shell {

std::string produitscolor(const app::EditionSettings& glob) {
    const auto* style = glob.section("produits");
    return style ? style->color : glob.maincolor;
}

std::string basketPageAddress(const app::EditionSettings& glob) {
    return glob.CitySite() + "panier/?appli=true&siteV3=1";
}

std::string basketStatusAddress(const app::EditionSettings& glob) {
    return glob.CitySite() + "ajax/majMiniPanierAppli/?siteV3=1";
}

std::string basketAddPage(const app::EditionSettings& glob) {
    return glob.CitySite() + "ajax/ajoutPanier/";
}

bool isOnCitySite(const app::EditionSettings& glob, std::string_view address) {
    const auto site = platform::urlOrigin(glob.CitySite());
    const auto page = platform::urlOrigin(address);
    return site && page && *site == *page;
}

bool isOrderAddress(const app::EditionSettings& glob, std::string_view address) {
    return address.find("commande") != std::string_view::npos && isOnCitySite(glob, address);
}

}  // namespace shell
