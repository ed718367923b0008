/*
 * Turns the edition's settings into table options, row colours and text objects. The text builders
 * go through one helper that anchors the left edge and sets the fill; none of them sets x or y or
 * inserts anything, so the caller places the object and adds it to its row. Colours come either
 * from a list of numbers in the settings or, by name, from the palette.
 */
#include "shell/lists/ListStyle.h"

#include "app/colorsRGB.h"

namespace shell {

platform::Color settingsColor(const std::vector<double>& c) {
    // {0.2, 0.4, 0.6} is taken as red, green and blue. With one or two numbers the first alone is
    // the grey level, so {0.9} gives grey 0.9, and an empty setting gives grey 1, which is white.
    if (c.size() >= 3) return platform::Color::rgb(c[0], c[1], c[2]);
    return platform::Color::grey(c.empty() ? 1 : c[0]);
}

platform::TableViewOptions listTableOptions(const app::AppContext& ctx, double top) {
    platform::TableViewOptions o;
    o.left = 0;
    o.top = top;
    o.width = ctx.globals.W;
    // What is left below `top`: with a screen 480 high and a top of 70, the table is 410 high and
    // ends at the screen's bottom edge.
    o.height = ctx.globals.H - top;
    o.backgroundColor = settingsColor(ctx.config.tvBgColor);
    o.lineColor = settingsColor(ctx.config.tvLineColor);
    o.friction = 0.97;
    return o;
}

platform::RowColor listRowColor(const app::AppContext& ctx) {
    return {settingsColor(ctx.config.tvBgRowColor), settingsColor(ctx.config.tvBgRowOverColor)};
}

namespace {

std::shared_ptr<platform::Text> leftText(platform::TextOptions o, platform::Color color) {
    auto t = std::make_shared<platform::Text>(std::move(o));
    t->anchorX = 0;
    t->setFillColor(color);
    return t;
}

}  // namespace

std::shared_ptr<platform::Text> rowTitle(const app::AppContext& ctx, std::string text, platform::Color color,
                                         double width) {
    return leftText({.text = std::move(text),
                     .font = ctx.config.rowTitleFont,
                     .fontSize = ctx.config.rowTitleFontSize,
                     .width = width},
                    color);
}

std::shared_ptr<platform::Text> rowSubtitle(const app::AppContext& ctx, std::string text) {
    // Only the colour is chosen here; the font and size come from the other overload, so the two
    // cannot drift apart.
    return rowSubtitle(ctx, std::move(text), platform::Color::grey(ctx.config.rowSsTitleFontColor));
}

std::shared_ptr<platform::Text> rowSubtitle(const app::AppContext& ctx, std::string text,
                                            platform::Color color) {
    return leftText({.text = std::move(text),
                     .font = ctx.config.rowSsTitleFont,
                     .fontSize = ctx.config.rowSsTitleFontSize},
                    color);
}

std::shared_ptr<platform::Text> rowAddress(const app::AppContext& ctx, std::string text, double width) {
    auto t = leftText({.text = std::move(text),
                       .font = ctx.config.rowSsTitleFont,
                       .fontSize = ctx.config.rowSsTitleFontSize,
                       .width = width,
                       .maxLines = 2},
                      platform::Color::grey(ctx.config.rowSsTitleFontColor));
    // With y at the top edge, a second line grows downwards and the first stays where it was put.
    t->anchorY = 0;
    return t;
}

std::shared_ptr<platform::Text> rowSmallText(const app::AppContext& ctx, std::string text, double width,
                                             double height) {
    return leftText({.text = std::move(text),
                     .font = ctx.config.smallTextFont,
                     .fontSize = ctx.config.smallTextFontSize,
                     .width = width,
                     .height = height},
                    platform::Color::grey(ctx.config.smallTextFontColor));
}

std::shared_ptr<platform::Rect> rowSideBar(const platform::Row& row, platform::Color color, double height,
                                           double width) {
    auto bar = std::make_shared<platform::Rect>(width, height);
    bar->anchorX = 0;
    bar->x = 0;
    // Half the content height, so a bar shorter than the row leaves equal gaps above and below.
    bar->y = row.contentHeight() / 2;
    bar->setFillColor(color);
    return bar;
}

platform::Color paletteColor(const app::AppContext& ctx, const std::string& name) {
    return app::toColor(ctx.palette.RGB(name));
}

platform::Color paletteDark(const app::AppContext& ctx, const std::string& name) {
    return app::toColor(ctx.palette.RGBdark(name));
}

}  // namespace shell
