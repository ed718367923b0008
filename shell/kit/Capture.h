#pragma once

#include <memory>
#include <string_view>

#include "app/AppContext.h"

namespace shell {

// Saves a picture of the object as an image file of `width` by `height` pixels in the documents
// directory, in the format of the file name's extension. The object is moved into a temporary group
// at the centre of the screen and scaled uniformly to cover that box; the box around the screen's
// centre is captured; the temporary group goes afterwards, and the object with it. False when the
// name is refused or the file cannot be written.
bool saveImage(app::AppContext& ctx, const std::shared_ptr<platform::DisplayObject>& object,
               std::string_view fileName, double width, double height);

}  // namespace shell
