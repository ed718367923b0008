/*
 * Runs a tab of reserved deals: it draws a bar, asks the server, stores the reply in a file and
 * builds the list from that file. A reply or an alert's answer touches the tab only while the
 * object is alive, open and in the same opening. Table rows carry just an index into `list_`, and
 * drawing and tapping look the deal up there. A change of a read flag is therefore made in `list_`
 * first and shown by reloading the table.
 */
#include "shell/lists/ReservedDealsTab.h"

#include "app/Print.h"
#include "app/kit/OfflineAlert.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/DealParams.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Shapes.h"
#include "shell/kit/Headings.h"
#include "shell/kit/Location.h"
#include "shell/kit/PageFrame.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/HeadingRow.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/MarkAllRead.h"
#include "shell/lists/RowThumbnail.h"
#include "shell/sidemenu/SideMenuColors.h"

namespace shell {

namespace {

using platform::Color;

constexpr double kBarHeight = 20;
// A read deal's texts and side bar are drawn at 0.7 and its picture at 0.5.
constexpr double kReadAlpha = 0.7;
constexpr double kReadPictureAlpha = 0.5;
constexpr double kBoxWidth = 108, kBoxHeight = 72, kBoxGap = 4;
constexpr const char* kRetry = "Reéssayer";

}  // namespace

ReservedDealsTab::ReservedDealsTab(app::AppContext& ctx, const app::ReservedDealKind& kind,
                                   ReservedDealsTexts texts, RowSpinners& spinners)
    : ctx_(ctx), kind_(kind), texts_(std::move(texts)), spinners_(spinners) {}

ReservedDealsTab::~ReservedDealsTab() {
    // Ends the watches held by pending callbacks, so a late reply finds the tab gone before it
    // touches a member.
    life_.end();
}

std::string ReservedDealsTab::path() const {
    return ctx_.sys.files.path(platform::Dir::Documents, kind_.file);
}

void ReservedDealsTab::open(platform::Group& view, double top) {
    // Opening an open tab again first removes what the earlier opening drew. This has to come
    // before the new state is set, as it clears `open_`.
    close();
    view_ = &view;
    top_ = top;
    open_ = true;
    // Names this opening. A reply asked for under number 1 is ignored once the tab has been opened
    // again as number 2.
    ++opening_;
    ctx_.session.testg.reset();
    // Taken once for each opening. buildList dereferences it without a test, so it has to be set
    // before the request goes out.
    user_ = getuserlocgps(ctx_);
    auto bar = createsmallbar(ctx_, app::gsubs(texts_.subtitle, "up"));
    bar->y = top;
    bar->name = "reservedDealsBar";
    view.insert(bar);
    bar_ = bar;
    request();
}

void ReservedDealsTab::request() {
    // Switched on for each request and off in its reply, so a retry shows it again.
    ctx_.sys.native.setActivityIndicator(true);
    // The reply may come after the tab is destroyed, so the storing part works from these copies
    // and not through `this`. The context and the kind have to outlive the request.
    app::AppContext* ctx = &ctx_;
    const app::ReservedDealKind* kind = &kind_;
    const std::string file = path();
    const int opening = opening_;
    ctx_.requests.post(
        {.script = kind_.script,
         .lead = {{"FROMwhere", "PAGE_BonsPlans"}},
         .common = app::CommonFields::CityVersion,
         .tail = {{"type", kind_.type}},
         // The pass's deals are the edition's, whatever town is chosen by then.
         .town = app::TownRule::AnyTown,
         .channel = "reserved deals " + kind_.type},
        [ctx, kind, file, opening, watch = life_.watch(), this](const app::ServerReply& reply) {
            // Stored whether or not the tab is still there.
            std::optional<app::ReservedDealList> deals;
            // Stays empty both when no reply came and when the body is not a readable list; the
            // two cases differ only in the log.
            if (reply) deals = app::readReservedDeals(*kind, *reply.body);
            if (deals) {
                const app::StoreResult stored = app::storeReservedDeals(
                    *kind, file, *deals, static_cast<int64_t>(ctx->sys.loop.wallSeconds()));
                if (!stored) app::print(*ctx, "reserved deals: not stored: " + stored.error);
            } else if (reply) {
                app::print(*ctx, "reserved deals: the reply is no list");
            }
            // Done before the watch is tested, so the indicator goes off even when the tab is
            // gone.
            ctx->sys.native.setActivityIndicator(false);
            if (!watch.alive()) return;
            // True means that the reply was a readable list. A failed write is only logged, and
            // the list is then built from what the file holds.
            onReply(deals.has_value(), opening);
        });
}

void ReservedDealsTab::onReply(bool stored, int opening) {
    if (!open_ || opening != opening_) return;
    if (!stored) {
        ctx_.sys.native.showAlert(app::kOfflineTitle, app::kOfflineMessage, {kRetry, "ok"},
                                  [this, watch = life_.watch(), opening](const platform::AlertResult& r) {
                                      // The watch is tested first because the tests after it read
                                      // members. Answer 1 is the retry label, the first of the
                                      // two.
                                      if (!watch.alive() || r.index != 1) return;
                                      // Tested again, since the tab may have been closed or
                                      // reopened while the alert was up.
                                      if (!open_ || opening != opening_) return;
                                      request();
                                  });
    }
    // Reached after a failure too: deals stored earlier show behind the alert, and a retry that
    // succeeds builds the list again.
    buildList();
}

// Can be called on a tab that is not open or is already closed, because each object is tested
// before it is removed.
void ReservedDealsTab::close() {
    open_ = false;
    // What is still to come for this opening (its reply's list, the retry alert) draws nothing; the
    // reply is stored all the same.
    life_.renew();
    for (auto* object : {&bar_, &empty_}) {
        if (*object) (*object)->removeSelf();
        object->reset();
    }
    if (table_) table_->removeSelf();
    table_.reset();
    if (markAll_) markAll_->removeSelf();
    markAll_.reset();
    list_ = {};
}

// Can run twice in one opening, after a failed reply and again after its retry, so it first
// removes what the earlier run drew. The bar stays.
void ReservedDealsTab::buildList() {
    if (table_) table_->removeSelf();
    table_.reset();
    if (empty_) empty_->removeSelf();
    empty_.reset();
    if (markAll_) markAll_->removeSelf();
    markAll_.reset();

    list_ = {};
    // Without a file the list stays empty and the empty state is shown, with no attempt to open a
    // database.
    if (ctx_.sys.files.exists(platform::Dir::Documents, kind_.file))
        list_ = loadReservedDealList(path(), *kind_.table, *user_, ctx_.config.palierDistance);
    const double top = top_ + kBarHeight;
    if (list_.deals.empty()) {
        empty_ = showBagEmptyState(ctx_, *view_, top, {texts_.emptyText, texts_.emptyText, false}, "");
        return;
    }

    bool unread = false;
    for (const ReservedDeal& d : list_.deals) unread = unread || !d.isRead();
    markAll_ = makeListMarkAllButton(ctx_, unread, "Marquer comme lus tous les bons plans",
                                     [this, watch = life_.watch()] {
                                         // The alert can be answered after the tab has closed; the
                                         // watch then keeps the marking from running.
                                         if (watch.alive()) markAllRead();
                                     });
    if (markAll_) view_->insert(markAll_);

    platform::TableViewOptions o = listTableOptions(ctx_, top);
    o.onRowRender = [this](const platform::RowEvent& e) { drawRow(e.row); };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        // Only the release of a tap opens a deal. Headings are turned away because they carry no
        // "deal", and the default 0 would open the first one.
        if (e.phase != platform::RowTouchPhase::Release || e.row.isCategory) return;
        tapRow(e.row.params.value("deal", std::size_t{0}));
    };
    table_ = platform::newTableView(ctx_.sys, o);
    table_->name = "reservedDeals";
    const Color headingColor = settingColor(ctx_.config.menuCategoryDefaultColor);
    // Merges headings and deals in one pass. Positions count deals, not table rows, and must rise:
    // headings at 0 and 3 with five deals give a heading, deals 0 to 2, a heading, deals 3 and 4.
    // The inner loop also accepts several headings at one position.
    std::size_t next = 0;
    for (std::size_t i = 0; i < list_.deals.size(); ++i) {
        while (next < list_.headings.size() && list_.headings[next].position == i) {
            // The category flag and the "heading" parameter are the two things drawHeadingRow
            // looks for.
            platform::RowOptions heading;
            heading.rowHeight = kHeadingRowHeight;
            heading.isCategory = true;
            heading.rowColor = {headingColor, headingColor};
            heading.params = {{"heading", list_.headings[next++].text}};
            table_->insertRow(std::move(heading));
        }
        platform::RowOptions row;
        row.rowHeight = kRowHeight;
        row.rowColor = listRowColor(ctx_);
        row.lineColor = settingColor(ctx_.config.tvLineColor);
        // The index, not a copy of the deal, so a redraw picks up a flag changed in `list_`.
        row.params = {{"deal", i}};
        table_->insertRow(std::move(row));
    }
    view_->insert(table_);
}

void ReservedDealsTab::drawRow(platform::Row& row) {
    // Headings go first: without a "deal" of their own they would be drawn as deal 0.
    if (drawHeadingRow(row)) return;
    const std::size_t index = row.params.value("deal", std::size_t{0});
    if (index >= list_.deals.size()) return;
    const ReservedDeal& deal = list_.deals[index];
    const bool read = deal.isRead();

    auto box = std::make_shared<platform::Rect>(kBoxWidth, kBoxHeight);
    box->anchorX = box->anchorY = 0;
    // With a width of 320 the box runs from 208 to 316.
    box->x = ctx_.globals.W - kBoxGap - kBoxWidth;
    box->y = kBoxGap;
    box->setFillColor(Color::grey(0.75));
    row.insert(box);

    auto band = rowSideBar(row, read ? Color::grey(0.7) : paletteColor(ctx_, "ZELKgreen"), 72);
    row.insert(band);
    const Color titleColor = read ? Color::grey(0.2) : paletteColor(ctx_, ctx_.config.rowTitleFontColor);
    // With a width of 320 this is 182: the title runs from 10 to 192 and stops 16 short of the
    // box.
    auto title = rowTitle(ctx_, deal.titre, titleColor, ctx_.globals.W - kBoxWidth - 30);
    title->anchorY = 0;
    title->x = 10;
    title->y = 6;
    row.insert(title);
    auto merchant = rowSubtitle(ctx_, deal.nom);
    merchant->x = 10;
    // Follows the title's measured height, so a wrapped title pushes the merchant down, while the
    // validity text stays at 60.
    merchant->y = title->y + title->height() + 8;
    row.insert(merchant);
    auto validity = rowSmallText(
        ctx_,
        "Validité du " + getdatestring(deal.date_dbt) + "\nau " + getdatestring(deal.date_fin) + " inclus",
        ctx_.globals.W - kBoxWidth - 30, 30);
    validity->x = 10;
    validity->y = 60;
    row.insert(validity);
    // The picture is not dimmed here because it may arrive later; its opacity goes with the
    // thumbnail's options.
    if (read) band->alpha = title->alpha = merchant->alpha = validity->alpha = kReadAlpha;

    // 4 + 54 = 58 is measured from the right edge to the box's centre.
    spinners_.add(row, kBoxGap + kBoxWidth / 2, kBoxGap + kBoxHeight / 2);
    placeRowThumbnail(ctx_, row, deal.photoUrl,
                      {.width = kBoxWidth,
                       .height = kBoxHeight,
                       .rightGap = kBoxGap,
                       .stretch = true,
                       .alpha = read ? kReadPictureAlpha : 1,
                       .delay = kThumbnailDelay,
                       .onDrawn = [](platform::Row& r, platform::Image&) { hideRowSpinner(r); },
                       .onFailed = [](platform::Row& r) { stopRowSpinner(r); }});
}

void ReservedDealsTab::tapRow(std::size_t index) {
    if (index >= list_.deals.size()) return;
    ReservedDeal& deal = list_.deals[index];
    // Shown read at once; the detail stores it.
    deal.read = "1";
    // Rows read their flag from `list_` as they are drawn, so the flag is set before the reload.
    if (table_) table_->reloadData();
    // The numbers are taken from the deal before the scene changes, since closing the tab empties
    // `list_` and `deal` refers into it.
    platform::Params params = app::DealDetailParams{deal.bpnum, deal.asnumber}.toParams();
    params["fromwhere"] = kind_.fromwhere;
    platform::SceneManager& scenes = ctx_.sys.scenes;
    // An earlier detail scene is removed before the new one is asked for with this deal's
    // parameters.
    scenes.removeScene(app::scene::PAGE_BonsPlans_Fiche, true);
    scenes.gotoScene(app::scene::PAGE_BonsPlans_Fiche, {platform::Effect::SlideLeft, 400, std::move(params)});
}

void ReservedDealsTab::markAllRead() {
    // The file comes first: when the write fails, the flags in memory stay as they were and the
    // screen does not show as read what was not stored.
    if (!markReservedDealsRead(path(), *kind_.table, list_.deals)) {
        app::print(ctx_, "reserved deals: the deals could not be marked read");
        return;
    }
    for (ReservedDeal& deal : list_.deals) deal.read = "1";
    if (table_) table_->reloadData();
}

}  // namespace shell
