#pragma once

// Android's system bars (the setting exists on Android alone: elsewhere these do nothing). The
// app's usual mode is low-profile below API level 19 and immersive sticky from 19 on; the home
// screen shows low-profile.

#include "app/AppContext.h"

namespace app {

platform::SystemBarMode usualSystemBarMode(const platform::Device& device);
// Sets the usual mode on Android.
void setUsualSystemBars(AppContext& ctx);
// Sets low-profile on Android.
void setLowProfileSystemBars(AppContext& ctx);

}  // namespace app
