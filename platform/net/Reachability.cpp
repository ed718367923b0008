/*
 * Runs each probe as a map entry with a timer: probe() registers it and, for usable input, calls
 * the transport's start(), and the entry is removed by finish() or cancel(), whichever comes
 * first. Results are posted to the run loop with the owner's watch.
 */
#include "platform/net/Reachability.h"

namespace platform {

Reachability::~Reachability() = default;

ProbeId Reachability::probe(std::string host, int port, double timeoutMs, ProbeCallback callback,
                            Watch owner) {
    const ProbeId id = nextId_++;
    Entry& e = entries_[id];
    e.host = host;
    e.port = port;
    e.callback = std::move(callback);
    e.owner = std::move(owner);
    e.timer = loop_.after(
        timeoutMs > 0 ? timeoutMs : kDefaultTimeoutMs,
        [this, id] {
            auto it = entries_.find(id);
            if (it == entries_.end()) return;
            it->second.timer = {};
            finish(id, false, "timeout");
            // The entry is gone by now, so a finish() made from within stop() returns false and
            // posts nothing.
            stop(id);
        },
        life_.watch());
    // Checked after the entry exists, so bad input such as port 70000 is reported through the
    // callback like other failures; start() is not called.
    if (host.empty() || port <= 0 || port > 65535) {
        finish(id, false, "invalid host or port");
        return id;
    }
    start(id, host, port);
    return id;
}

void Reachability::cancel(ProbeId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    if (it->second.timer.valid()) loop_.cancel(it->second.timer);
    entries_.erase(it);
    stop(id);
}

bool Reachability::finish(ProbeId id, bool reachable, std::string error) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return false;
    Entry e = std::move(it->second);
    entries_.erase(it);
    if (e.timer.valid()) loop_.cancel(e.timer);
    if (!e.callback) return true;
    ProbeResult result{reachable, std::move(e.host), e.port, reachable ? std::string() : std::move(error)};
    loop_.post([cb = std::move(e.callback), result = std::move(result)] { cb(result); }, 0, e.owner);
    return true;
}

}  // namespace platform
