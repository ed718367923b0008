// The rows of the side menu: one per shown entry of `btnmenu`, drawn by position, with the
// section's pictogram and colour, the unread badges of news and deal rows, and the touch that
// closes the menu and opens the entry's screen.

#include "app/colorsRGB.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/DealParams.h"
#include "app/scene/NewsParams.h"
#include "app/scene/SceneNames.h"
#include "app/scene/WebPageParams.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/kit/BadgePulse.h"
#include "shell/kit/PageFrame.h"
#include "shell/kit/Scenes.h"
#include "shell/sidemenu/SideMenu.h"
#include "shell/sidemenu/SideMenuColors.h"
#include "shell/sidemenu/SideMenuStyle.h"

namespace shell {

namespace {

using platform::Color;
using platform::Easing;
namespace scene = app::scene;

// Anchored at its left edge, so x is where the text starts whatever its length. The badge count
// resets anchorX to 0.5 to centre itself.
std::shared_ptr<platform::Text> rowText(std::string text, const char* font, double size, Color color,
                                        double x, double y) {
    platform::TextOptions o;
    o.text = std::move(text);
    o.font = font;
    o.fontSize = size;
    auto t = std::make_shared<platform::Text>(o);
    t->anchorX = 0;
    t->x = x;
    t->y = y;
    t->setFillColor(color);
    return t;
}

// Moves a pictogram to an absolute scale and rotation over 400 ms, overshooting slightly before it
// settles. Since the values are absolute, a release in the middle of the press animation still
// ends at scale 1 and rotation 0. A null pictogram is accepted, as rowPicto returns one for a row
// without a live picture.
void animate(app::AppContext& ctx, platform::DisplayObject* picto, double scale, double rotation) {
    if (!picto) return;
    platform::TransitionParams p;
    p.time = 400;
    p.xScale = scale;
    p.yScale = scale;
    p.rotation = rotation;
    p.easing = Easing::OutBack;
    ctx.sys.transitions.to(picto->shared_from_this(), p);
}

}  // namespace

// Drawing and touch both use a row's index in this list, so the two must see the same entries. An
// entry without a page address cannot be removed. The pointers lead into ctx.config.btnmenu and
// last only while that vector is unchanged.
std::vector<const app::MenuEntry*> SideMenu::shownEntries() const {
    std::vector<const app::MenuEntry*> out;
    for (const auto& e : ctx.config.btnmenu)
        if (!e.pageAdress || !removedPages_.count(*e.pageAdress)) out.push_back(&e);
    return out;
}

// Rows carry no entry of their own: renderRow looks it up by index, so any removal means
// rebuilding them all.
void SideMenu::reloadmenubtns() {
    auto& list = myMenuScrollview_;
    if (!list) return;
    list->deleteAllRows();
    // The map is keyed by position, and positions shift when an entry goes.
    rowPictos_.clear();
    const std::size_t count = shownEntries().size();
    for (std::size_t i = 0; i < count; ++i) {
        platform::RowOptions row;
        row.lineColor = settingColor(ctx.config.menuLineColor);
        // The first shown entry becomes the category heading because of its position, not its
        // content. If that entry is removed, the next one takes over the heading's style and
        // height of 20.
        if (i == 0) {
            row.isCategory = true;
            row.rowHeight = 20;
            const Color c = settingColor(ctx.config.menuCategoryDefaultColor);
            row.rowColor = {c, c};
        } else {
            row.rowHeight = 50;
            row.rowColor = {settingColor(ctx.config.menuBtnDefaultColor),
                            settingColor(ctx.config.menuBtnOverColor)};
        }
        list->insertRow(row);
    }
}

// The address is remembered even before the list exists, and buildList then leaves the entry out
// when it fills the list. All entries sharing the address disappear together.
void SideMenu::removemenubtn(const std::string& pageAdress) {
    removedPages_.insert(pageAdress);
    reloadmenubtns();
}

// Adds a row at the end without saying what it shows. The new entry must already be in
// ctx.config.btnmenu: with six rows present, the seventh draws the entry at index 6, and stays
// blank if there is none. The row gets the ordinary button style, never the heading's.
void SideMenu::appendMenuRow() {
    auto& list = myMenuScrollview_;
    if (!list) return;
    platform::RowOptions row;
    row.rowHeight = 50;
    row.rowColor = {settingColor(ctx.config.menuBtnDefaultColor), settingColor(ctx.config.menuBtnOverColor)};
    row.lineColor = settingColor(ctx.config.menuLineColor);
    list->insertRow(row);
    list->reloadData();
}

// The map holds weak references because the row owns its pictogram. Null covers a row not drawn
// yet, one already destroyed and one taken off the display. The raw pointer is meant for immediate
// use.
platform::DisplayObject* SideMenu::rowPicto(size_t index) const {
    auto it = rowPictos_.find(index);
    if (it == rowPictos_.end()) return nullptr;
    auto p = it->second.lock();
    return p && !p->isRemoved() ? p.get() : nullptr;
}

void SideMenu::renderRow(platform::Row& row) {
    const auto entries = shownEntries();
    // A row can outnumber the entries, for instance after appendMenuRow without a new entry; it is
    // then left empty.
    if (row.index >= entries.size()) return;
    const app::MenuEntry& entry = *entries[row.index];
    const double middle = row.contentHeight() / 2;

    // The heading returns before a pictogram or badge is made, so rowPicto finds nothing for it.
    if (row.isCategory) {
        row.insert(
            rowText(app::upperstr(entry.name), platform::kSystemFontBold, 10, {1, 1, 1, 1}, 5, middle));
        return;
    }

    const MenuRowStyle style = menuRowStyle(ctx.screenTable, ctx.config, ctx.slots, entry);
    // The same colour fills the square and, on news and deal rows, the badge's circle.
    const Color color = toColor(ctx.palette.RGB(style.colorKey));
    auto square = std::make_shared<platform::Rect>(50, 50);
    square->anchorX = 0;
    square->anchorY = 0;
    square->setFillColor(color);
    row.insert(square);

    platform::ObjectRef picto;
    if (!style.pictoFile.empty()) {
        picto = platform::Image::load(ctx.sys.files.path(style.pictoDir, style.pictoFile), style.pictoSize,
                                      style.pictoSize);
    }
    if (!picto) {
        // The picture is missing (a slot's download failed): an empty stand-in keeps the square
        // and label, and gives the animations something to move.
        auto standIn = std::make_shared<platform::Rect>(style.pictoSize, style.pictoSize);
        standIn->hasFill = false;
        picto = standIn;
    }
    picto->name = "rowPicto";
    // The centre of the 50 by 50 square, so scaling grows the pictogram evenly. The label starts
    // at 60, 10 past the square.
    picto->x = 25;
    picto->y = 25;
    row.insert(picto);
    rowPictos_[row.index] = picto;

    row.insert(rowText(app::capitals(entry.name), platform::kSystemFont, 12, Color::grey(0.3), 60, middle));

    if (isNewsEntry(entry) || isDealEntry(entry)) renderBadge(row, entry, color);
}

// Builds the circle and count, registers them under the slot's kind and suffix, and shows the
// current number. That key must equal the pair build looks up when counts change, or the badge
// would keep its first value.
void SideMenu::renderBadge(platform::Row& row, const app::MenuEntry& entry, const Color& color) {
    const bool news = isNewsEntry(entry);
    const std::string n = (news ? entry.actunumber : entry.bpnumber).value_or("");

    auto badge = std::make_shared<platform::Group>();
    // The suffix keeps the names apart: news slot 2 gives badgeActuMenu2, deal slot 2 gives
    // badgeBpMenu2.
    badge->name = news ? "badgeActuMenu" + n : "badgeBpMenu" + n;
    auto circle = std::make_shared<platform::Rect>(28, 28);
    circle->setFillColor(color);
    const std::string mask = ctx.sys.files.path(platform::Dir::Resource, "graphicsCommon/RoundedMask.png");
    // If the mask picture is not found, the badge stays a plain 28 by 28 square.
    if (!mask.empty()) circle->mask = platform::Mask{mask, 0.25, 0.25, 0, 0};
    badge->insert(circle);
    auto count = rowText("", platform::kSystemFontBold, 12, {1, 1, 1, 1}, 0, 0);
    count->anchorX = 0.5;
    badge->insert(count);
    // Tests for a prefix, so a model such as iPad13,4 matches.
    const bool iPad = ctx.sys.device.systemInfo().model.rfind("iPad", 0) == 0;
    // Keeps the badge within the strip the open menu uncovers. With W at 320 on a phone the centre
    // is at 210 and the circle spans 196 to 224, left of the open stage at 230.
    badge->x = ctx.globals.W - (iPad ? 150 : 110);
    badge->y = row.contentHeight() / 2;
    // Hidden until the slot has unread items; it follows the counts the slot table announces.
    badge->isVisible = false;
    row.insert(badge);

    const app::SlotKind kind = news ? app::SlotKind::News : app::SlotKind::Deal;
    const UnreadBadge& drawn = badges_[{kind, n}] = UnreadBadge{badge, count};
    // Needed at drawing time, since the listener in build hears only of later changes.
    drawn.show(ctx.slots.unread(kind, n));

    // It pulses while the menu is uncovered: under the stage at rest nobody sees it.
    std::weak_ptr<SideMenu> weak = weak_from_this();
    pulseBadge(ctx.sys.loop, badge, [weak, shown = shownOnStage(badge)] {
        auto self = weak.lock();
        return self && self->uncovered() && shown();
    });
}

// Ignores the heading and any touch while the menu is not marked open. A press enlarges and tilts
// the pictogram, and a cancel or release restores it. Only a release opens the entry.
void SideMenu::touchRow(const platform::RowTouchEvent& e) {
    if (e.row.isCategory || !menuIsOpen_) return;
    const auto entries = shownEntries();
    if (e.row.index >= entries.size()) return;
    platform::DisplayObject* picto = rowPicto(e.row.index);
    switch (e.phase) {
        case platform::RowTouchPhase::Press:
            animate(ctx, picto, 1.5, -10);
            break;
        case platform::RowTouchPhase::Cancel:
            animate(ctx, picto, 1, 0);
            break;
        case platform::RowTouchPhase::Release: {
            purgeUnusedScenes(ctx);
            animate(ctx, picto, 1, 0);
            std::weak_ptr<SideMenu> weak = weak_from_this();
            // The entry is copied because the callback runs after the slide, when the list of
            // pointers is long gone.
            leaveThroughMenu(true, [weak, entry = *entries[e.row.index]] {
                auto self = weak.lock();
                if (!self) return;
                self->ctx.session.viacat = "";
                // Cleared before openEntry, which sets it again for the shops page alone; the
                // other order would wipe that choice.
                self->ctx.session.onlyOpenComm = 0;
                self->openEntry(entry);
            });
            break;
        }
        default:
            break;
    }
}

// Chooses among three routes: the merchant login asks before leaving for the browser, an external
// site opens as an overlay, and other pages become a scene change. An entry without an address
// does nothing.
void SideMenu::openEntry(const app::MenuEntry& entry) {
    if (!entry.pageAdress) return;
    app::EditionConfig& g = ctx.config;
    platform::SceneManager& scenes = ctx.sys.scenes;
    const std::string& page = *entry.pageAdress;

    if (g.firebaseAnalyticsEnabled && page != scene::LOGIN_commercant) {
        ctx.sys.device.logEvent("select_content",
                                {{"content_type", "Bouton MenuCaché"}, {"item_id", entry.name}});
    }

    if (page == scene::LOGIN_commercant) {
        const std::string area = g.citySiteHttp() + "commercants/";
        ctx.sys.native.showAlert(
            "Vous êtes Commerçant ?",
            "Cliquez sur le bouton pour sortir de l'application et accéder à votre espace commerçant",
            {"Fermer", "Acceder à mon espace"},
            [device = &ctx.sys.device, area](const platform::AlertResult& r) {
                // Button indexes start at 1, so 2 is the second button, the one that opens the
                // site. The callback keeps the address by value and needs nothing from the menu.
                if (!r.dismissed && r.index == 2) device->openURL(area);
            });
        return;
    }
    if (page == scene::PAGE_ExternWebsite) {
        // One scene serves all external sites, so the previous one is removed before it is shown
        // with this entry's link and title.
        scenes.removeScene(page, true);
        // The entry's own pictogram stands for the header's; an entry without one leaves the header
        // its pictogram.
        const app::WebPageParams web{entry.lien.value_or(""), entry.name, entry.picto};
        scenes.showOverlay(page, {true, platform::Effect::Fade, 400, web.toParams()});
        return;
    }

    // The screen's parameters: the slot of a news or deal entry, else the entry's options.
    platform::Params params = entry.options.is_object() ? entry.options : platform::Params::object();
    // Slot parameters replace the entry's options entirely; the two are not merged.
    if (isNewsEntry(entry)) {
        params = app::NewsListParams{entry.actunumber, 1}.toParams();
    } else if (isDealEntry(entry)) {
        params = app::DealListParams{entry.bpnumber, 1}.toParams();
    }
    if (page == scene::PAGE_Commerces) ctx.session.onlyOpenComm = entry.ouvert ? 1 : 0;

    const app::ScreenRow* row = ctx.screenTable.find(page);
    // Checked before removedFirst because hopTo removes the scene itself. A page absent from the
    // screen table gets a plain scene change.
    if (row && row->viaBlank) {
        hopTo(page, params);
        return;
    }
    if (row && row->removedFirst) scenes.removeScene(page, true);
    scenes.gotoScene(page, {platform::Effect::None, 0, params});
}

// Goes through the blank screen so that the target can be removed and created again even when it
// is the screen being shown. The removal therefore has to wait until the blank screen is in place.
void SideMenu::hopTo(const std::string& scene, platform::Params params) {
    platform::SceneManager& scenes = ctx.sys.scenes;
    if (!scenes.isRegistered(scene)) {
        // A screen not built yet is dropped as an unknown scene: without the blank screen before
        // it, the user stays on the screen they were on.
        scenes.gotoScene(scene, {platform::Effect::None, 0, std::move(params)});
        return;
    }
    scenes.gotoScene(scene::PAGE_Blank, {platform::Effect::None, 0});
    // Holds its own copies of the name and parameters, since it may run on a later frame, after
    // hopTo has returned.
    auto arrive = [this, scene, params] {
        ctx.sys.scenes.removeScene(scene, true);
        ctx.sys.scenes.gotoScene(scene, {platform::Effect::None, 0, params});
    };
    if (!scenes.isChanging()) {
        arrive();
        return;
    }
    // A scene change was under way: the blank screen comes once it is done.
    auto listener = std::make_shared<platform::ListenerId>(0);
    *listener = ctx.sys.loop.addFrameListener(
        [this, listener, arrive](double) {
            // The identifier lives in a shared holder because this function is created before
            // addFrameListener returns it. The listener is removed before arrive runs, so the
            // scene change that arrive starts cannot trigger it a second time.
            if (ctx.sys.scenes.isChanging()) return;
            ctx.sys.loop.removeFrameListener(*listener);
            arrive();
        },
        life_.watch(), [this] { return !ctx.sys.scenes.isChanging(); });
}

}  // namespace shell
