#include "screens/feeds/ShowingsPanel.h"

#include "platform/widget/ScrollView.h"
#include "shell/kit/PageFrame.h"
#include "shell/kit/Placed.h"

namespace screens::feeds {

namespace {

using platform::Color;

constexpr double kBarHeight = 20;
constexpr double kBandHeight = 20;
constexpr double kChipWidth = 48;
constexpr double kChipLeft = 10;
constexpr double kRowGap = 6;
const Color kPanel = Color::grey(0.2);
const Color kChip = Color::grey(0.35);

std::shared_ptr<platform::Text> whiteBold(const std::string& text, double size) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{.text = text,
                                                                    .font = platform::kSystemFontBold,
                                                                    .fontSize = size,
                                                                    .align = platform::TextAlign::Center});
    t->setFillColor({1, 1, 1, 1});
    return t;
}

// The day's chips, left to right from the left margin, in a group whose origin is the row's top-left.
std::shared_ptr<platform::Group> chipRow(const std::vector<std::string>& chips, double chipHeight) {
    auto row = std::make_shared<platform::Group>();
    for (std::size_t i = 0; i < chips.size(); ++i) {
        const double x = kChipLeft + kChipPitch * static_cast<double>(i);
        auto chip = std::make_shared<platform::Group>();
        chip->name = "chip";
        chip->insert(shell::placedRect(kChipWidth, chipHeight, 0, 0, kChip));
        auto label = whiteBold(chips[i], 9);
        label->x = kChipWidth / 2;
        label->y = chipHeight / 2;
        chip->insert(label);
        chip->x = x;
        row->insert(chip);
    }
    return row;
}

}  // namespace

shell::DetailBlock showingsBlock(app::AppContext& ctx, std::string_view barTitle,
                                 const std::vector<DayBand>& bands, Programme kind) {
    const double w = ctx.globals.W;
    const double chipHeight = kind == Programme::Film ? 30 : 20;
    auto group = std::make_shared<platform::Group>();
    group->insert(shell::createsmallbarspe(ctx, barTitle));

    const double top = kBarHeight + shell::kBlockGap;
    auto panel = std::make_shared<platform::Group>();
    panel->name = "showings";
    panel->y = top;
    double y = 0;
    for (const DayBand& band : bands) {
        panel->insert(shell::placedRect(w, kBandHeight, 0, y, app::toColor(ctx.palette.RGB("ZELKpink"))));
        auto text = whiteBold(band.text, 10);
        text->anchorX = 0;
        text->x = 5;
        text->y = y + kBandHeight / 2;
        panel->insert(text);
        y += kBandHeight + kRowGap;

        auto row = chipRow(band.chips, chipHeight);
        const double rowWidth = kChipLeft + kChipPitch * static_cast<double>(band.chips.size());
        if (rowWidth > w) {
            platform::ScrollViewOptions o;
            o.left = 0;
            o.top = y;
            o.width = w;
            o.height = chipHeight;
            o.verticalScrollDisabled = true;
            o.backgroundColor = std::nullopt;
            o.hideScrollBar = true;
            o.isBounceEnabled = false;
            o.scrollWidth = rowWidth;
            o.scrollHeight = chipHeight;
            auto scroller = platform::newScrollView(ctx.sys, o);
            scroller->name = "chipRow";
            scroller->insert(row);
            panel->insert(scroller);
        } else {
            row->y = y;
            panel->insert(row);
        }
        y += chipHeight + kRowGap;
    }
    panel->insert(0, shell::placedRect(w, y, 0, 0, kPanel));
    group->insert(panel);
    return {group, top + y};
}

}  // namespace screens::feeds
