#pragma once

// The device token's registration with the push folder of the content server, and its removal.

#include <functional>
#include <string>

#include "app/AppContext.h"

namespace app {

// PushFolder + "php/fcm/token.php?task=register&citycode=" + urlencode(citycode), then
// "&action=del" for a removal, then "&devicetoken=" + the token when the device has one.
std::string tokenRegistrationAddress(const AppContext& ctx, bool removal);

// Sends the registration (or removal) as a GET with the header Content-Type application/json.
// The answer is only logged, never with the token in it; `done` learns whether the server
// answered with a success status.
void sendTokenRegistration(AppContext& ctx, bool removal, std::function<void(bool reached)> done = {});

// Switches notifications on or off from the settings screen: sends the registration (a removal when
// off) and stores the new state. A removal stays pending in the store until the server confirms it.
void setPushActivation(AppContext& ctx, bool on);

// The launch's registration, 15 s after start: creates the default row, then registers the token
// while notifications are on; while they are off, sends again a removal that the server has not
// confirmed yet, and nothing otherwise.
void registerPushAtLaunch(AppContext& ctx);

}  // namespace app
