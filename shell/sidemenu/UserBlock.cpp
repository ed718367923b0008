// The user block of an edition with the account feature, below the search bar: the settings button
// of the signed-in account (its avatar and full name over it), or the two buttons that sign in and
// sign up. Each button closes the menu at once, then opens its screen or overlay.

#include "app/account/AccountSession.h"
#include "app/account/ThemeRequests.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"
#include "shell/fontawesome.h"
#include "shell/sidemenu/SideMenu.h"

namespace shell {

namespace {

using platform::Color;

// The blocks' buttons stand this far below the top of the user block, under its "Identification"
// bar.
constexpr double kBlockTop = 20;
// The list reaches this far past the bottom of the screen under each block.
constexpr double kListExtraSignedIn = 40, kListExtraSignedOut = 10;

std::shared_ptr<platform::Group> freshBlock(const char* name) {
    auto block = std::make_shared<platform::Group>();
    block->name = name;
    return block;
}

void drop(std::shared_ptr<platform::Group>& block) {
    if (!block) return;
    block->removeSelf();
    block.reset();
}

}  // namespace

void SideMenu::closeAtOnce() {
    removeCatcher();
    scrollList(0, 300);
    putStage(0);
    menuIsOpen_ = false;
    if (auto& field = searchfieldmenu_) {
        field->x = kParkedX;
        field->y = kParkedX;
    }
}

void SideMenu::checkAccount() {
    if (app::check_user(ctx)) {
        adduserbtns();
        app::getThemes(ctx);
    } else {
        removeuserbtns();
    }
}

void SideMenu::adduserbtns() {
    if (!logingroup_) return;
    drop(logingroup_nolog_);
    drop(logingroup_islog_);
    auto block = freshBlock("logingroup_islog");
    const double w = 0.72 * ctx.globals.W, h = 60, centre = kBlockTop + h / 2;
    std::weak_ptr<SideMenu> weak = weak_from_this();

    platform::ButtonOptions o;
    o.id = "btn_useroptions";
    o.left = 0;
    o.top = kBlockTop;
    o.width = w;
    o.height = h;
    o.shape = platform::ButtonShape::Rect;
    o.cornerRadius = 0;
    o.fillColor = {Color::grey(0.2), Color::grey(0.2)};
    o.label = fontawesome::glyph("COG");
    o.font = fontawesome::kFontName;
    o.fontSize = 16;
    o.labelColor = {Color::grey(0.5), Color{1, 1, 1, 1}};
    o.labelXOffset = w / 2 - 30;
    o.onRelease = [weak](const platform::ButtonEvent&) {
        auto self = weak.lock();
        if (!self) return;
        self->closeAtOnce();
        self->ctx.sys.scenes.gotoScene(app::scene::PAGE_UserOptions, {platform::Effect::None, 0});
    };
    block->insert(platform::newButton(ctx.sys, std::move(o)));

    // The avatar and the name take no touch: the whole row is the button.
    const std::string avatarFile = ctx.sys.files.path(platform::Dir::Resource, "graphicsCommon/usericon.png");
    if (auto avatar = platform::Image::load(avatarFile, 32, 32)) {
        avatar->name = "userAvatar";
        avatar->x = 25;
        avatar->y = centre;
        block->insert(avatar);
    }
    auto name = std::make_shared<platform::Text>(platform::TextOptions{
        .text = ctx.session.user ? ctx.session.user->nomcomplet : std::string(), .fontSize = 12});
    name->name = "userName";
    name->anchorX = 0;
    name->x = 50;
    name->y = centre;
    name->setFillColor({1, 1, 1, 1});
    block->insert(name);

    logingroup_->insert(block);
    logingroup_islog_ = block;
    placeBlocksAndList();
}

void SideMenu::removeuserbtns() {
    if (!logingroup_) return;
    drop(logingroup_islog_);
    drop(logingroup_nolog_);
    auto block = freshBlock("logingroup_nolog");
    const double W = ctx.globals.W;
    std::weak_ptr<SideMenu> weak = weak_from_this();
    auto button = [&](const char* id, const char* label, double left, double width, Color fill,
                      const char* overlay) {
        platform::ButtonOptions o;
        o.id = id;
        o.left = left;
        o.top = kBlockTop;
        o.width = width;
        o.height = 30;
        o.shape = platform::ButtonShape::Rect;
        o.cornerRadius = 0;
        o.fillColor = {fill, fill};
        o.label = label;
        o.fontSize = 9;
        o.labelColor = {Color{1, 1, 1, 1}, Color{1, 1, 1, 1}};
        o.onRelease = [weak, overlay](const platform::ButtonEvent&) {
            auto self = weak.lock();
            if (!self) return;
            self->closeAtOnce();
            platform::OverlayOptions shown;
            shown.isModal = true;
            shown.time = 0;
            self->ctx.sys.scenes.showOverlay(overlay, shown);
        };
        block->insert(platform::newButton(ctx.sys, std::move(o)));
    };
    button("btn_login", "SE CONNECTER", 0, 0.355 * W, Color::grey(0.2), app::scene::PAGE_Login);
    button("btn_signup", "S'INSCRIRE", 0.36 * W, 0.36 * W, toColor(ctx.palette.RGB("ZELKpink")),
           app::scene::PAGE_Inscription);

    logingroup_->insert(block);
    logingroup_nolog_ = block;
    placeBlocksAndList();
}

void SideMenu::placeBlocksAndList() {
    double top = statusBar() + 100;
    std::optional<double> extra;
    if (ctx.config.activIDuser && logingroup_) {
        logingroup_->y = top;
        top += logingroup_->height();
        if (logingroup_islog_) extra = kListExtraSignedIn;
        if (logingroup_nolog_) extra = kListExtraSignedOut;
    }
    if (multivgroup_ && buttonCities_) {
        multivgroup_->y = top;
        top += multivgroup_->height();
    }
    auto& list = myMenuScrollview_;
    if (!list) return;
    // Under the user block the list reaches the bottom of the screen (and a little more); the city
    // block alone moves it down.
    const double height = extra ? ctx.globals.H - top + *extra : list->height();
    list->setSize(list->width(), height);
    list->y = top + height / 2;
    list->reloadData();
}

}  // namespace shell
