/*
 * Runs the side menu's search, from the typed text to the scene of the chosen hit. submit() checks
 * the length, runSearch() posts the text, onReply() parses and stores the answer, showResults()
 * builds the table, and touchResult() passes a hit to openHit(). The field, the groups and the
 * list are held by the side menu, whose stage is pushed aside during a search and brought back
 * afterwards. session.test is 1 once a list is up and 0 after it is closed. Callbacks hold weak
 * pointers, so late events do nothing once this object is gone.
 */
#include "shell/search/MenuSearch.h"

#include "app/kit/OfflineAlert.h"
#include "app/scene/DealParams.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "app/sync/CommList.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"
#include "shell/search/SearchRows.h"
#include "shell/search/SearchStore.h"
#include "shell/sidemenu/SideMenu.h"
#include "shell/sidemenu/SideMenuColors.h"

namespace shell {

namespace {

using platform::Color;

}  // namespace

// No callbacks are set up here: weak_from_this() gives an empty pointer until a shared_ptr owns
// the object, so buildField() has to run after that.
MenuSearch::MenuSearch(app::AppContext& context, SideMenu& menu) : ctx(context), menu_(menu) {}

// ---- Building ---------------------------------------------------------------------------------

void MenuSearch::buildField(platform::Group& searchBar) {
    const bool android = ctx.sys.device.isAndroid();
    // The field is created off screen. Its height and y are settled here, but x stays at -5000
    // until the field is brought into view.
    auto field = ctx.sys.native.newTextField(-5000, -1000, 180, android ? 40 : 30);
    field->anchorX = 0;
    field->y = statusBarHeight(ctx) + 75;
    field->font = platform::kSystemFont;
    field->fontSize = android ? 14 : 18;
    field->placeholder = ctx.config.hintText;
    field->hasBackground = false;
    field->textColor = Color::grey(0.4);
    std::weak_ptr<MenuSearch> weak = weak_from_this();
    field->setListener([weak](const platform::TextFieldEvent& e) {
        if (auto self = weak.lock()) self->onFieldEvent(e);
    });
    menu_.searchfieldmenu_ = field;

    const std::string resources = ctx.sys.files.path(platform::Dir::Resource, "");
    // The helper captures locals by reference and is used within this method alone. The release
    // handlers outlive it, so they hold copies of `weak` and `action`.
    auto imageButton = [&](const char* id, const char* file, double x, void (MenuSearch::*action)()) {
        platform::ButtonOptions o;
        o.id = id;
        o.defaultFile = o.overFile = file;
        o.baseDir = resources;
        o.width = o.height = 50;
        o.x = x;
        o.y = 25;
        o.onRelease = [weak, action](const platform::ButtonEvent&) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
        searchBar.insert(platform::newButton(ctx.sys, std::move(o)));
    };
    // With a field width of 180 the buttons are placed at x = 250 and x = 300, one button width
    // apart.
    const double validateX = field->width + 70;
    imageButton("validesearch", "graphicsCommon/validesearch_btn.png", validateX, &MenuSearch::onValidate);
    imageButton("annulesearch", "graphicsCommon/annulesearch_btn.png", validateX + 50, &MenuSearch::onCancel);
}

void MenuSearch::buildBlocks() {
    app::EditionConfig& g = ctx.config;
    const double top = statusBarHeight(ctx) + 100;
    // Without user accounts the block is not built and logingroup_ is left as it was, so code
    // using it must allow for null.
    if (g.activIDuser) {
        // The account block; the account feature fills it with its buttons.
        auto block = std::make_shared<platform::Group>();
        block->name = "logingroup";
        block->y = top;
        auto background = std::make_shared<platform::Rect>(ctx.globals.W, 40);
        background->anchorX = background->anchorY = 0;
        background->setFillColor({1, 1, 1, 1});
        block->insert(background);
        block->insert(createsmallbar(ctx, "Identification"));
        menu_.insertBelowStage(block);
        menu_.logingroup_ = block;
    }
    auto city = std::make_shared<platform::Group>();
    city->name = "multivgroup";
    city->x = 0;
    city->y = top;
    menu_.insertBelowStage(city);
    menu_.multivgroup_ = city;
    ctx.sys.stage.background = settingColor(g.menuBackgroundColor);
}

// ---- The field and its buttons ----------------------------------------------------------------

void MenuSearch::dropKeyboard() {
    ctx.sys.native.setKeyboardFocus(nullptr);
}

// Callers need not know whether an overlay is up; without one nothing happens. The time is that of
// the fade, in milliseconds.
void MenuSearch::hideAnyOverlay(double time) {
    if (ctx.sys.scenes.overlay()) ctx.sys.scenes.hideOverlay(platform::Effect::Fade, time);
}

void MenuSearch::clearField() {
    if (auto& field = menu_.searchfieldmenu_) {
        // Moving the field off screen hides it but keeps it for the next search.
        field->x = -1000;
        field->setText("");
    }
}

// A submitted text starts a search; leaving the field in another way just drops the keyboard.
void MenuSearch::onFieldEvent(const platform::TextFieldEvent& e) {
    switch (e.phase) {
        case platform::TextFieldPhase::Began:
            // The whole width shows the two bars, the search buttons and the cover.
            menu_.removeCatcher();
            menu_.setHiderAlpha(1);
            menu_.putStage(ctx.globals.W + 5);
            break;
        case platform::TextFieldPhase::Ended:
            dropKeyboard();
            break;
        case platform::TextFieldPhase::Submitted:
            dropKeyboard();
            submit(e.text);
            break;
        case platform::TextFieldPhase::Editing:
            break;
    }
}

void MenuSearch::submit(const std::string& text) {
    // Lengths are counted in bytes, and the text is sent as typed.
    if (text.size() > 2) {
        runSearch(text);
        return;
    }
    ctx.sys.native.showAlert("Erreur de recherche", "Votre recherche n'est pas assez précise", {"OK"});
}

void MenuSearch::onValidate() {
    dropKeyboard();
    // Read before the scenes change, so the search uses what was typed whatever the new scene does
    // to the field. The home scene comes up even if submit() then finds the text too short.
    const std::string text = menu_.searchfieldmenu_ ? menu_.searchfieldmenu_->text() : std::string();
    ctx.sys.scenes.gotoScene(app::scene::PAGE_Accueil, {platform::Effect::None, 0});
    ctx.sys.scenes.removeScene(app::scene::PAGE_BonsPlans, true);
    submit(text);
}

void MenuSearch::onCancel() {
    dropKeyboard();
    ctx.session.test = 0;
    // Without this, an answer still on its way would open a results list after the user has left
    // the search.
    cancelPending();
    menu_.putStage(0);
    menu_.setHiderAlpha(0);
    menu_.menuIsOpen_ = false;
    hideAnyOverlay(200);
    clearField();
    // The home scene is opened when a list was up; a search given up before that leaves the
    // current scene in place.
    if (hasResults()) {
        removeResults();
        ctx.sys.scenes.gotoScene(app::scene::PAGE_Accueil, {platform::Effect::None, 0});
    }
}

// ---- The request ------------------------------------------------------------------------------

void MenuSearch::cancelPending() {
    // With no search under way the activity indicator is left alone, as another request may have
    // switched it on.
    if (!ctx.requests.pending(kChannel)) return;
    ctx.requests.cancel(kChannel);
    ctx.sys.native.setActivityIndicator(false);
}

// The text travels with the callback, so the results and a retry carry the words this request was
// made for, not what the field holds by the time of the answer.
void MenuSearch::runSearch(const std::string& text) {
    app::EditionConfig& g = ctx.config;
    if (g.firebaseAnalyticsEnabled) ctx.sys.device.logEvent("view_search_results", {{"search_therm", text}});
    ctx.sys.native.setActivityIndicator(true);
    // Only the latest search may answer: on the search's channel, an earlier one still out is dropped.
    std::weak_ptr<MenuSearch> weak = weak_from_this();
    ctx.requests.post({.script = kScript,
                       .lead = {{"whereFrom", "mainsearchinput"}, {"IDrequest", text}},
                       .town = app::TownRule::AnyTown,
                       .channel = kChannel},
                      [weak, text](const app::ServerReply& reply) {
                          if (auto self = weak.lock()) self->onReply(text, reply);
                      });
}

void MenuSearch::onReply(const std::string& text, const app::ServerReply& reply) {
    ctx.sys.native.setActivityIndicator(false);
    // No answer, an error status or a body that is no list: the stores and the screen stay.
    std::optional<app::CommList> list;
    if (reply) list = app::CommList::parse(*reply.body);
    // An empty list is still a valid answer and goes on to showResults(); a missing one means that
    // the request or the parsing failed.
    if (!list) {
        showNetworkError(text);
        return;
    }
    // Shared, because the row callbacks of the table need the results long after this method
    // returns.
    auto results = std::make_shared<SearchResults>();
    results->text = text;
    results->set = storeSearchReply(ctx.sys.files, list->items());
    showResults(std::move(results));
}

void MenuSearch::showNetworkError(const std::string& text) {
    std::weak_ptr<MenuSearch> weak = weak_from_this();
    ctx.sys.native.showAlert(app::kOfflineTitle, app::kOfflineMessage, {"Reéssayer", "ok"},
                             [weak, text](const platform::AlertResult& r) {
                                 auto self = weak.lock();
                                 // Buttons count from 1, so index 1 is the retry. A dismissed
                                 // alert is tested first and starts nothing.
                                 if (self && !r.dismissed && r.index == 1) self->runSearch(text);
                             });
}

void MenuSearch::researchLastRequest() {
    if (!researchDue()) return;
    // The flag and the stored text are cleared before the search starts, so one remembered request
    // is sent once. The text is copied out first, since clearing the member would empty it.
    lastrequestok_ = false;
    const std::string text = lastrequest_;
    lastrequest_.clear();
    runSearch(text);
}

// ---- The results list -------------------------------------------------------------------------

bool MenuSearch::hasResults() const {
    return menu_.resultslist_ != nullptr;
}

// Does nothing without a list, so callers may call it freely. Resetting the pointer is also what
// makes hasResults() false.
void MenuSearch::removeResults() {
    if (!menu_.resultslist_) return;
    menu_.resultslist_->removeSelf();
    menu_.resultslist_.reset();
}

void MenuSearch::showResults(std::shared_ptr<SearchResults> results) {
    app::EditionConfig& g = ctx.config;
    // A list already up is replaced (whatever `test` says: the home screen resets it when built).
    ctx.session.test = 0;
    removeResults();
    ctx.session.test = 1;
    // Pushes the stage just past the right edge, which leaves the whole width to the list.
    menu_.putStage(ctx.globals.W + 2);

    // With a status bar of 20 the list starts at 120 and is H - 120 high, so it ends at the bottom
    // of the screen.
    const double top = 50 + 50 + statusBarHeight(ctx);
    std::weak_ptr<MenuSearch> weak = weak_from_this();
    platform::TableViewOptions o;
    o.left = 0;
    o.top = top;
    o.width = ctx.globals.W;
    o.height = ctx.globals.H - top;
    o.backgroundColor = settingColor(g.tvBgColor);
    o.lineColor = Color::grey(0.9);
    o.hideScrollBar = true;
    o.topPadding = 0;
    o.onRowRender = [this, weak, results](const platform::RowEvent& e) {
        // `this` is used after the lock has shown that the object still exists. The captured
        // `results` keeps the hits alive for as long as the table may draw rows.
        if (weak.lock()) drawSearchRow(ctx, e.row, *results);
    };
    o.onRowTouch = [weak, results](const platform::RowTouchEvent& e) {
        if (auto self = weak.lock()) self->touchResult(e, *results);
    };
    auto list = platform::newTableView(ctx.sys, std::move(o));
    list->name = "resultslist";

    const Color category = settingColor(g.menuCategoryDefaultColor);
    // One row goes in for each hit, headers included and in the same order, because touchResult()
    // uses the row's index as the index into the hits.
    for (const SearchHit& hit : results->set.hits) {
        platform::RowOptions row;
        row.lineColor = Color::grey(0.9);
        if (hit.kind == SearchHit::Kind::Header) {
            row.isCategory = true;
            row.rowHeight = 20;
            row.rowColor = {category, category};
        } else {
            row.rowHeight = 80;
            row.rowColor = {{1, 1, 1, 1}, Color::grey(0.95)};
        }
        list->insertRow(row);
    }
    // A search without hits still gets one row, which touchResult() turns into a way to the choice
    // of city.
    if (results->set.hits.empty()) {
        platform::RowOptions row;
        row.rowHeight = 70;
        row.lineColor = Color::grey(0.9);
        row.rowColor = {{1, 1, 1, 1}, Color::grey(0.95)};
        list->insertRow(row);
    }
    // Above the side menu, its cover and the pushed-aside stage.
    ctx.sys.stage.insert(list);
    menu_.resultslist_ = list;
}

void MenuSearch::touchResult(const platform::RowTouchEvent& e, const SearchResults& results) {
    // Acts on the release alone, so a press that turns into a scroll opens nothing. Category rows
    // are headings and lead nowhere.
    if (e.phase != platform::RowTouchPhase::Release || e.row.isCategory) return;
    app::AppGlobals& globals = ctx.globals;
    if (globals.scrollViewBonsPlans) {
        globals.scrollViewBonsPlans->removeSelf();
        globals.scrollViewBonsPlans.reset();
    }
    const auto& hits = results.set.hits;
    // The row touched here is the single one of an empty result. It reacts only when
    // multivilles.go is set; otherwise the list stays up.
    if (hits.empty()) {
        if (!ctx.options.multivilles.go) return;
        ctx.sys.scenes.removeScene(app::scene::PAGE_ChoixVille, true);
        ctx.sys.scenes.gotoScene(app::scene::PAGE_ChoixVille, {platform::Effect::Fade, 0});
        menu_.putStage(0);
        menu_.setHiderAlpha(0);
        hideAnyOverlay(0);
        dropKeyboard();
        cancelPending();
        removeResults();
        ctx.session.test = 0;
        clearField();
        menu_.menuIsOpen_ = false;
        return;
    }
    // The bound is checked because the row's index comes from the table, not from the hits.
    if (e.row.index < hits.size()) openHit(hits[e.row.index], results.text);
}

// Notes the choice in the session, picks the scene and its parameters by the kind of hit, then
// closes the search. The session is filled in before the scene changes, so the new scene can read
// it while being built.
void MenuSearch::openHit(const SearchHit& hit, const std::string& text) {
    app::Session& session = ctx.session;
    session.testg = hit.asnumber;
    session.previous = "search";
    session.requete = text;
    std::string scene;
    platform::Params params;
    switch (hit.kind) {
        case SearchHit::Kind::Merchant:
            scene = app::scene::PAGE_Commerces_Fiche;
            params = app::MerchantDetailParams{hit.asnumber}.toParams();
            break;
        case SearchHit::Kind::Product:
            scene = app::scene::PAGE_Catalogue_Fiche;
            params = app::ProductDetailParams{hit.prodnum, hit.asnumber}.toParams();
            break;
        case SearchHit::Kind::Deal:
            ctx.session.quelbp = "";
            scene = app::scene::PAGE_BonsPlans_Fiche;
            params = app::DealDetailParams{hit.bpnum, hit.asnumber}.toParams();
            break;
        // touchResult() already stops at category rows; a header arriving here leaves the scene
        // and the list as they are.
        case SearchHit::Kind::Header:
            return;
    }
    // Removed first so that the scene is built anew for this hit instead of returning with the one
    // opened before.
    ctx.sys.scenes.removeScene(scene, true);
    ctx.sys.scenes.gotoScene(scene, {platform::Effect::SlideLeft, 400, params});
    std::weak_ptr<MenuSearch> weak = weak_from_this();
    // The stage slides back in the same 400 ms as the scene change. The cover is cleared at the
    // end of the slide, so it does not vanish while the stage is still moving.
    menu_.slideStage(0, 400, platform::Easing::InOutExpo, [weak] {
        if (auto self = weak.lock()) self->menu_.setHiderAlpha(0);
    });
    hideAnyOverlay(200);
    dropKeyboard();
    cancelPending();
    // Comes after the last use of `hit` and `text`, which belong to the results held by the list's
    // callbacks.
    removeResults();
    ctx.session.test = 0;
    clearField();
    menu_.menuIsOpen_ = false;
}

}  // namespace shell
