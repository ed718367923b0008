/*
 * Shows the deals of one slot and keeps their read marks. drawContent settles the slot's file, the
 * filter and the user's position, then posts a request whose reply sets off buildList; the theme
 * switch sets off the same rebuild. buildList fills `list_`, and the row drawing and the tap both
 * look deals up there by row number, so the table and `list_` have to change together.
 */
#include "screens/deals/PAGE_BonsPlans.h"

#include "app/Print.h"
#include "app/account/tristate_user.h"
#include "app/scene/DealParams.h"
#include "app/scene/SceneNames.h"
#include "app/sync/DealStore.h"
#include "app/sync/UnreadCount.h"
#include "platform/display/Shapes.h"
#include "platform/widget/Switch.h"
#include "screens/deals/DealListTap.h"
#include "shell/kit/Header.h"
#include "shell/kit/Headings.h"
#include "shell/kit/Location.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/MarkAllRead.h"
#include "shell/lists/RowThumbnail.h"

namespace screens::deals {

namespace {

using platform::Color;

constexpr double kReadAlpha = 0.5;

shell::FrameOptions dealListFrame() {
    return shell::FrameOptions::menuScreen();
}

std::string dealColor(const app::AppContext& ctx) {
    return ctx.config.sectionColor("bonsplans");
}

}  // namespace

PAGE_BonsPlans::PAGE_BonsPlans(app::AppContext& ctx) : HeadedListScreen(ctx, dealListFrame(), "deal") {}

shell::ScreenFrame::HeaderText PAGE_BonsPlans::headerText(const platform::Params& params) const {
    const std::string suffix = app::DealListParams::fromParams(params).bpnumber.value_or("");
    const app::ContentSlot* slot = ctx_.slots.bySuffix(app::SlotKind::Deal, suffix);
    std::string title = "BONS PLANS";
    // The fixed title remains for the slot without a suffix and for a suffix that matches no slot.
    if (!suffix.empty() && slot) title = slot->infosbtn.titre;
    return {title, std::nullopt, dealColor(ctx_)};
}

void PAGE_BonsPlans::drawContent(platform::Group& view, const platform::Params& params) {
    // Kept because buildList draws into the view later, from the reply or the switch, when
    // drawContent has long returned.
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    const app::DealListParams p = app::DealListParams::fromParams(params);
    ctx_.session.testg.reset();
    // Set before anything can call buildList, which uses it without a test. The position is taken
    // once per drawing, so a rebuild by the theme switch measures from the same point.
    user_ = shell::getuserlocgps(ctx_);

    suffix_ = p.bpnumber.value_or("");
    ctx_.session.bptype = std::to_string(p.bptype);
    ctx_.session.quelbp = suffix_;
    const app::ContentSlot* slot = ctx_.slots.bySuffix(app::SlotKind::Deal, suffix_);
    // Without a slot the name is empty: buildList then shows the empty state and markAllRead does
    // nothing.
    file_ = slot ? slot->sqlite : std::string();
    ctx_.session.bpsqlitefile = file_;
    ctx_.session.bptablebdd = app::DealStore::kTable;
    filter_ = {p.catnumber, p.sscatnumber};

    insertBackArrow(view, dealListBack);
    if (auto mark = shell::makeMarkAllReadButton(
            ctx_, {app::SlotKind::Deal, suffix_, "Marquer comme lus tous les bons plans",
                   [this] { return markAllRead(); }}))
        view.insert(mark);
    // The theme filter applies to signed-in accounts only, so without one there is nothing to
    // switch.
    if (ctx_.session.isTaveloUserConnected) {
        platform::SwitchOptions o;
        o.id = "switch_themes";
        o.x = ctx_.globals.W - 60;
        o.y = shell::statusBarHeight(ctx_) + 25;
        o.scale = 0.5;
        o.initialSwitchState = ctx_.session.usertri == "1";
        o.onPress = [this](const platform::SwitchEvent& e) {
            app::tristate_user(ctx_, e.isOn ? "0" : "1");
            buildList();
        };
        view.insert(platform::newSwitch(ctx_.sys, o));
    }

    ctx_.sys.native.setActivityIndicator(true);
    app::ContentRequest request{.script = "json_bp.php",
                                .lead = {{"FROMwhere", "PAGE_BonsPlans"}},
                                .common = app::CommonFields::CityVersion,
                                .town = app::TownRule::AnyTown,
                                .channel = "deal list",
                                .timeoutMs = kRequestTimeout};
    // Whatever comes back (or nothing), the list is built from the cache.
    ctx_.requests.post(std::move(request), [this, watch = alive()](const app::ServerReply&) {
        ctx_.sys.native.setActivityIndicator(false);
        if (!watch.alive()) return;
        buildList();
    });
}

void PAGE_BonsPlans::buildList() {
    // The old rows are cleared before `list_` is replaced, since rows are drawn and tapped by
    // their index in it.
    clearList();
    // Taken from the session at each build, so a rebuild follows the account's current state and
    // themes.
    const ThemeFilter themes{ctx_.session.isTaveloUserConnected, ctx_.session.usertri,
                             ctx_.session.userThemes};
    list_ = {};
    // A file that is not on the device, like one that cannot be read, leaves the list empty and
    // leads to the empty state below.
    if (!file_.empty() && ctx_.sys.files.exists(platform::Dir::Documents, file_))
        list_ = loadDealList(ctx_.sys.files.path(platform::Dir::Documents, file_), filter_, themes, *user_,
                             ctx_.config.palierDistance);
    ctx_.sys.native.setActivityIndicator(false);

    // The list can also be empty because the theme filter removed every deal; the same texts are
    // shown then.
    if (list_.deals.empty())
        return showEmpty(*view_, headerBottom(), shell::dealEmptyTexts(ctx_), dealColor(ctx_));
    showRows(*view_, headerBottom(), list_.deals.size(), list_.headings, kRowHeight, dealColor(ctx_));
}

void PAGE_BonsPlans::drawRow(platform::Row& row, std::size_t index) {
    const DealRow& deal = list_.deals[index];
    // Taken from `list_` at each drawing, which is why tapRow and markAllRead only set the flag
    // and reload the table to change a row's look.
    const bool read = deal.isRead();
    const std::string color = dealColor(ctx_);

    auto bar = shell::rowSideBar(row, read ? Color::grey(0.5) : shell::paletteColor(ctx_, color), 72);
    row.insert(bar);
    auto title =
        shell::rowTitle(ctx_, deal.titre, read ? Color::grey(0.2) : shell::paletteDark(ctx_, color), 180);
    title->anchorY = 0;
    title->x = 20;
    title->y = 10;
    row.insert(title);
    auto merchant = shell::rowSubtitle(ctx_, deal.nom);
    merchant->x = 20;
    // Placed below the title's measured height, as the title may wrap: a title 30 high puts the
    // merchant at 10 + 30 + 4 = 44.
    merchant->y = title->y + title->height() + 4;
    row.insert(merchant);
    auto validity = shell::rowSmallText(ctx_,
                                        "Validité du " + shell::getdatestring(deal.date_dbt) + "\nau " +
                                            shell::getdatestring(deal.date_fin) + " inclus",
                                        195, 40);
    validity->x = 20;
    validity->y = 70;
    row.insert(validity);
    if (read) bar->alpha = title->alpha = merchant->alpha = validity->alpha = kReadAlpha;

    // Only unread rows get a spinner. The thumbnail's callback hides it once the picture is drawn,
    // and works on the row it is handed, so it captures nothing of this screen.
    if (!read) spinners_.add(row);
    shell::placeRowThumbnail(
        ctx_, row, deal.photoUrl,
        {.width = 100,
         .height = 60,
         .alpha = read ? kReadAlpha : 1,
         .onDrawn = [](platform::Row& r, platform::Image&) { shell::hideRowSpinner(r); }});
}

void PAGE_BonsPlans::tapRow(std::size_t index) {
    DealRow& deal = list_.deals[index];
    // Shown read at once; the screen that opens stores it and lowers the count.
    deal.read = "1";
    const DealTap tap = planDealTap(deal);
    table_->reloadData();
    // The target is removed first so that it is built again for this deal instead of coming back
    // with the one it showed before.
    ctx_.sys.scenes.removeScene(tap.scene, true);
    ctx_.sys.scenes.gotoScene(tap.scene, {platform::Effect::SlideLeft, 400, tap.params});
}

// Marks the deals of the current list, not the whole table, and returns how many rows are still
// unread; nullopt means nothing was marked. With 12 unread rows in the file and 5 of them listed,
// the result is 7, since deals outside the category or hidden by the themes keep their flag.
std::optional<int> PAGE_BonsPlans::markAllRead() {
    if (file_.empty() || !ctx_.sys.files.exists(platform::Dir::Documents, file_)) return std::nullopt;
    auto db = platform::Database::open(ctx_.sys.files.path(platform::Dir::Documents, file_));
    if (!db) return std::nullopt;
    bool written = true;
    if (!list_.deals.empty()) {
        // One transaction covers the whole list, and the first update that fails ends it. `promo`
        // is matched along with `bpnum`, so a row with the same number but another `promo` is left
        // alone.
        const auto status = db.value.transaction([this](platform::Database& d) {
            for (const DealRow& deal : list_.deals)
                if (!d.run("UPDATE mybonsplans SET read = '1' WHERE bpnum = ? AND promo = ?",
                           {deal.bpnum, deal.promo}))
                    return false;
            return true;
        });
        written = static_cast<bool>(status);
    }
    // Counted after the updates so that it reflects them, and before the close because it needs
    // the connection.
    const int left = app::countUnreadRows(db.value, app::DealStore::kTable);
    db.value.close();
    if (!written) {
        app::print(ctx_, "deal list: the deals could not be marked read");
        return std::nullopt;
    }
    // The flags in memory change only once the write has succeeded, so the screen does not show as
    // read what the file still holds as unread. An empty list may have no table, hence the test.
    for (DealRow& deal : list_.deals) deal.read = "1";
    if (table_) table_->reloadData();
    return left;
}

void PAGE_BonsPlans::didShow(const platform::Params&) {
    if (ctx_.config.firebaseAnalyticsEnabled) {
        const app::ContentSlot* slot = ctx_.slots.bySuffix(app::SlotKind::Deal, suffix_);
        // The label counts one lower than the slot's number: slot 3 titled "X" is logged as "BP 2
        // - X".
        const std::string label = suffix_.empty() || !slot ? std::string("Listing Bons plans")
                                                           : "BP " + std::to_string(slot->number - 1) +
                                                                 " - " + slot->infosbtn.titre;
        ctx_.sys.device.logEvent("view_item_list", {{"item_category", label}});
    }
    // Uses the same function as the back arrow inserted in drawContent, so both follow one rule.
    // It is set at each showing because `returnTo` is shared by the scenes.
    ctx_.sys.scenes.returnTo = dealListBack(ctx_.session.viacat);
    reshowRows();
}

}  // namespace screens::deals
