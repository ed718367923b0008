/*
 * Builds the heading rows of a list and draws them later, in two steps joined by the row's
 * parameters: the builder stores the text under "heading", and the render step reads it back from
 * the row it is given.
 */
#include "shell/lists/HeadingRow.h"

#include "platform/display/Text.h"
#include "shell/lists/ListStyle.h"

namespace shell {

platform::RowOptions headingRow(const app::AppContext& ctx, const std::string& text,
                                const std::string& colorName) {
    return headingRow(text, paletteDark(ctx, colorName));
}

platform::RowOptions headingRow(const std::string& text, platform::Color color) {
    platform::RowOptions o;
    o.rowHeight = kHeadingRowHeight;
    o.isCategory = true;
    o.rowColor = {color, color};
    o.params = {{"heading", text}};
    return o;
}

bool drawHeadingRow(platform::Row& row) {
    // False tells the caller that the row is one of its own and still has to be drawn.
    if (!row.isCategory) return false;
    auto label = std::make_shared<platform::Text>(
        platform::TextOptions{.text = row.params.value("heading", std::string()), .fontSize = 10});
    label->anchorX = 0;
    label->x = 5;
    label->y = row.contentHeight() / 2;
    label->setFillColor({1, 1, 1, 1});
    row.insert(label);
    return true;
}

}  // namespace shell
