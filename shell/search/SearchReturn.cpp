/*
 * Carries a search text from the results to a detail page and back to the menu. The page takes its
 * origin once; on return the text is stored first, and the go-ahead for the new search is given
 * only when the stage's move completes.
 */
#include "shell/search/SearchReturn.h"

#include "app/scene/SceneNames.h"
#include "shell/kit/Header.h"
#include "shell/search/MenuSearch.h"
#include "shell/sidemenu/SideMenu.h"

namespace shell {

SearchOrigin takeSearchOrigin(app::AppContext& ctx) {
    SearchOrigin origin{ctx.session.previous, ctx.session.requete};
    // Cleared after the copy, so a page created later without a search gets false from
    // fromSearch().
    ctx.session.previous.reset();
    ctx.session.requete.reset();
    return origin;
}

void returnToSearchResults(app::AppContext& ctx, const std::string& requete) {
    ctx.ports.sideMenu->returnToSearchResults(requete);
}

void SideMenu::returnToSearchResults(const std::string& requete) {
    search_->rememberRequest(requete);
    const auto& stage = ctx.sys.scenes.stageGroupRef();
    stage->alpha = 0;
    if (hidermenu_) hidermenu_->alpha = 1;
    // Stage transitions still running are dropped first, or one could move x again after it is set
    // here.
    ctx.sys.transitions.cancelAll(stage.get());
    stage->x = ctx.globals.W + 5;
    platform::TransitionParams move;
    move.time = 0;
    move.x = ctx.globals.W + 5;
    std::weak_ptr<SideMenu> weak = weak_from_this();
    move.onComplete = [weak, requete] {
        auto self = weak.lock();
        if (!self) return;
        app::AppContext& ctx = self->ctx;
        ctx.sys.scenes.gotoScene(app::scene::PAGE_Accueil, {platform::Effect::SlideRight, 0});
        if (auto& field = self->searchfieldmenu_) {
            field->x = kSearchFieldX;
            field->y = statusBarHeight(ctx) + 75;
            field->setText(requete);
        }
        ctx.session.test = 1;
        self->search_->allowResearch();
        ctx.sys.scenes.stageGroup().alpha = 1;
    };
    ctx.sys.transitions.to(stage, std::move(move));
}

}  // namespace shell
