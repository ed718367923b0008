// Where the edition's feeds are fetched from and where the reachability probe connects, on the
// edition's own hosts and on a server that stands in for them.
#include <gtest/gtest.h>

#include "app/EditionConfig.h"

using namespace app;

namespace {

TEST(FeedSettings, TheFeedsLieUnderTheSiteFolderOverHttpsOnTheWwwHost) {
    const EditionConfig glob;
    EXPECT_EQ(glob.SiteFolder(), "https://www.tavelo-app.fr/site/");
    EXPECT_EQ(glob.agendaFeed.feedURL, "https://www.tavelo-app.fr/site/flux_agenda/flux_selbrine.xml");
    // The cinema feed is on the host without "www", so its address cannot be formed by adding a
    // path to SiteFolder().
    EXPECT_EQ(glob.cinemaFeed.feedURL, "https://tavelo-app.fr/site/flux_agenda/flux_selbrinecine.xml");
    struct Case {
        FeedSource source;
        std::string fileName, url;
    };
    for (const Case& c :
         {Case{glob.feeds.congress, "congresorvel.rss",
               "https://www.tavelo-app.fr/site/orvel_congres/congres.xml"},
          Case{glob.feeds.tourism, "tourisme.rss",
               "https://www.tavelo-app.fr/site/orvel_congres/tourisme_selbrine.xml"},
          Case{glob.feeds.member, "adherent.rss", "https://www.tavelo-app.fr/site/xml/bpadh_selbrine.xml"}}) {
        EXPECT_EQ(c.source.fileName, c.fileName);
        EXPECT_EQ(c.source.url, c.url);
    }
    EXPECT_EQ(glob.feeds.probe.host, "www.tavelo-app.fr");
    // The target is not what probeTargetOf would give for an https address, which is port 443.
    EXPECT_EQ(glob.feeds.probe.port, 80);
    ASSERT_EQ(glob.feeds.defaultPassCode.size(), 6u);
    // Checks the form alone, six lower-case letters, and not which ones.
    for (char c : glob.feeds.defaultPassCode) EXPECT_TRUE(c >= 'a' && c <= 'z');
    EXPECT_EQ(glob.nophotoot, "https://www.tavelo-app.fr/site/images/nophotoot.gif");
}

TEST(FeedSettings, AStandInServerTakesTheFeedsAndTheProbe) {
    // The different ports show which address each setting follows: the feeds and the probe must
    // all end up on 41234, so a mix-up with 41235 or 41236 would be seen. The cinema feed, on
    // another host by default, now shares the agenda's base.
    const EditionConfig glob(ServerHosts{"http://127.0.0.1:41234/", "http://127.0.0.1:41235/",
                                         "http://127.0.0.1:41236/", "http://127.0.0.1:41234/site/", ""});
    EXPECT_EQ(glob.agendaFeed.feedURL, "http://127.0.0.1:41234/site/flux_agenda/flux_selbrine.xml");
    EXPECT_EQ(glob.cinemaFeed.feedURL, "http://127.0.0.1:41234/site/flux_agenda/flux_selbrinecine.xml");
    EXPECT_EQ(glob.feeds.congress.url, "http://127.0.0.1:41234/site/orvel_congres/congres.xml");
    EXPECT_EQ(glob.feeds.probe.host, "127.0.0.1");
    EXPECT_EQ(glob.feeds.probe.port, 41234);
}

TEST(FeedSettings, TheProbeTargetOfAServerAddress) {
    struct Case {
        std::string url, host;
        int port;
    };
    for (const Case& c : {Case{"http://127.0.0.1:41234/", "127.0.0.1", 41234},
                          Case{"https://contenu.example.test/", "contenu.example.test", 443},
                          Case{"http://contenu.example.test", "contenu.example.test", 80},
                          Case{"https://contenu.example.test:8443/app/?x=1", "contenu.example.test", 8443}}) {
        const ProbeTarget t = probeTargetOf(c.url);
        EXPECT_EQ(t.host, c.host) << c.url;
        EXPECT_EQ(t.port, c.port) << c.url;
    }
}

}  // namespace
