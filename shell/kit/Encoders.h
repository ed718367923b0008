#pragma once

// The screen kit's encoders (base64encode, base64decode, hex_encode, utf8_encode, utf8_decode) live
// in app/kit/, where the requests that draw nothing reach them; the screens call them from here.

#include "app/kit/Encoders.h"

namespace shell {

using app::base64decode;
using app::base64encode;
using app::hex_encode;
using app::utf8_decode;
using app::utf8_encode;

}  // namespace shell
