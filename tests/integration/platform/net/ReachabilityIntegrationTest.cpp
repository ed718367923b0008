// The desktop reachability probe (a Qt socket) against loopback ports, driven from the headless host.
#include <gtest/gtest.h>

#include <optional>

#include "platform/headless/HeadlessHost.h"
#include "platform/qt/QtHttp.h"
#include "platform/qt/QtReachability.h"
#include "tests/integration/platform/LoopbackServer.h"

using namespace platform;

namespace {

// Runs QtReachability inside a HeadlessHost and checks its verdict on an open port, a refused one
// and a host name that does not resolve; the probe reports through a callback while the host's
// loop is pumped.
HeadlessOptions withRealProbe() {
    HeadlessOptions o;
    o.realReachability = [](RunLoop& loop) { return std::make_unique<QtReachability>(loop); };
    return o;
}

class ReachabilityIntegration : public ::testing::Test {
  protected:
    std::optional<ProbeResult> probe(const std::string& host, int port, double timeoutMs = 5000) {
        std::optional<ProbeResult> result;
        host_.platform().reachability.probe(host, port, timeoutMs, [&](const ProbeResult& r) { result = r; });
        // The 10 s allowed here exceed the probe's own limits of 5 and 8 s, so a probe that times
        // out can still report it.
        pumpUntil(
            host_.loop, [&] { return result.has_value(); }, 10000);
        return result;
    }

    HeadlessHost host_{withRealProbe()};
};

TEST_F(ReachabilityIntegration, AListeningPortIsReachable) {
    LoopbackServer server;
    server.start();
    auto r = probe("127.0.0.1", server.port());
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->reachable) << r->error;
    EXPECT_EQ(r->error, "");
}

TEST_F(ReachabilityIntegration, ARefusedPortIsUnreachableWithTheReason) {
    auto r = probe("127.0.0.1", refusedPort());
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->reachable);
    EXPECT_FALSE(r->error.empty());
    // A refusal is known at once and has its own reason; "timeout" would mean the probe had merely
    // waited.
    EXPECT_NE(r->error, "timeout");
}

TEST_F(ReachabilityIntegration, AHostThatCannotBeFoundIsUnreachable) {
    // The top-level name .invalid is reserved and never resolves.
    auto r = probe("no-such-host.invalid", 80, 8000);
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->reachable);
}

}  // namespace
