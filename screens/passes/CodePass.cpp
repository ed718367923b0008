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

shell::FrameOptions passFrame() {
    shell::FrameOptions f = shell::FrameOptions::menuScreen();
    f.back = shell::BackArrow{app::scene::PAGE_Accueil, 400};
    return f;
}

}  // namespace

CodePass::CodePass(app::AppContext& ctx, CodePassLook look)
    : ScreenFrame(ctx, passFrame()),
      look_(std::move(look)),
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
    contentTop_ = headerBottom() + kTabBarHeight;

    platform::TabBarOptions o;
    o.id = "passtabs";
    o.left = 0;
    o.top = headerBottom();
    o.height = kTabBarHeight;
    o.labelColor = {platform::Color::grey(0.45), app::toColor(ctx_.palette.RGB(ctx_.config.maincolor))};
    const auto press = [this](std::size_t i) { return [this, i](const platform::TabEvent&) { onTab(i); }; };
    o.buttons = {{.id = "tab_list", .label = look_.tabs[0], .selected = true, .onPress = press(0)},
                 {.id = "tab_deals", .label = look_.tabs[1], .onPress = press(1)},
                 {.id = "tab_pass", .label = look_.tabs[2], .onPress = press(2)}};
    tabBar_ = platform::newTabBar(ctx_.sys, std::move(o));
    for (std::size_t i = 0; i < tabBar_->numButtons(); ++i) tabBar_->label(i).setFontSize(11);
    view.insert(tabBar_);

    removeAllPages();
    showEventsPage();
}

void CodePass::didShow(const platform::Params&) {
    shown_ = true;
    spinners_.allow();
    if (deals_->table()) deals_->table()->reloadData();
    fieldHandler_ = ctx_.sys.loop.addFrameListener([this](double) { placeCodeField(); }, alive());
    placeCodeField();
}

void CodePass::willHide() {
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
    return ctx_.sys.scenes.stageGroup().x > kMenuOpenAt;
}

void CodePass::placeCodeField() {
    if (!CongresLoginScreen_) return;
    const bool shown = shown_ && ctx_.sys.scenes.overlayName().empty();
    CongresLoginScreen_->place(shown, menuOpen());
}

// ---- The tabs

void CodePass::onTab(std::size_t index) {
    spinners_.stop();
    if (shown_) spinners_.allow();
    logSelectContent(look_.analyticsButton, look_.analyticsTabs.at(index));
    switch (index) {
        case 0:
            removeLoginPage();
            showEventsPage();
            return;
        case 1:
            removeLoginPage();
            showBonsPlansPage();
            return;
        default:
            if (!loadPassCode()) {
                showLoginPage();
            } else if (isPassValid()) {
                removeLoginPage();
                showPassPage();
            } else {
                // An expired pass is forgotten without a word.
                removeCongresID();
            }
    }
}

void CodePass::removeAllPages() {
    ctx_.sys.native.setKeyboardFocus(nullptr);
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
    if (opening != listOpening_ || !listTable_) return;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        platform::RowOptions row;
        row.rowHeight = kListRowHeight;
        row.rowColor = shell::listRowColor(ctx_);
        row.lineColor = shell::settingsColor(ctx_.config.tvLineColor);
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
    removeLoginPage();
    tab_ = Tab::Pass;
    CongresLoginScreen_ = PassCodeForm::make(ctx_, contentTop_, look_.formText,
                                             [this, watch = alive()](const std::string& typed) {
                                                 if (watch.alive()) checkPassCode(typed);
                                             });
    view_->insert(CongresLoginScreen_);
    placeCodeField();
}

int64_t CodePass::today() const {
    return app::localMidnight(static_cast<int64_t>(ctx_.sys.loop.wallSeconds()));
}

app::PassCodeStore CodePass::store() const {
    return app::PassCodeStore(ctx_.sys.files.path(platform::Dir::Documents, look_.codeFile),
                              *look_.codeTable);
}

void CodePass::checkPassCode(const std::string& typed) {
    const app::PassCheck check = app::checkPassCode(items_, typed, today());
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
    cardPhoto_ = photo;
    removeLoginPage();
    showPassPage();
}

bool CodePass::loadPassCode() {
    std::optional<app::StoredPass> stored = store().load();
    ctx_.session.isCongresSaved = stored.has_value();
    ctx_.session.savedCongresCode = stored ? std::optional<std::string>(stored->code) : std::nullopt;
    if (!stored) return false;
    current_ = std::move(stored);
    return true;
}

bool CodePass::isPassValid() {
    if (!current_ || !app::isPassValid(*current_, today())) return false;
    // The card shows the picture of the item the code is judged by: the first of its code.
    const app::CongressEvent* item = app::firstWithCode(items_, current_->code);
    cardPhoto_ = item ? item->photo : std::string();
    return true;
}

void CodePass::removeCongresID() {
    store().drop();
    ctx_.session.isCongresSaved = false;
    ctx_.session.savedCongresCode.reset();
    current_.reset();
    cardPhoto_.clear();
    removeAllPages();
    showLoginPage();
}

void CodePass::showPassPage() {
    removeAllPages();
    tab_ = Tab::Pass;
    monCongresScreen_ = makePassCard(ctx_, contentTop_, {look_.cardTitle, look_.cardCaption, cardPhoto_},
                                     [this, watch = alive()] {
                                         if (watch.alive()) removeCongresID();
                                     });
    view_->insert(monCongresScreen_);
}

}  // namespace screens::passes
