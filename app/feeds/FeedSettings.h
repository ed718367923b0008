#pragma once

// The edition's settings of the XML feeds: the host and port that the reachability probe connects
// to before a feed is fetched, the default pass code, and the files and addresses of the three pass
// feeds (the event feeds' are in their FeedOptions).

#include <string>
#include <string_view>

namespace app {

// One feed: its file in the caches directory and the address it is downloaded from.
struct FeedSource {
    std::string fileName;
    std::string url;
};

// Where the reachability probe connects, and how long it may take before it counts as failed.
struct ProbeTarget {
    std::string host;
    int port = 80;
    double timeoutMs = 10000;
};

struct FeedSettings {
    ProbeTarget probe;
    // The code of a pass feed item that has none (6 lower-case letters).
    std::string defaultPassCode = "selbpa";
    FeedSource congress, tourism, member;

    // The settings of an edition whose feeds lie under `siteFolder` (ending in "/").
    static FeedSettings forEdition(const std::string& siteFolder, const std::string& citycode,
                                   ProbeTarget probe);
};

// The host and port of a server's base address ("http://127.0.0.1:41234/" gives 127.0.0.1 and
// 41234); without a port, that of the scheme (80, or 443 for https).
ProbeTarget probeTargetOf(std::string_view baseUrl);

}  // namespace app
