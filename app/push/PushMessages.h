#pragma once

// Push messages: the listener, the message that launched the app, the wait for the home screen and
// the token registration 15 s after launch.

#include "app/AppContext.h"

namespace app {

// Installs the push module in the app's push port. When the start-up starts it, a message that
// launched the app is handled at once, the message listener is installed, the device registers
// with the push service and the token registration is timed for 15 s later.
//
// A remote message becomes `pushNot`, sets `isPush` to 1 and waits, once a second for at most 20
// ticks, until the home screen allows it (`canShowPush` 1); the push overlay `PAGE_Push` then
// opens, built afresh. A message left unshown after the 20th tick is dropped (`isPush` 0 again).
// A newer message replaces the one still waiting: one wait, one overlay. Registration events and
// local notifications are ignored.
void installPush(AppContext& ctx);

}  // namespace app
