#include "screens/push/PAGE_Push.h"

#include "app/colorsRGB.h"
#include "app/sync/syncSlot.h"
#include "platform/store/Database.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"

namespace screens::push {

namespace {

constexpr double kFollowDisabledAlpha = 0.4;

std::shared_ptr<platform::Text> whiteText(const std::string& text, const std::string& font, double size,
                                          double width) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{
        .text = text, .font = font, .fontSize = size, .width = width, .align = platform::TextAlign::Center});
    t->setFillColor({1, 1, 1, 1});
    return t;
}

// Whether the announced item has a row in its slot's table.
bool itemIsStored(const platform::Files& files, const app::PushedItem& item) {
    auto db = platform::Database::open(files.path(platform::Dir::Documents, item.file));
    if (!db || !db.value.tableExists(item.table)) return false;
    const std::string key = item.kind == app::PushedItem::Kind::Deal ? "bpnum" : "actunum";
    auto rows =
        db.value.query("SELECT COUNT(*) AS n FROM " + item.table + " WHERE " + key + " = ?", {item.id});
    return rows && !rows.value.empty() && rows.value.front().at("n") != "0";
}

}  // namespace

void PAGE_Push::create(platform::Group& view, const platform::Params&) {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    ctx_.sys.device.setBadgeNumber(0);

    const platform::Json& custom = ctx_.session.pushNot.custom;
    const auto titre = app::payloadText(custom, "titre");
    const std::string message = app::payloadText(custom, "message").value_or("");
    ctx_.session.analyticsLabels["pushNom"] = titre.value_or("");
    item_ = app::pushedItem(ctx_.slots, custom);

    auto background = std::make_shared<platform::Rect>(w, h);
    background->x = w / 2;
    background->y = h / 2;
    background->setFillColor(platform::Color::grey(0.2));
    view.insert(background);
    view.insert(shell::createbordermenu(ctx_));

    auto head = shell::createhead(ctx_, std::string("Notification"), "");
    view.insert(head);
    view.insert(shell::createbtnmenu(ctx_));

    platform::ButtonOptions closeOptions;
    closeOptions.id = "btn_close";
    closeOptions.defaultFile = closeOptions.overFile = "icons/Close.png";
    closeOptions.baseDir = ctx_.sys.files.path(platform::Dir::Resource, "");
    closeOptions.width = closeOptions.height = 25;
    closeOptions.x = w - 30;
    closeOptions.y = 45;
    closeOptions.onRelease = [this](const platform::ButtonEvent&) { close(); };
    view.insert(platform::newButton(ctx_.sys, closeOptions));

    auto bar = shell::createsmallbar(ctx_, "Nouvelle notification");
    bar->y = head->titleBar->y + head->titleBar->height() / 2;
    view.insert(bar);

    auto title = whiteText(titre.value_or("titre"), platform::kSystemFontBold, 14, w - 100);
    title->x = w / 2;
    title->y = 160;
    view.insert(title);

    auto text = whiteText(message, platform::kSystemFont, 12, w - 100);
    text->anchorY = 0;
    text->x = w / 2;
    text->y = title->y + title->height() / 2 + 20;
    view.insert(text);

    if (item_.kind == app::PushedItem::Kind::None) return;
    platform::ButtonOptions o;
    o.id = "btn_suivrepush";
    o.defaultFile = "graphicsCommon/suivrepush_btn.png";
    o.overFile = "graphicsCommon/suivrepush_btn_up.png";
    o.baseDir = ctx_.sys.files.path(platform::Dir::Resource, "");
    o.width = 80;
    o.height = 100;
    o.x = w / 2;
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
    // Offered once the announced item is stored, so that its screen has something to show.
    follow_->setEnabled(false);
    follow_->alpha = kFollowDisabledAlpha;
    view.insert(follow_);
    fetch();
}

void PAGE_Push::fetch() {
    const platform::Watch alive = this->alive();
    if (item_.kind == app::PushedItem::Kind::Deal) {
        app::syncBonsPlans(ctx_, item_.slot, app::SyncMode::PushedItem, item_.id,
                           [this, alive](const std::optional<std::string>& asnumber) {
                               if (alive.alive()) stored(asnumber);
                           });
    } else {
        app::syncActualites(ctx_, item_.slot, app::SyncMode::PushedItem, item_.id,
                            [this, alive](const std::optional<std::string>&) {
                                if (alive.alive()) stored(std::nullopt);
                            });
    }
}

void PAGE_Push::stored(const std::optional<std::string>& asnumber) {
    if (!follow_ || !itemIsStored(ctx_.sys.files, item_)) return;
    if (asnumber) asnumber_ = asnumber;
    follow_->setEnabled(true);
    follow_->alpha = 1;
}

void PAGE_Push::follow() {
    app::EditionConfig& g = ctx_.config;
    ctx_.session.isPush = 0;
    platform::Params params = platform::Params::object();
    if (item_.kind == app::PushedItem::Kind::Deal) {
        ctx_.session.quelbp = item_.suffix;
        ctx_.session.bpsqlitefile = item_.file;
        ctx_.session.bptablebdd = item_.table;
        params["bpnum"] = item_.id;
        if (asnumber_) params["asnumber"] = *asnumber_;
    } else {
        ctx_.session.quelleactu = item_.suffix;
        ctx_.session.actusqlitefile = item_.file;
        ctx_.session.actutablebdd = item_.table;
        params["actunum"] = item_.id;
    }
    if (g.firebaseAnalyticsEnabled) {
        ctx_.sys.device.logEvent(
            "select_content",
            {{"content_type", "Bouton SuivrePush"},
             {"item_id", item_.kind == app::PushedItem::Kind::Deal ? "Suivre Push BP" : "Suivre Push ACTU"}});
    }
    const std::string scene = item_.scene;
    ctx_.sys.scenes.removeScene(scene);
    ctx_.sys.scenes.gotoScene(scene, {platform::Effect::SlideLeft, 400, params});
}

void PAGE_Push::close() {
    ctx_.session.isPush = 0;
    ctx_.sys.scenes.hideOverlay(platform::Effect::Fade, 0);
}

void PAGE_Push::show(platform::ScenePhase phase, const platform::Params&) {
    if (phase != platform::ScenePhase::Did) return;
    app::EditionConfig& g = ctx_.config;
    ctx_.session.isPush = 1;
    auto& label = ctx_.session.analyticsLabels["pushNom"];
    if (label.empty()) label = "non identifié";
    if (g.firebaseAnalyticsEnabled)
        ctx_.sys.device.logEvent("view_item",
                                 {{"item_name", "PUSH - " + label}, {"item_category", "Page Push"}});
}

void PAGE_Push::hide(platform::ScenePhase phase) {
    if (phase == platform::ScenePhase::Will) ctx_.session.isPush = 0;
}

}  // namespace screens::push
