#pragma once

#include <map>

#include "platform/net/Reachability.h"

class QTcpSocket;

namespace platform {

// The desktop probe: a Qt TCP socket, which looks the host up and connects without blocking (Qt's
// event loop drives it). The connection is closed as soon as it is open.
class QtReachability : public Reachability {
  public:
    explicit QtReachability(RunLoop& loop);
    ~QtReachability() override;

  protected:
    void start(ProbeId id, const std::string& host, int port) override;
    void stop(ProbeId id) override;

  private:
    void done(ProbeId id, bool reachable, std::string error);

    std::map<ProbeId, QTcpSocket*> sockets_;
};

}  // namespace platform
