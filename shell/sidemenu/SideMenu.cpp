/*
 * Builds the menu once on the display under the scene stage, then moves its parts as the stage's x
 * changes. That x is the shared state: 0 is rest, values between 0 and the screen width uncover
 * the menu, and values beyond the width mean a search is in progress. Touches on the top bar and
 * the cover read it to choose how to leave, and a frame listener realigns the two buttons with it.
 * build must come before startListeners has buttons to place, and createHider adds the cover
 * separately. Callbacks hold weak references, so the objects the menu owns do not keep it alive.
 */
#include "shell/sidemenu/SideMenu.h"

#include <algorithm>

#include "app/colorsRGB.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/native/NativeView.h"
#include "shell/fontawesome.h"
#include "shell/kit/Header.h"
#include "shell/kit/Placed.h"
#include "shell/search/MenuSearch.h"
#include "shell/sidemenu/SideMenuColors.h"

namespace shell {

namespace {

using platform::Color;
using platform::Easing;

}  // namespace

// The search receives a plain reference to a menu still under construction. weak_from_this yields
// nothing yet at this point, so callbacks are attached later, in build.
SideMenu::SideMenu(app::AppContext& context) : ctx(context) {
    search_ = std::make_shared<MenuSearch>(ctx, *this);
}

SideMenu::~SideMenu() = default;

double SideMenu::statusBar() const {
    return statusBarHeight(ctx);
}

double SideMenu::stageX() const {
    return ctx.sys.scenes.stageGroup().x;
}

// Takes the stage group's own index, which pushes the group up by one. Successive calls therefore
// stack upwards: a later object covers an earlier one, yet stays under the stage. build relies on
// this when it inserts the menu group before the top bar.
void SideMenu::insertBelowStage(const platform::ObjectRef& object) {
    platform::Stage& stage = ctx.sys.stage;
    const auto index = stage.indexOf(&ctx.sys.scenes.stageGroup());
    stage.insert(index ? *index : stage.numChildren(), object);
}

void SideMenu::build() {
    if (menuSceneGroup_) return;  // built once for the whole run
    menuSceneGroup_ = std::make_shared<platform::Group>();
    menuSceneGroup_->name = "menuSceneGroup";
    searchBarGroup_ = std::make_shared<platform::Group>();
    searchBarGroup_->name = "searchBarGroup";
    insertBelowStage(menuSceneGroup_);
    buildTopBar();
    buildSearchBar();
    // Must precede buildList, which reads the heights of the user and city blocks to find the
    // list's top.
    search_->buildBlocks();
    menuGroup_ = std::make_shared<platform::Group>();
    menuGroup_->name = "menuGroup";
    buildButtons();
    buildList();
    menuSceneGroup_->insert(menuGroup_);
    // Inserted after menuGroup_, so the search bar is drawn over the list.
    menuSceneGroup_->insert(searchBarGroup_);
    if (ctx.config.activIDuser) checkAccount();
    // The rows' badges follow the counts the slot table announces.
    std::weak_ptr<SideMenu> weak = weak_from_this();
    ctx.slots.onCountsChanged(
        [weak](const app::ContentSlot& slot) {
            auto self = weak.lock();
            if (!self) return;
            // A slot whose row is not drawn yet has no badge and is skipped. Its count is not
            // lost, as renderBadge reads the current one when it draws the row.
            auto badge = self->badges_.find({slot.kind, slot.suffix()});
            if (badge != self->badges_.end()) badge->second.show(slot.unread);
        },
        life_.watch());
}

// The pointer leads into the map itself. Adding other badges does not move it, and drawing the
// same row again overwrites the badge in place.
const UnreadBadge* SideMenu::menuBadge(app::SlotKind kind, const std::string& suffix) const {
    auto it = badges_.find({kind, suffix});
    return it == badges_.end() ? nullptr : &it->second;
}

void SideMenu::buildTopBar() {
    const double w = ctx.globals.W, sb = statusBar();
    const Color main = toColor(ctx.palette.RGB(ctx.config.maincolor));
    insertBelowStage(placedRect(ctx.sys.stage.viewableWidth(), sb, 0, 0, main));

    auto bar = placedRect(w, 50, 0, sb, main);
    bar->name = "menuTopBar";
    std::weak_ptr<SideMenu> weak = weak_from_this();
    bar->addTouchListener([weak](const platform::TouchEvent& e) {
        if (auto self = weak.lock()) self->touchTopBar(e);
        return true;
    });
    bar->addTapListener([](const platform::TapEvent&) { return true; });
    insertBelowStage(bar);

    const std::string logoFile = ctx.config.isnotavelo ? "Icon-152.png" : "graphicsCommon/petitlogo.png";
    if (auto logo = platform::Image::load(ctx.sys.files.path(platform::Dir::Resource, logoFile), 40, 40)) {
        logo->x = 25;
        logo->y = sb + 25;
        insertBelowStage(logo);
    }

    const std::string& city = ctx.config.cityname;
    platform::TextOptions title;
    title.text = app::gsubs((ctx.config.isnotavelo ? std::string() : std::string("TAVELO\n")) + city, "up");
    // The length is in bytes of the raw city name, so accented letters may count more than once. A
    // name of 13 bytes gets size 13, one of 14 gets size 10 to fit the 120 width.
    title.fontSize = city.size() >= 14 ? 10 : 13;
    title.width = 120;
    auto text = std::make_shared<platform::Text>(title);
    text->name = "menuTitle";
    text->x = 110;
    text->y = sb + 25;
    text->setFillColor({1, 1, 1, 1});
    insertBelowStage(text);
}

void SideMenu::buildSearchBar() {
    const double w = ctx.globals.W;
    searchBarGroup_->x = 0;
    // Directly under the top bar, which is 50 high. The children are placed relative to this
    // group, so their y of 25 is the middle of the bar.
    searchBarGroup_->y = statusBar() + 50;
    searchBarGroup_->insert(placedRect(w, 50, 0, 0, Color::grey(0.95)));
    const std::string loupe = ctx.sys.files.path(platform::Dir::Resource, "graphicsCommon/petiteloupe.png");
    if (auto magnifier = platform::Image::load(loupe, 34, 50)) {
        magnifier->anchorX = 0;
        magnifier->x = 0;
        magnifier->y = 25;
        searchBarGroup_->insert(magnifier);
    }
    auto separator = std::make_shared<platform::Line>(std::vector<platform::Point>{{35, 10}, {35, 40}});
    separator->strokeWidth = 1;
    separator->stroke = Color::grey(0, 0.6);
    searchBarGroup_->insert(separator);
    search_->buildField(*searchBarGroup_);
}

void SideMenu::buildButtons() {
    const double w = ctx.globals.W, sb = statusBar();
    std::weak_ptr<SideMenu> weak = weak_from_this();
    auto make = [&](const char* glyph, const char* id, const char* scene) {
        platform::ButtonOptions o;
        o.id = id;
        o.label = fontawesome::glyph(glyph);
        o.font = fontawesome::kFontName;
        o.fontSize = 22;
        o.labelColor = {Color{1, 1, 1, 1}, Color{1, 1, 1, 0.7}};
        o.y = sb + 25;
        o.onRelease = [weak, scene = std::string(scene)](const platform::ButtonEvent&) {
            auto self = weak.lock();
            if (!self) return;
            // The scene change waits for the stage to be on its way back, so the switch is not
            // made while the menu is still fully open.
            self->leaveThroughMenu(true, [weak, scene] {
                if (auto s = weak.lock()) s->ctx.sys.scenes.gotoScene(scene, {platform::Effect::None, 0});
            });
        };
        return platform::newButton(ctx.sys, std::move(o));
    };
    infoButton_ = make("INFO_CIRCLE", "mentionslegalesBtn", app::scene::PAGEINFO_Mentionslegales);
    settingsButton_ = make("COG", "parametersBtn", app::scene::PAGE_Parametres);
    // Starting places only: once the frame listener runs, buttonPlace decides. With W at 320 the
    // information button starts near 208 and goes to 160 while the stage is at 0.
    infoButton_->x = 2 * w / 3 - 5;
    settingsButton_->x = infoButton_->x - 30;
    insertBelowStage(infoButton_);
    insertBelowStage(settingsButton_);
}

void SideMenu::buildList() {
    // The 100 is the top bar plus the search bar, 50 each. Just one block height is added: the
    // user block's when accounts are active and it exists, otherwise the city block's. With a
    // status bar of 20 and a city block of 40, the list starts at 160 and takes the remaining H -
    // 160.
    const double top = statusBar() + 100 +
                       (ctx.config.activIDuser && logingroup_ ? logingroup_->height()
                        : multivgroup_                        ? multivgroup_->height()
                                                              : 0);
    std::weak_ptr<SideMenu> weak = weak_from_this();
    platform::TableViewOptions o;
    o.left = 0;
    o.top = top;
    o.width = ctx.globals.W;
    o.height = ctx.globals.H - top;
    o.backgroundColor = Color{1, 1, 1, 1};
    o.lineColor = settingColor(ctx.config.menuLineColor);
    o.hideScrollBar = true;
    o.topPadding = 0;
    o.bottomPadding = 50;
    o.isBounceEnabled = false;
    o.onRowRender = [weak](const platform::RowEvent& e) {
        if (auto self = weak.lock()) self->renderRow(e.row);
    };
    o.onRowTouch = [weak](const platform::RowTouchEvent& e) {
        if (auto self = weak.lock()) self->touchRow(e);
    };
    myMenuScrollview_ = platform::newTableView(ctx.sys, std::move(o));
    myMenuScrollview_->name = "myMenuScrollview";
    menuGroup_->insert(myMenuScrollview_);
    // Comes last because it fills myMenuScrollview_ and returns at once while that is null.
    reloadmenubtns();
}

void SideMenu::createHider() {
    // A second call keeps the existing cover and its current alpha.
    if (hidermenu_) return;
    const double w = ctx.sys.stage.viewableWidth(), h = ctx.sys.stage.viewableHeight();
    auto hider = std::make_shared<platform::Rect>(w, h);
    hider->name = "hidermenu";
    // With the top edge as anchor, y is where the cover begins: just below the top bar and the
    // search bar, which stay uncovered.
    hider->anchorY = 0;
    hider->x = ctx.globals.W / 2;
    hider->y = statusBar() + 100;
    hider->setFillColor(Color::grey(0.9));
    hider->alpha = 0;
    std::weak_ptr<SideMenu> weak = weak_from_this();
    hider->addTouchListener([weak](const platform::TouchEvent& e) {
        auto self = weak.lock();
        return self ? self->touchHider(e) : true;
    });
    hider->addTapListener([](const platform::TapEvent&) { return true; });
    ctx.sys.stage.insert(hider);
    hidermenu_ = hider;
}

void SideMenu::setHiderAlpha(double alpha) {
    if (hidermenu_) hidermenu_->alpha = alpha;
}

// The information button keeps 20 to the left of the stage's edge, but never goes left of
// mid-screen. With W at 320, a stage x of 0 gives 160, 230 gives 210, and 325 gives 305. From x =
// W on, y becomes -50, which takes both buttons off the top during a search.
platform::Point SideMenu::buttonPlace() const {
    const double x = stageX(), w = ctx.globals.W;
    return {std::max(x - 20, w / 2), x >= w ? -50 : statusBar() + 25};
}

// Compares exactly, so it must use the same expressions as placeButtons. If they differed, the
// frame listener would find work on every frame. Without buttons it answers true, meaning nothing
// is left to do.
bool SideMenu::buttonsPlaced() const {
    if (!infoButton_) return true;
    const platform::Point at = buttonPlace();
    return infoButton_->x == at.x && infoButton_->y == at.y && settingsButton_->x == at.x - 30 &&
           settingsButton_->y == at.y;
}

void SideMenu::placeButtons() {
    if (!infoButton_) return;
    const platform::Point at = buttonPlace();
    infoButton_->x = at.x;
    infoButton_->y = at.y;
    settingsButton_->x = at.x - 30;
    settingsButton_->y = at.y;
}

void SideMenu::touchTopBar(const platform::TouchEvent& e) {
    app::Session& g = ctx.session;
    // A touch clears the results as soon as it begins; the choice of where to go waits for the
    // release.
    if (e.phase == platform::TouchPhase::Began && g.test == 1) {
        g.test = 0;
        search_->removeResults();
    }
    if (e.phase != platform::TouchPhase::Ended) return;
    ctx.sys.native.setKeyboardFocus(nullptr);
    const double w = ctx.globals.W;
    // Strictly beyond the width is the search position, as takeOverSearch sets W + 5. A stage at
    // exactly W matches neither branch, and the touch then only drops the keyboard focus.
    if (stageX() > w) {
        // Leaving the search.
        g.test = 0;
        search_->cancelPending();
        std::weak_ptr<SideMenu> weak = weak_from_this();
        // The cover and the open flag change only when the 400 ms slide ends, so the menu still
        // counts as open while the stage travels.
        slideStage(0, 400, Easing::InOutExpo, [weak] {
            if (auto self = weak.lock()) {
                self->setHiderAlpha(0);
                self->menuIsOpen_ = false;
            }
        });
        if (ctx.sys.scenes.overlay()) ctx.sys.scenes.hideOverlay(platform::Effect::Fade, 200);
        search_->clearField();
    } else if (stageX() < w) {
        std::weak_ptr<SideMenu> weak = weak_from_this();
        leaveThroughMenu(false, [weak] {
            if (auto self = weak.lock())
                self->ctx.sys.scenes.gotoScene(app::scene::PAGE_Accueil, {platform::Effect::None, 0});
        });
    }
}

bool SideMenu::touchHider(const platform::TouchEvent& e) {
    if (e.phase != platform::TouchPhase::Ended) return true;
    ctx.sys.native.setKeyboardFocus(nullptr);
    parkSearchField();
    // Leaving the search: a reply still to come must not push the stage aside again.
    search_->cancelPending();
    // Jumps instead of sliding, so the cover and the open flag can be reset right away, unlike in
    // touchTopBar.
    putStage(0);
    setHiderAlpha(0);
    menuIsOpen_ = false;
    return true;
}

void SideMenu::startListeners() {
    std::weak_ptr<SideMenu> weak = weak_from_this();
    // It runs on the frames where it has something to do: a search a detail page asked for, or
    // buttons no longer where the stage's place puts them (the stage moved).
    ctx.sys.loop.addFrameListener(
        [weak](double) {
            auto self = weak.lock();
            if (!self) return;
            self->search().researchLastRequest();
            // Placed after the search call, so the buttons follow the stage's position as the
            // search leaves it.
            self->placeButtons();
        },
        life_.watch(),
        [weak] {
            auto self = weak.lock();
            return self && (self->search().researchDue() || !self->buttonsPlaced());
        });
}

// In the search bar while the stage is pushed off screen, parked while it is at rest; left alone
// in between (and when there is no field).
std::optional<double> SideMenu::searchFieldPlace() const {
    const auto& field = searchfieldmenu_;
    if (!field || field->isRemoved()) return std::nullopt;
    // With W at 320, a stage x of 325 gives 40 and 0 gives -1000, while 230 gives no place, so a
    // drag or slide in between does not move the field.
    const double x = stageX();
    if (x > ctx.globals.W) return kSearchFieldX;
    if (x == 0) return kParkedX;
    return std::nullopt;
}

void SideMenu::keepSearchFieldWithStage() {
    // A place is returned only when the field exists, so it needs no null check of its own here.
    if (const auto x = searchFieldPlace()) searchfieldmenu_->x = *x;
}

bool SideMenu::searchFieldWithStage() const {
    const auto x = searchFieldPlace();
    // No required place counts as being in place, which leaves the caller nothing to correct.
    return !x || searchfieldmenu_->x == *x;
}

void SideMenu::takeOverSearch() {
    if (hidermenu_) {
        hidermenu_->alpha = 1;
        hidermenu_->isVisible = true;
    }
    // Five beyond the width, because searchFieldPlace and touchTopBar recognise a search by an x
    // strictly greater than W. The stage moves even when there is no field to focus.
    ctx.sys.scenes.stageGroup().x = ctx.globals.W + 5;
    auto& field = searchfieldmenu_;
    if (!field || field->isRemoved()) return;
    field->x = kSearchFieldX;
    // The middle of the search bar: 50 for the top bar plus half of the bar's own 50.
    field->y = statusBar() + 75;
    ctx.sys.native.setKeyboardFocus(field.get());
}

void installSideMenu(app::AppContext& ctx) {
    // The menu has to be owned by a shared_ptr: otherwise weak_from_this would give empty
    // references and its callbacks would quietly do nothing.
    ctx.ports.sideMenu.install(std::make_shared<SideMenu>(ctx));
}

}  // namespace shell
