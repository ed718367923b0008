// The real start-up with the assembled app: the basket button made 3 s after the launch gate opens,
// hidden, and the status the hidden view reads from the start-up address on.
#include <gtest/gtest.h>

#include "shell/basket/BasketSite.h"
#include "tests/screens/BasketApp.h"
#include "tests/support/AppParts.h"
#include "tests/unit/app/StartupHarness.h"

namespace {

// Runs the assembled start-up and moves the test clock in two steps around the moment the button
// appears. The first half checks that the button and its hidden status view exist while nothing is
// on screen yet. The second half has that same view report an end address, and the count on the
// badge and session.typePanier must both follow from its contenu value.
TEST(BasketStartup, TheButtonIsMadeHiddenAfterTheGateAndShowsOnceTheSiteCountsAProduct) {
    StartupHarness app;
    app.assemble();
    app.standIn("PAGE_Accueil");
    app.serveStartup();
    ASSERT_FALSE(app.ctx.options.catalog.go) << "the catalogue option is off";
    app.launch();
    app.advance(3100);
    ASSERT_EQ(app.host.scenes.currentSceneName(), "PAGE_Accueil");
    EXPECT_FALSE(apptest::basket(app.ctx).button().btnPanier());

    // The checks fall 3100 ms and 6300 ms after launch, so they bracket the creation of the button
    // without pinning its exact moment.
    app.advance(3200);
    ASSERT_TRUE(apptest::basket(app.ctx).button().btnPanier()) << "made 3 s after the gate";
    EXPECT_FALSE(app.host.isOnScreen(*apptest::basket(app.ctx).button().btnPanier()));
    EXPECT_EQ(app.host.scenes.overlayName(), "") << "the overlay is prepared, not shown";
    ASSERT_TRUE(apptest::basket(app.ctx).status().webViewDataPanier());
    const auto loads = app.host.natives.loads(*apptest::basket(app.ctx).status().webViewDataPanier());
    // Fatal on purpose: loads[0] below would read past an empty list.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0], shell::basketStatusAddress(app.ctx.config) + "&contenu=" + baskettest::kEmptySummary);
    EXPECT_FALSE(app.ctx.session.typePanier);

    app.host.natives.emitUrl(
        *apptest::basket(app.ctx).status().webViewDataPanier(),
        app.ctx.config.CitySite() + "ajax/majMiniPanierAppli/fin/?siteV3=1&contenu=" +
            platform::base64Encode(baskettest::BasketApp::summary("3", R"("ajoutPanierLivr")")),
        "other");
    app.advance(50);
    EXPECT_TRUE(app.host.isOnScreen(*apptest::basket(app.ctx).button().btnPanier()));
    EXPECT_EQ(apptest::basket(app.ctx).button().btnPanierBadge()->text(), "3");
    EXPECT_EQ(app.ctx.session.typePanier, "ajoutPanierLivr");
}

}  // namespace
