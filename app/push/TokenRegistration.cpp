#include "app/push/TokenRegistration.h"

#include "app/Print.h"
#include "app/ServerRequest.h"
#include "app/push/AppParameters.h"
#include "app/push/urlencode.h"
#include "platform/data/Encoding.h"

namespace app {

namespace {

// The answer as it may be logged: the token masked wherever the server echoes it.
std::string withoutToken(std::string text, const std::optional<std::string>& token) {
    if (!token || token->empty()) return text;
    for (size_t pos = text.find(*token); pos != std::string::npos; pos = text.find(*token, pos + 3))
        text.replace(pos, token->size(), "***");
    return text;
}

}  // namespace

std::string tokenRegistrationAddress(const AppContext& ctx, bool removal) {
    std::string url = ctx.config.PushFolder() +
                      "php/fcm/token.php?task=register&citycode=" + urlencode(ctx.config.citycode);
    if (removal) url += "&action=del";
    // The token is the push service's text: percent-encoded (the unreserved "-._~" kept), so that no
    // "&", "#" or blank in it changes the query.
    if (auto token = ctx.sys.device.pushToken(); token && !token->empty())
        url += "&devicetoken=" + platform::percentEncode(*token, "-._~");
    return url;
}

void sendTokenRegistration(AppContext& ctx, bool removal, std::function<void(bool reached)> done) {
    const std::string what = removal ? "push token removal" : "push token registration";
    const auto token = ctx.sys.device.pushToken();
    ctx.requests.send({.name = what,
                       .address = tokenRegistrationAddress(ctx, removal),
                       .headers = {{"Content-Type", "application/json"}}},
                      [&ctx, what, token, done](const ServerReply& reply) {
                          if (reply)
                              print(ctx, what + " answered " + std::to_string(reply.status) + ": " +
                                             withoutToken(*reply.body, token));
                          if (done) done(reply.body.has_value());
                      });
}

void setPushActivation(AppContext& ctx, bool on) {
    const AppParameters store(ctx.sys.files);
    // The removal is pending from the moment it is asked for, so that a reply that never comes (the
    // app closed, no network) still leaves it to be sent again at the next launch.
    store.setEtat(AppParameters::kPushRemovalPending, on ? "0" : "1");
    store.setEtat(AppParameters::kPushActivation, on ? "1" : "0");
    const platform::Files& files = ctx.sys.files;
    sendTokenRegistration(ctx, !on, [&files, on](bool reached) {
        const AppParameters after(files);
        // Confirmed only while notifications are still off: switching on again cleared it already.
        if (!on && reached && !after.pushActivated()) after.setEtat(AppParameters::kPushRemovalPending, "0");
    });
}

void registerPushAtLaunch(AppContext& ctx) {
    const AppParameters store(ctx.sys.files);
    store.ensurePushDefault();
    if (store.pushActivated()) {
        sendTokenRegistration(ctx, false);
    } else if (store.pushRemovalPending()) {
        const platform::Files& files = ctx.sys.files;
        sendTokenRegistration(ctx, true, [&files](bool reached) {
            const AppParameters after(files);
            if (reached && !after.pushActivated()) after.setEtat(AppParameters::kPushRemovalPending, "0");
        });
    }
}

}  // namespace app
