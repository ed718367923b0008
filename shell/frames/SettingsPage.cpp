/*
 * Builds a scrolling page of stacked entries and passes scene events on to the deriving screen's
 * hooks. create makes the scroll area and its heading, lets drawContent fill it, then lays one
 * corner button over it. A screen stacks its entries by calling addTitle and addRow with a running
 * top: each draws at the top it is given and gives back what is needed to work out the next one.
 */
#include "shell/frames/SettingsPage.h"

#include "app/scene/SceneNames.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"
#include "shell/frames/HeaderButtons.h"

namespace shell {

namespace {

using platform::Color;

std::shared_ptr<platform::Text> leftText(const std::string& text, double size, double grey,
                                         double width = 0) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{
        .text = text, .fontSize = size, .width = width, .align = platform::TextAlign::Left});
    // With the anchor at the left edge, x is where the text begins, so texts of different lengths
    // line up.
    t->anchorX = 0;
    t->setFillColor(Color::grey(grey));
    return t;
}

}  // namespace

void SettingsPage::create(platform::Group& view, const platform::Params& params) {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    platform::ScrollViewOptions so;
    so.left = 0;
    so.top = 0;
    so.width = w;
    so.height = h;
    so.horizontalScrollDisabled = true;
    so.isBounceEnabled = false;
    so.backgroundColor = Color::grey(0.2);
    scroll_ = platform::newScrollView(ctx_.sys, so);
    view.insert(scroll_);

    auto heading =
        std::make_shared<platform::Text>(platform::TextOptions{.text = options_.heading, .fontSize = 14});
    heading->setFillColor({1, 1, 1, 1});
    heading->x = w / 2;
    heading->y = 30;
    scroll_->insert(heading);

    drawContent(*scroll_, params);

    // The button goes into the view and not into the scroll area, so it stays put while the
    // entries scroll, and it is inserted last so that it lies above them.
    const CloseSpot spot{.onPress = options_.cornerOnPress};
    auto touched = [this] { cornerTouched(); };
    view.insert(options_.corner == SettingsPageOptions::Corner::Close
                    ? makeCloseButton(ctx_, touched, spot)
                    : makeCornerBackArrow(ctx_, touched, spot));
}

void SettingsPage::show(platform::ScenePhase phase, const platform::Params& params) {
    if (phase == platform::ScenePhase::Will) {
        ctx_.ports.home->hideSearchField();
        willShow();
        return;
    }
    didShow(params);
}

void SettingsPage::hide(platform::ScenePhase phase) {
    if (phase == platform::ScenePhase::Will) willHide();
}

void SettingsPage::goHome() {
    ctx_.sys.native.setKeyboardFocus(nullptr);
    ctx_.sys.scenes.gotoScene(app::scene::PAGE_Accueil, {platform::Effect::None, 0});
}

double SettingsPage::addTitle(platform::ScrollView& scroll, double top, const std::string& label) {
    const double w = ctx_.globals.W;
    // The line lies on the entry's bottom edge, top + 40, which is also where an entry placed at
    // top + kTitleHeight begins.
    auto line =
        std::make_shared<platform::Line>(std::vector<platform::Point>{{10, top + 40}, {w - 10, top + 40}});
    line->stroke = Color::grey(0.3);
    line->strokeWidth = 1;
    scroll.insert(line);
    auto text = leftText(label, 12, 0.7, 260);
    text->x = 10;
    text->y = top + 20;
    scroll.insert(text);
    return kTitleHeight;
}

SettingsRowPlace SettingsPage::addRow(platform::ScrollView& scroll, double top, const SettingsRow& row) {
    const double w = ctx_.globals.W;
    auto sublabel = leftText(row.sublabel, 9, 0.7, row.sublabelWidth);
    const double subHeight = sublabel->height();
    // For a sub-label 11 high the row is 45 high and its centre is at top + 22.5: the label is
    // then centred at top + 17 and the sub-label runs from top + 26 to top + 37, leaving 8 below.
    // A taller sub-label only lengthens the row, as its height cancels out of both positions.
    const SettingsRowPlace place{top, 14 + subHeight + 20};

    platform::ButtonOptions o;
    o.id = row.id;
    o.left = 0;
    o.top = top;
    o.width = w;
    o.height = place.height;
    o.shape = platform::ButtonShape::Rect;
    o.cornerRadius = 0;
    o.fillColor = {Color::grey(0.2), Color::grey(row.pressedGrey)};
    o.handOver = platform::HandOver{kRowHandOver, platform::Axis::Vertical};
    // Without an action no handler is set, since calling an empty std::function throws. The action
    // is copied, so the row may go once addRow returns.
    if (row.onRelease) o.onRelease = [action = row.onRelease](const platform::ButtonEvent&) { action(); };
    scroll.insert(platform::newButton(ctx_.sys, std::move(o)));

    // The texts take no touch of their own: the whole row is the button.
    auto label = leftText(row.label, 14, 0.9);
    label->x = 10;
    label->y = place.centre() - subHeight / 2;
    scroll.insert(label);

    sublabel->anchorY = 0;
    sublabel->x = 10;
    sublabel->y = place.centre() + 9 - subHeight / 2;
    scroll.insert(sublabel);
    return place;
}

}  // namespace shell
