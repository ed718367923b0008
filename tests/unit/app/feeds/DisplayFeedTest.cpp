// The feed download and cache on the headless host, on the virtual clock: the reachability probe,
// the download and the cached file of a feed screen, and what the user sees (the alert, the activity
// indicator, the feed handed to the screen) and what stays in the caches directory.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/feeds/RSS_OfficeTourismeOrvel.h"
#include "app/feeds/displayFeed.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/unit/app/feeds/FeedFixtures.h"

using namespace app;
using platform::Dir;
using platform::ScriptedReply;

namespace {

// Two records of different types, so the list has four rows: a header and a title for each.
const std::string kNewFeed =
    "<FLUX><ENTETE/><EVENEMENTS><EVENEMENT><NOM>Nouveau concert</NOM><TYPE>Concerts</TYPE></EVENEMENT>"
    "<EVENEMENT><NOM>Nouveau marché</NOM><TYPE>Marchés</TYPE></EVENEMENT></EVENEMENTS></FLUX>";
// Its single title differs from those in kNewFeed, so the rows tell which of the two was read.
const std::string kCachedFeed =
    "<FLUX><ENTETE/><EVENEMENTS><EVENEMENT><NOM>Ancien concert</NOM><TYPE>Concerts</TYPE></EVENEMENT>"
    "</EVENEMENTS></FLUX>";
// Cut off inside an element with its tags still open, so it is not well-formed XML.
const std::string kBrokenFeed = "<FLUX><ENTETE/><EVENEMENTS><EVENEMENT><NOM>Coup";

enum class Probe { Reachable, Unreachable, NoAnswer };
// NotTried registers no reply at all. It goes with the probes that fail, after which no request is
// expected.
enum class Download { Completed, ServerError, TransportFailure, EmptyBody, NotTried };
enum class Cached { None, Feed, Broken };

// What one run left behind, for the screen and on disk. rows stays empty if the screen's callback
// never ran, which is not the same as a feed with no items.
struct Outcome {
    std::optional<std::vector<std::string>> rows;  // what the screen got
    std::optional<platform::AlertInfo> alert;      // the alert shown at the end
    bool indicator = false;                        // the indicator while the alert shows (or at the end)
    bool indicatorAfterOk = false;                 // after "OK" was pressed
    std::optional<std::string> file;               // the cached file afterwards
    std::size_t downloads = 0;
};

// ctx is built from host's platform, so host must stay declared before it: members are constructed
// in declaration order, whatever the initializer list says.
class DisplayFeedTest : public ::testing::Test {
  protected:
    DisplayFeedTest() : ctx(host.platform()) {}

    const FeedSource& source() const {
        // Being static, it is filled from the config of the first fixture that asks and then
        // shared by the later ones. A test that changed the agenda feed in its own config would
        // not see the change here.
        static const FeedSource s{ctx.config.agendaFeed.feedName, ctx.config.agendaFeed.feedURL};
        return s;
    }

    // Sets up the probe, the server and the cached copy, and has to run before displayFeed. It
    // adds to what is already there, so a caller that uses it repeatedly must clear the earlier
    // rules and file itself.
    void script(Probe probe, Download download, Cached cached) {
        auto& reach = host.reach();
        reach.reachable = probe == Probe::Reachable;
        // A probe without an answer is set as both silent and not reachable.
        reach.silent = probe == Probe::NoAnswer;
        reach.delayMs = 30;
        const std::string script = "flux_selbrine.xml";
        switch (download) {
            case Download::Completed:
                host.net().on(script, ScriptedReply::ok(kNewFeed, 200));
                break;
            case Download::ServerError:
                host.net().on(script,
                              ScriptedReply::httpStatus(500, "<html><body>Erreur</body></html>", 200));
                break;
            case Download::TransportFailure:
                host.net().on(script, ScriptedReply::failure("connection reset", 200));
                break;
            case Download::EmptyBody:
                host.net().on(script, ScriptedReply::ok("", 200));
                break;
            case Download::NotTried:
                break;
        }
        // Cached::None writes nothing and removes nothing, so a file from an earlier run would
        // still count as a copy.
        if (cached == Cached::Feed) host.files.write(Dir::Caches, source().fileName, kCachedFeed);
        if (cached == Cached::Broken) host.files.write(Dir::Caches, source().fileName, kBrokenFeed);
    }

    Outcome run(platform::Watch screen = {}) {
        Outcome r;
        // The callback writes into the local r by reference, so the feed has to arrive during the
        // advance below, before run returns.
        displayFeed(
            ctx, source(), RSS_OfficeTourismeOrvel::read,
            [&r](FeedResult feed) { r.rows = feedfixtures::rows(feed); }, screen);
        // Virtual time, long enough for a silent probe to give up and the cached copy to be read
        // in its place.
        host.advance(15000);
        r.alert = host.currentAlert();
        // Read before the alert is pressed, because some failures leave the indicator on until
        // "OK" and the two readings must show that change.
        r.indicator = host.native.activityIndicator();
        if (r.alert) host.pressAlert(kFeedAlertButton);
        // Without an alert nothing was pressed, and this repeats the reading above.
        r.indicatorAfterOk = host.native.activityIndicator();
        r.file = host.files.read(Dir::Caches, source().fileName);
        r.downloads = host.net().countTo("flux_selbrine.xml");
        return r;
    }

    platform::HeadlessHost host;
    AppContext ctx;
};

TEST_F(DisplayFeedTest, ProbeDownloadAndCachedFile) {
    const std::vector<std::string> fresh = {"[Concerts]", "Nouveau concert", "[Marchés]", "Nouveau marché"};
    const std::vector<std::string> old = {"[Concerts]", "Ancien concert"};
    struct Case {
        const char* name;
        Probe probe;
        Download download;
        Cached cached;
        std::optional<std::vector<std::string>> rows;  // nullopt: the failure alert
        std::optional<std::string> file;               // the cached file afterwards
        // It stays on when the server could not be reached or the request failed. It is off when
        // there was something to read that gave no feed: an empty body or a broken copy.
        bool indicatorUnderAlert;                      // the indicator stays on under the alert
    };
    const std::vector<Case> cases = {
        {"completed download, no copy", Probe::Reachable, Download::Completed, Cached::None, fresh, kNewFeed,
         false},
        {"completed download replaces the copy", Probe::Reachable, Download::Completed, Cached::Feed, fresh,
         kNewFeed, false},
        {"500 keeps the copy", Probe::Reachable, Download::ServerError, Cached::Feed, std::nullopt,
         kCachedFeed, true},
        {"500 without a copy saves nothing", Probe::Reachable, Download::ServerError, Cached::None,
         std::nullopt, std::nullopt, true},
        {"transport failure keeps the copy", Probe::Reachable, Download::TransportFailure, Cached::Feed,
         std::nullopt, kCachedFeed, true},
        {"empty body keeps the copy", Probe::Reachable, Download::EmptyBody, Cached::Feed, std::nullopt,
         kCachedFeed, false},
        {"empty body without a copy saves nothing", Probe::Reachable, Download::EmptyBody, Cached::None,
         std::nullopt, std::nullopt, false},
        {"unreachable lists the copy", Probe::Unreachable, Download::NotTried, Cached::Feed, old, kCachedFeed,
         false},
        {"unreachable without a copy", Probe::Unreachable, Download::NotTried, Cached::None, std::nullopt,
         std::nullopt, true},
        {"unreachable with a broken copy", Probe::Unreachable, Download::NotTried, Cached::Broken,
         std::nullopt, kBrokenFeed, false},
        {"probe time-out lists the copy", Probe::NoAnswer, Download::NotTried, Cached::Feed, old, kCachedFeed,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One host serves all the rows. Without these three resets, the file saved by a completed
        // download would turn a later "without a copy" row into one with a copy, and the request
        // count would add up over the rows.
        host.files.remove(Dir::Caches, source().fileName);
        host.net().clearRules();
        host.net().clearLog();
        script(c.probe, c.download, c.cached);
        const Outcome r = run();
        EXPECT_EQ(r.rows, c.rows);
        // A run ends with either the feed or the alert: rows without an alert, or an alert without
        // rows.
        if (c.rows) {
            EXPECT_FALSE(r.alert.has_value());
            EXPECT_FALSE(r.indicator);
        } else {
            ASSERT_TRUE(r.alert.has_value());
            EXPECT_EQ(r.alert->title, "Connexion impossible");
            EXPECT_EQ(r.alert->message,
                      "Données temporairement inaccessibles. Veuillez vérifier votre connection Internet");
            EXPECT_EQ(r.alert->buttons, std::vector<std::string>{"OK"});
            EXPECT_EQ(r.indicator, c.indicatorUnderAlert);
            EXPECT_FALSE(r.indicatorAfterOk);
            // "OK" closed the one alert, and no second one was waiting behind it.
            EXPECT_EQ(host.native.queuedAlerts(), 0u);
        }
        EXPECT_EQ(r.file, c.file);
        // Exactly one request even after a 500 or a reset connection, so a failed download is not
        // tried again.
        EXPECT_EQ(r.downloads, c.probe == Probe::Reachable ? 1u : 0u);
        // Nothing is left beside the cached copy.
        EXPECT_TRUE(host.files.list(Dir::Temporary, "feeds").empty());
    }
}

TEST_F(DisplayFeedTest, FramesKeepRunningWhileTheProbeIsPending) {
    script(Probe::Reachable, Download::Completed, Cached::None);
    // Holds the answer back until release is called, so the wait lasts for the whole first second
    // instead of the 30 ms that script sets.
    host.reach().hold = true;
    int frames = 0;
    host.loop.addFrameListener([&](double) { ++frames; });
    std::optional<std::vector<std::string>> rows;
    displayFeed(ctx, source(), RSS_OfficeTourismeOrvel::read,
                [&](FeedResult feed) { rows = feedfixtures::rows(feed); }, {});
    host.advance(1000);
    // 59 frames in 1000 ms is about one every 17 ms. A probe that blocked the loop would keep the
    // listener from being called.
    EXPECT_GE(frames, 59);
    EXPECT_TRUE(host.native.activityIndicator());
    EXPECT_EQ(host.reach().heldCount(), 1u);
    // The request must wait for the probe's answer, though the indicator is already on.
    EXPECT_EQ(host.net().countTo("flux_selbrine.xml"), 0u);
    EXPECT_FALSE(rows.has_value());
    ASSERT_EQ(host.reach().log().size(), 1u);
    EXPECT_EQ(host.reach().log()[0].host, "www.tavelo-app.fr");
    // The probe connects to port 80 although the feed itself is fetched over https.
    EXPECT_EQ(host.reach().log()[0].port, 80);

    host.reach().release();
    host.advance(1000);
    ASSERT_TRUE(rows.has_value());
    // Two headers and two titles from kNewFeed.
    EXPECT_EQ(rows->size(), 4u);
    EXPECT_FALSE(host.native.activityIndicator());
    const auto* sent = host.net().last("flux_selbrine.xml");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->method, "GET");
    EXPECT_EQ(sent->url, "https://www.tavelo-app.fr/site/flux_agenda/flux_selbrine.xml");
}

TEST_F(DisplayFeedTest, AScreenRemovedMeanwhileGetsNothingButTheDownloadIsKept) {
    script(Probe::Reachable, Download::Completed, Cached::Feed);
    platform::LifeToken screen;
    std::optional<std::vector<std::string>> rows;
    // The screen's watch is what ties the callback to its life; the other tests that read a feed
    // to the end pass an empty one.
    displayFeed(
        ctx, source(), RSS_OfficeTourismeOrvel::read,
        [&](FeedResult feed) { rows = feedfixtures::rows(feed); }, screen.watch());
    host.advance(100);  // the probe has answered, the download is under way
    EXPECT_EQ(host.net().countTo("flux_selbrine.xml"), 1u);
    // Ends the screen between the request, counted just above, and its reply, so the reply finds
    // nobody to hand the feed to.
    screen.end();
    host.advance(1000);
    EXPECT_FALSE(rows.has_value());
    EXPECT_FALSE(host.currentAlert().has_value());
    // The indicator is the next screen's now: left as it was.
    EXPECT_TRUE(host.native.activityIndicator());
    // The old copy was replaced all the same, so a later opening can use what was downloaded.
    EXPECT_EQ(host.files.read(Dir::Caches, source().fileName), kNewFeed);
}

TEST_F(DisplayFeedTest, AScreenRemovedDuringTheProbeStartsNoDownload) {
    script(Probe::Reachable, Download::Completed, Cached::None);
    platform::LifeToken screen;
    bool got = false;
    displayFeed(
        ctx, source(), RSS_OfficeTourismeOrvel::read, [&](FeedResult) { got = true; }, screen.watch());
    // No virtual time has passed since displayFeed, so the probe is still pending. Its answer must
    // find the screen gone and stop there, before any request.
    screen.end();
    host.advance(1000);
    EXPECT_FALSE(got);
    EXPECT_EQ(host.net().countTo("flux_selbrine.xml"), 0u);
    EXPECT_FALSE(host.currentAlert().has_value());
}

}  // namespace
