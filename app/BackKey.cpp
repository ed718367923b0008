/*
 * Turns a press of the back key into one action, taken from the first case that matches, with the
 * quit alert as the last resort.
 */
#include "app/BackKey.h"

#include "app/scene/SceneNames.h"
#include "platform/native/NativeView.h"

namespace app {

platform::ListenerId installBackKey(AppContext& ctx) {
    return ctx.sys.keys.add([&ctx](const platform::KeyEvent& e) { return handleBackKey(ctx, e); });
}

bool handleBackKey(AppContext& ctx, const platform::KeyEvent& event) {
    const bool isBack =
        event.keyName == "back" || (event.keyName == "b" && ctx.sys.device.systemInfo().isSimulator);
    if (!isBack) return false;
    // The key's other phase is reported as handled but does nothing, so one press acts once.
    if (event.phase != platform::KeyPhase::Down) return true;

    ctx.sys.native.setActivityIndicator(false);
    platform::SceneManager& scenes = ctx.sys.scenes;
    // Tested before the home screen, so that a menu open over it is closed instead of bringing up
    // the quit alert.
    if (ctx.ports.sideMenu->isOpen()) {
        ctx.ports.sideMenu->close();
    } else if (scenes.currentSceneName() == scene::PAGE_Accueil) {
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
                                 // Button indexes count from 1, so 1 is "Quitter"; a dismissed
                                 // alert never quits, whatever its index.
                                 if (!r.dismissed && r.index == 1) ctx.sys.device.quit();
                             });
}

}  // namespace app
