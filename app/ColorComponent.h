#pragma once

// A colour component of the options reply (the `color` object {`r`, `g`, `b`} of an extra slot or a
// home option), on the scale 0 to 255.

#include "platform/data/Json.h"

namespace app {

// The component `key` of a colour object, its whole part clamped to 0..255. An absent colour or
// component, and a value that is not a finite number, read as 0.
int colorComponent(const platform::Json* color, const char* key);

}  // namespace app
