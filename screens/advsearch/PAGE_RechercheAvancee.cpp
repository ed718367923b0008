/*
 * Builds the search form and decides when the results overlay covers it. Drawing lays out a bar, a
 * grey panel, the native fields and the button; releasing the button posts the work of validate(),
 * which reads the committed texts and either alerts or opens the overlay. The overlay's hooks keep
 * overlayUp_, and a frame listener, added in didShow() and removed in willHide(), turns that flag
 * and the stage's position into the fields' visibility.
 */
#include "screens/advsearch/PAGE_RechercheAvancee.h"

#include "app/kit/TextCleaning.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Shapes.h"
#include "shell/kit/PageFrame.h"

namespace screens::advsearch {

namespace {

constexpr double kPanelGrey = 0.93;
constexpr double kFieldsTop = 25;  // from the panel's top

}  // namespace

PAGE_RechercheAvancee::PAGE_RechercheAvancee(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()) {}

void PAGE_RechercheAvancee::drawBackdrop(platform::Group& view) {
    // A touch on the form that no control takes closes the keyboard; the touch goes on to the
    // stage (the side menu's drag).
    auto catcher = std::make_shared<platform::Rect>(ctx_.globals.W, ctx_.globals.H);
    catcher->anchorX = catcher->anchorY = 0;
    catcher->setFillColor({1, 1, 1, 1});
    catcher->name = "keyboardCatcher";
    catcher->addTouchListener([&ctx = ctx_](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::Began) ctx.sys.native.setKeyboardFocus(nullptr);
        return false;
    });
    view.insert(catcher);
}

void PAGE_RechercheAvancee::drawContent(platform::Group& view, const platform::Params&) {
    auto bar = shell::createsmallbar(ctx_, app::upperstr(kBar));
    bar->y = headerBottom();
    view.insert(bar);
    // The panel takes what is left below the bar: with H at 480 and this at 100, it covers 100 to
    // 480.
    const double top = headerBottom() + bar->bar->height();

    auto panel = std::make_shared<platform::Rect>(ctx_.globals.W, ctx_.globals.H - top);
    panel->anchorX = panel->anchorY = 0;
    panel->y = top;
    panel->setFillColor(platform::Color::grey(kPanelGrey));
    view.insert(panel);

    fields_ = SearchFields::make(ctx_, top + kFieldsTop);
    view.insert(fields_);

    platform::ButtonOptions o;
    o.id = "btn_valider";
    o.x = ctx_.globals.W - 40;
    // The picture leaves room for the label under its disc: the whole of it answers the touch.
    o.y = fields_->middleY() + 10;
    o.width = 64;
    o.height = 80;
    o.defaultFile = "graphicsCommon/suivrepush_btn.png";
    o.overFile = "graphicsCommon/suivrepush_btn_up.png";
    o.baseDir = ctx_.sys.files.path(platform::Dir::Resource, "");
    o.label = "VALIDER";
    o.font = platform::kSystemFontBold;
    o.fontSize = 12;
    o.labelColor = {platform::Color::grey(0.2), platform::Color::grey(0.5)};
    o.labelYOffset = 25;
    // The press closes the keyboard, which commits the field being edited.
    o.onPress = [&ctx = ctx_](const platform::ButtonEvent&) { ctx.sys.native.setKeyboardFocus(nullptr); };
    o.onRelease = [this](const platform::ButtonEvent&) { validate(); };
    view.insert(platform::newButton(ctx_.sys, std::move(o)));
}

void PAGE_RechercheAvancee::validate() {
    // The press's end of editing commits its text on the next turn of the loop: read the texts then.
    ctx_.sys.loop.post(
        [this] {
            // Null until drawContent() has run, hence the same test wherever the fields are used.
            if (!fields_) return;
            const app::AdvancedQuery query = fields_->query();
            if (!app::isValidQuery(query)) {
                ctx_.sys.native.showAlert(SearchFields::kShortTitle, kInvalid, {"OK"});
                return;
            }
            ctx_.sys.scenes.showOverlay(
                app::scene::PAGE_Commerces_Search,
                {true, platform::Effect::Fade, 400, app::AdvancedSearchParams{query}.toParams()});
        },
        0, alive());
}

// Both conditions must hold for the results to reopen; on any other arrival the mark and the
// stored query stay as they are.
void PAGE_RechercheAvancee::willShow(const platform::Params&) {
    app::Session& session = ctx_.session;
    if (ctx_.sys.scenes.previousSceneName() != app::scene::PAGE_Commerces_Fiche ||
        session.backfromfiche != "toto")
        return;
    // The mark serves once, so a later arrival does not reopen the results. The stored query is
    // emptied last, after its texts have gone into the overlay's parameters.
    session.backfromfiche.clear();
    ctx_.sys.scenes.showOverlay(
        app::scene::PAGE_Commerces_Search,
        {true, platform::Effect::FromLeft, 400, app::AdvancedSearchParams{session.maRecherche}.toParams()});
    session.maRecherche = {};
}

void PAGE_RechercheAvancee::didShow(const platform::Params&) {
    // An id of 0 means no listener, so showing again without a hide adds no second one. The direct
    // call below places the fields without waiting for a frame.
    if (!keeper_) keeper_ = ctx_.sys.loop.addFrameListener([this](double) { keepFields(); }, alive());
    keepFields();
}

void PAGE_RechercheAvancee::willHide() {
    // Left running, the listener could bring the fields back into sight during the hide, whenever
    // the stage is at x 0.
    if (keeper_) ctx_.sys.loop.removeFrameListener(keeper_);
    keeper_ = 0;
    ctx_.sys.native.setKeyboardFocus(nullptr);
    if (fields_) fields_->place(false);
}

void PAGE_RechercheAvancee::keepFields() {
    if (fields_) fields_->place(ctx_.sys.scenes.stageGroup().x == 0 && !overlayUp_);
}

void PAGE_RechercheAvancee::overlayBegan() {
    ctx_.ports.sideMenu->removeSwitchmenu();
    overlayUp_ = true;
    // Done here rather than at the next frame, as the fields would float above the arriving
    // overlay.
    keepFields();
}

void PAGE_RechercheAvancee::overlayEnded() {
    ctx_.ports.sideMenu->addSwitchmenu();
    // The fields are not placed here: the frame listener brings them back on its next turn, once
    // the stage is at x 0.
    overlayUp_ = false;
}

}  // namespace screens::advsearch
