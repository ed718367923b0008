// The city choice and a push message against the demo content server over loopback: the Qt client,
// real time, the server's own forms and the rows the app stores.
#include <gtest/gtest.h>
#include <httplib.h>

#include <set>

#include "app/AppContext.h"
#include "app/main.h"
#include "app/push/PushMessages.h"
#include "app/sync/CommList.h"
#include "demo/DemoServer.h"
#include "demo/PushFeed.h"
#include "platform/display/Text.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/qt/QtHttp.h"
#include "platform/store/Database.h"
#include "shell/launch/Splash.h"
#include "tests/support/DemoApp.h"

using platform::Dir;

namespace {

demo::DemoOptions demoAt(bool multiTown) {
    demo::DemoOptions o = demopeer::demoAt();
    o.multiTown = multiTown;
    return o;
}

// The home screen of another subsystem, reduced to what these tests need: it allows push messages
// once it is built.
struct HomeStandIn : platform::Scene {
    explicit HomeStandIn(app::AppContext& c) : ctx(c) {}
    void create(platform::Group&, const platform::Params&) override { ctx.session.canShowPush = 1; }
    app::AppContext& ctx;
};

class CityAndPush : public ::testing::Test, public demopeer::DemoApp {
  protected:
    // The default value lets the plain fixture be built without arguments, as the test macro
    // requires, while the derived fixture passes true.
    explicit CityAndPush(bool multiTown = false) : DemoApp(demoAt(multiTown)) {
        shell::installSplash(ctx);
        registerScreens({"PAGE_ChoixVille", "PAGE_AutresVilles", "PAGE_Push", "PAGE_Parametres"});
        app::installPush(ctx);
        host.scenes.registerScene("PAGE_Accueil", [this] { return std::make_unique<HomeStandIn>(ctx); });
    }
    bool waitFor(const std::function<bool()>& done, double ms = 15000) { return until(done, ms); }
    // Opens the database anew at each call, so a repeated call sees rows the app has written
    // since. The result is a set: duplicate rows count once, and `name` must be a column the query
    // selects.
    std::set<std::string> column(const std::string& file, const std::string& sql, const std::string& name,
                                 const std::vector<platform::SqlValue>& params = {}) {
        std::set<std::string> out;
        auto db = platform::Database::open(host.files.path(Dir::Documents, file));
        auto r = db.value.query(sql, params);
        for (auto& row : r.value) out.insert(row[name]);
        return out;
    }
    void expectEveryRequestFitted() {
        for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
    }
};

class CityChoiceIntegration : public CityAndPush {
  protected:
    CityChoiceIntegration() : CityAndPush(true) {}
};

}  // namespace

TEST_F(CityChoiceIntegration, APickOnFirstLaunchDownloadsThatTownAndOpensHome) {
    app::runMain(ctx);
    ASSERT_TRUE(waitFor([&] { return host.scenes.currentSceneName() == "PAGE_ChoixVille"; }));
    // The test picks the second town of the list, so at least two are needed.
    ASSERT_GE(ctx.options.listevilles.size(), 2u);
    const std::string town = ctx.options.listevilles[1];
    host.advance(100);
    // Cleared just before the tap, so that the requests of the launch are not counted among those
    // of the download.
    server.clearLog();
    ASSERT_TRUE(host.tapText(town)) << town;
    ASSERT_TRUE(waitFor([&] { return host.scenes.currentSceneName() == "PAGE_Accueil"; }));
    EXPECT_FALSE(host.native.activityIndicator());

    expectEveryRequestFitted();
    // A multiset, because the same script is asked several times and the number of calls is
    // checked below.
    std::multiset<std::string> scripts;
    for (const auto& r : server.requestLog()) {
        if (r.script.starts_with("json_")) {
            scripts.insert(r.script);
            EXPECT_EQ(r.field("maVille"), town) << r.script;
        }
    }
    EXPECT_EQ(scripts.count("json_cat_multiV.php"), 1u);
    EXPECT_EQ(scripts.count("json_actu_v2_multiV.php"), 3u) << "every news slot the server switches on";
    EXPECT_EQ(scripts.count("json_bp_multiV.php"), 2u);

    // The stored deals are the town's own, as the server answers for it.
    const std::string common = "cityCode=selbrine&VERS=20231019&maVille=" + town;
    std::set<std::string> deals;
    // The first field of each deal is its number, the same value the app stores as bpnum.
    for (const auto& d : reply("json_bp_multiV.php", "FROMwhere=PAGE_BonsPlans&" + common))
        deals.insert(platform::jsonText(d[0]));
    const auto stored = column("bp.sqlite", "SELECT bpnum FROM mybonsplans", "bpnum");
    EXPECT_FALSE(stored.empty());
    // Both sets are sorted, as this subset test requires. The app may store fewer deals than the
    // server lists, but none from outside the list, and the check above rules out an empty table.
    EXPECT_TRUE(std::includes(deals.begin(), deals.end(), stored.begin(), stored.end()));
    EXPECT_EQ(column("ville.sqlite", "SELECT nom FROM maville", "nom"), std::set<std::string>{town});
}

TEST_F(CityAndPush, AMessageQueuedOnTheServerReachesTheAppAndItsDealIsStored) {
    // Injected before the launch, so the token is already there when the app starts.
    host.device.injectPushToken("demo-device-1");
    app::runMain(ctx);
    ASSERT_TRUE(waitFor([&] { return host.scenes.currentSceneName() == "PAGE_Accueil"; }));

    // A deal of the second channel, as the server lists it.
    auto deals = reply("json_bp_multiV.php",
                       "FROMwhere=PAGE_BonsPlansBis&cityCode=selbrine&VERS=20231019&maVille=Toutes");
    ASSERT_FALSE(deals.empty());
    const std::string id = platform::jsonText(deals[0][0]);
    // The message names the deal by its number and the second channel by "2"; the row is later
    // looked for in bp2.sqlite.
    server.queuePush({"Nouveau bon plan", "default", "Coup de cœur", "À ne pas manquer", id, "bp", "2"});

    // The desktop's stand-in would hand the fed message to the device; here the test does.
    demo::PushFeed feed(addresses.www, 100);
    // Messages arrive from the feed at some later moment, so each round of the wait passes on what
    // has come in before looking at the screen. Both the overlay and its text must be there.
    ASSERT_TRUE(waitFor([&] {
        for (auto& m : feed.take()) host.device.injectRemotePush(m.custom, m.alert);
        return host.scenes.overlayName() == "PAGE_Push" && host.findText("À ne pas manquer") != nullptr;
    }));
    // The overlay can show before the deal has been stored, so the query is repeated until the row
    // exists.
    ASSERT_TRUE(waitFor([&] {
        return !column("bp2.sqlite", "SELECT bpnum FROM mybonsplans WHERE bpnum = ?", "bpnum", {id}).empty();
    }));
    // The label's group must be fully opaque, which shows that the button has finished appearing
    // and not merely been created.
    ASSERT_TRUE(waitFor([&] {
        auto* label = host.findText("EN SAVOIR PLUS");
        return label && label->parent() && label->parent()->alpha == 1;
    }));
    expectEveryRequestFitted();
}
