#pragma once

// The app on the harness against the demo content server over loopback: the server started on a
// fixed clock, the headless host with the real Qt HTTP client and reachability probe, the edition's
// hosts pointing at the server; and a second client that reads the server's own answers.

#include <httplib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "app/sync/CommList.h"
#include "tests/support/AppHarness.h"
#include "tests/support/DemoPeer.h"

namespace demopeer {

// The server, started before the app that points at it.
struct StartedServer {
    explicit StartedServer(demo::DemoOptions options)
        : server(std::move(options)), addresses(server.start()) {}
    demo::DemoServer server;
    demo::DemoAddresses addresses;
};

class DemoApp : public StartedServer, public apptest::AppHarness {
  public:
    explicit DemoApp(demo::DemoOptions options = demoAt())
        : StartedServer(std::move(options)),
          AppHarness(realClient(), app::EditionConfig(hostsOf(addresses))) {}

    // Runs the loop until `done` holds; false when `ms` of real time passed first. The clock moves
    // with real time while a request or a reachability probe is out; while none is, nothing but a
    // timer can happen, and the clock jumps to the next one (the splash's three seconds, an
    // animation's end), so that a wait costs the real time of the replies only.
    bool until(const std::function<bool()>& done, double ms = 15000) {
        QElapsedTimer clock;
        clock.start();
        qint64 seen = 0;
        while (true) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const qint64 elapsed = clock.elapsed();
            host.loop.advanceTo(host.loop.now() + static_cast<double>(elapsed - seen));
            seen = elapsed;
            if (done()) return true;
            const double next = host.loop.nextScheduled();
            if (idle() && std::isfinite(next) && next > host.loop.now()) {
                host.loop.advanceTo(next);
                if (done()) return true;
            }
            if (static_cast<double>(clock.elapsed()) >= ms) return false;
            QThread::msleep(1);
        }
    }
    // No request nor probe out: only timers are left to run.
    bool idle() {
        return dynamic_cast<platform::QtHttp&>(host.http()).pending() == 0 &&
               host.platform().reachability.pending() == 0;
    }
    // The server's own answer to a request script, as a second client reads it.
    app::CommList reply(const std::string& script, const std::string& body) {
        httplib::Client client(base());
        auto r = client.Post("/app/requestbdd/" + script, body, "application/x-www-form-urlencoded");
        EXPECT_TRUE(r && r->status == 200) << script;
        auto list = app::CommList::parse(r ? r->body : "");
        EXPECT_TRUE(list.has_value()) << script;
        return list.value_or(app::CommList());
    }
    // A second client's GET of an address of the server; nothing when it is not the server's or
    // the server does not answer 200.
    std::optional<std::string> get(const std::string& url) {
        if (!url.starts_with(base())) return std::nullopt;
        httplib::Client client(base());
        auto r = client.Get(url.substr(base().size()));
        if (!r || r->status != 200) return std::nullopt;
        return r->body;
    }

  private:
    // The server's address without its final "/".
    std::string base() const { return addresses.www.substr(0, addresses.www.size() - 1); }
};

}  // namespace demopeer
