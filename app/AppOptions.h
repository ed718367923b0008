#pragma once

// The app options: the first request of every launch. Its reply decides whether this build may
// run (the update check), carries the town and association blocks and the feature switches,
// inserts the optional side-menu entries and home tiles, starts the content downloads and
// switches the extra news and deal slots on or off.

#include <optional>
#include <string>

#include "app/AppContext.h"

namespace app {

// Sends the options request; the reply is handled by handleAppOptions.
void sendAppOptions(AppContext& ctx);

// Handles the options reply (nullopt: the request failed). A reply that is not a JSON object with
// every required block stores nothing and leaves `canLaunchApp` unset, so the launch ends with the
// load error.
void handleAppOptions(AppContext& ctx, const std::optional<std::string>& body);

}  // namespace app
