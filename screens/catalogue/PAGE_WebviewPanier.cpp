/*
 * Shows the basket's web page in an overlay that closes itself when the page heads for an order
 * address. The back button and onWebEvent both end in close, which acts once thanks to closing_.
 * Whatever hides the overlay, willHide then asks the basket port for the basket's state.
 */
#include "screens/catalogue/PAGE_WebviewPanier.h"

#include "platform/display/Image.h"
#include "platform/widget/Button.h"
#include "shell/basket/BasketSite.h"
#include "shell/kit/Header.h"

namespace screens {

namespace {

constexpr double kCloseFade = 250;

shell::FrameOptions basketFrame() {
    shell::FrameOptions frame = shell::FrameOptions::overlay();
    frame.closeFade.reset();  // the header's own back button closes it
    return frame;
}

// The arrow and the two-line label, the whole of it one button at the right end of the header band.
std::shared_ptr<platform::Button> backButton(app::AppContext& ctx, std::function<void()> onRelease) {
    // x is the button's centre: with a screen 320 wide it is 320 - 46 - 4 = 270, so the right edge
    // stands at 316, 4 from the border.
    constexpr double w = 92, h = 44;
    platform::ButtonOptions o;
    o.id = "btnRetourPanier";
    o.width = w;
    o.height = h;
    o.x = ctx.globals.W - w / 2 - 4;
    o.y = shell::statusBarHeight(ctx) + 25;
    o.label = kBackToShopping;
    o.fontSize = 10;
    o.labelColor = {platform::Color::grey(1), platform::Color::grey(1, 0.5)};
    o.labelAlign = platform::TextAlign::Left;
    o.labelXOffset = 30;
    o.onRelease = [onRelease = std::move(onRelease)](const platform::ButtonEvent&) { onRelease(); };
    auto button = platform::newButton(ctx.sys, std::move(o));
    const std::string arrow = ctx.sys.files.path(platform::Dir::Resource, "icons/Previous.png");
    // Without the picture the button still works with its label alone. The arrow's x counts from
    // the button's centre, here -46 + 16 = -30, left of the label.
    if (auto image = platform::Image::load(arrow, 25, 25)) {
        image->x = -w / 2 + 16;
        button->insert(image);
    }
    return button;
}

}  // namespace

PAGE_WebviewPanier::PAGE_WebviewPanier(app::AppContext& ctx)
    : WebPageOverlay(ctx, Page{basketFrame(), Source::Web, true, false}) {}

shell::ScreenFrame::HeaderText PAGE_WebviewPanier::headerText(const platform::Params& params) const {
    return {app::WebPageParams::fromParams(params).theTitle, std::nullopt, shell::produitscolor(ctx_.config)};
}

void PAGE_WebviewPanier::drawContent(platform::Group& view, const platform::Params& params) {
    WebPageOverlay::drawContent(view, params);
    head()->insert(backButton(ctx_, [this, life = alive()] {
        if (life.alive()) close();
    }));
}

void PAGE_WebviewPanier::load(platform::WebView& view) {
    view.request(params_.theURL);
}

void PAGE_WebviewPanier::onWebEvent(const platform::WebEvent& event) {
    // An error is handled first and ends the call, so a failed order address does not close the
    // overlay.
    if (event.isError()) {
        loadError(event.errorMessage);
        return;
    }
    // A "loaded" event never closes the overlay, even for an order address; the other events do.
    if (event.type != "loaded" && shell::isOrderAddress(ctx_.config, event.url)) close();
}

void PAGE_WebviewPanier::close() {
    // Further calls during the fade are ignored, and so is a call while another overlay is the
    // current one.
    if (closing_ || ctx_.sys.scenes.overlay() != this) return;
    closing_ = true;
    ctx_.sys.scenes.hideOverlay(platform::Effect::Fade, kCloseFade);
}

void PAGE_WebviewPanier::willHide() {
    // Also set here for a hide that did not come through close, so that a late web event cannot
    // start a second one.
    closing_ = true;
    WebPageOverlay::willHide();
    ctx_.ports.basket->getDataPanier(shell::basketStatusAddress(ctx_.config));
    // Takes the focus from any native text field, so that the keyboard does not stay up over the
    // screen below.
    ctx_.sys.native.setKeyboardFocus(nullptr);
}

}  // namespace screens
