// The ways to the feed lists in the real app after its start-up: the home tiles and the menu rows
// build a list anew and download its feed; coming back from a detail shows the same rows without a
// download; the full edition of the desktop host lists the shows.
#include <gtest/gtest.h>

#include <memory>

#include "desktop/FullEdition.h"
#include "tests/screens/feeds/FeedTest.h"
#include "tests/support/Replies.h"

using namespace feedtest;

namespace {

// Starts the whole app on scripted replies and reaches the feed lists the way a user does, by a
// home tile or a menu row. start() has to come first in a test: it builds the app, puts the
// replies in place, launches and waits for the home screen. The tests then tell a list that was
// built anew from one that was kept, by counting downloads and by changing the served feed between
// two visits. In the agenda feed the two events have different types, so its rows alternate
// heading and record, and row 3 is the second event.
const std::string kAgendaFeed =
    "<FLUX><ENTETE/><EVENEMENTS><EVENEMENT><NOM>Fête du lac</NOM><TYPE>Fêtes</TYPE></EVENEMENT>"
    "<EVENEMENT><NOM>Nuit du jazz</NOM><TYPE>Concerts</TYPE></EVENEMENT></EVENEMENTS></FLUX>";
// A film with a title only: its row shows an empty cast line and "-" for the description, and no
// heading stands above it.
const std::string kCinemaFeed = "<CINEMA><FILMS><FILM><TITRE>Le Grand Voyage</TITRE></FILM></FILMS></CINEMA>";
const std::string kShowFeed =
    "<SPECTACLES><ENTETE/><EVENEMENTS><EVENEMENT><TITRE>Récital</TITRE><TYPE>Musique</TYPE></EVENEMENT>"
    "</EVENEMENTS></SPECTACLES>";

// Starts from the default edition and applies the desktop host's changes on top.
app::EditionConfig fullEdition() {
    app::EditionConfig config;
    desktop::applyFullEdition(config);
    return config;
}

// Owns its app instead of building on FeedTest, because these tests need the real start-up and an
// edition chosen per test.
class FeedRoads : public ::testing::Test {
  protected:
    // The edition is settled when the harness is built, and the replies have to be set before
    // launch(), since the start-up already makes requests. The asserts at the end stop only this
    // function; a test that goes on after a failed start fails at its own checks.
    void start(app::EditionConfig edition = app::EditionConfig()) {
        app = std::make_unique<apptest::AppHarness>(apptest::device(), std::move(edition));
        app->assemble();
        app->host.reach().reachable = true;
        app->host.reach().delayMs = 10;
        replies::serveStartup(app->net());
        app->net().on("flux_selbrine.xml", platform::ScriptedReply::ok(kAgendaFeed, 20));
        app->net().on("flux_selbrinecine.xml", platform::ScriptedReply::ok(kCinemaFeed, 20));
        app->net().on("flux_selbrinespectacle.xml", platform::ScriptedReply::ok(kShowFeed, 20));
        app->launch();
        app->advance(6000);  // the splash minimum, the gate, the home screen and its blank overlay
        ASSERT_EQ(app->current(), "PAGE_Accueil");
        ASSERT_EQ(app->overlay(), "");
    }
    // Counts the requests to a feed since the start, so a test compares totals and not
    // differences.
    std::size_t downloads(const std::string& script) { return app->net().countTo(script); }

    // The menu button, then the row whose label holds `label` (the list scrolled until it shows).
    void tapMenuRow(const std::string& label) {
        // The menu button is in the header below the status bar, so its height is added. The
        // stage's own offset is added too, as the tap is given in screen coordinates.
        const double sb = app->host.device.systemInfo().statusBarHeight;
        app->tap(22.5 + app->host.scenes.stageGroupRef()->x, 25 + sb);
        app->advance(600);
        platform::TableView& list = *apptest::sideMenu(app->ctx).menuList();
        std::vector<std::string> seen;
        // Up to twenty passes, 100 apart. The first reads the list where it stands, the second at
        // -100, and so on. The step is small so that a row cut off in one pass is fully in view in
        // a later one.
        for (double offset = 0; offset > -2000; offset -= 100) {
            for (std::size_t i = 0; i < list.getNumRows(); ++i) {
                platform::Row* row = list.getRowAtIndex(i);
                // Rows out of view have no display object and are skipped; a later pass meets
                // them.
                if (!row) continue;
                const auto texts = textsOf(*row);
                seen.insert(seen.end(), texts.begin(), texts.end());
                if (std::none_of(texts.begin(), texts.end(),
                                 [&](const std::string& t) { return t.find(label) != std::string::npos; }))
                    continue;
                // The row's middle has to be at least 10 inside the list's top edge and 10 above
                // the bottom of the screen. Otherwise the tap could land on something else, so the
                // row waits for the next scroll. The list's y is its centre, hence the half
                // height.
                const platform::Point centre = row->localToContent(100, row->contentHeight() / 2);
                if (centre.y < list.y - list.height() / 2 + 10 || centre.y > app->ctx.globals.H - 10)
                    continue;
                app->tap(centre.x, centre.y);
                // Covers the menu closing, the change of screen and the feed's reply.
                app->advance(1500);
                return;
            }
            list.scrollToY({offset - 100, 0, {}});
            app->advance(50);
        }
        // Lists the texts met on the way, so a renamed row is easy to spot; a text seen in several
        // passes is repeated.
        ADD_FAILURE() << "no menu row shows " << label << " among " << ::testing::PrintToString(seen);
    }
    // Returns the rows now drawn, or nothing when the scene has no list. Table rows and items
    // share their index, which is how a heading is told from a record. Rows out of view are left
    // out, so the feeds here are kept short.
    std::vector<std::string> rows(const std::string& scene) const {
        auto* l = apptest::scene<screens::feeds::FeedList>(app->host.scenes, scene);
        std::vector<std::string> out;
        if (!l) return out;
        for (std::size_t i = 0; i < l->table()->getNumRows(); ++i)
            if (auto* r = l->table()->getRowAtIndex(i))
                out.push_back(rowLine(*r, l->items().at(i).iscategory));
        return out;
    }
    // Taps the middle of a row's height and waits for the detail to open. The index counts
    // headings too.
    void tapRow(const std::string& scene, std::size_t index) {
        auto* l = apptest::scene<screens::feeds::FeedList>(app->host.scenes, scene);
        platform::Row* row = l->table()->getRowAtIndex(index);
        ASSERT_NE(row, nullptr);
        const platform::Point p = row->localToContent(100, row->contentHeight() / 2);
        app->tap(p.x, p.y);
        app->advance(800);
    }

    // Empty until start() is called.
    std::unique_ptr<apptest::AppHarness> app;
};

}  // namespace

TEST_F(FeedRoads, TheHomeTilesOpenTheAgendaAndCinemaLists) {
    start();
    ASSERT_TRUE(app->tapText("Agenda"));
    app->advance(1000);
    ASSERT_EQ(app->current(), kAgenda);
    // Neither event has dates. Two missing days count as equal, so the line is "Le" with nothing
    // after it.
    EXPECT_EQ(rows(kAgenda), (std::vector<std::string>{"[Fêtes]", "FÊTE DU LAC | Le  | ", "[Concerts]",
                                                       "NUIT DU JAZZ | Le  | "}));
    EXPECT_EQ(downloads("flux_selbrine.xml"), 1u);
    app->pressKey("back");
    app->advance(800);
    ASSERT_EQ(app->current(), "PAGE_Accueil");
    // The cinema's tile is labelled with the edition's own name for it, so the test reads it from
    // the configuration.
    ASSERT_TRUE(app->tapText(app->ctx.config.cinemaName));
    app->advance(1000);
    ASSERT_EQ(app->current(), kCinema);
    EXPECT_EQ(rows(kCinema), (std::vector<std::string>{"LE GRAND VOYAGE |  | -"}));
}

TEST_F(FeedRoads, BackFromADetailKeepsTheRowsAndANewMenuEntryDownloadsAgain) {
    start();
    tapMenuRow("AGENDA");
    ASSERT_EQ(app->current(), kAgenda);
    EXPECT_EQ(downloads("flux_selbrine.xml"), 1u);
    // The second event, after two headings and the first event.
    tapRow(kAgenda, 3);
    ASSERT_EQ(app->current(), kEvent);
    EXPECT_EQ(app->ctx.session.fluxFicheNom, "Nuit du jazz");

    // The server's feed changes meanwhile: coming back shows the rows as they were.
    app->net().on("flux_selbrine.xml",
                  platform::ScriptedReply::ok("<FLUX><ENTETE/><EVENEMENTS><EVENEMENT><NOM>Braderie</NOM>"
                                              "<TYPE>Marchés</TYPE></EVENEMENT></EVENEMENTS></FLUX>",
                                              20));
    app->pressKey("back");
    app->advance(800);
    ASSERT_EQ(app->current(), kAgenda);
    EXPECT_EQ(downloads("flux_selbrine.xml"), 1u) << "no new download";
    // Two headings and two events. The feed now on the server would give only two rows, so a
    // silent reload would show here.
    EXPECT_EQ(rows(kAgenda).size(), 4u);

    tapMenuRow("AGENDA");
    ASSERT_EQ(app->current(), kAgenda);
    EXPECT_EQ(downloads("flux_selbrine.xml"), 2u);
    // A menu entry does build the list anew: the second download brings the changed feed.
    EXPECT_EQ(rows(kAgenda), (std::vector<std::string>{"[Marchés]", "BRADERIE | Le  | "}));
}

TEST_F(FeedRoads, TheCinemaMenuRowOpensItsList) {
    start();
    // The cinema's row, "Cinéma Le Calvenne" in capitals.
    tapMenuRow("LE CALVENNE");
    ASSERT_EQ(app->current(), kCinema);
    EXPECT_EQ(downloads("flux_selbrinecine.xml"), 1u);
    // Films have no headings, so row 0 is already a record.
    tapRow(kCinema, 0);
    EXPECT_EQ(app->current(), kFilm);
}

TEST_F(FeedRoads, TheFullEditionListsTheShowsInTheMenu) {
    // The desktop's full edition has to be given at the start, since the menu is made from the
    // configuration.
    start(fullEdition());
    tapMenuRow("SPECTACLES");
    ASSERT_EQ(app->current(), kShows);
    EXPECT_EQ(rows(kShows), (std::vector<std::string>{"[Musique]", "RÉCITAL |  |  | -"}));
    // Row 0 is the heading "Musique"; the show is below it.
    tapRow(kShows, 1);
    EXPECT_EQ(app->current(), kShow);
}
