#pragma once

// The app against the demo content server over loopback: the headless host with the real Qt HTTP
// client and reachability probe, the server on a fixed clock, and the edition's hosts pointing at the server.
// For the integration tests (their programs link tavelo_qt and tavelo_demo).

#include <cstdint>
#include <memory>

#include "app/EditionConfig.h"
#include "demo/DemoServer.h"
#include "desktop/DemoEdition.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/qt/QtHttp.h"
#include "platform/qt/QtReachability.h"

namespace demopeer {

// Sunday 2026-12-27 10:00 in Paris, for the app and the server alike.
inline constexpr int64_t kNow = 1798362000;

inline platform::HeadlessOptions realClient(int64_t now = kNow) {
    platform::HeadlessOptions o;
    o.wallClockEpoch = static_cast<double>(now);
    o.resourceDir = TAVELO_RESOURCE_DIR;
    o.realHttp = [](platform::RunLoop& loop, const platform::Files& files) {
        return std::make_unique<platform::QtHttp>(loop, &files);
    };
    o.realReachability = [](platform::RunLoop& loop) {
        return std::make_unique<platform::QtReachability>(loop);
    };
    return o;
}

inline demo::DemoOptions demoAt(int64_t now = kNow) {
    demo::DemoOptions o;
    o.clock = [now] { return now; };
    return o;
}

// The edition's hosts on the server, as the desktop's --demo sets them.
inline app::ServerHosts hostsOf(const demo::DemoAddresses& a) {
    return desktop::demoHosts(a);
}

}  // namespace demopeer
