/*
 * Loads the items of one news channel from its database file into list_ and shows them as table
 * rows whose look depends on their read flag. drawContent sets suffix_, path_ and list_, on which
 * row drawing, taps, the mark-all button and the analytics label then rely. A change of the flag
 * goes into list_ first and reloadData follows, because drawRow takes a row's look from there. The
 * channel is also left in the session, where the detail screen picks up quelleactu.
 */
#include "screens/news/PAGE_Actualites.h"

#include "app/scene/NewsParams.h"
#include "app/scene/SceneNames.h"
#include "app/sync/NewsStore.h"
#include "app/sync/UnreadCount.h"
#include "platform/display/Shapes.h"
#include "screens/news/NewsItemOpen.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/MarkAllRead.h"
#include "shell/lists/RowThumbnail.h"

namespace screens::news {

namespace {

using platform::Color;

constexpr double kReadAlpha = 0.5;
// Thumbnail and gaps fill the row height exactly: 4 + 72 + 4 = 80, which is kRowHeight. Change
// them together.
constexpr double kThumbWidth = 108, kThumbHeight = 72, kThumbGap = 4;

std::string newsColor(const app::AppContext& ctx) {
    return ctx.config.sectionColor("actualites");
}

// A missing channel number and an empty one both give "", the general list.
std::string suffixOf(const platform::Params& params) {
    return app::NewsListParams::fromParams(params).actunumber.value_or("");
}

shell::EmptyStateTexts newsEmptyTexts(const app::AppContext& ctx) {
    return {"Aucune actualités\n en ce moment concernant\n" + ctx.session.maville +
                "\n\n Revenez prochainement\nou changez de ville !",
            "Très prochainement,\n\n retrouvez toutes\n les actualités de votre\ncoeur de ville !"};
}

}  // namespace

PAGE_Actualites::PAGE_Actualites(app::AppContext& ctx)
    : HeadedListScreen(ctx, shell::FrameOptions::menuScreenBackHome(), "news") {}

shell::ScreenFrame::HeaderText PAGE_Actualites::headerText(const platform::Params& params) const {
    const std::string suffix = suffixOf(params);
    const app::ContentSlot* slot = ctx_.slots.bySuffix(app::SlotKind::News, suffix);
    std::string title = "ACTUALITES";
    // The channel's own title needs both a suffix and a slot for it; otherwise the general title
    // stands.
    if (!suffix.empty() && slot) title = slot->infosbtn.titre;
    return {title, std::nullopt, newsColor(ctx_)};
}

void PAGE_Actualites::drawContent(platform::Group& view, const platform::Params& params) {
    const app::NewsListParams p = app::NewsListParams::fromParams(params);
    ctx_.session.testg.reset();
    suffix_ = p.actunumber.value_or("");
    ctx_.session.actutype = std::to_string(p.actutype);
    ctx_.session.quelleactu = suffix_;
    const std::optional<std::string> file = newsFileOf(ctx_.slots, suffix_);
    ctx_.session.actusqlitefile = file.value_or("");
    ctx_.session.actutablebdd = app::NewsStore::kTable;
    // path_ is set only for a file that exists, so a channel whose file is not there yet counts as
    // empty and no database is opened for it.
    path_ = file && ctx_.sys.files.exists(platform::Dir::Documents, *file)
                ? ctx_.sys.files.path(platform::Dir::Documents, *file)
                : std::string();

    // This comes before the empty check, so the button is asked for even with no items; its
    // callback then returns nullopt.
    if (auto mark = shell::makeMarkAllReadButton(
            ctx_, {app::SlotKind::News, suffix_, "Marquer comme lues toutes les actualités",
                   [this] { return markAllRead(); }}))
        view.insert(mark);

    list_ = path_.empty() ? NewsList{} : loadNewsList(path_);
    if (list_.entries.empty()) return showEmpty(view, headerBottom(), newsEmptyTexts(ctx_), newsColor(ctx_));
    // Spinners must be allowed before the rows are shown, since drawRow adds them as it runs.
    spinners_.allow();
    showRows(view, headerBottom(), list_.entries.size(), list_.headings, kRowHeight, newsColor(ctx_));
}

void PAGE_Actualites::drawRow(platform::Row& row, std::size_t index) {
    const NewsEntry& item = list_.entries[index];
    const bool read = item.isRead();
    const std::string color = newsColor(ctx_);

    auto bar = shell::rowSideBar(row, read ? Color::grey(0.5) : shell::paletteColor(ctx_, color), 72);
    row.insert(bar);
    auto title =
        shell::rowTitle(ctx_, item.titre, read ? Color::grey(0.2) : shell::paletteDark(ctx_, color), 180);
    // With the anchor at the top, y is the upper edge and a title of several lines grows downwards
    // from 10.
    title->anchorY = 0;
    title->x = 20;
    title->y = 10;
    row.insert(title);
    auto dates = shell::rowSmallText(ctx_, newsDateText(item.date_dbt, item.end), 195, 40);
    dates->x = 20;
    dates->y = 60;
    row.insert(dates);
    if (read) bar->alpha = title->alpha = dates->alpha = kReadAlpha;

    // The grey box the thumbnail is drawn into, at its size.
    auto box = std::make_shared<platform::Rect>(kThumbWidth, kThumbHeight);
    box->setFillColor(Color::grey(0.75));
    box->name = "thumbnailBox";
    // The box is placed by its centre: with a width of 360, x is 360 - 4 - 54 = 302 and the box
    // spans 248 to 356.
    box->x = ctx_.globals.W - kThumbGap - kThumbWidth / 2;
    box->y = kThumbGap + kThumbHeight / 2;
    row.insert(box);
    if (!read) spinners_.add(row, kThumbGap + kThumbWidth / 2, kThumbGap + kThumbHeight / 2);
    // Success and failure both hide the spinner; without the second callback a thumbnail that
    // can't be fetched would leave it turning.
    shell::placeRowThumbnail(ctx_, row, item.photoUrl,
                             {.width = kThumbWidth,
                              .height = kThumbHeight,
                              .rightGap = kThumbGap,
                              .stretch = true,
                              .alpha = read ? kReadAlpha : 1,
                              .delay = kThumbnailDelay,
                              .onDrawn = [](platform::Row& r, platform::Image&) { shell::hideRowSpinner(r); },
                              .onFailed = [](platform::Row& r) { shell::hideRowSpinner(r); }});
}

void PAGE_Actualites::tapRow(std::size_t index) {
    // Shown read at once; the detail stores the flag and sets the count.
    list_.entries[index].read = "1";
    table_->reloadData();
    const std::string scene = app::scene::PAGE_Actualites_Fiche;
    // Removing the scene first makes the detail build its view again for this item instead of
    // showing the one built for an earlier item.
    ctx_.sys.scenes.removeScene(scene, true);
    ctx_.sys.scenes.gotoScene(scene, {platform::Effect::SlideLeft, 400,
                                      app::NewsDetailParams{list_.entries[index].actunum}.toParams()});
}

// Returns the number of rows still unread in the file, or nullopt when there was nothing to mark
// or the file could not be opened.
std::optional<int> PAGE_Actualites::markAllRead() {
    // An empty list writes nothing and leaves the count as it was.
    if (list_.entries.empty() || path_.empty()) return std::nullopt;
    auto db = platform::Database::open(path_);
    if (!db) return std::nullopt;
    // Errors of the updates are not reported: the count then says what the file holds.
    (void)db.value.transaction([this](platform::Database& d) {
        // The updates go by actunum over the loaded items, so a row of the file that is not in
        // list_ keeps its flag. One transaction spares a commit per item.
        for (const NewsEntry& item : list_.entries)
            (void)d.run("UPDATE myactualites SET read = '1' WHERE actunum = ?", {item.actunum});
        return true;
    });
    // Counted after the transaction and before the close, so the number includes the updates just
    // made.
    const int left = app::countUnreadRows(db.value, app::NewsStore::kTable);
    db.value.close();
    for (NewsEntry& item : list_.entries) item.read = "1";
    if (table_) table_->reloadData();
    return left;
}

void PAGE_Actualites::didShow(const platform::Params&) {
    if (ctx_.config.firebaseAnalyticsEnabled) {
        const app::ContentSlot* slot = ctx_.slots.bySuffix(app::SlotKind::News, suffix_);
        // A channel's label carries its slot number less one: slot 3 gives "Listing ActuEvt 2 - "
        // and the slot's title. An empty suffix, or one without a slot, gives the general label.
        const std::string label =
            suffix_.empty() || !slot
                ? std::string("Listing Actualités")
                : "Listing ActuEvt " + std::to_string(slot->number - 1) + " - " + slot->infosbtn.titre;
        ctx_.sys.device.logEvent("view_item_list", {{"item_category", label}});
    }
    reshowRows();
}

}  // namespace screens::news
