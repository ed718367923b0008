// The three feed lists on scripted feeds: their rows in order with their texts, the small bar and
// the provider keys, the thumbnails from the cache or the network, what a tap opens.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "app/kit/ImageNames.h"
#include "platform/widget/ScrollView.h"
#include "tests/screens/feeds/FeedTest.h"
#include "tests/support/TestImages.h"

using namespace feedtest;

namespace {

// Serves scripted XML feeds to the agenda, cinema and show lists, then checks the drawn rows, the
// small bar, the thumbnails and what a tap opens. A feed has to be served before its list is
// opened, since opening the list is what downloads it. Records with a type are grouped under
// heading rows which take up row numbers too, so the first agenda or show record is at row 1 and
// the first film at row 0. The lists share the provider's keys in the session with the detail
// screens, so several tests open a list again to see old values go.
const std::string kLongTitle = "Grande braderie annuelle des commercants du centre!";  // 51 bytes

// Four records under two headings, which gives rows 0 to 5: heading, two concerts, heading, two
// markets. The third record lacks a name, a last day and a town, the fourth has nothing but a long
// name and a type. The provider block with its logo is left out altogether when `provider` is
// empty, not written as an empty element.
std::string agendaFeed(const std::string& provider = "") {
    return "<FLUX><ENTETE/><EVENEMENTS>"
           "<EVENEMENT><NOM>Concert au kiosque</NOM><TYPE>Concerts</TYPE>"
           "<DATE_DBT_X>21/06/2027</DATE_DBT_X><DATE_FIN_X>21/06/2027</DATE_FIN_X>"
           "<ADRESSE><COMMUNE>Selbrine</COMMUNE></ADRESSE></EVENEMENT>"
           "<EVENEMENT><NOM>Nuit du jazz</NOM><TYPE>Concerts</TYPE>"
           "<DATE_DBT_X>01/07/2027</DATE_DBT_X><DATE_FIN_X>03/07/2027</DATE_FIN_X>"
           "<ADRESSE><COMMUNE>Vérines</COMMUNE></ADRESSE></EVENEMENT>"
           "<EVENEMENT><TYPE>Marchés</TYPE><DATE_DBT_X>05/07/2027</DATE_DBT_X></EVENEMENT>"
           "<EVENEMENT><NOM>" +
           kLongTitle +
           "</NOM><TYPE>Marchés</TYPE></EVENEMENT>"
           "</EVENEMENTS>" +
           (provider.empty() ? ""
                             : "<PROPULSION><PROPULSEUR>" + provider +
                                   "</PROPULSEUR><PHOTO>http://logo.test/office.png</PHOTO></PROPULSION>") +
           "</FLUX>";
}

// Films have no type and so no headings. The second one has an empty cast and no description at
// all, to show how the two gaps differ in the row.
const std::string kCinemaFeed =
    "<CINEMA><FILMS>"
    "<FILM><TITRE>Le Grand Voyage</TITRE><ACTEURS>Léa Roux, Hugo Blanc</ACTEURS>"
    "<DESCRIPTION>Un voyage autour du lac.</DESCRIPTION></FILM>"
    "<FILM><TITRE>Sans distribution</TITRE><ACTEURS></ACTEURS></FILM>"
    "</FILMS><PROPULSION><PROPULSEUR>Cinéma Le Calvenne</PROPULSEUR></PROPULSION></CINEMA>";

// Has no provider block, which the small bar's test relies on. The second show has no type and
// goes under a heading of its own.
const std::string kShowFeed =
    "<SPECTACLES><ENTETE/><EVENEMENTS>"
    "<EVENEMENT><TITRE>Le Malade imaginaire</TITRE><TYPE>Théâtre</TYPE><COMPAGNIE>Compagnie du "
    "Lac</COMPAGNIE>"
    "<DATEH>Samedi 9 janvier à 20h30</DATEH><DESCRIPTION>Molière au théâtre.</DESCRIPTION>"
    "<LIEN>https://www.example.test/malade</LIEN></EVENEMENT>"
    "<EVENEMENT><TITRE>Récital</TITRE></EVENEMENT>"
    "</EVENEMENTS></SPECTACLES>";

// Draws a plain image of the given size to a file and returns its bytes, for use as a cached file
// or as a reply. The name is that of the test's own file and need not match the address the
// picture is served under.
std::string pngBytes(const std::string& name, int w, int h) {
    std::ifstream in(testsupport::writeTestImage(name, w, h, 200, 60, 60), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds nothing to FeedTest; it gives these tests a suite name of their own.
class FeedList : public FeedTest {};

}  // namespace

// ---- Rows ---------------------------------------------------------------------------------------

TEST_F(FeedList, RowsOfTheThreeListsShowTheirItemsAndHeadingsInFeedOrder) {
    struct Case {
        const char* list;
        std::string feed;
        std::vector<std::string> rows;
    };
    // A row is written as its texts joined by " | " and a heading in brackets, so one comparison
    // covers both the order and the contents. An empty part between two bars is a line that is
    // there but blank.
    const Case cases[] = {
        {kAgenda,
         agendaFeed(),
         {"[Concerts]", "CONCERT AU KIOSQUE | Le 21/06/2027 | SELBRINE",
          "NUIT DU JAZZ | Du 01/07/2027 au 03/07/2027 | VÉRINES", "[Marchés]",
          // No title, no last day, no town: "-", the first day alone against an empty one.
          "- | Du 05/07/2027 au  | ",
          // 50 bytes of the title, then "...".
          "GRANDE BRADERIE ANNUELLE DES COMMERCANTS DU CENTRE... | Le  | "}},
        {kCinema,
         kCinemaFeed,
         {"LE GRAND VOYAGE | Léa Roux, Hugo Blanc | Un voyage autour du lac.",
          // No cast: an empty line; no description: "-".
          "SANS DISTRIBUTION |  | -"}},
        {kShows,
         kShowFeed,
         {"[Théâtre]",
          "LE MALADE IMAGINAIRE | Samedi 9 janvier à 20h30 | Compagnie du Lac | Molière au théâtre.",
          "[Non renseigné]", "RÉCITAL |  |  | -"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        serveFeed(c.list, c.feed);
        openList(c.list);
        // Compares the full list of rows, so a row too many or a missing heading fails as well.
        EXPECT_EQ(rowLines(c.list), c.rows);
    }
}

TEST_F(FeedList, RowsHaveTheHeightOfTheirListAndTheAgendaTownStandsAtAFixedHeight) {
    serveFeed(kAgenda, agendaFeed());
    openList(kAgenda);
    // Row 0 is a heading, row 1 has a short title and row 5 the long one.
    auto* table = list(kAgenda)->table().get();
    EXPECT_DOUBLE_EQ(table->getRowAtIndex(0)->contentHeight(), 20) << "a heading";
    EXPECT_DOUBLE_EQ(table->getRowAtIndex(1)->contentHeight(), 80);
    // The town line's top is 50 below the row's top, for a one-line title as for a long one.
    for (std::size_t i : {1u, 5u}) {
        const platform::Row& row = *table->getRowAtIndex(i);
        // The town is found by its place, last but one among the row's children. The cast gives
        // null if something other than a text stands there, so a change in the order of the row's
        // parts shows up here.
        const auto* town =
            dynamic_cast<const platform::Text*>(row.children().at(row.numChildren() - 2).get());
        ASSERT_NE(town, nullptr);
        EXPECT_DOUBLE_EQ(town->y, 50) << "row " << i;
    }
    serveFeed(kCinema, kCinemaFeed);
    openList(kCinema);
    EXPECT_DOUBLE_EQ(list(kCinema)->table()->getRowAtIndex(0)->contentHeight(), 120);
    serveFeed(kShows, kShowFeed);
    openList(kShows);
    // Row 1, because row 0 of the shows is a heading; the films above have none.
    EXPECT_DOUBLE_EQ(list(kShows)->table()->getRowAtIndex(1)->contentHeight(), 160);
}

// ---- The small bar and the provider ---------------------------------------------------------------

TEST_F(FeedList, TheSmallBarNamesTheProviderWhenTheFeedHasOne) {
    struct Case {
        const char* list;
        std::string withProvider, withoutProvider;
        std::string barWith, barWithout;
    };
    const std::string noProviderCinema = "<CINEMA><FILMS><FILM><TITRE>Seul</TITRE></FILM></FILMS></CINEMA>";
    const std::string showWithProvider =
        "<SPECTACLES><ENTETE/><EVENEMENTS><EVENEMENT><TITRE>Récital</TITRE></EVENEMENT></EVENEMENTS>"
        "<PROPULSION><PROPULSEUR>Théâtre de Selbrine</PROPULSEUR></PROPULSION></SPECTACLES>";
    // The three lists build the bar differently. The agenda shows the provider alone, or nothing.
    // The other two put the name after a fixed phrase, so "Cinéma Le Calvenne" gives the word
    // CINÉMA twice.
    const Case cases[] = {
        {kAgenda, agendaFeed("Office de tourisme"), agendaFeed(), "OFFICE DE TOURISME", ""},
        {kCinema, kCinemaFeed, noProviderCinema, "FILMS À L'AFFICHE AU CINÉMA CINÉMA LE CALVENNE",
         "FILMS À L'AFFICHE AU CINÉMA"},
        {kShows, showWithProvider, kShowFeed, "SPECTACLES À L'AFFICHE AU THÉÂTRE DE SELBRINE",
         "SPECTACLES À L'AFFICHE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The feed with a provider comes first, so that the second opening has something to clear:
        // in the other order, keys left over from an earlier feed would go unnoticed.
        serveFeed(c.list, c.withProvider);
        openList(c.list);
        // The small bar is the last text of the header.
        EXPECT_EQ(headTexts(c.list).back(), c.barWith);
        EXPECT_TRUE(ctx.session.propulsor.has_value());
        serveFeed(c.list, c.withoutProvider);
        openList(c.list);
        EXPECT_EQ(headTexts(c.list).back(), c.barWithout);
        EXPECT_FALSE(ctx.session.propulsor.has_value());
    }
}

TEST_F(FeedList, AFeedWithoutProviderClearsTheKeysAndTheDetailsShowNoLogo) {
    // Served before the list opens, as the header asks for the logo as soon as the feed names one.
    net().serveFile("office.png", pngBytes("office.png", 80, 40));
    serveFeed(kAgenda, agendaFeed("Office de tourisme"));
    openList(kAgenda);
    EXPECT_EQ(ctx.session.fluxlistetitle, "Agenda");
    EXPECT_EQ(ctx.session.propulsor, "Office de tourisme");
    EXPECT_EQ(ctx.session.propulsorimg, "http://logo.test/office.png");
    const platform::Image* logo = imageNamed(*list(kAgenda)->head(), "providerLogo");
    ASSERT_NE(logo, nullptr) << "the logo shows in the list's header";
    const platform::Bounds b = logo->contentBounds();
    // The scale is the smaller of 40/80 and 40/40, so 0.5, which gives 40 by 20.
    EXPECT_NEAR(b.xMax - b.xMin, 40, 0.01) << "80 by 40 fitted in 40 by 40";
    EXPECT_NEAR(b.yMax - b.yMin, 20, 0.01);
    // The detail takes the provider from the session the list has just filled, not from the
    // record.
    tapRow(kAgenda, 1);
    ASSERT_EQ(current(), kEvent);
    EXPECT_NE(imageNamed(*detail(kEvent)->head(), "providerLogo"), nullptr);
    EXPECT_EQ(headTexts(kEvent).back(), "DONNÉES PROPULSÉES PAR OFFICE DE TOURISME");

    // Replaces the earlier feed for the same list, now without a provider block.
    serveFeed(kAgenda, agendaFeed());
    openList(kAgenda);
    EXPECT_FALSE(ctx.session.propulsor.has_value());
    EXPECT_FALSE(ctx.session.propulsorimg.has_value());
    EXPECT_EQ(imageNamed(*list(kAgenda)->head(), "providerLogo"), nullptr);
    tapRow(kAgenda, 1);
    ASSERT_EQ(current(), kEvent);
    EXPECT_EQ(imageNamed(*detail(kEvent)->head(), "providerLogo"), nullptr);
    EXPECT_EQ(headTexts(kEvent).back(), "") << "the provider bar is empty";
    // Both requests belong to the first half of the test; the list and the detail without a
    // provider added none.
    EXPECT_EQ(net().countTo("office.png"), 2u) << "the logo was fetched at the list and at the detail";
}

// ---- Thumbnails ---------------------------------------------------------------------------------

TEST_F(FeedList, ACachedThumbnailIsDrawnWithoutARequest) {
    const std::string cached = "http://img.test/agenda/kiosque_th.png";
    // Stored under the name taken from the thumbnail's address, which is where the list looks
    // first. It has to be written before the list is opened.
    host.files.write(platform::Dir::Temporary, app::extractImageName(cached),
                     pngBytes("kiosque.png", 150, 70));
    serveFeed(kAgenda, "<FLUX><ENTETE/><EVENEMENTS><EVENEMENT><NOM>Kiosque</NOM><THUMB>" + cached +
                           "</THUMB></EVENEMENT></EVENEMENTS></FLUX>");
    openList(kAgenda);
    // The record has no type but still gets a heading, so its row is number 1.
    const platform::Image* thumb = imageNamed(*list(kAgenda)->table()->getRowAtIndex(1), "thumbnail");
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(net().countTo("kiosque_th.png"), 0u);
    // 150 by 70 in a box of 75 by 70: the width limits it.
    const platform::Bounds b = thumb->contentBounds();
    // The scale is the smaller of 75/150 and 70/70, so 0.5: the thumbnail is 75 by 35.
    EXPECT_NEAR(b.xMax - b.xMin, 75, 0.01);
    // The position is that of the picture's centre, so half its width plus 2 leaves a gap of 2 at
    // the right edge of the screen.
    EXPECT_NEAR(thumb->x, ctx.globals.W - 75.0 / 2 - 2, 0.01);
}

TEST_F(FeedList, ALateThumbnailOfARowScrolledAwayIsKeptButNotDrawn) {
    // Thirty records, enough to scroll the first rows right out of view. They share one heading,
    // so record i is at row i + 1.
    std::string feed = "<FLUX><ENTETE/><EVENEMENTS>";
    for (int i = 0; i < 30; ++i)
        feed += "<EVENEMENT><NOM>Événement " + std::to_string(i) + "</NOM><THUMB>http://img.test/ev" +
                std::to_string(i) + ".png</THUMB></EVENEMENT>";
    feed += "</EVENEMENTS></FLUX>";
    serveFeed(kAgenda, feed);
    // Held, so the test decides when the two pictures arrive: one with its row on screen, the
    // other with its row gone.
    net().on("ev0.png", platform::ScriptedReply::ok(pngBytes("ev0.png", 70, 70)).held());
    net().on("ev1.png", platform::ScriptedReply::ok(pngBytes("ev1.png", 70, 70)).held());
    openList(kAgenda);
    auto& table = *list(kAgenda)->table();
    ASSERT_NE(table.getRowAtIndex(1), nullptr);

    // The second row's picture arrives while its row is drawn; the first row's once it has scrolled
    // away.
    ASSERT_TRUE(net().release("ev1.png"));
    advance(100);
    EXPECT_NE(imageNamed(*table.getRowAtIndex(2), "thumbnail"), nullptr);
    // Moves the content up until row 28 is at the top or the list reaches its end. Rows out of
    // view lose their display objects, so the lookup below gives null.
    table.scrollToY({-table.rowTop(28), 0, {}});
    advance(100);
    ASSERT_EQ(table.getRowAtIndex(1), nullptr) << "the first record's row has left the screen";
    // The reply now comes for a row that no longer exists. It may store the file but has nothing
    // to draw on.
    ASSERT_TRUE(net().release("ev0.png"));
    advance(100);
    EXPECT_TRUE(host.files.exists(platform::Dir::Temporary, app::extractImageName("http://img.test/ev0.png")))
        << "the file stays in the cache";
    table.scrollToY({0, 0, {}});
    advance(100);
    ASSERT_NE(table.getRowAtIndex(1), nullptr);
    EXPECT_NE(imageNamed(*table.getRowAtIndex(1), "thumbnail"), nullptr) << "drawn again from the cache";
    // Still the one request from before: the row was built a second time from the stored file.
    EXPECT_EQ(net().countTo("ev0.png"), 1u);
}

// ---- Taps ---------------------------------------------------------------------------------------

TEST_F(FeedList, TheWebPageModeOpensTheRecordsPageOverTheList) {
    app::FeedOptions options = agendaOptions();
    // With this mode a tap opens the record's web page as an overlay instead of the feed's own
    // detail.
    options.displayMode = "PAGE_ExternWebsite";
    serveFeed(kAgenda,
              "<FLUX><ENTETE/><EVENEMENTS>"
              "<EVENEMENT><NOM>Fête du lac</NOM><LINK>https://www.example.test/fete</LINK></EVENEMENT>"
              "<EVENEMENT><NOM>Sans page</NOM><LINK>javascript:alert(1)</LINK></EVENEMENT>"
              "</EVENEMENTS></FLUX>");
    openList(kAgenda, options);
    // The two taps that open nothing come first, since after the third one the web page lies over
    // the list.
    tapRow(kAgenda, 0);
    EXPECT_EQ(overlay(), "") << "a heading opens nothing";
    tapRow(kAgenda, 2);
    EXPECT_EQ(overlay(), "") << "a link that is no web address opens nothing";
    tapRow(kAgenda, 1);
    EXPECT_EQ(overlay(), "PAGE_ExternWebsite");
    EXPECT_EQ(current(), kAgenda) << "over the list";
    const apptest::Visit* v = visits.lastBuild("PAGE_ExternWebsite");
    ASSERT_NE(v, nullptr);
    // The overlay gets the record's link and its title as they stand in the feed, without
    // capitals.
    EXPECT_EQ(v->params.value("theURL", ""), "https://www.example.test/fete");
    EXPECT_EQ(v->params.value("theTitle", ""), "Fête du lac");
}

TEST_F(FeedList, ATapOpensTheDetailOfTheRecordAndAPressAloneDoesNothing) {
    serveFeed(kCinema, kCinemaFeed);
    openList(kCinema);
    platform::Row* row = list(kCinema)->table()->getRowAtIndex(0);
    // Half way down a film's row, which is 120 high.
    const platform::Point p = row->localToContent(100, 60);
    host.touchDown(p.x, p.y);
    // Held well past a short tap, to show that the row acts when the finger lifts and not on the
    // touch or after a delay.
    advance(600);
    EXPECT_EQ(current(), kCinema) << "a finger held on the row opens nothing";
    host.touchUp(p.x, p.y);
    // Time for the change of screen to finish before the current one is read.
    advance(700);
    ASSERT_EQ(current(), kFilm);
    EXPECT_EQ(ctx.session.fluxFicheNom, "Le Grand Voyage");
    // The provider read with the list reaches the detail's bar as well, behind a phrase of its
    // own.
    EXPECT_EQ(headTexts(kFilm).back(), "SCÉANCES AU CINÉMA CINÉMA LE CALVENNE");
}

TEST_F(FeedList, AnalyticsNameTheListAndTheRecordShown) {
    // The edition's setting and the device's own switch are both turned on before the list opens,
    // as its event is logged on opening.
    ctx.config.firebaseAnalyticsEnabled = true;
    host.device.setAnalyticsEnabled(true);
    serveFeed(kAgenda, agendaFeed());
    openList(kAgenda);
    // Row 2 is "Nuit du jazz": the heading is row 0 and the concert row 1.
    tapRow(kAgenda, 2);
    ASSERT_EQ(current(), kEvent);
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> logged;
    // Copied into plain pairs so that names, parameters and order are compared in one go.
    for (const auto& e : host.device.analyticsLog()) logged.emplace_back(e.name, e.params);
    using Params = std::map<std::string, std::string>;
    // Exactly two events: one for the list and one for the record. The record's name is put after
    // that of the feed, and its id is empty because the feed gives none.
    EXPECT_EQ(logged, (std::vector<std::pair<std::string, Params>>{
                          {"view_item_list", {{"item_category", "Flux Agenda - listing"}}},
                          {"view_item",
                           {{"item_id", ""},
                            {"item_name", "Flux Agenda - Nuit du jazz"},
                            {"item_category", "Flux Agenda"}}},
                      }));
}
