/*
 * Builds a feed's list screen and answers its taps. drawContent lays out the small bar and an
 * empty table, then asks displayFeed for the feed; the result comes back to fill, which keeps the
 * items and inserts a row per item. A row carries just the index of its item, so renderRow and
 * onRowTouch find the record again in items_. The look picked at construction sets heights,
 * colours and texts, while options_, read from the scene parameters, settles what a tap opens.
 * fill writes to bar_ and table_, so both must exist before the download is asked for.
 */
#include "screens/feeds/FeedList.h"

#include "app/feeds/displayFeed.h"
#include "app/scene/SceneNames.h"
#include "screens/feeds/FeedRows.h"
#include "shell/kit/CachedImage.h"
#include "shell/kit/Placed.h"
#include "shell/lists/RowThumbnail.h"
#include "shell/sidemenu/SideMenuColors.h"

namespace screens::feeds {

namespace {

using platform::Color;

constexpr double kBarHeight = 20;
constexpr double kHeadingHeight = 20;
constexpr double kTextLeft = 10;
constexpr double kTitleTop = 6;
constexpr double kLineGap = 2;
// The agenda's town line stands at this height in the row, whatever the title's height.
constexpr double kTownTop = 50;
// Space kept free under the last line of a cinema or show row; renderRecord takes it off the room
// left for each line.
constexpr double kRowBottomMargin = 4;
const Color kDarkGrey = Color::grey(0.1);

// Builds one line of a record row at the common left edge. With clipHeight left at 0 the text
// takes the height it needs, which renderRecord measures before deciding to cut it.
std::shared_ptr<platform::Text> rowText(std::string text, const std::string& font, double size, Color color,
                                        double y, double width, double clipHeight = 0) {
    return shell::placedText(
        {.text = std::move(text), .font = font, .fontSize = size, .width = width, .height = clipHeight},
        kTextLeft, y, color);
}

}  // namespace

// look_ is a reference to one of the constants behind lookOf, so it stays valid for the screen's
// whole life.
FeedList::FeedList(app::AppContext& ctx, FeedKind kind)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()), look_(lookOf(kind)) {}

// Reads the title from params rather than from options_, which holds nothing useful until
// drawContent has filled it.
shell::ScreenFrame::HeaderText FeedList::headerText(const platform::Params& params) const {
    return {app::FeedOptions::fromParams(params).pageTitle, std::nullopt,
            look_.sectionHeader ? std::optional<std::string>(sectionColor(ctx_)) : std::nullopt};
}

void FeedList::drawContent(platform::Group& view, const platform::Params& params) {
    options_ = app::FeedOptions::fromParams(params);
    const app::EditionConfig& g = ctx_.config;
    const double top = headerBottom();

    // No provider is known until the feed has been read, so the bar starts with its creation text
    // and fill replaces it later.
    bar_ = shell::createsmallbar(
        ctx_, smallBarText(look_.kind, std::nullopt),
        look_.sectionBar ? std::optional<std::string>(sectionColor(ctx_)) : std::nullopt);
    bar_->y = top;
    head()->insert(bar_);

    platform::TableViewOptions o;
    o.left = 0;
    o.top = top + kBarHeight;
    o.width = ctx_.globals.W;
    // The table takes what remains below the header and the bar: with a header bottom at 60 and a
    // screen height of 480, it starts at 80 and is 400 high.
    o.height = ctx_.globals.H - o.top.value();
    o.backgroundColor = shell::settingColor(g.tvBgColor);
    o.lineColor = shell::settingColor(g.tvLineColor);
    o.onRowRender = [this](const platform::RowEvent& e) { renderRow(e.row); };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) { onRowTouch(e); };
    table_ = platform::newTableView(ctx_.sys, std::move(o));
    table_->name = "feedList";
    view.insert(table_);

    // Kept in the session because didShow and the web page branch of onRowTouch build their
    // analytics names from it.
    ctx_.session.fluxlistetitle = options_.pageTitle;
    app::displayFeed(
        ctx_, {options_.feedName, options_.feedURL}, look_.reader,
        [this](app::FeedResult feed) { fill(std::move(feed)); }, alive());
}

void FeedList::didShow(const platform::Params&) {
    // A reference, so the fallback name is stored in the session as well, and not just used for
    // this event.
    auto& title = ctx_.session.fluxlistetitle;
    if (!title) title = "non identifié";
    if (ctx_.config.firebaseAnalyticsEnabled)
        ctx_.sys.device.logEvent("view_item_list", {{"item_category", "Flux " + *title + " - listing"}});
}

// Receives the feed once it has been read: items first, then rows, then the provider.
void FeedList::fill(app::FeedResult feed) {
    const app::EditionConfig& g = ctx_.config;
    // The items must be in place before the rows that point at them, since renderRow draws nothing
    // for an index outside items_.
    items_ = std::move(feed.items);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        platform::RowOptions row;
        row.params = {{"item", i}};
        if (items_[i].iscategory) {
            row.isCategory = true;
            row.rowHeight = kHeadingHeight;
            // The same colour twice, so a heading looks the same whether touched or not, in
            // keeping with its doing nothing on a tap.
            row.rowColor = {headingColor(), headingColor()};
        } else {
            row.rowHeight = look_.rowHeight;
            row.rowColor = {shell::settingColor(g.tvBgRowColor), shell::settingColor(g.tvBgRowOverColor)};
            row.lineColor = shell::settingColor(g.tvLineColor);
        }
        table_->insertRow(std::move(row));
    }

    // The provider of this feed, or none: a feed without a provider block clears what an earlier
    // feed left, for this list and its details alike.
    ctx_.session.propulsorimg = feed.propulsorimg;
    shell::showProviderLogo(ctx_, *head(), feed.propulsorimg);
    ctx_.session.propulsor = feed.propulsor;
    // Without a provider the bar keeps the text it was created with.
    if (feed.propulsor) bar_->texte->setText(smallBarText(look_.kind, feed.propulsor));
}

// The section's dark shade stands after the switch, so it also serves as the result for a value no
// case returns on.
platform::Color FeedList::headingColor() const {
    switch (look_.heading) {
        case FeedListLook::Heading::MenuCategory:
            return shell::settingColor(ctx_.config.menuCategoryDefaultColor);
        case FeedListLook::Heading::DarkMain:
            return app::toColor(ctx_.palette.RGBdark(ctx_.config.maincolor));
        case FeedListLook::Heading::DarkSection:
            break;
    }
    return app::toColor(ctx_.palette.RGBdark(sectionColor(ctx_)));
}

// Draws a row from the item its index names. A row without the parameter counts as index 0, and
// the range check also covers an empty list.
void FeedList::renderRow(platform::Row& row) {
    const std::size_t i = row.params.value("item", std::size_t{0});
    if (i >= items_.size()) return;
    const app::FeedItem& item = items_[i];
    if (!item.iscategory) {
        renderRecord(row, item.story);
        return;
    }
    auto heading = std::make_shared<platform::Text>(
        platform::TextOptions{.text = item.categorytext, .font = platform::kSystemFont, .fontSize = 10});
    // Anchored at its left edge, so the text starts at x = 5 whatever its length; y puts it at
    // mid-height.
    heading->anchorX = 0;
    heading->x = 5;
    heading->y = row.contentHeight() / 2;
    heading->setFillColor({1, 1, 1, 1});
    row.insert(heading);
}

// Stacks a record's texts downwards from the title. y is the top of the next line: a title 14 high
// gives 6 + 14 + 2 = 22.
void FeedList::renderRecord(platform::Row& row, const app::FeedStory& story) {
    const app::EditionConfig& g = ctx_.config;
    const double h = row.contentHeight();
    if (story.thphoto) shell::placeRowThumbnail(ctx_, row, *story.thphoto, look_.thumbnail);

    const Color titleColor =
        app::toColor(ctx_.palette.RGB(look_.sectionTitle ? sectionColor(ctx_) : g.rowTitleFontColor));
    auto title =
        rowText(rowTitle(story), g.rowTitleFont, g.rowTitleFontSize, titleColor, kTitleTop, look_.titleWidth);
    row.insert(title);
    double y = kTitleTop + title->height() + kLineGap;

    const std::vector<std::string> lines = rowLines(look_.kind, story);
    const Color small = Color::grey(g.smallTextFontColor);
    // The agenda has exactly two lines from rowLines: the date follows the title's height, the
    // town does not. The two at() calls rely on that count.
    if (look_.kind == FeedKind::Agenda) {
        row.insert(rowText(lines.at(0), g.smallTextFont, g.smallTextFontSize, small, y, look_.titleWidth));
        row.insert(rowText(lines.at(1), g.rowSsTitleFont, g.rowSsTitleFontSize,
                           Color::grey(g.rowSsTitleFontColor), kTownTop, look_.titleWidth));
    } else {
        // Each line under the previous one, the last ones cut at the row's bottom.
        for (std::size_t n = 0; n < lines.size(); ++n) {
            // Styles go by position: the last line is the description and, for shows, the first is
            // the date line. Changing the order in rowLines changes which text gets which font,
            // size and colour.
            const bool description = n + 1 == lines.size();
            const bool dateh = look_.kind == FeedKind::Shows && n == 0;
            const std::string& font = dateh ? g.rowSsTitleFont : g.smallTextFont;
            const double size = description ? 9 : dateh ? g.rowSsTitleFontSize : g.smallTextFontSize;
            const Color color = description || dateh ? kDarkGrey : small;
            // Height left for this line: in a row of 120 with y at 22, 120 - 4 - 22 = 94.
            const double room = h - kRowBottomMargin - y;
            // Stopping here also keeps a zero height from reaching rowText, where it would mean no
            // clipping at all.
            if (room <= 0) break;
            auto line = rowText(lines[n], font, size, color, y, look_.titleWidth);
            // The text is built once at its natural height to measure it, and built again with a
            // fixed height only if it overflows. The first one is never inserted in the row.
            if (line->height() > room) line = rowText(lines[n], font, size, color, y, look_.titleWidth, room);
            row.insert(line);
            y += line->height() + kLineGap;
        }
    }

    // A thin upright band at the row's left edge. At h - 8 high and centred on the row it leaves 4
    // free at each end: 72 high in a row of 80.
    auto band = std::make_shared<platform::Rect>(2, h - 8);
    band->x = 1;
    band->y = h / 2;
    band->setFillColor(app::toColor(ctx_.palette.RGB("ZELKblueviolet")));
    row.insert(band);
}

// Carries out what planRowTap decided; the choice between web page, detail and nothing is made
// there, from the options and the item.
void FeedList::onRowTouch(const platform::RowTouchEvent& e) {
    // A tap reports its release first: the release opens, a press alone does nothing.
    if (e.phase != platform::RowTouchPhase::Release) return;
    const std::size_t i = e.row.params.value("item", std::size_t{0});
    if (i >= items_.size()) return;
    const RowTap tap = planRowTap(options_, items_[i]);
    platform::SceneManager& scenes = ctx_.sys.scenes;
    switch (tap.open) {
        case RowTap::Open::Nothing:
            return;
        case RowTap::Open::WebOverlay:
            // The view is logged here for the web page only; a detail screen names its record for
            // analytics itself.
            if (ctx_.config.firebaseAnalyticsEnabled) {
                const std::string list = ctx_.session.fluxlistetitle.value_or("non identifié");
                ctx_.sys.device.logEvent(
                    "view_item", {{"item_id", ""},
                                  {"item_name", "Flux " + list + " - " + items_[i].story.titre.value_or("")},
                                  {"item_category", "Flux " + list}});
            }
            // Removed before it is shown, so the scene is built again with this record's
            // parameters instead of coming back with those of an earlier tap.
            scenes.removeScene(tap.scene, true);
            scenes.showOverlay(tap.scene, {true, platform::Effect::Fade, 400, tap.params});
            return;
        case RowTap::Open::Detail:
            scenes.removeScene(tap.scene, true);
            scenes.gotoScene(tap.scene, {platform::Effect::SlideLeft, 500, tap.params});
            return;
    }
}

}  // namespace screens::feeds
