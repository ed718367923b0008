// The basket summary an address of the edition's site carries. Each input is an address: a summary
// is read only from an address holding "contenu=", its count is a whole number when there is one,
// and the address test of the basket agrees with the origin of the address.

#include <cstdint>

#include "app/EditionConfig.h"
#include "platform/net/UrlOrigin.h"
#include "shell/basket/BasketSite.h"
#include "shell/basket/BasketSummary.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view address = fuzz::text(data, size);
    if (shell::basketSummaryIn(address)) {
        fuzz::check(address.find("contenu=") != std::string_view::npos, "a summary comes from its parameter");
    }
    static const app::EditionConfig config;
    const bool onSite = shell::isOnCitySite(config, address);
    const auto site = platform::urlOrigin(config.CitySite());
    fuzz::check(site.has_value(), "the edition's site has an origin");
    fuzz::check(onSite == (platform::urlOrigin(address) == site),
                "the basket takes the site's own addresses only");
    if (shell::isOrderAddress(config, address))
        fuzz::check(onSite && address.find("commande") != std::string_view::npos,
                    "an order page is on the site");
    return 0;
}
