/*
 * Shows the themes as a grid of squares, four to a row, each switching between followed and not
 * followed. getThemes() is asked while the page draws; when it calls back, showButtons() reads the
 * list from ctx_.globals.decodedData and fills grid_ and cells_ together. A release changes the
 * cell and reports it through setThemeFollowed(). The corner button runs saveThemeChoice() and
 * leaves for the account screen once that is answered.
 */
#include "screens/account/PAGE_UserOptions2.h"

#include <cmath>

#include "app/account/ThemeRequests.h"
#include "app/account/UserStore.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Text.h"
#include "platform/native/NativeView.h"

namespace screens::account {

namespace {

using platform::Color;

constexpr double kLabelWidth = 60, kLabelSize = 8;
// A vertical move of more than this from where the finger went down scrolls the page.
constexpr double kCellHandOver = 5;
// Each label fades in this long after the one before it.
constexpr double kFadeStep = 20, kFadeTime = 250;

}  // namespace

// `i` counts from 1, and so do row and column. With i = 4, row is 7 / 4 = 1 and column is 3 % 4 +
// 1 = 4, the end of the first row; with i = 5, row is 2 and column 1, so the centre is half a
// pitch from the left and one and a half below kTop.
platform::Point ThemeGrid::centre(int i) const {
    const int row = (i + 3) / 4;
    const int column = (i - 1) % 4 + 1;
    return {column * pitch() - pitch() / 2, kTop + row * pitch() - pitch() / 2};
}

std::string themeLabel(const std::string& nom, const std::string& id) {
    return "#" + app::gsubs(nom, "up") + "\n" + id;
}

void PAGE_UserOptions2::drawContent(platform::ScrollView& scroll, const platform::Params&) {
    // Inserted empty, so the page can show before the list arrives.
    grid_ = std::make_shared<platform::Group>();
    grid_->name = "themeGrid";
    scroll.insert(grid_);
    const platform::Watch alive = this->alive();
    app::getThemes(ctx_, std::string("overlay"), [this, alive] {
        if (alive.alive()) showButtons();
    });
}

void PAGE_UserOptions2::paint(Cell& cell) const {
    const Color fill = cell.followed ? app::toColor(ctx_.palette.RGB("ZELKpink")) : Color::grey(0.3);
    // Both button states get the same fill, so the colour changes only when a release toggles the
    // theme.
    cell.square->setFillColor({fill, fill});
    cell.label->setFillColor(cell.followed ? Color{1, 1, 1, 1} : Color::grey(0.6));
}

// Starts from nothing each time: the group and cells_ are emptied together, since each button
// finds its cell by index. If the data is not an array, the grid stays empty.
void PAGE_UserOptions2::showButtons() {
    grid_->removeAllChildren();
    cells_.clear();
    const platform::Json& list = ctx_.globals.decodedData;
    if (!list.is_array()) return;
    const ThemeGrid grid{ctx_.globals.W};
    int i = 0;
    for (const auto& item : list) {
        // Skipped before `i` is raised, so a bad item leaves no hole in the grid.
        if (!item.is_object()) continue;
        ++i;
        const platform::Point at = grid.centre(i);
        const std::string id = platform::jsonText(item, "id_theme");
        // The place this cell will take in cells_ at the push_back below. The release handler
        // keeps the index and not a pointer, because the vector may move its cells as it grows.
        const std::size_t index = cells_.size();

        platform::ButtonOptions o;
        o.id = "theme_" + id;
        o.x = at.x;
        o.y = at.y;
        o.width = o.height = grid.side();
        o.shape = platform::ButtonShape::Rect;
        o.cornerRadius = 0;
        o.handOver = platform::HandOver{kCellHandOver, platform::Axis::Vertical};
        o.onRelease = [this, index](const platform::ButtonEvent&) { toggle(index); };
        auto square = platform::newButton(ctx_.sys, std::move(o));
        grid_->insert(square);

        auto label = std::make_shared<platform::Text>(
            platform::TextOptions{.text = themeLabel(platform::jsonText(item, "nom"), id),
                                  .fontSize = kLabelSize,
                                  .width = kLabelWidth,
                                  .align = platform::TextAlign::Left});
        label->x = at.x;
        label->y = at.y;
        label->alpha = 0;
        grid_->insert(label);
        platform::TransitionParams fade;
        fade.time = kFadeTime;
        // Since `i` starts at 1, the first label waits 20 and the tenth 200.
        fade.delay = kFadeStep * i;
        fade.alpha = 1;
        ctx_.sys.transitions.to(label, fade);

        cells_.push_back(Cell{id, app::followsTheme(item), square, label});
        // Done last, because paint() needs the square and the label already stored in the cell.
        paint(cells_.back());
    }
    // The squares came after the page was first drawn, so the scroll range has to be measured
    // again to reach the lower rows.
    scroll()->updateScrollSize();
}

// The cell is repainted at once, without waiting for any answer; setThemeFollowed() receives the
// new state, not the old one.
void PAGE_UserOptions2::toggle(std::size_t index) {
    if (index >= cells_.size()) return;
    Cell& cell = cells_[index];
    cell.followed = !cell.followed;
    paint(cell);
    app::setThemeFollowed(ctx_, cell.id, cell.followed);
}

// The callback captures the context and the watch but not `this`, so it can run after the page is
// gone. The indicator goes off whatever the result; without an answer the screen stays, and the
// corner can be touched again.
void PAGE_UserOptions2::cornerTouched() {
    ctx_.sys.native.setActivityIndicator(true);
    const platform::Watch alive = this->alive();
    app::saveThemeChoice(ctx_, [&ctx = ctx_, alive](bool answered) {
        ctx.sys.native.setActivityIndicator(false);
        // The answer only leads back while the screen is still the one shown (the back key may
        // have left it meanwhile).
        if (!answered || !alive.alive() || ctx.sys.scenes.currentSceneName() != app::scene::PAGE_UserOptions2)
            return;
        ctx.sys.native.setKeyboardFocus(nullptr);
        ctx.sys.scenes.gotoScene(app::scene::PAGE_UserOptions, {platform::Effect::SlideRight, 400});
    });
}

}  // namespace screens::account
