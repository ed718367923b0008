/*
 * Derives an edition's feed files and addresses from its site folder and city code, and splits a
 * base address into the host and port to probe. Only the tourism and member addresses depend on
 * the city code.
 */
#include "app/feeds/FeedSettings.h"

#include <charconv>

namespace app {

FeedSettings FeedSettings::forEdition(const std::string& siteFolder, const std::string& citycode,
                                      ProbeTarget probe) {
    FeedSettings s;
    s.probe = std::move(probe);
    s.congress = {"congresorvel.rss", siteFolder + "orvel_congres/congres.xml"};
    s.tourism = {"tourisme.rss", siteFolder + "orvel_congres/tourisme_" + citycode + ".xml"};
    s.member = {"adherent.rss", siteFolder + "xml/bpadh_" + citycode + ".xml"};
    return s;
}

ProbeTarget probeTargetOf(std::string_view baseUrl) {
    ProbeTarget t;
    std::string_view rest = baseUrl;
    if (const std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) {
        if (rest.substr(0, scheme) == "https") t.port = 443;
        rest.remove_prefix(scheme + 3);
    }
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const std::size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        int port = 0;
        const std::string_view digits = rest.substr(colon + 1);
        if (std::from_chars(digits.data(), digits.data() + digits.size(), port).ptr ==
            digits.data() + digits.size())
            t.port = port;
        rest = rest.substr(0, colon);
    }
    t.host = std::string(rest);
    return t;
}

}  // namespace app
