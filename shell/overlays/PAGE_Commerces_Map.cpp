/*
 * Shows a place on a map with two buttons for directions on foot or by car. drawContent reads the
 * place and the user's position, fixes the strip between mapTop_ and mapBottom_, and fills it with
 * a web page or a native map; directions later uses the stored place and position. The map is a
 * native view outside the display tree, so removeMap has to take it down, and close, willHide and
 * destroy all call it.
 */
#include "shell/overlays/PAGE_Commerces_Map.h"

#include "app/colorsRGB.h"
#include "app/scene/MerchantParams.h"
#include "platform/core/Log.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "shell/kit/Location.h"
#include "shell/kit/PageFrame.h"
#include "shell/kit/Placed.h"
#include "shell/overlays/MapPage.h"

namespace shell {

namespace {

// Used for the map's lower edge and for the panel's top, so the two meet: with a content height of
// 480 both lie at 380.
constexpr double kPanelHeight = 100;
constexpr double kMarkerDelayMs = 1000;

FrameOptions mapFrame() {
    FrameOptions frame = FrameOptions::overlay();
    frame.closeFade = 400;
    return frame;
}

std::shared_ptr<platform::Text> caption(const std::string& text, double x, double y, platform::Color colour) {
    auto t = std::make_shared<platform::Text>(
        platform::TextOptions{.text = text, .font = platform::kSystemFontBold, .fontSize = 9});
    t->x = x;
    t->y = y;
    t->setFillColor(colour);
    return t;
}

}  // namespace

// Returns the directory to load kMapPageFile from. It is Temporary only when the page for this
// very place has been written; a failed removal, missing coordinates or a failed write give
// Resource.
platform::Dir writeMapPage(app::AppContext& ctx, const MapPlace& place) {
    const auto& files = ctx.sys.files;
    // The page of an earlier opening never stands in for this one.
    if (!files.remove(platform::Dir::Temporary, kMapPageFile)) {
        platform::print("map overlay: the earlier map page could not be deleted");
        return platform::Dir::Resource;
    }
    // Tested after the removal, so that a place without coordinates also clears the page of an
    // earlier one.
    if (!place.hasCoordinates()) return platform::Dir::Resource;
    if (!files.write(platform::Dir::Temporary, kMapPageFile,
                     mapPageHtml(place, ctx.config.maptoken, ctx.config.mapSources))) {
        platform::print("map overlay: the map page could not be written");
        return platform::Dir::Resource;
    }
    return platform::Dir::Temporary;
}

PAGE_Commerces_Map::PAGE_Commerces_Map(app::AppContext& ctx) : ScreenFrame(ctx, mapFrame()) {}

ScreenFrame::HeaderText PAGE_Commerces_Map::headerText(const platform::Params& params) const {
    // Reads the parameters itself and not place_, so it does not depend on drawContent having run.
    return {readMapPlace(app::MapParams::fromParams(params).commerce).nom};
}

void PAGE_Commerces_Map::drawContent(platform::Group& view, const platform::Params& params) {
    place_ = readMapPlace(app::MapParams::fromParams(params).commerce);
    // Taken once, at opening: directions starts from here even if the user has moved since.
    position_ = getuserlocgps(ctx_);

    const double w = ctx_.globals.W, h = ctx_.globals.H;
    auto bar = createsmallbar(ctx_, "Localisation de votre commerce");
    bar->y = headerBottom();
    view.insert(bar);

    // Both map makers take their position and size from these two, so they are set before either
    // runs.
    mapTop_ = bar->y + bar->bar->height();
    mapBottom_ = h - kPanelHeight;
    view.insert(placedRect(w, mapBottom_ - mapTop_, 0, mapTop_, platform::Color::grey(0.5)));
    drawButtonPanel(view);

    const auto& device = ctx_.sys.device;
    // Without coordinates the two ways differ: the web view still loads a page, while the native
    // way creates no view.
    if (device.isAndroid() || device.systemInfo().isSimulator) {
        makeWebMap();
    } else {
        makeNativeMap();
    }
}

void PAGE_Commerces_Map::close() {
    // Goes first because the frame's closing fade does not carry a native view, which would stay
    // in front of the fading page.
    removeMap();
    ScreenFrame::close();
}

void PAGE_Commerces_Map::drawButtonPanel(platform::Group& view) {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    const double top = h - kPanelHeight;
    view.insert(placedRect(w, kPanelHeight, 0, top, platform::Color::grey(0.9)));
    // Half a unit to the left, so that the line of width 1 is centred: at a width of 320 it covers
    // 159.5 to 160.5.
    view.insert(placedRect(1, kPanelHeight, w / 2 - 0.5, top, platform::Color{1, 1, 1, 1}));
    view.insert(placedRect(1, kPanelHeight, w - 1, top, platform::Color{1, 1, 1, 1}));

    struct Column {
        TravelMode mode;
        double x;
        const char *image, *pressed, *modeText, *id;
    };
    const Column columns[] = {
        {TravelMode::Walking, w / 4, "graphicsCommon/gopedestrian_btn.png",
         "graphicsCommon/gopedestrian_btn_up.png", "A PIEDS", "btn_walk"},
        {TravelMode::Driving, w * 3 / 4, "graphicsCommon/gowithcar_btn.png",
         "graphicsCommon/gowithcar_btn_up.png", "EN VOITURE", "btn_drive"},
    };
    // Each button fills the panel's height. With the panel's top at 380 the centre is 430, and the
    // two captions sit at 460 and 470, over the button's lower part.
    const double y = top + kPanelHeight / 2;
    for (const Column& c : columns) {
        platform::ButtonOptions o;
        o.id = c.id;
        o.x = c.x;
        o.y = y;
        o.width = 80;
        o.height = 100;
        o.defaultFile = c.image;
        o.overFile = c.pressed;
        o.baseDir = ctx_.sys.files.path(platform::Dir::Resource, "");
        // The mode is copied, since the columns are gone by the time the button is pressed.
        o.onRelease = [this, mode = c.mode](const platform::ButtonEvent&) { directions(mode); };
        view.insert(platform::newButton(ctx_.sys, std::move(o)));
        view.insert(caption("Y ALLER", c.x, y + 30, platform::Color::grey(0.5)));
        view.insert(caption(c.modeText, c.x, y + 40, toColor(ctx_.palette.RGB("ZELKlightblue"))));
    }
}

void PAGE_Commerces_Map::makeWebMap() {
    // The page has to be on disk before the view asks for it below.
    const platform::Dir dir = writeMapPage(ctx_, place_);
    // Placed by its centre: a strip from 90 to 380 gives y 235 and height 290.
    auto web = ctx_.sys.native.newWebView(ctx_.globals.W / 2, (mapTop_ + mapBottom_) / 2, ctx_.globals.W,
                                          mapBottom_ - mapTop_);
    map_ = web;
    web->requestFile(dir, kMapPageFile);
}

void PAGE_Commerces_Map::makeNativeMap() {
    if (!place_.hasCoordinates()) return;  // nothing to centre on: the grey area stays
    auto map = ctx_.sys.native.newMapView(ctx_.globals.W / 2, (mapTop_ + mapBottom_) / 2, ctx_.globals.W,
                                          mapBottom_ - mapTop_);
    map_ = map;
    map->setCenter(*place_.latitude, *place_.longitude);
    map->setMapType("standard");
    // The timer must not keep the map alive after removeMap, so it holds a weak pointer; the place
    // is copied, so the callback needs nothing from the scene.
    std::weak_ptr<platform::MapView> weak = map;
    markerTimer_ = ctx_.sys.loop.after(
        kMarkerDelayMs,
        [weak, place = place_](int, platform::TimerHandle) {
            auto m = weak.lock();
            if (!m || m->isRemoved()) return;
            m->addMarker(*place.latitude, *place.longitude, place.nom, place.addressLines());
        },
        platform::TimerOptions{.iterations = 1, .owner = alive()});
}

void PAGE_Commerces_Map::directions(TravelMode mode) {
    // Logged before the coordinates are tested, so a press that leads nowhere is counted too.
    if (ctx_.config.firebaseAnalyticsEnabled) {
        ctx_.sys.device.logEvent(
            "select_content",
            {{"content_type", "Bouton Carte"},
             {"item_id", mode == TravelMode::Walking ? "Y aller à pied" : "Y aller en voiture"}});
    }
    if (!place_.hasCoordinates()) return;  // no destination to give
    // An unknown position does not stop the request: the route then starts from a default
    // GeoPoint.
    const app::GeoPoint from = position_ ? *position_ : app::GeoPoint{};
    openDirections(ctx_, Route{from, {*place_.latitude, *place_.longitude}}, mode);
}

void PAGE_Commerces_Map::removeMap() {
    // The timer goes before the view, so no marker is due for a removed map. Handle and pointer
    // are then cleared, because one closing can lead here several times and later calls must find
    // nothing left to remove.
    ctx_.sys.loop.cancel(markerTimer_);
    markerTimer_ = {};
    if (map_) map_->removeSelf();
    map_.reset();
}

void PAGE_Commerces_Map::willHide() {
    removeMap();
}

// Covers a scene that is torn down without having been closed or hidden.
void PAGE_Commerces_Map::destroy() {
    removeMap();
}

}  // namespace shell
