#include "shell/search/SearchReturn.h"

#include "shell/kit/Header.h"

namespace shell {

SearchOrigin takeSearchOrigin(app::AppContext& ctx) {
    SearchOrigin origin{ctx.globals.previous, ctx.globals.requete};
    ctx.globals.previous.reset();
    ctx.globals.requete.reset();
    return origin;
}

void returnToSearchResults(app::AppContext& ctx, const std::string& requete) {
    app::EditionSettings& g = ctx.glob;
    g.lastrequest = requete;
    const auto& stage = ctx.sys.scenes.stageGroupRef();
    stage->alpha = 0;
    if (g.hidermenu) g.hidermenu->alpha = 1;
    ctx.sys.transitions.cancelAll(stage.get());
    stage->x = ctx.globals.W + 5;
    platform::TransitionParams move;
    move.time = 0;
    move.x = ctx.globals.W + 5;
    move.onComplete = [&ctx, requete] {
        app::EditionSettings& glob = ctx.glob;
        ctx.sys.scenes.gotoScene("PAGE_Accueil", {platform::Effect::SlideRight, 0});
        if (glob.searchfieldmenu) {
            glob.searchfieldmenu->x = 40;
            glob.searchfieldmenu->y = statusBarHeight(ctx) + 75;
            glob.searchfieldmenu->setText(requete);
        }
        glob.test = 1;
        glob.lastrequestok = true;
        ctx.sys.scenes.stageGroup().alpha = 1;
    };
    ctx.sys.transitions.to(stage, std::move(move));
}

}  // namespace shell
