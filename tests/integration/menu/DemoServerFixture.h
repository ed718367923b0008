#pragma once

// The demo content server started on loopback before the app of a menu test that points at it,
// and stopped after it.

#include "demo/DemoServer.h"

namespace screentest {

class DemoServerFixture {
  public:
    DemoServerFixture() : addresses(server.start()) {}
    ~DemoServerFixture() { server.stop(); }
    DemoServerFixture(const DemoServerFixture&) = delete;
    DemoServerFixture& operator=(const DemoServerFixture&) = delete;

    demo::DemoServer server;
    demo::DemoAddresses addresses;
};

}  // namespace screentest
