/*
 * Shows a received push message and leads to the deal or news item it announces. drawContent()
 * reads the session's payload into item_, draws the texts and, when an item is announced, adds a
 * button and calls fetch(). The end of the fetch reaches stored(), which enables the button
 * whatever the result; follow() then looks the item up in its SQLite file before it fills the
 * session and changes scene. session.isPush is 1 from didShow() until the item is followed or the
 * page is closed or hidden.
 */
#include "screens/push/PAGE_Push.h"

#include "app/colorsRGB.h"
#include "app/kit/OfflineAlert.h"
#include "app/scene/DealParams.h"
#include "app/scene/NewsParams.h"
#include "app/sync/syncSlot.h"
#include "platform/store/Database.h"
#include "shell/frames/HeaderButtons.h"
#include "shell/kit/PageFrame.h"

namespace screens::push {

namespace {

// Opacity of the button while it waits for the fetch.
constexpr double kFollowDisabledAlpha = 0.4;
// The close button stands 45 from the top, whatever the status bar.
constexpr double kCloseY = 45;

// Over a grey page, the header without a section pictogram, the menu button; its own close button.
shell::FrameOptions pushFrame() {
    shell::FrameOptions frame;
    frame.pageGrey = 0.2;
    frame.picto = shell::FrameOptions::Picto::None;
    return frame;
}

std::shared_ptr<platform::Text> whiteText(const std::string& text, const std::string& font, double size,
                                          double width) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{
        .text = text, .font = font, .fontSize = size, .width = width, .align = platform::TextAlign::Center});
    t->setFillColor({1, 1, 1, 1});
    return t;
}

// The announced item's row in its slot's table, when there is one: found, and for a deal its
// merchant number.
struct StoredItem {
    bool found = false;
    std::optional<std::string> asnumber;
};

// A missing file or table, a database that does not open, a failed query and an absent row all
// give found = false; callers cannot tell them apart.
StoredItem storedItem(const platform::Files& files, const app::PushedItem& item) {
    const std::string path = files.path(platform::Dir::Documents, item.file);
    if (!files.exists(platform::Dir::Documents, item.file)) return {};
    auto db = platform::Database::open(path);
    if (!db || !db.value.tableExists(item.table)) return {};
    const bool deal = item.kind == app::PushedItem::Kind::Deal;
    // Both queries name their column k, so the row is read the same way for either kind. SQL takes
    // no bound parameter for a table name, so that is joined into the text while the item's number
    // is bound. For a deal in table T this gives SELECT asnumber AS k FROM T WHERE bpnum = ? LIMIT
    // 1.
    auto rows = db.value.query("SELECT " + std::string(deal ? "asnumber" : "actunum") + " AS k FROM " +
                                   item.table + " WHERE " + (deal ? "bpnum" : "actunum") + " = ? LIMIT 1",
                               {item.id});
    if (!rows || rows.value.empty()) return {};
    StoredItem out{true, std::nullopt};
    // An empty merchant number becomes nullopt while found stays true, so such a deal can still be
    // opened.
    if (const std::string& k = rows.value.front().at("k"); deal && !k.empty()) out.asnumber = k;
    return out;
}

}  // namespace

PAGE_Push::PAGE_Push(app::AppContext& ctx) : ScreenFrame(ctx, pushFrame()) {}

shell::ScreenFrame::HeaderText PAGE_Push::headerText(const platform::Params&) const {
    return {"Notification"};
}

void PAGE_Push::drawContent(platform::Group& view, const platform::Params&) {
    const double w = ctx_.globals.W;
    ctx_.sys.device.setBadgeNumber(0);

    const platform::Json& custom = ctx_.session.pushNot.custom;
    const auto titre = app::payloadText(custom, "titre");
    const std::string message = app::payloadText(custom, "message").value_or("");
    // A missing title leaves an empty label here, which didShow() replaces; on the page it reads
    // "titre".
    ctx_.session.analyticsLabels["pushNom"] = titre.value_or("");
    // Set before the button and the fetch, which depend on the item's kind, file and table.
    item_ = app::pushedItem(ctx_.slots, custom);

    view.insert(shell::makeCloseButton(ctx_, [this] { close(); }, {.y = kCloseY}));

    auto bar = shell::createsmallbar(ctx_, "Nouvelle notification");
    bar->y = headerBottom();
    view.insert(bar);

    auto title = whiteText(titre.value_or("titre"), platform::kSystemFontBold, 14, w - 100);
    title->x = w / 2;
    title->y = 160;
    view.insert(title);

    auto text = whiteText(message, platform::kSystemFont, 12, w - 100);
    text->anchorY = 0;
    text->x = w / 2;
    // The title is centred on its y while the text hangs from its top edge: a title 34 high ends
    // at 177, so the text starts at 197.
    text->y = title->y + title->height() / 2 + 20;
    view.insert(text);

    // Without an announced item there is no fetch and follow_ stays null, which offer() allows
    // for.
    if (item_.kind == app::PushedItem::Kind::None) return;
    platform::ButtonOptions o;
    o.id = "btn_suivrepush";
    o.defaultFile = "graphicsCommon/suivrepush_btn.png";
    o.overFile = "graphicsCommon/suivrepush_btn_up.png";
    o.baseDir = ctx_.sys.files.path(platform::Dir::Resource, "");
    o.width = 80;
    o.height = 100;
    o.x = w / 2;
    // Needs o.height set above. A text starting at 197 and 60 high puts the button's centre at 197
    // + 60 + 20 + 50 = 327.
    o.y = text->y + text->height() + 20 + o.height / 2;
    o.label = "EN SAVOIR PLUS";
    o.font = platform::kSystemFontBold;
    o.fontSize = 9;
    o.labelColor = {platform::Color{1, 1, 1, 1}, platform::Color::grey(0.5)};
    o.labelYOffset = 30;
    o.onRelease = [this](const platform::ButtonEvent& e) {
        if (e.button.isEnabled()) follow();
    };
    follow_ = platform::newButton(ctx_.sys, o);
    view.insert(follow_);
    // An item stored before is offered at once; a new one once its fetch has ended.
    offer(storedItem(ctx_.sys.files, item_).found);
    // Comes after the offer above, which could otherwise dim a button that a prompt reply had just
    // enabled.
    fetch();
}

void PAGE_Push::offer(bool enabled) {
    if (!follow_) return;
    follow_->setEnabled(enabled);
    follow_->alpha = enabled ? 1 : kFollowDisabledAlpha;
}

void PAGE_Push::fetch() {
    // The reply may come once the page is gone, so both callbacks test this watch before they
    // touch it.
    const platform::Watch alive = this->alive();
    if (item_.kind == app::PushedItem::Kind::Deal) {
        app::syncBonsPlans(ctx_, item_.slot, app::SyncMode::PushedItem, item_.id,
                           [this, alive](const std::optional<std::string>& asnumber) {
                               if (alive.alive()) stored(asnumber);
                           });
    } else {
        // A news item has no merchant number, so the callback's value is ignored.
        app::syncActualites(ctx_, item_.slot, app::SyncMode::PushedItem, item_.id,
                            [this, alive](const std::optional<std::string>&) {
                                if (alive.alive()) stored(std::nullopt);
                            });
    }
}

void PAGE_Push::stored(const std::optional<std::string>& asnumber) {
    // A reply without a number does not erase one already held.
    if (asnumber) asnumber_ = asnumber;
    // Whatever the fetch gave, the button now opens the item or tells that it could not be had.
    offer(true);
}

void PAGE_Push::follow() {
    // Read again at the release, as the fetch may have added the row since the page was drawn.
    const StoredItem stored = storedItem(ctx_.sys.files, item_);
    if (!stored.found) {
        // The fetch failed and the cache does not hold the item: nothing to open.
        app::showOfflineAlert(ctx_);
        return;
    }
    // The number from the fetch wins over the stored row's. Both may be missing, and the deal's
    // parameters then carry none.
    if (!asnumber_) asnumber_ = stored.asnumber;
    app::EditionConfig& g = ctx_.config;
    // Reset only once the item is found: after the offline alert the page is still the push being
    // shown.
    ctx_.session.isPush = 0;
    platform::Params params;
    // Deals and news have separate session fields for suffix, file and table; only the set of the
    // item's kind is written.
    if (item_.kind == app::PushedItem::Kind::Deal) {
        ctx_.session.quelbp = item_.suffix;
        ctx_.session.bpsqlitefile = item_.file;
        ctx_.session.bptablebdd = item_.table;
        params = app::DealDetailParams{item_.id, asnumber_}.toParams();
    } else {
        ctx_.session.quelleactu = item_.suffix;
        ctx_.session.actusqlitefile = item_.file;
        ctx_.session.actutablebdd = item_.table;
        params = app::NewsDetailParams{item_.id}.toParams();
    }
    if (g.firebaseAnalyticsEnabled) {
        ctx_.sys.device.logEvent(
            "select_content",
            {{"content_type", "Bouton SuivrePush"},
             {"item_id", item_.kind == app::PushedItem::Kind::Deal ? "Suivre Push BP" : "Suivre Push ACTU"}});
    }
    const std::string scene = item_.scene;
    // Removed first, so that a detail screen kept from an earlier item is not shown again with its
    // old content.
    ctx_.sys.scenes.removeScene(scene);
    ctx_.sys.scenes.gotoScene(scene, {platform::Effect::SlideLeft, 400, params});
}

void PAGE_Push::close() {
    ctx_.session.isPush = 0;
    ctx_.sys.scenes.hideOverlay(platform::Effect::Fade, 0);
}

void PAGE_Push::didShow(const platform::Params&) {
    app::EditionConfig& g = ctx_.config;
    ctx_.session.isPush = 1;
    // A reference, so the fallback is written to the session too: an untitled push is logged as
    // "PUSH - non identifié" and keeps that label.
    auto& label = ctx_.session.analyticsLabels["pushNom"];
    if (label.empty()) label = "non identifié";
    if (g.firebaseAnalyticsEnabled)
        ctx_.sys.device.logEvent("view_item",
                                 {{"item_name", "PUSH - " + label}, {"item_category", "Page Push"}});
}

void PAGE_Push::willHide() {
    // Covers a page hidden by other ways than close() or follow().
    ctx_.session.isPush = 0;
}

}  // namespace screens::push
