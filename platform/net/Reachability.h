#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/core/Life.h"
#include "platform/core/RunLoop.h"

namespace platform {

using ProbeId = uint64_t;  // 0 is no probe

// How a reachability probe ended.
struct ProbeResult {
    bool reachable = false;  // a TCP connection to the host and port could be opened
    std::string host;
    int port = 0;
    std::string error;  // why not: "timeout", the transport's text; empty when reachable
};

using ProbeCallback = std::function<void(const ProbeResult&)>;

// The TCP reachability probe: opens a connection to a host and port and closes it at once. It never
// blocks the run loop: the connection is made in the background and its outcome arrives later
// through RunLoop::post, never inside probe(). A probe that has not ended within its time-out ends
// as unreachable ("timeout"). A result whose owner is dead by then is dropped.
//
// Transports (the Qt socket of the desktop host, the scripted one of the headless host) implement
// start() and stop(); the ids, the time-out and the hand-over to the run loop are shared here.
class Reachability {
  public:
    static constexpr double kDefaultTimeoutMs = 10000;

    explicit Reachability(RunLoop& loop) : loop_(loop) {}
    virtual ~Reachability();
    Reachability(const Reachability&) = delete;
    Reachability& operator=(const Reachability&) = delete;

    // A time-out of 0 or less takes kDefaultTimeoutMs.
    ProbeId probe(std::string host, int port, double timeoutMs, ProbeCallback callback, Watch owner = {});
    // Drops a probe under way: its callback never runs. Unknown or finished ids are ignored.
    void cancel(ProbeId id);
    // Probes under way.
    std::size_t pending() const { return entries_.size(); }

    RunLoop& loop() const { return loop_; }

  protected:
    // The transport's side: start connecting (and report through finish()), or stop a connection
    // attempt that the time-out or a cancel ended.
    virtual void start(ProbeId id, const std::string& host, int port) = 0;
    virtual void stop(ProbeId id) = 0;
    // Ends a probe; false when it has already ended (time-out, cancel).
    bool finish(ProbeId id, bool reachable, std::string error = {});

  private:
    struct Entry {
        std::string host;
        int port = 0;
        ProbeCallback callback;
        Watch owner;
        TimerHandle timer;
    };

    RunLoop& loop_;
    std::map<ProbeId, Entry> entries_;
    ProbeId nextId_ = 1;
    LifeToken life_;
};

}  // namespace platform
