// The reachability probe's shared rules (time-out, cancel, dead owners, refused targets) through the
// headless host's scripted transport.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/headless/HeadlessHost.h"

using namespace platform;

namespace {

// Each test gets a fresh host and an empty result. The callback given in probe() writes into that
// member, so a test starts a probe, moves the host's time forward and then reads result.
class ReachabilityTest : public ::testing::Test {
  protected:
    std::optional<ProbeResult> probe(const std::string& host, int port, double timeoutMs = 1000,
                                     Watch owner = {}) {
        // Clears the answer of the probe before, so that a test probing in a loop cannot mistake
        // an old answer for the new one.
        result.reset();
        host_.platform().reachability.probe(
            host, port, timeoutMs, [this](const ProbeResult& r) { result = r; }, owner);
        // Read straight after the start, this holds a value only if the callback ran inside the
        // call; a later answer has to be read from the member.
        return result;
    }

    HeadlessHost host_;
    std::optional<ProbeResult> result;
};

TEST_F(ReachabilityTest, AnswersLaterOnTheLoopAsScripted) {
    struct Case {
        bool reachable;
        std::string error;
    };
    for (const Case& c : {Case{true, ""}, Case{false, "offline"}}) {
        SCOPED_TRACE(c.reachable);
        host_.reach().reachable = c.reachable;
        // The answer is due at 200 ms: 150 ms in there is none, and at 250 ms it has come, well
        // before the default time-out of 1000 ms.
        host_.reach().delayMs = 200;
        // Never inside probe(): the answer comes through the run loop.
        EXPECT_FALSE(probe("www.example.test", 80).has_value());
        host_.advance(150);
        EXPECT_FALSE(result.has_value());
        host_.advance(100);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->reachable, c.reachable);
        EXPECT_EQ(result->error, c.error);
        EXPECT_EQ(result->host, "www.example.test");
        EXPECT_EQ(result->port, 80);
    }
    ASSERT_EQ(host_.reach().log().size(), 2u);
    EXPECT_EQ(host_.reach().log()[0].host, "www.example.test");
}

TEST_F(ReachabilityTest, AProbeWithoutAnswerEndsUnreachableAtItsTimeOut) {
    host_.reach().silent = true;
    probe("www.example.test", 80, 3000);
    host_.advance(2900);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(host_.platform().reachability.pending(), 1u);
    // 2900 + 200 = 3100 ms, just past the time-out of 3000, and the ended probe leaves the pending
    // count.
    host_.advance(200);
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->reachable);
    EXPECT_EQ(result->error, "timeout");
    EXPECT_EQ(host_.platform().reachability.pending(), 0u);
}

TEST_F(ReachabilityTest, AHeldAnswerLaterThanItsTimeOutIsDropped) {
    host_.reach().hold = true;
    probe("www.example.test", 80, 500);
    host_.advance(600);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->error, "timeout");
    // The transport forgot the held answer when the time-out ended the probe.
    EXPECT_EQ(host_.reach().heldCount(), 0u);
    EXPECT_FALSE(host_.reach().release());
}

TEST_F(ReachabilityTest, CancelledProbesAndDeadOwnersGetNoAnswer) {
    auto& reach = host_.platform().reachability;
    int answers = 0;
    const ProbeId cancelled = reach.probe("a.test", 80, 1000, [&](const ProbeResult&) { ++answers; });
    reach.cancel(cancelled);
    reach.cancel(cancelled);  // twice is harmless
    LifeToken screen;
    reach.probe(
        "b.test", 80, 1000, [&](const ProbeResult&) { ++answers; }, screen.watch());
    // The owner lives when the probe starts and is gone before the loop moves, so the check has to
    // be made when an answer is due.
    screen.end();
    // Past both time-outs of 1000 ms, so a time-out reported to either callback would be counted
    // too.
    host_.advance(2000);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(reach.pending(), 0u);
}

TEST_F(ReachabilityTest, ATargetThatCannotBeNamedIsUnreachableWithoutAConnection) {
    // An empty host, a port of zero, and one above 65535, the highest a port can be.
    for (auto [host, port] :
         std::vector<std::pair<std::string, int>>{{"", 80}, {"a.test", 0}, {"a.test", 70000}}) {
        SCOPED_TRACE(host + ":" + std::to_string(port));
        probe(host, port);
        host_.advance(20);
        ASSERT_TRUE(result.has_value());
        EXPECT_FALSE(result->reachable);
        EXPECT_EQ(result->error, "invalid host or port");
    }
    // None of the three targets reached the transport.
    EXPECT_TRUE(host_.reach().log().empty());
}

}  // namespace
