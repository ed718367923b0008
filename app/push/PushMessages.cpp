#include "app/push/PushMessages.h"

#include <memory>

#include "app/Print.h"
#include "app/push/TokenRegistration.h"
#include "app/scene/SceneNames.h"

namespace app {

namespace {

constexpr double kWaitTickMs = 1000;
constexpr int kWaitTicks = 20;
constexpr double kRegistrationDelayMs = 15000;

class PushModule : public PushPort, public std::enable_shared_from_this<PushModule> {
  public:
    explicit PushModule(AppContext& ctx) : ctx_(ctx) {}

    void start() override {
        // The notification the user tapped to launch the app, as `main` was handed it.
        auto launch = ctx_.globals.launchArgs.notification;
        if (!launch) launch = ctx_.sys.device.launchMessage();
        if (launch) receive(*launch);
        std::weak_ptr<PushModule> weak = weak_from_this();
        ctx_.sys.device.setPushListener([weak](const platform::PushMessage& m) {
            if (auto self = weak.lock()) self->receive(m);
        });
        ctx_.sys.device.registerForPush();
        ctx_.sys.loop.after(
            kRegistrationDelayMs, [this] { registerPushAtLaunch(ctx_); }, life_.watch());
    }

    void receive(const platform::PushMessage& message) {
        if (message.type != platform::PushMessage::Type::Remote) return;
        ctx_.session.pushNot = PushNotification{message.custom, message.alert};
        ctx_.session.isPush = 1;
        print(ctx_, "push message received");
        // The newer message takes the place of one still waiting.
        ctx_.sys.loop.cancel(wait_);
        wait_ = ctx_.sys.loop.after(
            kWaitTickMs, [this](int tick, platform::TimerHandle self) { waitTick(tick, self); },
            platform::TimerOptions{kWaitTicks, life_.watch()});
    }

  private:
    void waitTick(int tick, platform::TimerHandle self) {
        if (ctx_.session.canShowPush == 1) {
            ctx_.sys.loop.cancel(self);
            wait_ = {};
            print(ctx_, "push message shown");
            show();
            return;
        }
        if (tick >= kWaitTicks) {
            wait_ = {};
            ctx_.session.isPush = 0;
            print(ctx_, "push message dropped: the home screen did not open in time");
        }
    }

    void show() {
        auto& scenes = ctx_.sys.scenes;
        scenes.removeScene(scene::PAGE_Push);
        platform::OverlayOptions o;
        o.isModal = true;
        o.effect = platform::Effect::Fade;
        o.time = 400;
        scenes.showOverlay(scene::PAGE_Push, o);
        // A message already shown, taken away for this one, cleared the flag as it went: this
        // message is on its way in, and the screens under it keep clear of it during its fade too.
        ctx_.session.isPush = 1;
    }

    AppContext& ctx_;
    platform::TimerHandle wait_;
    platform::LifeToken life_;
};

}  // namespace

void installPush(AppContext& ctx) {
    ctx.ports.push.install(std::make_shared<PushModule>(ctx));
}

}  // namespace app
