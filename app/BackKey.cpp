#include "app/BackKey.h"

#include "platform/native/NativeView.h"

namespace app {

namespace {

void closeSideMenu(AppContext& ctx) {
    EditionSettings& g = ctx.glob;
    platform::TransitionParams slide;
    slide.time = 500;
    slide.x = 0;
    slide.easing = platform::Easing::InOutExpo;
    ctx.sys.transitions.to(ctx.sys.scenes.stageGroupRef(), slide);
    if (g.invisiblePage) {
        g.invisiblePage->removeSelf();
        g.invisiblePage.reset();
    }
    g.menuIsOpen = false;
    if (g.searchfieldmenu) g.searchfieldmenu->x = -1000;
}

}  // namespace

platform::ListenerId installBackKey(AppContext& ctx) {
    return ctx.sys.keys.add([&ctx](const platform::KeyEvent& e) { return handleBackKey(ctx, e); });
}

bool handleBackKey(AppContext& ctx, const platform::KeyEvent& event) {
    const bool isBack =
        event.keyName == "back" || (event.keyName == "b" && ctx.sys.device.systemInfo().isSimulator);
    if (!isBack) return false;
    if (event.phase != platform::KeyPhase::Down) return true;

    ctx.sys.native.setActivityIndicator(false);
    platform::SceneManager& scenes = ctx.sys.scenes;
    if (ctx.glob.menuIsOpen) {
        closeSideMenu(ctx);
    } else if (scenes.currentSceneName() == "PAGE_Accueil") {
        showQuitAlert(ctx);
    } else if (scenes.isOverlay) {
        scenes.hideOverlay();
    } else if (!scenes.returnTo.empty()) {
        platform::GotoOptions slide;
        slide.effect = platform::Effect::SlideRight;
        slide.time = 500;
        scenes.gotoScene(scenes.returnTo, slide);
    } else {
        showQuitAlert(ctx);
    }
    return true;
}

void showQuitAlert(AppContext& ctx) {
    ctx.sys.native.showAlert("Application Tavelo", "Vous souhaitez quitter l'application",
                             {"Quitter", "Annuler"}, [&ctx](const platform::AlertResult& r) {
                                 if (!r.dismissed && r.index == 1) ctx.sys.device.quit();
                             });
}

}  // namespace app
