// Push messages in the real app: the wait for the home screen, the launch message, the overlay, the
// fetch of the announced item into its channel's file and "EN SAVOIR PLUS".
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/screens/app/AppScreens.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

using namespace appscreens;

namespace {

// An empty titre leaves the key out altogether instead of sending an empty string; the overlay
// then shows the word "titre" in its place. typebp selects deals ("bp") or news ("act"), and
// actnumber the channel within them.
Json payload(const std::string& typebp, const std::string& actnumber, const std::string& id,
             const std::string& titre = "Vente flash",
             const std::string& message = "Jusqu'à -50 % ce samedi") {
    Json p = {{"message", message}, {"id", id}, {"typebp", typebp}, {"actnumber", actnumber}};
    if (!titre.empty()) p["titre"] = titre;
    return p;
}

// A single-town edition with every extra channel on.
class PushOverlay : public ::testing::Test {
  protected:
    // The options and replies are set before the launch so that start-up finds them. With
    // multiTown the first launch stops at the city choice, and the home screen comes only after a
    // town is tapped.
    void start(bool multiTown = false, app::LaunchArgs args = {}) {
        Json options = multiTown ? replies::multiTownOptions({"Selbrine", "Montclar"}) : replies::options();
        app.serve(app.withExtraSlots(options), {{"Toutes", "510", "71"}, {"Montclar", "530", "73"}});
        app.launch(std::move(args));
    }
    // The server's answer to the fetch of a pushed deal or news item.
    void servePushedDeal(const std::string& id, const std::string& titre, double delayMs = 200) {
        // Answers only requests whose ID field equals this id, so a fetch for another item does
        // not get this deal. A longer delay lets a test look at the overlay while the item is
        // still on its way.
        app.net().on(
            "json_bp_multiV.php", platform::ScriptedHttp::fieldIs("ID", id),
            ScriptedReply::ok(
                replies::text(replies::commList({replies::deal(id, "01 12 2026", "31 01 2027", "0", titre)})),
                delayMs));
    }
    void servePushedNews(const std::string& id, const std::string& titre, double delayMs = 200) {
        app.net().on(
            "json_actu_v2_multiV.php", platform::ScriptedHttp::fieldIs("ID", id),
            ScriptedReply::ok(replies::text(replies::commList({replies::newsItem(id, titre)})), delayMs));
    }
    // Advancing by 1 ms lets the app take in the message, but is too short for a tick of the wait.
    // That millisecond counts in the timings below.
    void push(const Json& custom) {
        app.host.device.injectRemotePush(custom, "Tavelo");
        app.advance(1);
    }
    bool overlayShown() const { return app.host.scenes.overlayName() == "PAGE_Push"; }
    // Counts the requests made for the overlay over the whole test, so one that was opened twice,
    // or opened and closed again, is noticed where overlayShown() tells only the present state.
    long overlayRequests() const {
        const auto& r = app.host.scenes.requests();
        return std::count(r.begin(), r.end(), "PAGE_Push");
    }
    // Start-up asks the same scripts for whole lists. Keeping only the requests with an ID field
    // leaves those for a single pushed item.
    std::vector<platform::SentRequest> fetches(const std::string& script) {
        std::vector<platform::SentRequest> out;
        for (const auto& r : app.net().sentTo(script))
            if (r.field("ID")) out.push_back(r);
        return out;
    }
    // The button is offered when the label's parent is fully opaque. A missing label also gives
    // false, so a test that expects a button not yet offered must check separately that the label
    // is there.
    bool followEnabled() const {
        auto* label = app.host.findText("EN SAVOIR PLUS");
        return label && label->parent() && label->parent()->alpha == 1;
    }
    void screenshot(const std::string& name) {
        EXPECT_TRUE(testsupport::matchesReference(app.host, "push/" + name));
    }
    void tapClose() { app.host.tap(app.ctx.globals.W - 30, 45); }

    AppScreens app;
};

}  // namespace

TEST_F(PushOverlay, AMessageBeforeTheHomeScreenWaitsForIt) {
    start();
    app.advance(500);
    push(payload("bp", "1", "888"));
    EXPECT_EQ(app.ctx.session.isPush, 1);
    // Counted from the end of start(), the message comes at 500 ms and the clock now reaches 3101:
    // past the opening of the home screen at 3000, short of the tick at 3500. The next 500 ms lead
    // to 3601, past that tick.
    app.advance(2600);  // the home screen opens at the end of the splash, 3 s after launch
    EXPECT_EQ(app.current(), "PAGE_Accueil");
    EXPECT_FALSE(overlayShown());
    app.advance(500);  // the next tick of the wait, 3 s after the message
    EXPECT_TRUE(overlayShown());
    app.advance(500);
    EXPECT_TRUE(app.sees("Vente flash"));
    EXPECT_TRUE(app.sees("Jusqu'à -50 % ce samedi"));
    EXPECT_TRUE(app.sees("NOUVELLE NOTIFICATION"));
    EXPECT_TRUE(app.sees("NOTIFICATION"));
    // The flag stays 1 while the message is on screen; closing the overlay or following its button
    // brings it back to 0.
    EXPECT_EQ(app.ctx.session.isPush, 1);
}

TEST_F(PushOverlay, AMessageTheHomeScreenDoesNotAllowWithinTwentyTicksIsDropped) {
    start(true);  // first launch of a multi-town edition: the city choice, no home screen
    app.advance(500);
    push(payload("bp", "1", "888"));
    // With the 1 ms of push() this is 19801 ms after the message: nineteen ticks of one second
    // have passed. The next 400 ms make 20201 and take in the twentieth, which gives up.
    app.advance(19800);
    EXPECT_EQ(app.ctx.session.isPush, 1) << "still waiting at the 19th tick";
    app.advance(400);
    EXPECT_EQ(app.ctx.session.isPush, 0);
    ASSERT_TRUE(app.host.tapText("Montclar"));
    app.advance(5000);
    EXPECT_EQ(app.current(), "PAGE_Accueil");
    // The home screen is up by now, so a message that was only postponed would have appeared. No
    // request at all shows that it was dropped.
    EXPECT_EQ(overlayRequests(), 0);
}

TEST_F(PushOverlay, TheMessageThatLaunchedTheAppShowsOnceHomeIsBuilt) {
    platform::PushMessage launchMessage;
    launchMessage.custom = payload("act", "1", "71", "Marché de Noël", "Place de la Halle");
    // The message comes with the launch arguments and not through the device, so it is already
    // pending when start() returns. The 4500 ms below cover the 3 s splash and the tick that
    // follows it.
    start(false, app::LaunchArgs{launchMessage});
    EXPECT_EQ(app.ctx.session.isPush, 1);
    app.advance(4500);
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(app.sees("Marché de Noël"));
}

TEST_F(PushOverlay, ADealOfTheSecondChannelIsStoredInItsFileAndOpenedFromEnSavoirPlus) {
    start();
    app.advance(4000);
    ASSERT_EQ(app.current(), "PAGE_Accueil");
    // The 600 ms answer keeps the fetch open at the first checks, 1501 ms after the message, and
    // has it stored by the later ones at 2101 ms.
    servePushedDeal("888", "Vente flash du marché", 600);
    // A badge number other than 0 beforehand, so that the 0 found later shows that the app cleared
    // it.
    app.host.device.setBadgeNumber(3);
    push(payload("bp", "2", "888"));
    app.advance(1500);
    ASSERT_TRUE(overlayShown());
    EXPECT_EQ(app.host.device.badgeNumber(), 0);

    // The item is being fetched: the button is shown, not yet offered.
    auto sent = fetches("json_bp_multiV.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fieldKeys(),
              (std::vector<std::string>{"FROMwhere", "cityCode", "VERS", "maVille", "ID"}));
    EXPECT_EQ(sent[0].field("FROMwhere"), "PAGE_Push");
    EXPECT_EQ(sent[0].field("maVille"), "Toutes");
    EXPECT_EQ(sent[0].field("ID"), "888");
    ASSERT_TRUE(app.sees("EN SAVOIR PLUS"));
    EXPECT_FALSE(followEnabled());
    // The tap itself succeeds because the label is on screen, but it must have no effect while the
    // button is not yet offered.
    ASSERT_TRUE(app.host.tapText("EN SAVOIR PLUS"));
    app.advance(100);
    EXPECT_TRUE(overlayShown()) << "nothing to open before the item is stored";

    app.advance(500);
    EXPECT_EQ(app.column("bp2.sqlite", "SELECT titre FROM mybonsplans WHERE bpnum = '888'", "titre"),
              std::vector<std::string>{"Vente flash du marché"});
    // The first channel's file must stay without this deal. Looking only in bp2.sqlite would miss
    // an item written to both.
    EXPECT_TRUE(app.rows("bp.sqlite", "SELECT id FROM mybonsplans WHERE bpnum = '888'").empty());
    EXPECT_TRUE(followEnabled());
    screenshot("PAGE_Push");

    ASSERT_TRUE(app.host.tapText("EN SAVOIR PLUS"));
    app.advance(600);
    EXPECT_EQ(app.current(), "PAGE_BonsPlans_Fiche");
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(app.ctx.session.isPush, 0);
    // The session has to name the channel's own file and table, because the detail page looks the
    // deal up there: channel "2" gives quelbp "2" and bp2.sqlite.
    EXPECT_EQ(app.ctx.session.quelbp, "2");
    EXPECT_EQ(app.ctx.session.bpsqlitefile, "bp2.sqlite");
    EXPECT_EQ(app.ctx.session.bptablebdd, "mybonsplans");
    EXPECT_EQ(app.openedWith("PAGE_BonsPlans_Fiche").value("bpnum", ""), "888");
    // The message carries no asnumber, so this value can only come from the fetched item.
    EXPECT_EQ(app.openedWith("PAGE_BonsPlans_Fiche").value("asnumber", ""), "4711");
    EXPECT_TRUE(app.sees("Vente flash du marché")) << "the detail finds the deal where it was stored";
}

// The first channel has no number in its names: actnumber "1" gives an empty quelbp and bp.sqlite,
// where "2" gives "2" and bp2.sqlite. The message's number therefore cannot simply be appended to
// the file name.
TEST_F(PushOverlay, ADealOfTheFirstChannelGoesToTheFirstFile) {
    start();
    app.advance(4000);
    servePushedDeal("889", "Bon plan du jour");
    push(payload("bp", "1", "889"));
    app.advance(2000);
    EXPECT_EQ(app.column("bp.sqlite", "SELECT titre FROM mybonsplans WHERE bpnum = '889'", "titre"),
              std::vector<std::string>{"Bon plan du jour"});
    ASSERT_TRUE(app.host.tapText("EN SAVOIR PLUS"));
    app.advance(600);
    EXPECT_EQ(app.current(), "PAGE_BonsPlans_Fiche");
    EXPECT_EQ(app.ctx.session.quelbp, "");
    EXPECT_EQ(app.ctx.session.bpsqlitefile, "bp.sqlite");
}

TEST_F(PushOverlay, ANewsItemOfTheThirdChannelIsFetchedWithItsOwnOriginAndOpened) {
    start();
    app.advance(4000);
    servePushedNews("901", "Festival des lanternes");
    push(payload("act", "3", "901", "Ce soir", "Le festival commence"));
    app.advance(2000);
    auto sent = fetches("json_actu_v2_multiV.php");
    ASSERT_EQ(sent.size(), 1u);
    // Unlike the fetch of a deal, that of a news item sends no maVille, and its FROMwhere depends
    // on the channel instead of being PAGE_Push.
    EXPECT_EQ(sent[0].fieldKeys(), (std::vector<std::string>{"FROMwhere", "cityCode", "VERS", "ID"}));
    EXPECT_EQ(sent[0].field("FROMwhere"), "PAGE_ActuTer");
    EXPECT_EQ(app.column("actu3.sqlite", "SELECT titre FROM myactualites WHERE actunum = '901'", "titre"),
              std::vector<std::string>{"Festival des lanternes"});
    ASSERT_TRUE(followEnabled());
    ASSERT_TRUE(app.host.tapText("EN SAVOIR PLUS"));
    app.advance(600);
    EXPECT_EQ(app.current(), "PAGE_Actualites_Fiche");
    EXPECT_EQ(app.ctx.session.quelleactu, "3");
    EXPECT_EQ(app.ctx.session.actusqlitefile, "actu3.sqlite");
    EXPECT_EQ(app.ctx.session.actutablebdd, "myactualites");
    EXPECT_EQ(app.openedWith("PAGE_Actualites_Fiche").value("actunum", ""), "901");
    EXPECT_TRUE(app.sees("Festival des lanternes"));
}

TEST_F(PushOverlay, ANewerMessageReplacesTheOneWaiting) {
    start();
    app.advance(500);
    // Both items can be fetched, so a request for the replaced message would be answered and
    // counted like the other.
    servePushedDeal("881", "Premier");
    servePushedDeal("882", "Second");
    push(payload("bp", "1", "881", "Premier message"));
    // The second message comes about 300 ms after the first, before the first one-second tick, so
    // the first is still waiting when it is replaced.
    app.advance(300);
    push(payload("bp", "1", "882", "Second message"));
    app.advance(6000);
    EXPECT_EQ(overlayRequests(), 1) << "one wait, one overlay";
    EXPECT_TRUE(app.sees("Second message"));
    EXPECT_FALSE(app.sees("Premier message"));
    auto sent = fetches("json_bp_multiV.php");
    ASSERT_EQ(sent.size(), 1u) << "one fetch";
    EXPECT_EQ(sent[0].field("ID"), "882");
}

// The button is offered once the fetch has ended, even if it failed. What the tap does then
// depends on the channel's file: a stored deal opens, while a missing one brings the offline alert
// and leaves the message up.
TEST_F(PushOverlay, AfterAFailedFetchTheButtonOpensAStoredItemOrTellsThatItIsOffline) {
    struct Case {
        const char* what;
        ScriptedReply reply;
        bool storedBefore;
    };
    const Case cases[] = {
        {"no connection, the deal stored before", ScriptedReply::failure("offline"), true},
        {"a broken reply, the deal stored before", ScriptedReply::broken(), true},
        {"no connection, no such deal stored", ScriptedReply::failure("offline"), false},
        {"a reply that is no list, no such deal stored", ScriptedReply::ok(R"({"error":"unknown"})"), false}};
    start();
    app.advance(4000);
    ASSERT_EQ(app.current(), "PAGE_Accueil");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The four cases run in one app and use the same deal number, so the row left by the case
        // before has to go first; otherwise the cases with nothing stored would find it.
        app.rows("bp.sqlite", "DELETE FROM mybonsplans WHERE bpnum = '887'");
        if (c.storedBefore)
            app.rows("bp.sqlite",
                     "INSERT INTO mybonsplans (bpnum, titre, asnumber, read) VALUES ('887', 'Vente du "
                     "cache', 'AS0042', '0')");
        app.net().on("json_bp_multiV.php", platform::ScriptedHttp::fieldIs("ID", "887"), c.reply);
        // The empty title leaves titre out of the message, which is why the overlay is expected to
        // show the word "titre" below.
        push(payload("bp", "1", "887", ""));
        app.advance(2000);
        ASSERT_TRUE(overlayShown());
        EXPECT_TRUE(app.sees("titre")) << "a message without a title";
        EXPECT_TRUE(followEnabled()) << "the fetch has ended";
        ASSERT_TRUE(app.host.tapText("EN SAVOIR PLUS"));
        app.advance(600);
        if (c.storedBefore) {
            EXPECT_FALSE(app.host.currentAlert().has_value());
            EXPECT_EQ(app.current(), "PAGE_BonsPlans_Fiche");
            EXPECT_FALSE(overlayShown());
            EXPECT_EQ(app.openedWith("PAGE_BonsPlans_Fiche").value("bpnum", ""), "887");
            EXPECT_EQ(app.openedWith("PAGE_BonsPlans_Fiche").value("asnumber", ""), "AS0042");
            EXPECT_TRUE(app.sees("Vente du cache")) << "the detail finds the stored deal";
            // The next case needs the home screen, since a message waits until that is up. The
            // jump is made without an effect and given time to settle; the alert checks below are
            // for the cases with nothing stored.
            app.host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::None, 0});
            app.advance(3000);
            continue;
        }
        auto alert = app.host.currentAlert();
        ASSERT_TRUE(alert.has_value());
        EXPECT_EQ(alert->title, "Attention");
        EXPECT_EQ(alert->message,
                  "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront "
                  "pas géolocalisées");
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"ok"});
        // The alert has to be answered before the overlay's close button is tapped.
        EXPECT_TRUE(app.host.pressAlert("ok"));
        EXPECT_TRUE(overlayShown()) << "nothing to open: the message stays";
        tapClose();
        app.advance(100);
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(app.current(), "PAGE_Accueil");
        EXPECT_EQ(app.ctx.session.isPush, 0);
    }
}

TEST_F(PushOverlay, TheHomeSearchFieldStaysOutOfSightUnderTheMessage) {
    start();
    app.advance(8000);  // the home screen past its cover
    ASSERT_EQ(app.current(), "PAGE_Accueil");
    auto field = apptest::homeField(app.ctx);
    ASSERT_TRUE(field);
    // The field must be visible before the message comes, or the checks in the loop would pass
    // without proving anything.
    ASSERT_TRUE(field->isOnScreen(app.ctx.globals.W, app.ctx.globals.H)) << "the field is in its band";
    servePushedDeal("886", "Vente flash du marché");
    push(payload("bp", "1", "886"));
    // Forty steps of 100 ms cover 4 s. The field may still be seen while the message waits; only
    // the field and the overlay together are wrong, and looking at each step catches a field that
    // shows for a moment during the fade.
    for (int i = 0; i < 40; ++i) {  // the wait, the overlay's fade and the fetch
        app.advance(100);
        EXPECT_FALSE(overlayShown() && field->isOnScreen(app.ctx.globals.W, app.ctx.globals.H)) << i;
    }
    ASSERT_TRUE(overlayShown());
    tapClose();
    app.advance(200);
    // Closing the message must bring the field back without reopening the home screen. The text
    // printed on failure tells whether it was left parked, removed or replaced by another field.
    EXPECT_TRUE(field->isOnScreen(app.ctx.globals.W, app.ctx.globals.H))
        << "back in its band: " << field->x << "," << field->y << " push " << app.ctx.session.isPush
        << " removed " << field->isRemoved() << " now " << (apptest::homeField(app.ctx) == field);
}

TEST_F(PushOverlay, ANewerMessageOverTheShownOneKeepsTheHomeSearchFieldOutOfSight) {
    start();
    app.advance(8000);
    auto field = apptest::homeField(app.ctx);
    ASSERT_TRUE(field);
    servePushedDeal("886", "Vente flash du marché");
    push(payload("bp", "1", "886"));
    app.advance(2000);
    ASSERT_TRUE(overlayShown());
    // The newer message takes the place of the shown one, fading in over the home screen.
    push(payload("bp", "1", "886", "Deuxième vente"));
    // The field alone is checked here, without overlayShown(), so that a gap between the old
    // overlay and the new one cannot hide its return. Steps of 50 ms follow the change over 2 s.
    for (int i = 0; i < 40; ++i) {
        app.advance(50);
        EXPECT_FALSE(field->isOnScreen(app.ctx.globals.W, app.ctx.globals.H))
            << "at " << i * 50 << " ms, push " << app.ctx.session.isPush;
    }
    EXPECT_TRUE(overlayShown());
    EXPECT_TRUE(app.sees("Deuxième vente"));
}

// Covers a deal channel with no file of its own ("5"), a news channel that is not a plain number
// ("../1") and a kind that is neither "bp" nor "act". The text is still shown, but with no item to
// fetch there is no button.
TEST_F(PushOverlay, AMessageOfAnUnknownChannelOrKindFetchesNothingAndOffersNoButton) {
    start();
    app.advance(4000);
    for (const Json& custom :
         {payload("bp", "5", "888"), payload("act", "../1", "901"), payload("info", "1", "7")}) {
        push(custom);
        app.advance(1500);
        ASSERT_TRUE(overlayShown()) << custom.dump();
        EXPECT_TRUE(app.sees("Vente flash"));
        EXPECT_FALSE(app.sees("EN SAVOIR PLUS")) << custom.dump();
        // Closing each message first makes overlayShown() in the next round speak for the new
        // message and not for the one before.
        tapClose();
        app.advance(100);
    }
    EXPECT_TRUE(fetches("json_bp_multiV.php").empty());
    EXPECT_TRUE(fetches("json_actu_v2_multiV.php").empty());
    // The channel number must not bring a file into being either: "5" would have given bp5.sqlite.
    EXPECT_FALSE(app.host.files.exists(platform::Dir::Documents, "bp5.sqlite"));
}
