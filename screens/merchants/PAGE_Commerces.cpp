/*
 * Draws the category table at once from the session's tree or, in open-now mode, once the server's
 * reply has been parsed into the session. Both paths end in drawTree, which stores the tree in the
 * screen because the table's callbacks read it by index later, when rows are rendered or touched.
 * Row 0 is the banner, so the category at index i sits at row i + 1 in every callback.
 */
#include "screens/merchants/PAGE_Commerces.h"

#include "app/Print.h"
#include "app/merchants/MerchantTree.h"
#include "app/scene/SceneNames.h"
#include "screens/merchants/MerchantCategories.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/CategoryRow.h"
#include "shell/lists/ListStyle.h"

namespace screens::merchants {

PAGE_Commerces::PAGE_Commerces(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()) {}

shell::ScreenFrame::HeaderText PAGE_Commerces::headerText(const platform::Params&) const {
    return {std::string("COMMERCES"), std::nullopt, merchantColor(ctx_)};
}

void PAGE_Commerces::drawContent(platform::Group& view, const platform::Params&) {
    openNow_ = ctx_.session.onlyOpenComm == 1;
    listTop_ = drawMerchantBar(ctx_, view, headerBottom(), "choisissez une catégorie");
    if (!openNow_) {
        drawTree(view, ctx_.session.cat);
        return;
    }
    // Emptied before the request leaves, so a failed or unreadable reply can't leave the
    // categories of an earlier opening in the session.
    ctx_.session.catOpen = platform::Params::array();
    // Held weakly so that a pending request doesn't keep a removed view alive; the reply draws
    // only if the view can still be locked.
    std::weak_ptr<platform::DisplayObject> weakView = view.shared_from_this();
    // The reply of a build since removed changes nothing: a newer build asks anew.
    ctx_.requests.post(
        app::openCategoriesRequest(), [this, weakView, watch = alive()](const app::ServerReply& reply) {
            if (!watch.alive() || !reply) return;
            auto tree = app::readOpenCategories(*reply.body);
            if (!tree) {
                app::print(ctx_,
                           std::string(app::kCategoryScript) + ": the open-now reply is not a category list");
                return;
            }
            ctx_.session.catOpen = std::move(*tree);
            if (auto v = std::static_pointer_cast<platform::Group>(weakView.lock()))
                drawTree(*v, app::openCategoryList(ctx_.session.catOpen));
        });
}

void PAGE_Commerces::drawTree(platform::Group& view, std::vector<app::MerchantCategory> tree) {
    // Stored before the table exists: the callbacks below capture the screen and index this
    // member, not the argument.
    tree_ = std::move(tree);
    if (tree_.empty()) {
        shell::showBagEmptyState(ctx_, view, listTop_, merchantEmptyTexts(ctx_, openNow_),
                                 merchantColor(ctx_));
        return;
    }
    platform::TableViewOptions o = shell::listTableOptions(ctx_, listTop_);
    o.onRowRender = [this](const platform::RowEvent& e) {
        if (e.row.index == 0) return drawBannerRow(ctx_, e.row);
        if (e.row.index <= tree_.size())
            shell::drawCategoryRow(ctx_, e.row, merchantCategoryLook(ctx_, tree_[e.row.index - 1]));
    };
    o.onRowTouch = [this](const platform::RowTouchEvent& e) {
        // With 3 categories, only rows 1 to 3 react, and row 3 reads the entry at index 2. The
        // banner and any row past the tree are ignored, as is every phase but the release.
        if (e.phase != platform::RowTouchPhase::Release || e.row.index == 0 || e.row.index > tree_.size())
            return;
        shell::openCategoryTap(ctx_, planMerchantCategoryTap(tree_[e.row.index - 1], e.row.index));
    };
    auto table = platform::newTableView(ctx_.sys, o);
    const platform::Color main = shell::paletteColor(ctx_, ctx_.config.maincolor);
    // The banner must go in first and the categories after it in tree order, since the callbacks
    // find a category from its row number alone.
    table->insertRow({.rowHeight = kBannerRowHeight,
                      .rowColor = {main, main},
                      .lineColor = platform::Color{0, 0, 0, 0},
                      .params = {{"banner", true}}});
    for (std::size_t i = 0; i < tree_.size(); ++i)
        table->insertRow({.rowHeight = shell::kCategoryRowHeight, .rowColor = shell::listRowColor(ctx_)});
    view.insert(table);
}

// The merchant list reads this mark to choose its way back: any value but "0" leads to this
// screen.
void PAGE_Commerces::didShow(const platform::Params&) {
    // Built from a character, not assigned from a literal: GCC 12 reports a false overlap there.
    ctx_.session.viacat = std::string(1, '1');
}

}  // namespace screens::merchants
