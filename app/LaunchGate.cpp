#include "app/LaunchGate.h"

#include <algorithm>

#include "app/kit/ImageNames.h"
#include "app/scene/SceneNames.h"
#include "app/scene/WebPageParams.h"
#include "platform/data/Encoding.h"

namespace app {

using platform::TimerHandle;

namespace {

void removeLastTile(EditionConfig& g, const std::string& page) {
    for (auto it = g.btnaccueil.rbegin(); it != g.btnaccueil.rend(); ++it) {
        if (it->goto_ != page) continue;
        g.btnaccueil.erase(std::next(it).base());
        return;
    }
}

// Contest, town page, getting-around page and the slot tiles, as the start-up left them.
void settleLists(AppContext& ctx) {
    EditionConfig& g = ctx.config;
    if (ctx.session.isjeuxconcours) {
        for (auto& t : g.btnaccueil) {
            if (t.goto_ == scene::PAGE_JeuxConcours) t.visible = 1;
        }
    } else {
        ctx.ports.sideMenu->removemenubtn(scene::PAGE_JeuxConcours);
    }
    for (const auto& [switchValue, page] :
         {std::pair{g.islaville, scene::PAGE_LaVille}, std::pair{g.isyaller, scene::PAGE_YAller}}) {
        if (switchValue != false) continue;
        ctx.ports.sideMenu->removemenubtn(page);
        removeLastTile(g, page);
    }
    for (auto& t : g.btnaccueil) {
        if (t.goto_ == scene::PAGE_Actualites && t.actunumber && !t.actunumber->empty()) {
            const ContentSlot* slot = ctx.slots.bySuffix(SlotKind::News, *t.actunumber);
            const SlotInfo info = slot ? slot->infosbtn : SlotInfo{};
            t.visible = 1;
            t.text = info.titre;
            t.color = "actu" + *t.actunumber + "color";
            t.picto = extractImageName(info.urlaccueil1x);
        } else if (scene::isDealScreen(t.goto_) && t.bpnumber && !t.bpnumber->empty()) {
            const ContentSlot* slot = ctx.slots.bySuffix(SlotKind::Deal, *t.bpnumber);
            const SlotInfo info = slot ? slot->infosbtn : SlotInfo{};
            t.visible = 1;
            t.text = info.titre;
            t.color = "bp" + *t.bpnumber + "color";
            t.picto = extractImageName(info.urlaccueil1x);
        }
    }
}

void openFirstScreen(AppContext& ctx) {
    const Session& session = ctx.session;
    platform::GotoOptions now;
    now.effect = platform::Effect::Fade;
    now.time = 0;
    if (ctx.options.multivilles.go && (session.maville == "null" || ctx.config.forceChoixVille == true)) {
        // The blank overlay would keep the town list from being touched.
        ctx.sys.scenes.hideOverlay();
        ctx.sys.scenes.gotoScene(scene::PAGE_ChoixVille, now);
    } else {
        ctx.sys.scenes.gotoScene(scene::PAGE_Accueil, now);
    }
}

void preloadBasket(AppContext& ctx) {
    ctx.sys.loop.after(3000, [&ctx] {
        ctx.sys.scenes.loadScene(scene::PAGE_WebviewPanier, false,
                                 WebPageParams{.theTitle = std::string("Mon Panier")}.toParams());
        ctx.ports.basket->createPanier();
        ctx.ports.basket->updateBtnPanier(0);
        // A BasketSummary of an empty basket, its keys in this order and without blanks.
        const std::string summary =
            "{\"code\":200,\"message\":\"Maj mini panier\",\"nbProd\":null,\"typePanier\":null}";
        ctx.ports.basket->getDataPanier(ctx.config.CitySite() + "ajax/majMiniPanierAppli/?siteV3=1&contenu=" +
                                        platform::base64Encode(summary));
    });
}

void openApp(AppContext& ctx, LaunchState& state) {
    ctx.sys.loop.cancel(state.loadError);
    settleLists(ctx);
    openFirstScreen(ctx);
    ctx.ports.splash->tearDown();
    preloadBasket(ctx);
}

}  // namespace

bool allDownloadsReported(const AppContext& ctx) {
    const DownloadFlags& flags = ctx.session.testJSON;
    return flags.JSON_jc && flags.JSON_cat &&
           std::all_of(ctx.slots.all().begin(), ctx.slots.all().end(),
                       [](const ContentSlot& slot) { return slot.reported; });
}

void startSplashMinimumTimer(AppContext& ctx, const std::shared_ptr<LaunchState>& state) {
    auto start = [&ctx, state] {
        platform::TimerOptions repeat;
        repeat.iterations = 0;
        state->splashMinimum = ctx.sys.loop.after(
            1000,
            [&ctx, state](int tick, TimerHandle self) {
                if (ctx.session.canLaunchApp == false) {
                    ctx.sys.loop.cancel(self);
                    return;
                }
                if (tick == 3) {
                    ctx.session.showsplashnow = true;
                    ctx.sys.loop.cancel(self);
                    // The gate is checked at once: waiting for the next frame would keep the splash
                    // up to a frame longer.
                    checkLaunchGate(ctx, *state);
                }
            },
            repeat);
    };
    // Counted from the frame that first shows the splash, not from the call: building the window
    // and the first screen parts before that frame would otherwise be taken off the three seconds.
    // A host that tells the frame was drawn after the time the loop is at counts from then.
    ctx.sys.stage.whenDrawn([&ctx, start](double drawnAt) {
        const double lag = drawnAt - ctx.sys.loop.now();
        if (lag > 0) {
            ctx.sys.loop.after(lag, start);
        } else {
            start();
        }
    });
}

void startLoadErrorTimer(AppContext& ctx, const std::shared_ptr<LaunchState>& state) {
    platform::TimerOptions repeat;
    repeat.iterations = 0;
    state->loadError = ctx.sys.loop.after(
        1000,
        [&ctx](int tick, TimerHandle self) {
            if (ctx.session.canLaunchApp == false) {
                ctx.sys.loop.cancel(self);
                return;
            }
            if (tick < 15) return;
            ctx.sys.loop.cancel(self);
            platform::Device& device = ctx.sys.device;
            if (device.isAndroid()) {
                ctx.sys.native.showAlert(
                    "Erreur de chargement",
                    "L'application va quitter. Veuillez vérifier votre connection Internet "
                    "et relancer l'application. ",
                    {"ok"}, [&device](const platform::AlertResult&) { device.quit(); });
            } else {
                ctx.sys.native.showAlert(
                    "Erreur de chargement",
                    "Veuillez vérifier votre connection Internet et relancer l'application. ", {"ok"});
            }
        },
        repeat);
}

bool launchGateDecides(const AppContext& ctx) {
    const Session& g = ctx.session;
    return g.canLaunchApp == false ||
           (g.canLaunchApp == true && g.showsplashnow && allDownloadsReported(ctx));
}

void checkLaunchGate(AppContext& ctx, LaunchState& state) {
    if (state.gate == 0) return;  // not installed yet, or already opened or closed
    if (!launchGateDecides(ctx)) return;
    if (ctx.session.canLaunchApp == true) {
        ctx.sys.loop.removeFrameListener(state.gate);
        state.gate = 0;
        state.opened = true;
        openApp(ctx, state);
    } else {
        ctx.sys.loop.removeFrameListener(state.gate);
        state.gate = 0;
    }
}

void installLaunchGate(AppContext& ctx, const std::shared_ptr<LaunchState>& state) {
    // Run on the first frame its conditions decide it; until then it keeps no frames running.
    state->gate = ctx.sys.loop.addFrameListener([&ctx, state](double) { checkLaunchGate(ctx, *state); }, {},
                                                [&ctx] { return launchGateDecides(ctx); });
}

}  // namespace app
