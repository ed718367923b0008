/*
 * Builds three text sections, each wholly inside its constructor. A section with nothing to show
 * returns early with an empty group; the others put a heading bar first, then their content. Two
 * of them carry a running y down the group, which places each row and ends as the section's
 * height, while the hours take both group and height from a ready-made block. The height is set
 * once, as the last step.
 */
#include "screens/merchants/sections/TextSections.h"

#include <algorithm>

#include "app/kit/TextCleaning.h"
#include "platform/display/Image.h"
#include "shell/detail/DetailPage.h"
#include "shell/kit/PageFrame.h"

namespace screens::merchants {

namespace {

const platform::Color kDarkGrey = platform::Color::grey(0.25);
constexpr double kMargin = 20;
constexpr double kIconWidth = 32, kIconHeight = 24;

std::shared_ptr<platform::Group> bar(app::AppContext& ctx, const std::string& title,
                                     const std::optional<std::string>& colour) {
    return shell::createsmallbarspe(ctx, app::upperstr(title), colour);
}

// The icon at (x, y) as its top-left corner; nothing when the picture is missing.
void icon(app::AppContext& ctx, platform::Group& into, const std::string& file, double x, double y) {
    auto image =
        platform::Image::load(ctx.sys.files.path(platform::Dir::Resource, file), kIconWidth, kIconHeight);
    // A row without its picture keeps its indent and height, since callers place the text and
    // advance y on their own.
    if (!image) return;
    image->anchorX = image->anchorY = 0;
    image->x = x;
    image->y = y;
    into.insert(image);
}

}  // namespace

SalesTermsView::SalesTermsView(app::AppContext& ctx, platform::Group& into, double width,
                               const std::optional<app::SalesTermsSection>& terms,
                               const std::optional<std::string>& colour, HeightChanged changed)
    : PageSection(into, width, std::move(changed)) {
    group_->name = "salesTerms";
    if (!terms) return;
    double y = kSectionGap;
    auto heading = bar(ctx, app::kSalesTermsTitle, colour);
    heading->y = y;
    group_->insert(heading);
    y += kSectionBar;
    if (terms->conditions) {
        y += kSectionGap;
        auto text = shell::blockText(*terms->conditions, 10, kDarkGrey, kMargin, y, width - 2 * kMargin);
        group_->insert(text);
        y += text->height();
    }
    // The gap belongs to the list, so terms without ways end right under the conditions or the
    // bar.
    if (!terms->ways.empty()) y += kSectionGap;
    for (const app::TermWay& way : terms->ways) {
        icon(ctx, *group_, way.icon, kMargin, y);
        auto text = shell::blockText(way.text, 10, kDarkGrey, kMargin + kIconWidth + 5, y);
        // Centres the text on its icon, which needs the measured height: a text 12 high starts 6
        // below the top of the row.
        text->y = y + (kIconHeight - text->height()) / 2;
        group_->insert(text);
        y += kIconHeight;
    }
    // With no conditions and two ways, y goes 10, 30, 40 and ends at 88. The callback runs before
    // the constructor returns, so it must not count on the caller already holding the finished
    // section.
    setHeight(y);
}

HoursView::HoursView(app::AppContext& ctx, platform::Group& into, double width,
                     const std::optional<std::string>& hours, const std::optional<std::string>& colour,
                     HeightChanged changed)
    : PageSection(into, width, std::move(changed)) {
    group_->name = "hours";
    if (!hours) return;
    const shell::DetailBlock block = shell::textSection(ctx, app::kHoursTitle, colour, *hours);
    group_->insert(block.group);
    setHeight(block.height);
}

LoyaltyProgrammeView::LoyaltyProgrammeView(app::AppContext& ctx, platform::Group& into, double width,
                                           const std::vector<std::string>& lines,
                                           const std::optional<std::string>& colour, HeightChanged changed)
    : PageSection(into, width, std::move(changed)) {
    group_->name = "loyaltyProgramme";
    if (lines.empty()) return;
    group_->insert(bar(ctx, app::kLoyaltyProgrammeTitle, colour));
    double y = kSectionBar + kSectionGap;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) y += 2;
        icon(ctx, *group_, app::kLoyaltyProgrammeIcon, kMargin, y);
        // At a width of 320 the text starts at 57 and wraps at 250, which leaves 13 points free on
        // the right.
        auto text = shell::blockText(lines[i], 11, kDarkGrey, kMargin + kIconWidth + 5, y, width - 70);
        group_->insert(text);
        // A wrapped text may be taller than the icon, so the taller of the two sets the row and
        // the next line cannot overlap it.
        y += std::max(kIconHeight, text->height());
    }
    setHeight(y);
}

}  // namespace screens::merchants
