// The news list as the user sees it: the sections and their headings, the date line, the titles,
// the thumbnails and their spinners, mark-all-read, taps on items and the way back, and the empty
// states.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/kit/ImageNames.h"
#include "platform/widget/Spinner.h"
#include "tests/screens/news/NewsScreens.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

namespace newstest {
namespace {

// Writes a plain test picture to disk and reads it back as raw bytes, so the same helper can fill
// the cache folder or a scripted reply. Binary mode keeps the PNG bytes unchanged on platforms
// that translate line ends.
std::string pngBytes(const std::string& name, int w, int h, int r = 40, int g = 120, int b = 200) {
    std::ifstream in(testsupport::writeTestImage(name, w, h, r, g, b), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The last path segment is the item's actunum plus .png, which is the name the tests use to serve
// a picture and to count its downloads.
std::string photoOf(const std::string& actunum) {
    return "https://www.example.test/medias/actualites/" + actunum + ".png";
}

// Counts direct children only, each match adding 1. Tests compare with an exact number, so a
// thumbnail drawn twice fails just as a missing one does.
int childrenNamed(const platform::Group& g, const std::string& name) {
    int n = 0;
    for (const auto& c : g.children()) n += c->name == name;
    return n;
}

class NewsList : public NewsScreens {};

// ---- Sections and headings -------------------------------------------------------------------------

TEST_F(NewsList, ItemsComeBySectionThenLatestStartUnderOneHeadingPerSection) {
    // rows holds headings and titles together in the order drawn, so one comparison checks the
    // grouping, the sorting and the number of headings.
    struct Case {
        const char* what;
        std::vector<Record> items;
        std::vector<std::string> rows;
    };
    // The stamps are out of order on purpose. In the first case 300, 200, 100 must give DEUX,
    // TROIS, UN. In the second, section 1 comes before section 3 although the largest stamp, 900,
    // is in section 3. In the third, section 7 has no heading of its own and gets "--".
    const Case cases[] = {
        {"all running",
         {item("1", "Un", "2", 100), item("2", "Deux", "2", 300), item("3", "Trois", "2", 200)},
         {"Ça a lieu en ce moment", "DEUX", "TROIS", "UN"}},
        {"soon and today",
         {item("1", "Bientot ancien", "3", 100), item("2", "Aujourd hui ancien", "1", 100),
          item("3", "Bientot recent", "3", 900), item("4", "Aujourd hui recent", "1", 500)},
         {"Ça commence aujourd'hui", "AUJOURD HUI RECENT", "AUJOURD HUI ANCIEN", "C'est pour bientôt",
          "BIENTOT RECENT", "BIENTOT ANCIEN"}},
        {"over and an unknown section",
         {item("1", "Passe", "4", 100), item("2", "Sept", "7", 100)},
         {"Ça a eu lieu", "PASSE", "--", "SEPT"}},
    };
    for (const Case& c : cases) {
        // All cases share one file, so the table is dropped first; otherwise items of an earlier
        // case could show up in the next one's rows.
        screentest::exec(host.files, "actu.sqlite", "DROP TABLE IF EXISTS myactualites");
        seed(c.items);
        openList();
        EXPECT_EQ(allRowTitles(), c.rows) << c.what;
    }
}

TEST_F(NewsList, ASectionStoredAsTextOrAsNumberIsOneSection) {
    seed({item("1", "En texte", "2", 100), item("2", "En nombre", "2", 200)});
    // Both items were seeded with section as text. This turns the second into an integer, giving
    // one table that holds both forms.
    screentest::exec(host.files, "actu.sqlite", "UPDATE myactualites SET section = 2 WHERE actunum = '2'");
    // Checks that the two storage types really differ before the list is opened. If the column
    // converted the value back to text, the test would pass without covering the mixed case.
    ASSERT_EQ(column("actu.sqlite", "SELECT typeof(section) AS t FROM myactualites ORDER BY actunum", "t"),
              (std::vector<std::string>{"text", "integer"}));
    openList();
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Ça a lieu en ce moment", "EN NOMBRE", "EN TEXTE"}));
}

// ---- Dates and titles ------------------------------------------------------------------------------

TEST_F(NewsList, TheDateLineShowsOneDateForOneDayAndTheStartForAMissingEnd) {
    // The stamps only fix the row order; the start and end strings are what the date line is made
    // from. They cover an end equal to the start, an empty end and a later end.
    seed({item("1", "Un jour", "1", 300, "05 03 2024", "05 03 2024"),
          item("2", "Sans fin", "1", 200, "06 03 2024", ""),
          item("3", "Plusieurs jours", "1", 100, "07 03 2024", "12 04 2024")});
    openList();
    EXPECT_TRUE(sees("05 mars 2024"));
    EXPECT_TRUE(sees("06 mars 2024"));
    EXPECT_TRUE(sees("Du 07 mars 2024\nau 12 avril 2024"));
    // The single dates could also appear inside a range, so no text may begin with the range form
    // for the first two items.
    for (const std::string& t : texts()) EXPECT_FALSE(t.starts_with("Du 05") || t.starts_with("Du 06")) << t;
}

TEST_F(NewsList, TitlesAreUpperCasedAndCutAt50BytesBetweenLetters) {
    const std::string b49(49, 'a');
    // 49 bytes, then a two-byte letter across byte 50.
    const std::string accented = std::string(49, 'b') + "é" + std::string(10, 'c');
    // The lengths sit around the limit: 49 bytes, then 48 + 2 = 50 bytes, then 49 + 2 + 10 = 61
    // bytes. The first two stay whole. A cut of the third at byte 50 would split its two-byte
    // letter, so it falls back to 49 bytes and gets the dots.
    seed({item("1", b49, "1", 300), item("2", std::string(48, 'd') + "é", "1", 200),
          item("3", accented, "1", 100)});
    openList();
    EXPECT_EQ(rowTitles(),
              (std::vector<std::string>{"Ça commence aujourd'hui", std::string(49, 'A'),
                                        std::string(48, 'D') + "É", std::string(49, 'B') + "..."}));
}

// ---- Thumbnails ------------------------------------------------------------------------------------

TEST_F(NewsList, ACachedThumbnailIsDrawnAtOnceAndAMissingOne2000MsAfterItsRow) {
    // Stored under the name extractImageName gives, because the list looks a picture up by that
    // name and not by its address.
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, app::extractImageName(photoOf("1")),
                                 pngBytes("news1.png", 90, 60)));
    net().serveFile("2.png", pngBytes("news2.png", 90, 60));
    seed({with(item("1", "En cache", "2", 200), "photo", photoOf("1")),
          with(item("2", "A telecharger", "2", 100), "photo", photoOf("2"))});
    openList();
    platform::Row* cached = rowOf("EN CACHE");
    platform::Row* missing = rowOf("A TELECHARGER");
    ASSERT_TRUE(cached && missing);
    EXPECT_EQ(childrenNamed(*cached, "thumbnail"), 1);
    // The cast gives access to the picture's own size and scale, whose product is the size on
    // screen.
    auto* thumb =
        dynamic_cast<platform::Image*>(apptest::findImage(*cached, app::extractImageName(photoOf("1"))));
    ASSERT_NE(thumb, nullptr);
    // Drawn into its box at the box's size.
    EXPECT_NEAR(thumb->width() * thumb->xScale, 108, 0.01);
    // The source is 90 by 60, so both scales come to 1.2: 90 x 1.2 = 108 and 60 x 1.2 = 72.
    EXPECT_NEAR(thumb->height() * thumb->yScale, 72, 0.01);

    // The rows were drawn as the list was opened, 150 ms ago.
    advance(1849);
    EXPECT_EQ(net().countTo("2.png"), 0u);
    // 150 + 1849 = 1999 ms had no request yet; this last millisecond reaches 2000 and must start
    // exactly one.
    advance(1);
    EXPECT_EQ(net().countTo("2.png"), 1u);
    EXPECT_EQ(net().countTo("1.png"), 0u);
    advance(300);
    // The row is looked up again after the download rather than read through the earlier pointer,
    // which may no longer be the row on show.
    missing = rowOf("A TELECHARGER");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(childrenNamed(*missing, "thumbnail"), 1);
}

TEST_F(NewsList, ARowScrolledAwayBeforeItsWaitEndsDownloadsNothing) {
    std::vector<Record> items;
    // The stamp 100 - i falls as i grows, so item 1 is at the top and item 12 at the bottom of the
    // section.
    for (int i = 1; i <= 12; ++i)
        items.push_back(with(item(std::to_string(i), "Actu " + std::to_string(i), "2", 100 - i), "photo",
                             photoOf(std::to_string(i))));
    seed(items);
    openList();
    ASSERT_NE(rowOf("ACTU 1"), nullptr);
    advance(1849);  // 1999 ms after the rows were drawn
    table()->scrollToY({-700, 0, {}});
    // The first row must really have left the table; otherwise the zero count below would say
    // nothing about a wait being dropped.
    ASSERT_EQ(rowOf("ACTU 1"), nullptr);
    advance(2500);
    EXPECT_EQ(net().countTo("1.png"), 0u);
    // The rows that came into view wait their own 2000 ms.
    EXPECT_GT(net().countTo("12.png"), 0u);
}

TEST_F(NewsList, AFailedThumbnailLeavesTheGreyBoxAndStopsTheSpinner) {
    net().on("3.png", platform::ScriptedReply::httpStatus(404));
    seed({with(item("3", "Sans photo", "2"), "photo", photoOf("3"))});
    openList();
    platform::Row* row = rowOf("SANS PHOTO");
    ASSERT_NE(row, nullptr);
    // Returns the first spinner among the row's direct children, or null when there is none, so
    // callers assert on it before using it.
    auto spinnerOf = [](const platform::Row& r) -> platform::Spinner* {
        for (const auto& c : r.children())
            if (auto* s = dynamic_cast<platform::Spinner*>(c.get())) return s;
        return nullptr;
    };
    ASSERT_NE(spinnerOf(*row), nullptr);
    // Checked before the 2000 ms wait is over: the spinner already runs while the download has yet
    // to start.
    EXPECT_TRUE(spinnerOf(*row)->isRunning());
    advance(2500);
    // One request and no more within this time: a 404 is not tried again at once.
    EXPECT_EQ(net().countTo("3.png"), 1u);
    row = rowOf("SANS PHOTO");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(childrenNamed(*row, "thumbnail"), 0);
    EXPECT_EQ(childrenNamed(*row, "thumbnailBox"), 1);
    ASSERT_NE(spinnerOf(*row), nullptr);
    EXPECT_FALSE(spinnerOf(*row)->isRunning());
    EXPECT_FALSE(spinnerOf(*row)->isVisible);
}

// ---- Mark all read ---------------------------------------------------------------------------------

TEST_F(NewsList, WithNothingUnreadThereIsNoMarkAllButton) {
    seed({item("1", "Une")});
    channel().unread = 0;
    openList();
    EXPECT_EQ(buttonById("btn_viewall"), nullptr);
    // Taps the top right corner, just below the status bar, to show that no hidden touch area
    // answers there. No alert may open and the stored flag must stay 0.
    tap(ctx.globals.W - 25, 25 + host.device.systemInfo().statusBarHeight);
    advance(100);
    EXPECT_FALSE(alert());
    EXPECT_EQ(readFlags(), std::vector<std::string>{"0"});
}

TEST_F(NewsList, MarkAllReadOnAnEmptyListWritesNothing) {
    seed({});
    // The button follows the channel's unread count, not the rows, so a count of 2 shows it even
    // over an empty list.
    channel().unread = 2;
    openList();
    platform::Button* button = buttonById("btn_viewall");
    ASSERT_NE(button, nullptr);
    tapButton(*button);
    advance(50);
    ASSERT_TRUE(pressAlert("Oui"));
    advance(400);
    // With no items to mark, even a confirmed "Oui" leaves the count at 2.
    EXPECT_EQ(channel().unread, 2);
}

// ---- Taps and the way back -------------------------------------------------------------------------

TEST_F(NewsList, ATapShowsTheItemReadAndOpensItsDetailAndBackShowsTheListAsLeft) {
    standIn("PAGE_Actualites_Fiche");
    seed({item("41", "Premiere", "2", 200), item("42", "Seconde", "2", 100)});
    channel().unread = 2;
    openList();
    ASSERT_TRUE(tapRow("PREMIERE"));
    EXPECT_EQ(current(), "PAGE_Actualites_Fiche");
    EXPECT_EQ(visits.lastBuild("PAGE_Actualites_Fiche")->params.value("actunum", ""), "41");
    EXPECT_EQ(ctx.session.quelleactu, "");
    EXPECT_EQ(ctx.session.actusqlitefile, "actu.sqlite");
    EXPECT_EQ(ctx.session.actutablebdd, "myactualites");
    // The flag is the detail's to store.
    EXPECT_EQ(readFlags(), (std::vector<std::string>{"0", "0"}));

    // Goes back without openList, which would remove the scene and build it anew; here the list
    // must come back as it was left.
    host.scenes.gotoScene("PAGE_Actualites", {platform::Effect::SlideRight, 400});
    advance(600);
    ASSERT_NE(rowOf("PREMIERE"), nullptr);
    // The stored flag is still 0, so the half-faded title can only come from the tap. The
    // untouched item keeps full opacity.
    EXPECT_DOUBLE_EQ(titleOf(*rowOf("PREMIERE"))->alpha, 0.5);
    EXPECT_DOUBLE_EQ(titleOf(*rowOf("SECONDE"))->alpha, 1);
    // One of the two items is still unread, so the button must remain visible and fully opaque.
    platform::Button* button = buttonById("btn_viewall");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible);
    EXPECT_DOUBLE_EQ(button->alpha, 1);
}

TEST_F(NewsList, TheBackButtonAndKeyLeadHome) {
    seed({item("1", "Une")});
    // Both ways out are run in one test, and each pass opens the list afresh because the one
    // before ended on the home screen.
    for (bool key : {false, true}) {
        openList();
        ASSERT_EQ(current(), "PAGE_Actualites");
        if (key) {
            EXPECT_TRUE(pressKey("back"));
            // pressKey does not wait for the transition here, whereas tapBackArrow advances the
            // clock itself.
            advance(800);
        } else {
            tapBackArrow();
        }
        EXPECT_EQ(current(), "PAGE_Accueil") << (key ? "key" : "button");
        advance(4000);  // the home screen's cover has gone
    }
}

TEST_F(NewsList, AnExtraChannelTakesItsTitleAndFile) {
    channel(3).infosbtn.titre = "Travaux";
    seed({item("9", "Rue barree")}, "actu3.sqlite");
    // A decoy in the first channel's file. If the list read the wrong file, this title would turn
    // up in the exact row comparison below.
    seed({item("1", "Du premier canal")});
    openList("3");
    EXPECT_TRUE(sees("TRAVAUX"));
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Ça a lieu en ce moment", "RUE BARREE"}));
    EXPECT_EQ(ctx.session.quelleactu, "3");
    EXPECT_EQ(ctx.session.actusqlitefile, "actu3.sqlite");
}

// ---- Empty states and the look ---------------------------------------------------------------------

TEST_F(NewsList, AnEmptyChannelShowsTheBag) {
    seed({});
    openList();
    // With no items no table is built at all, so it is null and not merely empty.
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(sees("Très prochainement,\n\n retrouvez toutes\n les actualités de votre\ncoeur de ville !"));
    EXPECT_FALSE(sees("Changer de ville"));
    EXPECT_TRUE(testsupport::matchesReference(host, "news/list-empty"));

    // With several towns switched on, the same empty channel names the current town and offers a
    // link to change it. The list is opened again so that it is built with these options.
    ctx.options.multivilles.go = true;
    ctx.session.maville = "Selbrine";
    openList();
    EXPECT_TRUE(
        sees("Aucune actualités\n en ce moment concernant\nSelbrine\n\n Revenez prochainement\nou changez "
             "de ville !"));
    ASSERT_TRUE(tapText("Changer de ville"));
    advance(100);
    EXPECT_EQ(current(), "PAGE_ChoixVille");
}

TEST_F(NewsList, ListScreenshot) {
    // The three items show the three thumbnail states: the first is stored beforehand, the second
    // is served on request, and the third has a photo address that is neither stored nor served.
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, app::extractImageName(photoOf("1")),
                                 pngBytes("news1.png", 150, 100)));
    net().serveFile("2.png", pngBytes("news2.png", 150, 100, 200, 120, 40));
    // The items also vary in look: the first is already read and lasts one day, the second has a
    // title over 50 bytes and so is cut, and the third opens another section.
    seed({with(with(item("1", "Marché de Noël sur la place du Marché", "1", 300, "05 03 2024", "05 03 2024"),
                    "photo", photoOf("1")),
               "read", "1"),
          with(item("2", "Braderie d'été dans toutes les rues du centre-ville ce week-end", "2", 200,
                    "01 03 2024", "10 03 2024"),
               "photo", photoOf("2")),
          with(item("3", "Fermeture de la rue des Halles", "3", 100, "12 03 2024", "20 03 2024"), "photo",
               photoOf("3"))});
    channel().unread = 2;
    openList();
    // Runs past the 2000 ms wait so that the second picture has been fetched and drawn before the
    // comparison.
    advance(2500);
    EXPECT_TRUE(testsupport::matchesReference(host, "news/list"));
}

}  // namespace
}  // namespace newstest
