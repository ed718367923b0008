/*
 * Assembles a title bar as one group: a background, a title and up to two buttons. The options are
 * first reduced to a centre and a full height, from which the background and the title are placed;
 * the buttons then take the title's y. The background is the first that can be had of an image, a
 * given colour, plain white for the flat theme and a banded gradient. setLabel and getLabel work
 * on the title afterwards.
 */
#include "shell/widgets/NavigationBar.h"

#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "shell/kit/Header.h"
#include "shell/widgets/LabeledTextField.h"

namespace shell {

namespace {

constexpr int kGradientBands = 16;

// Without a fill of its own and with an older widget theme the bar fades from grey 0.5 at the top
// to black at the bottom, drawn as thin bands.
std::shared_ptr<platform::Group> gradient(double w, double h) {
    auto g = std::make_shared<platform::Group>();
    const double band = h / kGradientBands;
    for (int i = 0; i < kGradientBands; ++i) {
        auto r = std::make_shared<platform::Rect>(w, band);
        // Both place and shade are taken at the middle of the band. For h = 64 a band is 4 high:
        // the first lies at y -30 with grey 0.484, the last at y 30 with grey 0.016.
        r->y = -h / 2 + band * (i + 0.5);
        r->setFillColor(platform::Color::grey(0.5 * (1 - (i + 0.5) / kGradientBands)));
        g->insert(r);
    }
    return g;
}

std::shared_ptr<platform::Button> barButton(app::AppContext& ctx, const NavigationButton& b,
                                            const NavigationBarOptions& bar, bool left) {
    platform::ButtonOptions o;
    o.id = b.id;
    o.onEvent = b.onEvent;
    if (!b.defaultFile.empty()) {
        o.defaultFile = b.defaultFile;
        o.overFile = b.overFile;
        // An image without a folder of its own is looked for in the resource directory.
        o.baseDir = b.baseDir.empty() ? ctx.sys.files.path(platform::Dir::Resource, "") : b.baseDir;
        o.width = b.width;
        o.height = b.height;
    } else {
        // Only a right button without a label gets the text "Default"; a left one stays blank.
        o.label = b.label.empty() && !left ? "Default" : b.label;
        o.font = b.font.value_or(bar.font);
        o.fontSize = bar.fontSize;
        o.labelColor = b.labelColor;
        o.labelAlign = left ? platform::TextAlign::Left : platform::TextAlign::Right;
    }
    return platform::newButton(ctx.sys, std::move(o));
}

}  // namespace

void NavigationBar::setLabel(const std::string& text) {
    // title is null until newNavigationBar fills it in, so the call then does nothing and getLabel
    // gives an empty string.
    if (title) title->setText(text);
}

std::string NavigationBar::getLabel() const {
    return title ? title->text() : std::string();
}

std::shared_ptr<NavigationBar> newNavigationBar(app::AppContext& ctx, NavigationBarOptions o) {
    const double contentW = ctx.sys.stage.viewableWidth();
    const double width = o.width.value_or(contentW);
    const double sb = o.includeStatusBar ? statusBarHeight(ctx) : 0;
    const double fullH = o.height + sb;
    double cx = o.x.value_or(contentW / 2);
    double cy = o.y.value_or(fullH / 2);
    // left and top each override their own axis, so top can be combined with x. Top 0 with height
    // 50 and a status bar of 20 gives a full height of 70 and cy 35.
    if (o.left) cx = *o.left + width / 2;
    if (o.top) cy = *o.top + fullH / 2;

    auto bar = std::make_shared<NavigationBar>();
    std::shared_ptr<platform::DisplayObject> back;
    if (!o.background.empty()) {
        const std::string file = o.background.front() == '/'
                                     ? o.background
                                     : ctx.sys.files.path(platform::Dir::Resource, o.background);
        // When no image results, back stays null and the next choices are tried in turn.
        if (!file.empty()) back = platform::Image::load(file, width, fullH);
    }
    if (!back && o.backgroundColor) {
        back = std::make_shared<platform::Rect>(width, fullH);
        back->setFillColor(*o.backgroundColor);
    }
    if (!back && isFlatTheme(ctx)) {
        back = std::make_shared<platform::Rect>(width, fullH);
        back->setFillColor(platform::Color::grey(1));
    }
    if (!back) back = gradient(width, fullH);
    back->x = cx;
    back->y = cy;
    bar->background = back;
    bar->insert(back);

    bar->title = std::make_shared<platform::Text>(
        platform::TextOptions{.text = o.title, .font = o.font, .fontSize = o.fontSize});
    bar->title->x = cx;
    // Half the status bar's height moves the title to the middle of the part below it: cy 35 and a
    // status bar of 20 give 45, halfway between 20 and 70.
    bar->title->y = cy + sb / 2;
    bar->title->setFillColor(o.titleColor);
    bar->insert(bar->title);

    if (o.leftButton) {
        bar->leftButton = barButton(ctx, *o.leftButton, o, true);
        // The button is placed by its centre, so half its width is added to the gap: a width of 80
        // gives x 55. The right button mirrors this from the content width, at 265 for 320.
        bar->leftButton->x = 15 + bar->leftButton->buttonWidth() / 2;
        bar->leftButton->y = bar->title->y;
        bar->insert(bar->leftButton);
    }
    if (o.rightButton) {
        bar->rightButton = barButton(ctx, *o.rightButton, o, false);
        bar->rightButton->x = contentW - (15 + bar->rightButton->buttonWidth() / 2);
        bar->rightButton->y = bar->title->y;
        bar->insert(bar->rightButton);
    }
    return bar;
}

}  // namespace shell
