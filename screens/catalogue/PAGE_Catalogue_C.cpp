/*
 * Lists the product categories from a tree kept in the session. drawContent draws the bar, notes
 * where the list starts and posts the request; a readable reply replaces `catProd`, and drawTree
 * then puts a table or the empty state into shown_. A failed or unreadable reply only raises
 * askAgain_, which didShow turns into a new request. drawTree needs the view_ and listTop_ that
 * drawContent sets.
 */
#include "screens/catalogue/PAGE_Catalogue_C.h"

#include "app/Print.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "screens/catalogue/ProductCategories.h"
#include "shell/kit/PageFrame.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/CategoryRow.h"
#include "shell/lists/CategoryTree.h"
#include "shell/lists/ListStyle.h"

namespace screens::catalogue {

namespace {

shell::EmptyStateTexts emptyTexts(const app::AppContext& ctx) {
    return {
        "Aucun produits dans\n" + ctx.session.maville + "\n\n Revenez prochainement\nou changez de ville !",
        "Aucun produits actuellement,\n\n revenez prochainement !"};
}

}  // namespace

double drawCatalogueBar(app::AppContext& ctx, platform::Group& view, double top, const char* text) {
    auto bar = shell::createsmallbar(ctx, app::upperstr(text), catalogueColor(ctx));
    bar->y = top;
    view.insert(bar);
    return top + 20;
}

PAGE_Catalogue_C::PAGE_Catalogue_C(app::AppContext& ctx)
    : ScreenFrame(ctx, shell::FrameOptions::menuScreenBackHome()) {}

shell::ScreenFrame::HeaderText PAGE_Catalogue_C::headerText(const platform::Params&) const {
    return {ctx_.config.nomcatalogue.value_or("Catalogue"), std::nullopt, catalogueColor(ctx_)};
}

void PAGE_Catalogue_C::drawContent(platform::Group& view, const platform::Params&) {
    // Kept as a shared handle because drawTree uses the group when the reply comes, after this
    // call has returned.
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    listTop_ = drawCatalogueBar(ctx_, view, headerBottom(), "choisissez une catégorie");
    requestTree();
}

void PAGE_Catalogue_C::requestTree() {
    askAgain_ = false;
    ctx_.requests.post({.script = "json_cat_prod_multiV.php", .channel = "product categories"},
                       [this, watch = alive()](const app::ServerReply& reply) {
                           // The callback holds a bare `this`, so no member may be touched before
                           // this test.
                           if (!watch.alive()) return;
                           auto tree = reply ? shell::readCategoryTree(*reply.body) : std::nullopt;
                           if (!tree) {
                               // Nothing shown; the next showing asks again.
                               if (reply) app::print(ctx_, "product categories: the reply is no list");
                               askAgain_ = true;
                               return;
                           }
                           // Stored before drawTree, which takes no argument and reads the tree
                           // back from the session.
                           ctx_.session.catProd = std::move(*tree);
                           drawTree();
                       });
}

void PAGE_Catalogue_C::drawTree() {
    // Takes away the table or empty state of an earlier reply, so that two never lie on top of
    // each other.
    if (shown_) shown_->removeSelf();
    shown_.reset();
    const platform::Params& tree = ctx_.session.catProd;
    if (tree.empty()) {
        shown_ = shell::showBagEmptyState(ctx_, *view_, listTop_, emptyTexts(ctx_), catalogueColor(ctx_));
        return;
    }
    // The rows show the tree they were built from, even when a later reply replaces `catProd`
    // before the table is rebuilt.
    shown_ = shell::showCategoryTable(
        ctx_, *view_, listTop_,
        {.rows = tree.size(),
         .look = [this, tree](std::size_t row) { return categoryLook(ctx_, tree[row]); },
         .tap = [tree](std::size_t row) { return planCategoryTap(tree[row]); }});
}

// productListBack maps viacat "1" to this screen, so a product list opened from here leads back
// here.
void PAGE_Catalogue_C::didShow(const platform::Params&) {
    // Built from a character, not assigned from a literal: GCC 12 reports a false overlap there.
    ctx_.session.viacat = std::string(1, '1');
    // requestTree lowers the flag as it posts, so it is up only after a failure; the pending test
    // keeps a second request off the same channel.
    if (askAgain_ && !ctx_.requests.pending("product categories")) requestTree();
}

}  // namespace screens::catalogue
