/*
 * Lists the edition's towns under the header and turns a tap on one of them into a town change.
 * Each row carries its town in the `nom` parameter, which both the row drawing and the touch
 * handler read back, so neither needs an index into the list of towns. A pick goes through the
 * store, then the session, then the town change that the screens share.
 */
#include "screens/city/PAGE_ChoixVille.h"

#include "app/Print.h"
#include "app/TownStore.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/native/NativeView.h"
#include "platform/widget/TableView.h"
#include "shell/lists/ListStyle.h"

namespace screens::city {

namespace {

constexpr double kRowHeight = 50;

void drawRow(const app::AppContext& ctx, const platform::RowEvent& e) {
    platform::Row& row = e.row;
    const double w = row.contentWidth(), h = row.contentHeight();
    auto name = std::make_shared<platform::Text>(platform::TextOptions{
        .text = row.params.value("nom", std::string()), .fontSize = row.index == 0 ? 18.0 : 13.0});
    name->setFillColor({0, 0, 0, 1});
    name->x = w / 2;
    name->y = h / 2;
    row.insert(name);
    // The separator is 100 narrower than the screen. The table's own lines are turned off in
    // drawContent, so this is the one line a row shows.
    const double lineWidth = ctx.globals.W - 100;
    auto line = std::make_shared<platform::Rect>(lineWidth, 1);
    line->x = w / 2;
    line->y = h - 0.5;
    line->setFillColor(platform::Color::grey(0.9));
    row.insert(line);
}

}  // namespace

void PAGE_ChoixVille::pick(app::AppContext& ctx, app::TownChange& townChange, const std::string& town) {
    ctx.sys.native.setActivityIndicator(true);
    // A town store that cannot be written leaves the pick for this run only.
    if (!app::TownStore(ctx.sys.files).storeTown(town))
        app::print(ctx, "ville.sqlite: the town could not be stored");
    // Set even when the store failed, and before the change starts, so that the session already
    // names the new town while the change runs.
    ctx.session.maville = town;
    townChange.executeMainLight();
}

shell::ScreenFrame::HeaderText PAGE_ChoixVille::headerText(const platform::Params&) const {
    return {"Choix de la ville à afficher", std::nullopt, ctx_.config.maincolor};
}

void PAGE_ChoixVille::drawContent(platform::Group& view, const platform::Params&) {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    const double top = headerBottom();
    platform::TableViewOptions o;
    o.left = 0;
    o.top = top;
    o.width = w;
    // The table takes what the header leaves: a header ending at 70 on a screen 480 high gives
    // 410.
    o.height = h - top;
    o.noLines = true;
    o.backgroundColor = shell::settingsColor(ctx_.config.tvBgColor);
    o.friction = 0.97;
    o.onRowRender = [this](const platform::RowEvent& e) { drawRow(ctx_, e); };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        // A tap reports its release first: the release is the pick.
        if (e.phase != platform::RowTouchPhase::Release) return;
        pick(ctx_, *townChange_, e.row.params.value("nom", std::string()));
    };
    auto list = platform::newTableView(ctx_.sys, o);
    for (const auto& town : ctx_.options.listevilles) {
        platform::RowOptions row;
        row.rowHeight = kRowHeight;
        row.rowColor = {shell::settingsColor(ctx_.config.tvBgRowColor),
                        shell::settingsColor(ctx_.config.tvBgRowOverColor)};
        row.params = {{"nom", town}};
        list->insertRow(row);
    }
    view.insert(list);
}

void PAGE_ChoixVille::didShow(const platform::Params&) {
    ctx_.ports.sideMenu->hideSearchField();
}

platform::SceneFactory makeChoixVille(app::AppContext& ctx) {
    // Created once, outside the returned function, which keeps its own share of it. `ctx` is only
    // captured by reference, so it has to outlive the factory.
    auto townChange = std::make_shared<app::TownChange>(ctx);
    return [&ctx, townChange] { return std::make_unique<PAGE_ChoixVille>(ctx, townChange); };
}

}  // namespace screens::city
