#pragma once

// Push messages as the start-up reaches them (app/push implements it).

namespace app {

struct AppContext;

class PushPort {
  public:
    virtual ~PushPort() = default;

    // Handles a message that launched the app, installs the message listener, registers the device
    // with the push service and times the token registration.
    virtual void start() = 0;
};

class NullPush : public PushPort {
  public:
    explicit NullPush(const AppContext& ctx) : ctx_(ctx) {}
    void start() override;

  protected:
    const AppContext& ctx_;
};

}  // namespace app
