#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/net/Reachability.h"

namespace platform {

// One probe as the scripted transport saw it.
struct SentProbe {
    ProbeId id = 0;
    double time = 0;  // platform clock when it started
    std::string host;
    int port = 0;
};

// The headless host's probe: every host answers as the test says, after a delay of virtual time.
// A held probe waits for release(); a silent one never answers and runs into its time-out. Every
// probe is logged.
class ScriptedReachability : public Reachability {
  public:
    explicit ScriptedReachability(RunLoop& loop) : Reachability(loop) {}

    // The answer to the probes that start from now on.
    bool reachable = true;
    double delayMs = 10;
    bool hold = false;
    bool silent = false;
    std::string unreachableError = "offline";

    // Lets the oldest held probe answer (after its delay); false when none is held.
    bool release();
    std::size_t heldCount() const { return held_.size(); }

    const std::vector<SentProbe>& log() const { return log_; }

  protected:
    void start(ProbeId id, const std::string& host, int port) override;
    void stop(ProbeId id) override;

  private:
    struct Answer {
        ProbeId id;
        bool reachable;
        double delayMs;
    };
    void answer(const Answer& a);

    std::deque<Answer> held_;
    std::vector<SentProbe> log_;
    LifeToken life_;
};

}  // namespace platform
