/*
 * Runs a pass screen whose tabs, texts, feed use and code rule come from a look supplied by the
 * caller. It switches between a list read from a feed, a page of deals and a pass page, which is a
 * code form or a card. A typed code is checked against items_, the feed's last result, then stored
 * in a file and followed by the card or the deals. Opening a page removes the list, card and deals
 * first, and listOpening_ rises with it, so a late feed reply can tell that its list is gone. The
 * form is removed separately.
 */
#include "screens/passes/CodePass.h"

#include "app/Print.h"
#include "app/feeds/displayFeed.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "screens/passes/PassCard.h"
#include "shell/kit/PageFrame.h"
#include "shell/lists/ListStyle.h"

namespace screens::passes {

namespace {

constexpr double kBarHeight = 20;
// Beyond this stage x the side menu counts as open.
constexpr double kMenuOpenAt = 200;

constexpr const char* kSorry = "Désolé";
constexpr const char* kNotStoredTitle = "Erreur";
constexpr const char* kNotStored = "Votre pass n'a pas pu être enregistré. Veuillez réessayer.";

}  // namespace

// Members are initialised in the order of their declaration, so makeLook_ must be declared before
// look_, and both look_ and spinners_ before deals_, which is built from them.
CodePass::CodePass(app::AppContext& ctx, std::function<CodePassLook()> look)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()),
      makeLook_(std::move(look)),
      look_(makeLook_()),
      spinners_(ctx),
      deals_(std::make_unique<shell::ReservedDealsTab>(ctx, *look_.deals, look_.dealTexts, spinners_)) {}

// ---- Create, show, hide

void CodePass::drawContent(platform::Group& view, const platform::Params&) {
    // The scene object outlives a recycled view: nothing of the last build stays.
    view_ = &view;
    shown_ = false;
    items_.clear();
    current_.reset();
    cardPhoto_.clear();
    listTable_.reset();
    listBar_.reset();
    CongresLoginScreen_.reset();
    monCongresScreen_.reset();
    deals_ = std::make_unique<shell::ReservedDealsTab>(ctx_, *look_.deals, look_.dealTexts, spinners_);
    // Set again for each build, so a look with PassAfterFirstRead moves to the pass tab once per
    // build and not once per object.
    firstRead_ = true;
    tabBar_.reset();
    // Without tabs the pages start right under the header; with them, kTabBarHeight lower.
    contentTop_ = headerBottom() + (look_.tabs.empty() ? 0 : kTabBarHeight);

    if (!look_.tabs.empty()) {
        platform::TabBarOptions o;
        o.id = "passtabs";
        o.left = 0;
        o.top = headerBottom();
        o.height = kTabBarHeight;
        o.labelColor = {platform::Color::grey(0.45), app::toColor(ctx_.palette.RGB(ctx_.config.maincolor))};
        // The press handler keeps the index i, not the tab, and onTab looks it up in look_.tabs,
        // so that list must keep its order while the bar exists.
        for (std::size_t i = 0; i < look_.tabs.size(); ++i) {
            const PassTabButton& b = look_.tabs[i];
            // The list tab is the one the build opens.
            o.buttons.push_back({.id = b.tab == PassTab::List    ? "tab_list"
                                       : b.tab == PassTab::Deals ? "tab_deals"
                                                                 : "tab_pass",
                                 .label = b.label,
                                 .selected = b.tab == PassTab::List,
                                 .onPress = [this, i](const platform::TabEvent&) { onTab(i); }});
        }
        tabBar_ = platform::newTabBar(ctx_.sys, std::move(o));
        for (std::size_t i = 0; i < tabBar_->numButtons(); ++i) tabBar_->label(i).setFontSize(11);
        view.insert(tabBar_);
    }

    removeAllPages();
    showEventsPage();
}

void CodePass::didShow(const platform::Params&) {
    shown_ = true;
    spinners_.allow();
    // Rows drawn before spinners were allowed are drawn again now that they may have one.
    if (deals_->table()) deals_->table()->reloadData();
    // The field's place depends on the overlay name and the stage position, which are polled here
    // frame by frame, so it follows a sliding menu or an opening overlay.
    fieldHandler_ = ctx_.sys.loop.addFrameListener([this](double) { placeCodeField(); }, alive());
    placeCodeField();
}

void CodePass::willHide() {
    // Must come before placeCodeField below, which reads it to decide whether the field is shown.
    shown_ = false;
    spinners_.stop();
    if (fieldHandler_) ctx_.sys.loop.removeFrameListener(fieldHandler_);
    fieldHandler_ = 0;
    ctx_.sys.native.setKeyboardFocus(nullptr);
    // The field goes out of sight with the screen.
    placeCodeField();
}

void CodePass::destroy() {
    // A deals reply still to come is stored, and draws into no view.
    deals_->close();
    ++listOpening_;
    view_ = nullptr;
    ScreenFrame::destroy();
}

bool CodePass::menuOpen() const {
    // The comparison is strict: at exactly 200 the menu still counts as closed.
    return ctx_.sys.scenes.stageGroup().x > kMenuOpenAt;
}

// Shows the field only while the screen is shown and no overlay is open; without a form it does
// nothing.
void CodePass::placeCodeField() {
    if (!CongresLoginScreen_) return;
    const bool shown = shown_ && ctx_.sys.scenes.overlayName().empty();
    CongresLoginScreen_->place(shown, menuOpen());
}

// ---- The tabs

std::optional<std::size_t> CodePass::tabIndex(PassTab tab) const {
    // Gives the first tab of that kind, or nullopt when the look has none.
    for (std::size_t i = 0; i < look_.tabs.size(); ++i)
        if (look_.tabs[i].tab == tab) return i;
    return std::nullopt;
}

void CodePass::onTab(std::size_t index) {
    spinners_.stop();
    // fillList can call this while the screen is hidden, and spinners must then stay stopped.
    if (shown_) spinners_.allow();
    // at() throws on an index outside the look's tabs.
    const PassTabButton& button = look_.tabs.at(index);
    logSelectContent(look_.analyticsButton, button.analyticsId);
    switch (button.tab) {
        case PassTab::List:
            removeLoginPage();
            showEventsPage();
            return;
        case PassTab::Deals:
            removeLoginPage();
            showBonsPlansPage();
            return;
        case PassTab::Pass:
            // loadPassCode must come first, as it fills current_, which isPassValid judges. Under
            // CodeOnly a stored code is enough and the dates are not looked at.
            if (!loadPassCode()) {
                showLoginPage();
            } else if (look_.rule == app::PassRule::CodeOnly || isPassValid()) {
                removeLoginPage();
                showPassPage();
            } else {
                // An expired pass is forgotten without a word.
                removeCongresID();
            }
    }
}

// Takes down the list, the card and the deals but not the code form, which callers remove with
// removeLoginPage. It can be called when nothing is shown.
void CodePass::removeAllPages() {
    ctx_.sys.native.setKeyboardFocus(nullptr);
    // Makes a feed reply for the list being removed out of date; fillList compares this number.
    ++listOpening_;
    for (auto* object : {&listBar_}) {
        if (*object) (*object)->removeSelf();
        object->reset();
    }
    if (listTable_) listTable_->removeSelf();
    listTable_.reset();
    if (monCongresScreen_) monCongresScreen_->removeSelf();
    monCongresScreen_.reset();
    deals_->close();
}

void CodePass::removeLoginPage() {
    if (CongresLoginScreen_) CongresLoginScreen_->removeSelf();
    CongresLoginScreen_.reset();
}

void CodePass::showEventsPage() {
    removeAllPages();
    tab_ = Tab::List;
    items_.clear();
    auto bar = shell::createsmallbar(ctx_, app::gsubs(look_.listSubtitle, "up"));
    bar->y = contentTop_;
    view_->insert(bar);
    listBar_ = bar;

    platform::TableViewOptions o = shell::listTableOptions(ctx_, contentTop_ + kBarHeight);
    o.onRowRender = [this](const platform::RowEvent& e) {
        const std::size_t i = e.row.params.value("item", std::size_t{0});
        // The row holds an index into items_, which is cleared or replaced by later reads, so the
        // index is checked before use here and in the touch handler.
        if (i < items_.size()) drawItemRow(e.row, items_[i]);
    };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        if (e.phase != platform::RowTouchPhase::Release) return;
        const std::size_t i = e.row.params.value("item", std::size_t{0});
        if (i < items_.size()) tapItem(items_[i]);
    };
    listTable_ = platform::newTableView(ctx_.sys, o);
    listTable_->name = "passList";
    view_->insert(listTable_);

    // Taken after removeAllPages has raised the counter. If this is 3 and the user changes tab,
    // the counter becomes 4 and the reply for 3 draws no rows.
    const int opening = listOpening_;
    auto self = this;
    app::displayFeed(
        ctx_, feedSource(),
        [self](std::string_view bytes, std::string* error) { return self->readFeed(bytes, error); },
        [self, opening](app::PassFeedResult feed) { self->fillList(std::move(feed), opening); }, alive());
}

void CodePass::fillList(app::PassFeedResult feed, int opening) {
    // The items serve the code check whether or not the list is still shown.
    items_ = std::move(feed.items);
    // Copied and cleared before any return, so a reply whose list is already gone uses up the
    // first read as well.
    const bool first = firstRead_;
    firstRead_ = false;
    if (look_.feedUse == FeedUse::PassAfterFirstRead && first) {
        // The first read of a build goes to the pass tab, as a press on it would, from any tab.
        if (const auto pass = tabIndex(PassTab::Pass)) {
            if (tabBar_) tabBar_->setSelected(*pass);
            onTab(*pass);
        }
        return;
    }
    // From here on the reply changes the page, which must not happen once the user has moved to
    // another one.
    if (opening != listOpening_ || !listTable_) return;
    if (look_.feedUse == FeedUse::CodeCheckOnly) {
        // The feed only checks codes: the deals for a stored code, else the form.
        if (loadPassCode()) {
            showBonsPlansPage();
        } else {
            showLoginPage();
        }
        return;
    }
    for (std::size_t i = 0; i < items_.size(); ++i) {
        platform::RowOptions row;
        row.rowHeight = kListRowHeight;
        row.rowColor = shell::listRowColor(ctx_);
        // With equal colours a press on the row shows no change.
        if (!look_.listRowsPressable) row.rowColor.over = row.rowColor.normal;
        row.lineColor = shell::settingsColor(ctx_.config.tvLineColor);
        // The position in items_ travels with the row; the render and touch handlers read it back
        // under the same key.
        row.params = {{"item", i}};
        listTable_->insertRow(std::move(row));
    }
}

void CodePass::showBonsPlansPage() {
    removeAllPages();
    tab_ = Tab::Deals;
    deals_->open(*view_, contentTop_);
}

// ---- The code form, the check and the stored pass

void CodePass::showLoginPage() {
    removeAllPages();
    // Needed besides removeAllPages, which leaves the form alone; otherwise a second form would
    // lie over the first.
    removeLoginPage();
    tab_ = Tab::Pass;
    CongresLoginScreen_ = PassCodeForm::make(ctx_, contentTop_, look_.formText, look_.formTextWidth,
                                             [this, watch = alive()](const std::string& typed) {
                                                 // The form's callback holds this, so it checks first
                                                 // that the screen is still alive.
                                                 if (watch.alive()) checkPassCode(typed);
                                             });
    view_->insert(CongresLoginScreen_);
    // Places the field at once instead of at the next frame.
    placeCodeField();
}

int64_t CodePass::today() const {
    // Reduced to local midnight so that passes are compared by day: 09:00 and 23:30 of one day
    // give the same value.
    return app::localMidnight(static_cast<int64_t>(ctx_.sys.loop.wallSeconds()));
}

app::PassCodeStore CodePass::store() const {
    // Made anew at each call from the look's file and table, so no store object is kept between
    // calls. codeTable must be set, as it is dereferenced.
    return app::PassCodeStore(ctx_.sys.files.path(platform::Dir::Documents, look_.codeFile),
                              *look_.codeTable);
}

void CodePass::checkPassCode(const std::string& typed) {
    // Only the accepted case uses check.item and stores something. The three refusals forget
    // current_, show their own text and leave the form open for another try.
    const app::PassCheck check = app::checkPassCode(items_, typed, today(), look_.rule);
    switch (check.verdict) {
        case app::PassVerdict::Accepted:
            savePassCode(typed, check.window, check.item->photo);
            return;
        case app::PassVerdict::NoMatch:
            current_.reset();
            ctx_.sys.native.showAlert(kSorry, look_.noMatch, {"OK"});
            return;
        case app::PassVerdict::NotYetOpen:
            current_.reset();
            ctx_.sys.native.showAlert(kSorry, look_.notYetOpen, {"OK"});
            return;
        case app::PassVerdict::Ended:
            current_.reset();
            ctx_.sys.native.showAlert(kSorry, look_.ended, {"OK"});
            return;
    }
}

void CodePass::savePassCode(const std::string& typed, const app::PassWindow& window,
                            const std::string& photo) {
    const app::StoredPass pass{typed, window};
    if (!store().append(pass)) {
        // The card shows only for a stored pass: the form stays.
        app::print(ctx_, "pass: the accepted pass could not be stored");
        ctx_.sys.native.showAlert(kNotStoredTitle, kNotStored, {"OK"});
        return;
    }
    current_ = pass;
    // Set before showPassPage, which hands it to the card as the card is built.
    cardPhoto_ = photo;
    removeLoginPage();
    if (look_.afterAccept == AfterAccept::Card) {
        showPassPage();
    } else {
        showBonsPlansPage();
    }
    // After the card or the deals' request: the server hears of the code once.
    if (!look_.noticeScript.empty()) sendNotice(typed);
}

void CodePass::sendNotice(const std::string& code) {
    // The reply handler captures the context and a copy of the script name, not this, so it
    // doesn't depend on the screen still being there.
    app::AppContext* ctx = &ctx_;
    const std::string script = look_.noticeScript;
    // The request holds the pass code: nothing of it is printed, only the reply.
    ctx_.requests.post({.script = script,
                        .common = app::CommonFields::City,
                        .tail = {{"code", code}},
                        .town = app::TownRule::AnyTown},
                       [ctx, script](const app::ServerReply& reply) {
                           // A failed request has no body to read, so it is passed over and
                           // nothing is printed.
                           if (reply) app::print(*ctx, script + ": " + *reply.body);
                       });
}

bool CodePass::loadPassCode() {
    std::optional<app::StoredPass> stored = store().load();
    // The session follows the file either way: with nothing stored, the flag becomes false and the
    // code is emptied.
    ctx_.session.isCongresSaved = stored.has_value();
    ctx_.session.savedCongresCode = stored ? std::optional<std::string>(stored->code) : std::nullopt;
    if (!stored) return false;
    // Moved last, since the session's copy of the code is taken from it above.
    current_ = std::move(stored);
    return true;
}

bool CodePass::isPassValid() {
    // Judged by the window stored with the pass, not by the feed, so a pass stays valid when its
    // item is no longer listed; the card then has no picture.
    if (!current_ || !app::isPassValid(*current_, today())) return false;
    // The card shows the picture of the item the code is judged by: the first of its code.
    const app::CongressEvent* item = app::firstWithCode(items_, current_->code);
    cardPhoto_ = item ? item->photo : std::string();
    return true;
}

// Serves both an expired pass and the card's own callback. File, session and members are cleared
// together, so none of them still reports a pass when the form opens.
void CodePass::removeCongresID() {
    store().drop();
    ctx_.session.isCongresSaved = false;
    ctx_.session.savedCongresCode.reset();
    current_.reset();
    cardPhoto_.clear();
    removeAllPages();
    showLoginPage();
}

// The picture comes from cardPhoto_, so savePassCode and isPassValid set it before this is called.
void CodePass::showPassPage() {
    removeAllPages();
    tab_ = Tab::Pass;
    monCongresScreen_ =
        makePassCard(ctx_, contentTop_, {look_.cardTitle, look_.cardCaption, cardPhoto_, look_.cardEmblem},
                     [this, watch = alive()] {
                         if (watch.alive()) removeCongresID();
                     });
    view_->insert(monCongresScreen_);
}

}  // namespace screens::passes
