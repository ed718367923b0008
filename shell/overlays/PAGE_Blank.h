#pragma once

// `PAGE_Blank`: an empty screen. Shown as a modal overlay it only swallows touches (while start-up
// and the home screen are busy); as a plain scene it is the hop the side menu passes through to
// rebuild a list screen.

#include "platform/scene/Scene.h"

namespace shell {

class PAGE_Blank : public platform::Scene {};

}  // namespace shell
