#pragma once

#include <optional>

#include "platform/device/DeviceTypes.h"

namespace app {

// What the platform hands the entry `main`: the push notification the user tapped to launch the
// app, if any.
struct LaunchArgs {
    std::optional<platform::PushMessage> notification;
};

}  // namespace app
