#pragma once

// The look every list screen shares: the table under the header with the edition's list colours,
// the row colours, the row texts (title, sub-title, small text) in the edition's list fonts, and the
// thin bar at a row's left edge. The deal, news, merchant, product and search rows draw with these,
// so a change of the edition's list style reaches every list at once.

#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/TableView.h"

namespace shell {

// A colour of the settings: one number is a grey level, three are red, green and blue.
platform::Color settingsColor(const std::vector<double>& c);

// A table filling the content from `top` to the bottom of the screen: background `tvBgColor`,
// separators `tvLineColor`, friction 0.97.
platform::TableViewOptions listTableOptions(const app::AppContext& ctx, double top);
// The colours of a list row: `tvBgRowColor` at rest, `tvBgRowOverColor` pressed.
platform::RowColor listRowColor(const app::AppContext& ctx);

// The row texts, their left edge at x (anchorX 0): the title (`rowTitleFont` at `rowTitleFontSize`,
// wrapping at `width` when it is not 0), the sub-title on one line (`rowSsTitleFont` at
// `rowSsTitleFontSize`, grey `rowSsTitleFontColor` unless a colour is given) and the small text
// (`smallTextFont` at `smallTextFontSize`, grey `smallTextFontColor`, in a box of width by height).
std::shared_ptr<platform::Text> rowTitle(const app::AppContext& ctx, std::string text, platform::Color color,
                                         double width = 0);
std::shared_ptr<platform::Text> rowSubtitle(const app::AppContext& ctx, std::string text);
std::shared_ptr<platform::Text> rowSubtitle(const app::AppContext& ctx, std::string text,
                                            platform::Color color);
// A merchant's address under its name: the sub-title's font and grey, wrapping at `width`, two
// lines at most, its top edge at the text's y (anchorY 0).
std::shared_ptr<platform::Text> rowAddress(const app::AppContext& ctx, std::string text, double width);
std::shared_ptr<platform::Text> rowSmallText(const app::AppContext& ctx, std::string text, double width,
                                             double height);

// The bar along a row's left edge: `width` wide, `height` high, centred on the row's middle.
std::shared_ptr<platform::Rect> rowSideBar(const platform::Row& row, platform::Color color, double height,
                                           double width = 2);

// A palette colour by name, and its dark shade.
platform::Color paletteColor(const app::AppContext& ctx, const std::string& name);
platform::Color paletteDark(const app::AppContext& ctx, const std::string& name);

}  // namespace shell
