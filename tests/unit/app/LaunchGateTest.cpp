// The launch gate on the virtual clock: when the first screen opens, the load error on each
// platform, the update check, the contest answer and the city choice.
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "tests/unit/app/StartupHarness.h"

using platform::ScriptedReply;
using replies::Json;

namespace {

// Starts from the default headless options and sets only the platform name, so a test run on both
// platforms differs in nothing else.
platform::HeadlessOptions on(const std::string& platformName) {
    platform::HeadlessOptions o;
    o.platformName = platformName;
    return o;
}

}  // namespace

TEST(LaunchGate, OpensTheHomeScreenAtTheThirdSplashTickWhenEveryReplyIsInWithinOneSecond) {
    StartupHarness app;
    app.serveStartup(replies::options(), 300);
    app.launch();
    EXPECT_EQ(app.asked("PAGE_Blank"), 1);
    ASSERT_NE(app.host.findText("Chargement en cours"), nullptr);

    // At 1000 ms every download has reported, as the four checks below show, so from here on only
    // the splash's minimum time can hold the gate closed.
    app.advance(1000);
    EXPECT_TRUE(app.ctx.session.testJSON.JSON_cat);
    EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::Deal, 1)->reported);
    EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::News, 1)->reported);
    EXPECT_TRUE(app.ctx.session.testJSON.JSON_jc);
    // 1000 + 1990 = 2990 ms since the launch, just short of the third one-second tick.
    app.advance(1990);
    EXPECT_FALSE(app.askedFirstScreen()) << "the splash is never shorter than three ticks";

    app.advance(40);  // the first frame after the third tick
    EXPECT_EQ(app.asked("PAGE_Accueil"), 1);
    EXPECT_FALSE(app.ctx.session.testJSON.JSON_bp3) << "the gate does not wait for a third deal slot";

    // The splash fades out and goes; nothing else is asked for, and no load error follows.
    app.advance(500);
    EXPECT_EQ(app.host.findText("Chargement en cours"), nullptr);
    // This takes the clock to 1000 + 1990 + 40 + 500 + 20000 = 23530 ms, well past the 15 s at
    // which a load error would show, so its absence means the opened gate has ended that wait.
    app.advance(20000);
    EXPECT_FALSE(app.host.currentAlert().has_value());
    EXPECT_EQ(app.asked("PAGE_Accueil"), 1);
}

// The three seconds count from the frame that first shows the splash, whenever the start-up ran,
// and the gate opens in the very tick that completes them (every reply being in by then).
TEST(LaunchGate, TheSplashMinimumCountsFromTheSplashsFirstFrame) {
    // The launch times vary so that the wait for the next frame does too. A minimum counted from
    // the launch call instead of from the frame would then miss the bounds below.
    for (double launchAt : {0.0, 5.0, 40.0}) {
        SCOPED_TRACE(launchAt);
        StartupHarness app;
        app.serveStartup(replies::options(), 300);
        app.advance(launchAt);
        app.launch();
        // The clock never goes below zero, so -1 stands for "not drawn yet". The callback writes
        // through a reference, and stepping by 1 ms reads the value soon after the first draw.
        double firstFrame = -1;
        app.host.stage.whenDrawn([&](double now) { firstFrame = now; });
        app.advance(1);
        while (firstFrame < 0) app.advance(1);
        // The splash is drawn at the launch or at most one frame period later, which ties the
        // measured frame to this launch before it serves as the origin of the three seconds.
        EXPECT_GE(firstFrame, launchAt);
        EXPECT_LE(firstFrame, launchAt + platform::RunLoop::kFramePeriod);

        // `advanceTo` takes an absolute time where `advance` takes a duration. The opening is held
        // between 2999 and 3000.5 ms after the first frame; the extra half millisecond leaves room
        // for frame times that are not whole numbers.
        app.host.loop.advanceTo(firstFrame + 2999);
        EXPECT_FALSE(app.askedFirstScreen());
        EXPECT_NE(app.host.findText("Chargement en cours"), nullptr);
        app.host.loop.advanceTo(firstFrame + 3000.5);
        EXPECT_EQ(app.asked("PAGE_Accueil"), 1);
    }
}

TEST(LaunchGate, TheSplashShowsTheEditionsVersionOnEitherPlatform) {
    // Android shows the installed app's version text, iOS the edition's setting: the same text.
    for (const char* platformName : {"Android", "iOS"}) {
        SCOPED_TRACE(platformName);
        StartupHarness app(on(platformName));
        app.serveStartup(replies::options(), 300);
        app.launch();
        app.advance(500);
        // The last part must keep its leading zeros: a version rebuilt from numbers would read
        // 1.5.26, which the next line rules out.
        EXPECT_NE(app.host.findText("1.5.0026"), nullptr);
        EXPECT_EQ(app.host.findText("1.5.26"), nullptr);
    }
}

TEST(LaunchGate, TheBasketIsPreparedThreeSecondsAfterTheGateOpens) {
    StartupHarness app;
    // The three hooks write to one list, so the test checks the order of the calls as well as
    // their number. They are set before the launch so that an early call would be recorded too.
    std::vector<std::string> calls;
    porttest::BasketCalls& basket = app.watchBasket();
    basket.create = [&] { calls.push_back("createPanier"); };
    basket.update = [&](std::optional<int> n) { calls.push_back("updateBtnPanier " + std::to_string(*n)); };
    basket.read = [&](const std::string& address) { calls.push_back(address); };
    app.serveStartup();
    app.launch();
    while (app.asked("PAGE_Accueil") == 0 && app.host.now() < 5000) app.advance(1);
    // The loop above moves by 1 ms, so `opened` is the opening time to within a millisecond. Its
    // bound of 5000 ms ends the loop when the gate stays closed, and this assertion then stops the
    // test.
    ASSERT_EQ(app.asked("PAGE_Accueil"), 1);
    const double opened = app.host.now();
    // The preparation must fall between 2990 and 3010 ms after the opening, counted from the gate
    // and not from the launch.
    app.host.loop.advanceTo(opened + 2990);
    EXPECT_TRUE(calls.empty());
    app.host.loop.advanceTo(opened + 3010);
    EXPECT_EQ(app.asked("PAGE_WebviewPanier"), 0) << "the basket overlay is loaded, not shown";
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "createPanier");
    EXPECT_EQ(calls[1], "updateBtnPanier 0");
    // The site comes from the edition's configuration while the path and query are fixed, so the
    // whole address is compared, whatever edition the harness loads.
    EXPECT_EQ(calls[2],
              app.ctx.config.CitySite() +
                  "ajax/majMiniPanierAppli/?siteV3=1&contenu=eyJjb2RlIjoyMDAsIm1lc3NhZ2UiOiJNYWogbWluaSBw"
                  "YW5pZXIiLCJuYlByb2QiOm51bGwsInR5cGVQYW5pZXIiOm51bGx9");
}

// Without network the gate stays closed; at 15 s the load error shows. On Android closing it in
// either way quits; on iOS it only closes and the splash stays.
TEST(LaunchGate, NoNetworkShowsTheLoadErrorAtFifteenSeconds) {
    // Each case pairs a platform with a way of closing the alert. Android is tried both ways with
    // the same outcome expected; iOS is tried with its button.
    struct Case {
        std::string platformName;
        bool pressOk;  // else dismissed
        bool quits;
        std::string message;
    };
    const std::string android =
        "L'application va quitter. Veuillez vérifier votre connection Internet et relancer l'application. ";
    const std::string ios = "Veuillez vérifier votre connection Internet et relancer l'application. ";
    for (const Case& c : {Case{"Android", true, true, android}, Case{"Android", false, true, android},
                          Case{"iOS", true, false, ios}}) {
        SCOPED_TRACE(c.platformName + (c.pressOk ? " ok" : " dismissed"));
        StartupHarness app(on(c.platformName));
        // The network is cut before the launch, so that no start-up request can get an answer.
        app.net().setOffline(true);
        app.launch();
        // The alert is looked for at 14950 and again at 15050 ms, which holds its appearance to
        // within 50 ms of the 15 s.
        app.advance(14950);
        EXPECT_FALSE(app.host.currentAlert().has_value());
        app.advance(100);
        auto alert = app.host.currentAlert();
        ASSERT_TRUE(alert.has_value());
        EXPECT_EQ(alert->title, "Erreur de chargement");
        EXPECT_EQ(alert->message, c.message);
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"ok"});
        EXPECT_TRUE(c.pressOk ? app.host.pressAlert("ok") : app.host.dismissAlert());
        EXPECT_EQ(app.host.device.quitRequested(), c.quits);
        EXPECT_FALSE(app.askedFirstScreen());
        // From 15050 ms this runs to 45050 ms, room for two more waits of 15 s: a timer that
        // started again after the alert was closed would show it a second time.
        app.advance(30000);
        EXPECT_FALSE(app.host.currentAlert().has_value()) << "the load error is shown once";
        if (!c.quits) {
            EXPECT_NE(app.host.findText("Chargement en cours"), nullptr) << "the splash stays";
        }
    }
}

TEST(LaunchGate, OnIosALateReplyStillOpensTheApp) {
    StartupHarness app(on("iOS"));
    app.serveStartup();
    // Set after `serveStartup`, this replaces the reply of one script. Being held, it stays
    // unanswered until the test releases it, while the other downloads finish as usual.
    app.net().on(
        "json_bp_multiV.php",
        ScriptedReply::ok(replies::text(replies::commList({replies::deal("9", "01 12 2026", "31 01 2027")})))
            .held());
    app.launch();
    app.advance(15100);
    ASSERT_TRUE(app.host.pressAlert("ok"));
    EXPECT_FALSE(app.askedFirstScreen());
    // Closing the alert must not open the gate by itself: with the deals still outstanding, five
    // more seconds change nothing.
    app.advance(5000);
    EXPECT_FALSE(app.askedFirstScreen());
    // The released reply completes the last download. The splash's three seconds are long over, so
    // the home screen is asked for within the next 100 ms.
    ASSERT_TRUE(app.net().release("json_bp_multiV.php"));
    app.advance(100);
    EXPECT_EQ(app.asked("PAGE_Accueil"), 1);
    EXPECT_FALSE(app.host.device.quitRequested());
}

TEST(LaunchGate, AnUpdateRequiredShowsOnlyItsAlertAndTheGateNeverOpens) {
    StartupHarness app;
    Json options = replies::options();
    // The update flag is set together with a tile and a news slot that are switched on. Both would
    // give the launch more to do, so the counts below show that the update check comes before that
    // work.
    options["maj"]["needMaj"] = 1;
    options["nouvHorairesTuile"]["go"] = true;
    options["actu"] = {{"actuBis", replies::slotOn("Quartier", "q")}};
    app.serveStartup(options);
    // The slot's image is available, so a count of zero for it means that it was not asked for,
    // not that it could not be served.
    app.serveImages("q");
    const auto menuBefore = app.menuNames();
    app.launch();
    app.advance(1000);

    auto alert = app.host.currentAlert();
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->title, "Mise-à-jour nécessaire");
    EXPECT_EQ(alert->message,
              "La version de votre application est obsolète et nécessite une mise à jour.\n\n\n"
              "Veuillez cliquer sur le bouton afin de la mettre à jour.");
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"Mettre à jour"});
    // The value is optional: an explicit false says that the check ran and refused, which an unset
    // value would not.
    EXPECT_EQ(app.ctx.session.canLaunchApp, std::optional<bool>(false));
    for (const char* script :
         {"json_cat_multiV.php", "json_actu_v2_multiV.php", "json_bp_multiV.php", "q_accueil1x.png"}) {
        EXPECT_EQ(app.net().countTo(script), 0u) << script;
    }

    // 31 s after the launch the 15 s limit is long past, and the update alert must still be the
    // one on show.
    app.advance(30000);
    EXPECT_EQ(app.host.currentAlert()->title, "Mise-à-jour nécessaire");
    // Looking at the current alert alone would miss a load error waiting behind it, so the queue
    // is checked too.
    EXPECT_EQ(app.host.native.queuedAlerts(), 0u) << "no load error follows";
    EXPECT_FALSE(app.askedFirstScreen());
    EXPECT_EQ(app.menuNames().size(), menuBefore.size() + 1) << "only the merchants' access entry was added";

    ASSERT_TRUE(app.host.pressAlert("Mettre à jour"));
    // Comparing the whole list also proves that the store page was opened exactly once.
    EXPECT_EQ(app.host.device.openedUrls, std::vector<std::string>{"https://play.example/tavelo"});
    EXPECT_TRUE(app.host.device.quitRequested());
}

// The contest runs when any item of the answer says "oui"; the tile is drawn then, and without a
// contest the tile and the menu entry go.
TEST(LaunchGate, TheContestAnswerKeepsOrDropsTheContestTileAndEntry) {
    // `running` and `tileKept` are separate because an answer that cannot be read, or none at all,
    // leaves the tile in the list but hidden, whereas a readable answer without "oui" removes it.
    struct Case {
        std::string name;
        ScriptedReply reply;
        bool running;
        bool tileKept;
    };
    // Builds a reply with one item per flag, each an array of the flag and a title. No flags give
    // a valid but empty list, which counts as no contest.
    const auto answer = [](std::vector<std::string> flags) {
        std::vector<Json> items;
        for (auto& f : flags) items.push_back(Json::array({f, "Grand jeu de Noël"}));
        return ScriptedReply::ok(replies::text(replies::commList(items)));
    };
    // "oui" is tried both before and after a "non", so neither the first item nor the last can be
    // the one that decides.
    for (const Case& c :
         {Case{"oui", answer({"oui"}), true, true}, Case{"a later oui", answer({"non", "oui"}), true, true},
          Case{"a later non", answer({"oui", "non"}), true, true}, Case{"non", answer({"non"}), false, false},
          Case{"empty list", answer({}), false, false},
          Case{"not JSON", ScriptedReply::ok("<html>erreur</html>"), false, true},
          Case{"no answer", ScriptedReply::failure(), false, true}}) {
        SCOPED_TRACE(c.name);
        StartupHarness app;
        std::vector<std::string> removed;
        // The hook records the pages whose menu entry is removed, in place of looking at the menu
        // itself.
        app.watchMenu().remove = [&](const std::string& page) { removed.push_back(page); };
        app.serveStartup();
        // This has to follow `serveStartup`, whose own contest reply it replaces.
        app.net().on("jsonjc.php", c.reply);
        app.launch();
        app.advance(3100);
        ASSERT_EQ(app.asked("PAGE_Accueil"), 1);
        EXPECT_EQ(app.ctx.session.isjeuxconcours, c.running);
        const auto& tiles = app.ctx.config.btnaccueil;
        auto tile =
            std::find_if(tiles.begin(), tiles.end(), [](auto& t) { return t.goto_ == "PAGE_JeuxConcours"; });
        EXPECT_EQ(tile != tiles.end(), c.tileKept);
        if (tile != tiles.end()) {
            // A kept tile shows only while the contest runs: for the reply that is not JSON and
            // for the failed request it is still found here, with `visible` at 0.
            EXPECT_EQ(tile->visible, c.running ? 1 : 0);
        }
        // The menu entry goes whenever no contest runs, even in the two cases that keep the hidden
        // tile, and it goes exactly once.
        EXPECT_EQ(removed,
                  c.running ? std::vector<std::string>{} : std::vector<std::string>{"PAGE_JeuxConcours"});
    }
}

// One item that does not read (a deal with an empty last day, a news item without `photo`, a
// category without its name) no longer fails its reply: the other items are stored, the download
// reports and the home screen opens at the third tick, with no load error.
TEST(LaunchGate, AnItemThatDoesNotReadDoesNotStopTheLaunch) {
    using namespace replies;
    Json noPhoto = news("72");
    noPhoto.erase("photo");
    // The name becomes a JSON null, which differs from an empty text: the item has its full length
    // but one position that does not read.
    Json noName = category(2, "");
    noName[1] = nullptr;
    struct Case {
        std::string script, body, file, query;
        std::size_t rows;
    };
    // Each reply holds a good item followed by a bad one, so the single row expected shows that
    // the good one was stored and the bad one left out. One script is spoiled at a time; the
    // others keep their usual replies.
    for (const Case& c : {
             Case{"json_bp_multiV.php",
                  text(commList({deal("501", "01 12 2026", "31 01 2027"), deal("502", "01 12 2026", "")})),
                  "bp.sqlite", "SELECT bpnum FROM mybonsplans", 1},
             Case{"json_actu_v2_multiV.php", text(commList({news("71"), noPhoto})), "actu.sqlite",
                  "SELECT actunum FROM myactualites", 1},
             Case{"json_cat_multiV.php", text(commList({category(1, "Mode"), noName})), "categories.sqlite",
                  "SELECT catnumber FROM myCategories", 1},
         }) {
        SCOPED_TRACE(c.script);
        StartupHarness app;
        app.serveStartup();
        app.net().on(c.script, ScriptedReply::ok(c.body, 200));
        app.launch();
        app.advance(3100);
        EXPECT_EQ(app.asked("PAGE_Accueil"), 1);
        EXPECT_EQ(app.rows(c.file, c.query).size(), c.rows);
        // At 23100 ms the load error would have shown if the reply with the bad item had not
        // counted as received.
        app.advance(20000);
        EXPECT_FALSE(app.host.currentAlert().has_value());
    }
}

namespace {

// A screen that only is: the gate's targets and the blank overlay, so that the scene manager
// really shows them.
class PlainScene : public platform::Scene {};

// Must run before the launch: the test below reads the current scene and the overlay by name,
// which needs scenes the manager can really create.
void registerPlainScenes(platform::SceneManager& scenes) {
    for (const char* name : {"PAGE_Blank", "PAGE_Accueil", "PAGE_ChoixVille"}) {
        scenes.registerScene(name, [] { return std::make_unique<PlainScene>(); });
    }
}

}  // namespace

TEST(LaunchGate, AMultiTownEditionWithoutATownOpensTheCityChoiceUncovered) {
    struct Case {
        std::string storedTown;  // "" for none
        std::string firstScreen;
    };
    for (const Case& c : {Case{"", "PAGE_ChoixVille"}, Case{"Calvenne", "PAGE_Accueil"}}) {
        SCOPED_TRACE(c.firstScreen);
        StartupHarness app;
        registerPlainScenes(app.host.scenes);
        // The chosen town is written to its own database before the launch, as an earlier run
        // would have left it. Without one, the database is not created here at all.
        if (!c.storedTown.empty()) {
            auto db = platform::Database::open(app.host.files.path(platform::Dir::Documents, "ville.sqlite"));
            db.value.exec("CREATE TABLE maville (id INTEGER PRIMARY KEY, nom)");
            db.value.run("INSERT INTO maville (nom) VALUES (?)", {c.storedTown});
        }
        Json options = replies::options();
        options["multivilles"] = {{"go", true}, {"villes", {"Selbrine", "Calvenne"}}};
        app.serveStartup(options);
        app.launch();
        app.advance(1000);
        // At 1000 ms the options are already read, as the town list in the next check shows, yet
        // the blank overlay still covers the screen.
        EXPECT_EQ(app.host.scenes.overlayName(), "PAGE_Blank");
        EXPECT_EQ(app.ctx.options.listevilles, (std::vector<std::string>{"Selbrine", "Calvenne"}));
        // 1000 + 2100 = 3100 ms, just past the splash's minimum.
        app.advance(2100);
        EXPECT_EQ(app.host.scenes.currentSceneName(), c.firstScreen);
        // An overlay left on top would keep touches from the town list, and the user could not go
        // on without choosing a town. The home screen case makes no claim about the overlay.
        if (c.firstScreen == "PAGE_ChoixVille") {
            EXPECT_EQ(app.host.scenes.overlayName(), "") << "the town list can be touched";
        }
    }
}
