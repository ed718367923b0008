#pragma once

// The frame every screen draws around its content: the white background, the border strip seen
// while the side menu pushes the screen aside, the thin sub-title bars, and image fitting.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppContext.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"

namespace shell {

// A sub-title bar: the bar and its text. `texte` is the text object, whose text feed screens
// replace later (null on the inset bar of createsmallbarspe).
class SmallBar : public platform::Group {
  public:
    std::shared_ptr<platform::Rect> bar;
    std::shared_ptr<platform::Text> texte;
};

// A white rectangle of _W by _H centred on the content area; screens insert it first in their view.
std::shared_ptr<platform::Rect> createbackground(const app::AppContext& ctx);
// A white strip 2 wide and _H high just left of the screen (top-left corner at (-2, 0)).
std::shared_ptr<platform::Rect> createbordermenu(const app::AppContext& ctx);

// A bar _W wide and 20 high from (0, 0), filled with the dark shade of the palette colour (of the
// setting `secondarycolor` when none is given), with the text in ASCII capitals (other bytes as
// they are: callers upper-case accented letters first), bold, size 10, white, left edge at x 5 and
// centred at y 10.
std::shared_ptr<SmallBar> createsmallbar(const app::AppContext& ctx, std::string_view text,
                                         const std::optional<std::string>& color = std::nullopt);
// The same bar inset by 4 on each side (from x 4, _W - 8 wide, text from x 9), without `texte`.
std::shared_ptr<SmallBar> createsmallbarspe(const app::AppContext& ctx, std::string_view text,
                                            const std::optional<std::string>& color = std::nullopt);

// Scales the object uniformly to fit maxWidth by maxHeight: by maxHeight over its height, or by
// maxWidth over its width when that would be too wide. Without upscaling, an object that already
// fits is left alone. The factor is worked out from the unscaled size and applied on top of the
// object's present scale. An object without size is left alone.
void fitImage(platform::DisplayObject& object, double maxWidth, double maxHeight, bool upscale);

}  // namespace shell
