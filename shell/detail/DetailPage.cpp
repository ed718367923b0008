/*
 * Stacks blocks in a vertical scroll view and keeps them stacked when a height changes. Adding and
 * resizing both end in layOut, which works out every position again from the list of blocks, so
 * the order of adding is the order on screen. The free functions below make texts, sections and
 * bars for such pages and touch no page's state.
 */
#include "shell/detail/DetailPage.h"

#include "app/kit/TextCleaning.h"
#include "shell/distance/Distance.h"
#include "shell/kit/PageFrame.h"
#include "shell/kit/Placed.h"

namespace shell {

namespace {

constexpr double kSectionTextSize = 11;
const platform::Color kSectionText = platform::Color::grey(0.25);
constexpr double kBarHeight = 20;

}  // namespace

DetailPage::DetailPage(app::AppContext& ctx, platform::Group& view, double top) {
    platform::ScrollViewOptions o;
    o.left = 0;
    o.top = top;
    o.width = ctx.globals.W;
    o.height = ctx.globals.H - top;
    o.horizontalScrollDisabled = true;
    o.isBounceEnabled = false;
    o.hideScrollBar = true;
    scroll_ = platform::newScrollView(ctx.sys, o);
    scroll_->name = "detailPage";
    view.insert(scroll_);
}

double DetailPage::add(const DetailBlock& block) {
    // The list keeps a copy of the height but shares the group, so layOut moves what is on screen,
    // while a later change to the caller's block has no effect: that takes resize.
    blocks_.push_back(block);
    scroll_->insert(block.group);
    // Has to run before y is read for the return value, as it is what places the new block.
    layOut();
    return block.group->y;
}

void DetailPage::resize(const platform::Group& group, double height) {
    // The block is found by the identity of its group. A group that was never added changes no
    // height, and the page is laid out as before.
    for (DetailBlock& b : blocks_)
        if (b.group.get() == &group) b.height = height;
    layOut();
}

void DetailPage::layOut() {
    double bottom = 0;
    bool first = true;
    for (const DetailBlock& b : blocks_) {
        // Heights 100, 0 and 50 give tops 0, 100 and 110: the empty block sits at the bottom of
        // the one before it and adds no gap. The bottom is then 160 and the scroll height 210.
        const double top = first || b.height <= 0 ? bottom : bottom + kBlockGap;
        b.group->x = 0;
        b.group->y = top;
        if (b.height <= 0) continue;
        first = false;
        bottom = top + b.height;
    }
    bottom_ = bottom;
    scroll_->setScrollHeight(bottom_ + kPageBottom);
}

std::shared_ptr<platform::Text> blockText(std::string text, double size, platform::Color color, double x,
                                          double y, double width, bool bold, platform::TextAlign align) {
    return placedText({.text = std::move(text),
                       .font = bold ? platform::kSystemFontBold : platform::kSystemFont,
                       .fontSize = size,
                       .width = width,
                       .align = align},
                      x, y, color);
}

DetailBlock textSection(app::AppContext& ctx, std::string_view title, const std::optional<std::string>& color,
                        const std::string& text) {
    auto group = std::make_shared<platform::Group>();
    group->insert(createsmallbarspe(ctx, app::upperstr(title), color));
    auto body = blockText(text, kSectionTextSize, kSectionText, kTextMargin, kBarHeight + kBlockGap,
                          ctx.globals.W - 2 * kTextMargin);
    group->insert(body);
    // The body is measured after wrapping, so the height follows the text: one 40 points high
    // gives 20 + 10 + 40 = 70.
    return {group, kBarHeight + kBlockGap + body->height()};
}

std::string descriptionText(const std::optional<std::string>& descr) {
    // Only a missing description is replaced; one that is set but empty stays empty.
    return descr ? *descr : std::string("Pas de description");
}

void insertDistanceBar(app::AppContext& ctx, platform::Group& view, double metres, const std::string& color,
                       double y) {
    auto bar = createsmallbar(ctx, detailBandHeading(metres, ctx.config.palierDistance), color);
    bar->name = "distanceBar";
    bar->y = y;
    view.insert(bar);
}

}  // namespace shell
