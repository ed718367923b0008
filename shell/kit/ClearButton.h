#pragma once

// The small round button beside a text field that empties it ("graphicsCommon/deleteinput_btn.png",
// square, centred on x, y). It is made hidden: the form shows it while the field holds text.

#include <functional>
#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/widget/Button.h"

namespace shell {

std::shared_ptr<platform::Button> makeClearButton(app::AppContext& ctx, std::string id, double x, double y,
                                                  double size, std::function<void()> onPress);

}  // namespace shell
