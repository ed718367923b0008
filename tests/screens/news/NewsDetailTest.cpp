// The news detail as the user sees it: the item marked read before it is drawn and the channel's
// counter and badges following the file, its blocks, its share texts and the share button, the
// ways back from the list and from a push, the photo against the hide, and an item the channel
// does not hold. Mark-all-read's counter and badges are here too, beside the detail's.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "app/kit/ImageNames.h"
#include "app/sync/syncSlot.h"
#include "platform/widget/Button.h"
#include "screens/news/PAGE_Actualites_Fiche.h"
#include "tests/screens/news/NewsScreens.h"
#include "tests/support/AppParts.h"
#include "tests/support/Replies.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

namespace newstest {
namespace {

// The last part of each address is what the scripted network matches, as in "8.png". The name
// under which the photo is cached is taken from the address by extractImageName.
const std::string kPhoto5 = "https://www.example.test/medias/5.png";
const std::string kPhoto8 = "https://www.example.test/medias/8.png";
const std::string kPhoto12 = "https://www.example.test/medias/12.png";

// Reads the generated picture back as bytes, to be written into the cache folder or served by the
// scripted network. The colour is fixed because these tests compare only whether a photo is there,
// its path, or the whole screen.
std::string pngBytes(const std::string& name, int w, int h) {
    std::ifstream in(testsupport::writeTestImage(name, w, h, 200, 90, 40), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With the home screen and the side menu drawn, so that the channels' badges exist.
class NewsBadges : public NewsScreens {
  protected:
    void showHome(int unread) {
        // The counter is set before the menu and the home screen are built, so that both badges
        // start from it. Call this after seeding and before opening a detail: the tests then check
        // that the existing badges follow the counter.
        channel().unread = unread;
        ctx.ports.sideMenu->build();
        host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::Fade, 0});
        advance(4000);
    }
    const shell::UnreadBadge& tile(const std::string& suffix = "") const {
        return apptest::tileBadge(ctx.sys.scenes, app::SlotKind::News, suffix);
    }
    const shell::UnreadBadge& menu(const std::string& suffix = "") const {
        return apptest::menuBadge(ctx, app::SlotKind::News, suffix);
    }
    // "n" when both badges show n, "hidden" when both are hidden, else what each shows.
    std::string badges(const std::string& suffix = "") const {
        auto one = [](const shell::UnreadBadge& b) {
            if (!b.group) return std::string("none");
            // A badge counts as shown only if it is both visible and not fully transparent.
            return b.group->isVisible && b.group->alpha > 0 ? b.text->text() : std::string("hidden");
        };
        // Comparing the two in one string makes a difference easy to read in a failure: a tile at
        // 3 with a hidden menu badge gives "3 / hidden".
        const std::string t = one(tile(suffix)), m = one(menu(suffix));
        return t == m ? t : t + " / " + m;
    }
};

TEST_F(NewsBadges, OpeningAnUnreadItemCountsWhatStaysUnreadIntoTheCounterAndBadges) {
    seed({item("1", "Un"), item("2", "Deux"), item("3", "Trois"), with(item("4", "Lu"), "read", "1")});
    showHome(3);
    ASSERT_EQ(badges(), "3");

    openDetail("1");
    // Flags come in the order the items were seeded. Three of the four start unread, so opening
    // the first leaves two.
    EXPECT_EQ(readFlags(), (std::vector<std::string>{"1", "0", "0", "1"}));
    EXPECT_EQ(channel().unread, 2);
    EXPECT_EQ(badges(), "2");

    // A read item changes nothing.
    openDetail("4");
    EXPECT_EQ(channel().unread, 2);
    EXPECT_EQ(badges(), "2");

    // Opening the two remaining items takes the counter from 2 to 0, and at 0 the badges disappear
    // instead of showing "0".
    openDetail("2");
    openDetail("3");
    EXPECT_EQ(channel().unread, 0);
    EXPECT_EQ(badges(), "hidden");
}

TEST_F(NewsBadges, ACounterAlreadyAt0StaysAt0) {
    seed({item("1", "Seule")});
    // The counter says 0 although the file holds one unread item. Opening it must still mark it
    // read without taking the counter to -1.
    showHome(0);
    openDetail("1");
    EXPECT_EQ(readFlags(), std::vector<std::string>{"1"});
    EXPECT_EQ(channel().unread, 0);
    EXPECT_EQ(badges(), "hidden");
}

TEST_F(NewsBadges, MarkAllReadStoresEveryRowHidesTheBadgesAndANewSyncCountsNoneUnread) {
    seed({item("71", "Un"), item("72", "Deux"), with(item("73", "Trois"), "read", "1")});
    showHome(2);
    ASSERT_EQ(badges(), "2");
    openList();
    platform::Button* button = buttonById("btn_viewall");
    ASSERT_NE(button, nullptr);
    tapButton(*button);
    advance(50);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Attention");
    EXPECT_EQ(alert()->message, "Marquer comme lues toutes les actualités");
    // Refusing must leave the file as it was and the button in place, so that the same button can
    // be pressed again below.
    ASSERT_TRUE(pressAlert("Non"));
    advance(400);
    EXPECT_EQ(readFlags(), (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_TRUE(button->isVisible);

    tapButton(*button);
    advance(50);
    ASSERT_TRUE(pressAlert("Oui"));
    advance(400);
    EXPECT_EQ(readFlags(), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(channel().unread, 0);
    EXPECT_EQ(badges(), "hidden");
    // A row already on screen must change too: the title of a read item is drawn at half opacity,
    // without the list being opened again.
    EXPECT_DOUBLE_EQ(titleOf(*rowOf("UN"))->alpha, 0.5);
    EXPECT_FALSE(button->isVisible);

    // The same items again from the server: none of them is unread.
    net().on("json_actu_v2_multiV.php", platform::ScriptedReply::ok(replies::text(replies::commList(
                                            {replies::newsItem("71", "Un"), replies::newsItem("72", "Deux"),
                                             replies::newsItem("73", "Trois")}))));
    // The incoming items repeat ids that are already stored as read. The sync has to keep those
    // flags, otherwise every item would return as unread and the counter would go back to 3.
    app::syncSlot(ctx, channel(), app::SyncMode::Startup);
    advance(500);
    // Three rows and not six: items with known ids must not be added a second time. Checked first,
    // so the flags below are those of the synced rows.
    ASSERT_EQ(column("actu.sqlite", "SELECT COUNT(*) AS n FROM myactualites", "n"),
              std::vector<std::string>{"3"});
    EXPECT_EQ(readFlags(), (std::vector<std::string>{"1", "1", "1"}));
    EXPECT_EQ(channel().unread, 0);
}

// ---- The page --------------------------------------------------------------------------------------

class NewsDetail : public NewsScreens {
  protected:
    using NewsScreens::NewsScreens;
    screens::news::PAGE_Actualites_Fiche* detail() const {
        return apptest::scene<screens::news::PAGE_Actualites_Fiche>(host.scenes, "PAGE_Actualites_Fiche");
    }
};

TEST_F(NewsDetail, ThePageShowsTitleDatesAndDescription) {
    // Two ways to have a single date: an end equal to the start, and an empty end. The stored "21
    // 06 2024" is displayed with the month in letters.
    seed({item("5", "Fête de la musique", "1", 100, "21 06 2024", "21 06 2024"),
          item("6", "Braderie", "2", 100, "01 03 2024", "")});
    openDetail("5");
    EXPECT_TRUE(sees("FÊTE DE LA MUSIQUE"));
    EXPECT_TRUE(sees("DATE DE L'ACTUALITE"));
    EXPECT_TRUE(sees("21 juin 2024"));
    EXPECT_TRUE(sees("DESCRIPTION"));
    EXPECT_TRUE(sees("Le texte de 5"));
    openDetail("6");
    EXPECT_TRUE(sees("01 mars 2024"));
}

TEST_F(NewsDetail, ShareTextsAndPageAddressesOfTheFirstAndThirdChannels) {
    // Each channel has its own file, and the suffix that names the third one also goes into the
    // page address: "a/12/" for the first channel and "a3/34/" for the third.
    seed({item("12", "Marche de nuit")});
    seed({item("34", "Route barree")}, "actu3.sqlite");
    struct Case {
        std::string suffix, actunum, title, page;
    };
    for (const Case& c :
         {Case{"", "12", "MARCHE DE NUIT", "http://selbrine." + ctx.config.urldom + "a/12/"},
          Case{"3", "34", "ROUTE BARREE", "http://selbrine." + ctx.config.urldom + "a3/34/"}}) {
        // Each opening overwrites the session's share texts, so they are checked inside the loop,
        // before the next item is opened.
        openDetail(c.actunum, c.suffix);
        const app::Session& s = ctx.session;
        const std::string lead = "J'ai découvert cette actualité grâce à l'application Tavelo Selbrine :  \n";
        EXPECT_EQ(s.URLToShareFACEBOOK, c.page);
        EXPECT_EQ(s.URLToShare, std::vector<std::string>{c.page});
        // The text message ends with the page address and the mail is identical. The Facebook text
        // leaves the address out, as it has its own field, and the Twitter one has only the title.
        // Titles are in capitals everywhere.
        EXPECT_EQ(s.messageToShareSMS, lead + c.title + "\n\nLe texte de " + c.actunum + "\n\n" + c.page);
        EXPECT_EQ(s.messageToShareMAIL, s.messageToShareSMS);
        EXPECT_EQ(s.messageToShareFACEBOOK, lead + c.title + "\n\nLe texte de " + c.actunum);
        EXPECT_EQ(s.messageToShareTWITTER, "Trouvé via #Tavelo Selbrine :  \n" + c.title);
        EXPECT_EQ(s.titreToShareFACEBOOK, c.title);
    }
}

TEST_F(NewsDetail, ElsewhereThanAppleTheShareButtonSlidesThePanelIn) {
    seed({item("12", "Marche de nuit")});
    openDetail("12");
    shell::Panel* panel = sharingPanel();
    ASSERT_NE(panel, nullptr);
    // The panel already exists when the page opens but stands away from its shown position.
    // Comparing y with that position tells hidden from shown without knowing where it waits.
    EXPECT_NE(panel->y, panel->shownPosition().y);
    tapShare();
    EXPECT_EQ(panel->y, panel->shownPosition().y);
    EXPECT_TRUE(host.device.shareSheets.empty());
    // Leaving hides it.
    goTo("PAGE_ChoixVille");
    advance(400);
    // It must be the same panel, moved away and not replaced, for the position read through this
    // pointer to mean anything.
    ASSERT_EQ(sharingPanel(), panel);
    EXPECT_NE(panel->y, panel->shownPosition().y);
}

class AppleNewsDetail : public NewsDetail {
  protected:
    // Only the device differs from the parent fixture, which is why that one inherits the
    // constructors of NewsScreens.
    AppleNewsDetail() : NewsDetail(apptest::device("iOS")) {}
};

TEST_F(AppleNewsDetail, OnAppleTheShareButtonOpensTheShareSheet) {
    seed({with(item("12", "Marche de nuit"), "photo", kPhoto12)});
    // The photo is in the cache before the page opens, so the sheet can be given a local file and
    // not just the address.
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, app::extractImageName(kPhoto12),
                                 pngBytes("n12.png", 60, 40)));
    openDetail("12");
    tapShare();
    ASSERT_EQ(host.device.shareSheets.size(), 1u);
    const platform::ShareItems& sheet = host.device.shareSheets.front();
    EXPECT_EQ(sheet.imagePath, host.files.path(platform::Dir::Temporary, app::extractImageName(kPhoto12)));
    EXPECT_EQ(sheet.url, ctx.session.URLToShareFACEBOOK);
    // The sheet uses the mail text, which already contains the page address, and also receives the
    // address separately.
    EXPECT_EQ(sheet.text, ctx.session.messageToShareMAIL);
}

TEST_F(NewsDetail, BackFromTheListLeadsToTheListAndFromAPushHome) {
    standIn("PAGE_Push");
    seed({item("1", "Une"), item("2", "Deux")});
    // The list is opened again for each pass, first leaving by the button on the page and then by
    // the device's back key. Both must lead to the same place.
    for (bool key : {false, true}) {
        openList();
        ASSERT_TRUE(tapRow("UNE"));
        ASSERT_EQ(current(), "PAGE_Actualites_Fiche");
        ASSERT_NE(buttonById("btn_return"), nullptr);
        if (key) {
            EXPECT_TRUE(pressKey("back"));
            advance(800);
        } else {
            tapBackArrow();
        }
        EXPECT_EQ(current(), "PAGE_Actualites") << (key ? "key" : "button");
    }

    // From the push overlay: no back button, the key goes home.
    goTo("PAGE_ChoixVille");
    openOverlay("PAGE_Push", platform::Params::object());
    ASSERT_EQ(overlay(), "PAGE_Push");
    // The loop above left a detail page built with a back button. Removing it makes the next visit
    // build the page anew while the push overlay is open, which is the situation that decides on
    // the button and where the key leads.
    host.scenes.removeScene("PAGE_Actualites_Fiche", true);
    host.scenes.gotoScene("PAGE_Actualites_Fiche",
                          {platform::Effect::SlideLeft, 400, platform::Params{{"actunum", "2"}}});
    advance(600);
    ASSERT_EQ(current(), "PAGE_Actualites_Fiche");
    EXPECT_EQ(buttonById("btn_return"), nullptr);
    EXPECT_TRUE(pressKey("back"));
    advance(800);
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(NewsDetail, APhotoArrivingAfterTheHideIsNotDrawn) {
    seed({with(item("8", "Photo lente"), "photo", kPhoto8)});
    // The delay keeps the download running long enough for the page to be left in the middle of
    // it.
    net().serveFile("8.png", pngBytes("n8.png", 90, 60), 1000);
    openDetail("8");
    ASSERT_NE(detail(), nullptr);
    // The request has already gone out at this point, so the photo will arrive after the hide and
    // not be prevented by it.
    EXPECT_EQ(net().countTo("8.png"), 1u);
    // Left for a screen that keeps it in memory, before the photo comes.
    goTo("PAGE_Commerces_Fiche");
    advance(1500);
    // The download still completes and is cached, although its page no longer draws it.
    EXPECT_TRUE(host.files.exists(platform::Dir::Temporary, app::extractImageName(kPhoto8)));
    platform::Scene* scene = host.scenes.getScene("PAGE_Actualites_Fiche");
    // The hidden page must still have its view: without one, finding no image would prove nothing.
    ASSERT_TRUE(scene && scene->view());
    EXPECT_EQ(apptest::findImage(*scene->view(), app::extractImageName(kPhoto8)), nullptr);

    // Opened again, the photo comes from the cache and is drawn.
    openDetail("8");
    advance(600);
    ASSERT_TRUE(detail() && detail()->view());
    EXPECT_NE(apptest::findImage(*detail()->view(), app::extractImageName(kPhoto8)), nullptr);
    // Still one request in all: the second opening used the file saved by the first download.
    EXPECT_EQ(net().countTo("8.png"), 1u);
}

TEST_F(NewsDetail, AnItemTheChannelLacksMarksNothingAndSharesNothing) {
    seed({item("1", "Une")});
    channel().unread = 1;
    // Text left by another item. Without clearing it, the share button would send that item's text
    // from a page that has nothing to share.
    ctx.session.messageToShareMAIL = "une autre fiche";
    openDetail("999");
    EXPECT_EQ(current(), "PAGE_Actualites_Fiche");
    // The item that does exist stays unread, and the counter keeps its 1.
    EXPECT_EQ(readFlags(), std::vector<std::string>{"0"});
    EXPECT_EQ(channel().unread, 1);
    EXPECT_TRUE(sees("-"));
    EXPECT_FALSE(sees("DESCRIPTION"));
    EXPECT_EQ(ctx.session.messageToShareMAIL, "");
    EXPECT_EQ(ctx.session.URLToShareFACEBOOK, "");
    tapShare();
    EXPECT_TRUE(host.device.shareSheets.empty());
    shell::Panel* panel = sharingPanel();
    // Either no panel was built or it is away from its shown position: both mean that nothing slid
    // in.
    EXPECT_TRUE(!panel || panel->y != panel->shownPosition().y);

    // A channel suffix the edition does not have opens no file.
    openDetail("1", "7");
    // Item 1 exists in the first channel, so this also shows that an unknown suffix does not fall
    // back to that channel's file and mark its item read.
    EXPECT_EQ(readFlags(), std::vector<std::string>{"0"});
    EXPECT_FALSE(sees("DESCRIPTION"));
}

TEST_F(NewsDetail, AnalyticsNameTheChannelAndTheItem) {
    // Both the configuration and the device are switched on here before any page is opened, so
    // that the visits are logged from the first list onwards.
    ctx.config.firebaseAnalyticsEnabled = true;
    host.device.setAnalyticsEnabled(true);
    channel(2).infosbtn.titre = "Vie associative";
    seed({item("1", "Braderie")});
    seed({item("2", "Assemblee")}, "actu2.sqlite");
    openList();
    ASSERT_TRUE(tapRow("BRADERIE"));
    openList("2");
    ASSERT_TRUE(tapRow("ASSEMBLEE"));
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> logged;
    for (const auto& e : host.device.analyticsLog())
        if (e.name.starts_with("view_item")) logged.emplace_back(e.name, e.params);
    using Params = std::map<std::string, std::string>;
    // The second channel's names are numbered one below its suffix: suffix "2" gives "ActuEvt 1".
    // Its title appears in the category of the list but not in that of the item.
    EXPECT_EQ(logged,
              (std::vector<std::pair<std::string, Params>>{
                  {"view_item_list", {{"item_category", "Listing Actualités"}}},
                  {"view_item",
                   {{"item_id", ""}, {"item_name", "ACT - BRADERIE"}, {"item_category", "Fiche Actualité"}}},
                  {"view_item_list", {{"item_category", "Listing ActuEvt 1 - Vie associative"}}},
                  {"view_item",
                   {{"item_id", "test"},
                    {"item_name", "ACTU EVT 1 - ASSEMBLEE"},
                    {"item_category", "Fiche ActuEvt 1"}}},
              }));
}

TEST_F(NewsDetail, DetailScreenshot) {
    seed({with(item("5", "Marché de Noël sur la place du Marché", "2", 100, "01 12 2024", "24 12 2024"),
               "photo", kPhoto5)});
    // Cached beforehand, so the photo is drawn without a download and the picture compared is the
    // same at each run.
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, app::extractImageName(kPhoto5),
                                 pngBytes("n5.png", 300, 200)));
    openDetail("5");
    advance(600);
    EXPECT_TRUE(testsupport::matchesReference(host, "news/detail"));
}

}  // namespace
}  // namespace newstest
