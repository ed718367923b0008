/*
 * Draws a bar at once and lists the deal categories when the server has answered. drawContent
 * posts the request; its reply handler puts the parsed tree in the session's catBp, then lets
 * drawTree fill the same view below the bar, at the position kept in listTop_. Taps go through
 * planCategoryTap with the tree the rows were built from.
 */
#include "screens/deals/PAGE_BonsPlans_C.h"

#include "app/kit/TextCleaning.h"
#include "app/scene/DealParams.h"
#include "app/scene/SceneNames.h"
#include "screens/deals/DealCategories.h"
#include "shell/kit/PageFrame.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/CategoryRow.h"
#include "shell/lists/ListStyle.h"

namespace screens::deals {

double drawCategoryBar(app::AppContext& ctx, platform::Group& view, double top, const char* text) {
    auto bar = shell::createsmallbar(ctx, app::upperstr(text));
    bar->y = top;
    view.insert(bar);
    // The list starts 20 below the bar's top: a header bottom of 64 puts the bar at 64 and the
    // list at 84.
    return top + 20;
}

PAGE_BonsPlans_C::PAGE_BonsPlans_C(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()) {}

shell::ScreenFrame::HeaderText PAGE_BonsPlans_C::headerText(const platform::Params& params) const {
    const std::string suffix = app::DealListParams::fromParams(params).bpnumber.value_or("");
    const app::ContentSlot* slot = ctx_.slots.bySuffix(app::SlotKind::Deal, suffix);
    // The slot's own title needs a suffix that is set and matches a slot; otherwise the fixed
    // title stands.
    return {!suffix.empty() && slot ? slot->infosbtn.titre : std::string("BONS PLANS"), std::nullopt,
            ctx_.config.maincolor};
}

void PAGE_BonsPlans_C::drawContent(platform::Group& view, const platform::Params& params) {
    chooseDealSource(ctx_, params);
    listTop_ = drawCategoryBar(ctx_, view, headerBottom(), "choisissez une catégorie");
    std::weak_ptr<platform::DisplayObject> weakView = view.shared_from_this();
    ctx_.requests.post({.script = "json_cat_bpbis_multiV.php", .channel = "deal categories"},
                       [this, weakView, watch = alive()](const app::ServerReply& reply) {
                           // The alive test comes first because the handler uses members of the
                           // screen. A failed reply or an unreadable body returns before catBp is
                           // written, so the earlier tree stays.
                           if (!watch.alive() || !reply) return;
                           auto tree = readDealCategories(*reply.body);
                           if (!tree) return;
                           ctx_.session.catBp = std::move(*tree);
                           // The tree is stored even when the view no longer exists; only the
                           // drawing is skipped then.
                           if (auto v = std::static_pointer_cast<platform::Group>(weakView.lock()))
                               drawTree(*v);
                       });
}

void PAGE_BonsPlans_C::drawTree(platform::Group& view) {
    // The rows show the tree they were built from.
    const platform::Params tree = ctx_.session.catBp;
    if (tree.empty()) {
        shell::showBagEmptyState(ctx_, view, listTop_, shell::dealEmptyTexts(ctx_),
                                 ctx_.config.sectionColor("bonsplans"));
        return;
    }
    // Both callbacks are used after this call has returned, so each owns a copy of the tree.
    shell::showCategoryTable(
        ctx_, view, listTop_,
        {.rows = tree.size(),
         .look = [this, tree](std::size_t row) { return categoryLook(ctx_, tree[row]); },
         .tap = [this, tree](std::size_t row) { return planCategoryTap(ctx_.session, tree[row]); }});
}

void PAGE_BonsPlans_C::didShow(const platform::Params&) {
    // Built from a character, not assigned from a literal: GCC 12 reports a false overlap there.
    ctx_.session.viacat = std::string(1, '1');
}

}  // namespace screens::deals
