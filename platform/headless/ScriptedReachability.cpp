#include "platform/headless/ScriptedReachability.h"

#include <algorithm>

namespace platform {

void ScriptedReachability::start(ProbeId id, const std::string& host, int port) {
    log_.push_back({id, loop().now(), host, port});
    if (silent) return;
    const Answer a{id, reachable, delayMs};
    if (hold) {
        held_.push_back(a);
        return;
    }
    answer(a);
}

void ScriptedReachability::answer(const Answer& a) {
    const std::string error = unreachableError;
    loop().after(
        a.delayMs, [this, a, error] { finish(a.id, a.reachable, error); }, life_.watch());
}

bool ScriptedReachability::release() {
    if (held_.empty()) return false;
    const Answer a = held_.front();
    held_.pop_front();
    answer(a);
    return true;
}

void ScriptedReachability::stop(ProbeId id) {
    std::erase_if(held_, [id](const Answer& a) { return a.id == id; });
}

}  // namespace platform
