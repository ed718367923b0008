#pragma once

// The page header every screen draws at its top, and the menu button beside it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppContext.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"

namespace shell {

// The header: the status-bar band, the title bar, the title, the town line and the pictogram, in
// this order. Screens replace the text of `titletext` later; `villetext` is null on the city
// choice; `picto` is null when its picture is missing.
class HeaderGroup : public platform::Group {
  public:
    std::shared_ptr<platform::Rect> statusBand, titleBar;
    std::shared_ptr<platform::Text> titletext, villetext;
    std::shared_ptr<platform::Image> picto;
};

// The height of the device's status bar in content units.
double statusBarHeight(const app::AppContext& ctx);

// The header of a screen: band and bar in the palette colour (the setting `maincolor` when none is
// given); the title through gsubs in mode "up", cut at the title limit of the current scene's row
// of the screen table (23 bytes by default); the town line "<maville> - Changer" of a multi-town
// edition with a chosen town, which opens the city choice, except on the scene "PAGE_ChoixVille";
// the section pictogram of the named scene's row (the news slot's own 17 by 17 pictogram on the
// screens whose row says so), moved out of sight when a picto-hiding value is given, even an empty
// one. A missing title shows "-".
std::shared_ptr<HeaderGroup> createhead(app::AppContext& ctx, const std::optional<std::string>& title,
                                        std::string_view sceneName,
                                        const std::optional<std::string>& hidePicto = std::nullopt,
                                        const std::optional<std::string>& color = std::nullopt);

// The resource file ("graphicsCommon/...") of the section pictogram for a scene name: that of the
// section the scene's row names, else "picto_info.png".
std::string headerPictoFile(const app::AppContext& ctx, std::string_view sceneName);

// The menu button: "icons/Menu.png" (both states) 25 by 25, id "btn_menu", centred at
// (22.5, 25 + status bar). Its press, not its release, opens or closes the side menu. The latest
// one is also kept in globals.btn_menu.
std::shared_ptr<platform::Button> createbtnmenu(app::AppContext& ctx);

}  // namespace shell
