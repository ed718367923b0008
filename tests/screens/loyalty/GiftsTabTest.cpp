// The loyalty gifts as a shopper meets them: the request, the member header row signed in or not
// and its button, the tiers and their headings, the rows' heights from their descriptions, the
// empty state, the thumbnails, and the alert that leads home.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/display/Text.h"
#include "screens/loyalty/GiftsList.h"
#include "tests/screens/loyalty/LoyaltyTabs.h"
#include "tests/support/TestImages.h"

using namespace loyaltytest;

namespace {

// alertText() joins title and message with " / ", so this one string checks both. The comparison
// is exact, so its spelling and accents have to match what the screen shows.
constexpr const char* kGiftsOffline =
    "Attention / Vous n'êtes pas connecté a internet. Vous ne pouvez donc pas acceder à la liste des cadeaux";

class GiftsTab : public LoyaltyTabs {};

// The gifts are served out of order, and the rows are expected by rising points under one heading
// per tier that has gifts. A lower bound belongs to its tier: 100 points stands under "De 100 à
// 500", not under "De 0 à 100". With no gift from 1000 to 10000, no heading appears for that
// range. Café gives its points as the text "0" and the others as numbers, so both forms have to be
// read.
TEST_F(GiftsTab, SignedOutTheHeaderAsksToSignInAndTheTiersHeadTheGifts) {
    serveGifts({gift("Montre", "Horlogerie", 12000), gift("Café", "Bistrot", "0"),
                gift("Foulard", "Mode", 600), gift("Expresso", "Bistrot", 50),
                gift("Stage", "Atelier", 100)});
    open();
    openGifts();
    const auto* sent = net().last("json_fid_kdos.php");
    ASSERT_TRUE(sent);
    // Keys are compared as an ordered list, so an added, missing or moved field fails here.
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"FROMwhere", "cityCode", "VERS"}));
    EXPECT_EQ(sent->field("FROMwhere"), "PAGE_BonsPlans");
    EXPECT_FALSE(host.native.activityIndicator());
    EXPECT_EQ(form(), nullptr) << "the sign-in form made way for the gifts";

    EXPECT_EQ(rowTexts(gifts()),
              (std::vector<std::string>{"Bonjour | Veuillez vous identifier | Se connecter",
                                        "De 0 à 100 points", "Café | Bistrot | 0 points | Un cadeau",
                                        "Expresso | Bistrot | 50 points | Un cadeau", "De 100 à 500 points",
                                        "Stage | Atelier | 100 points | Un cadeau", "De 500 à 1000 points",
                                        "Foulard | Mode | 600 points | Un cadeau", "Plus de 10000 points",
                                        "Montre | Horlogerie | 12000 points | Un cadeau"}));

    // "Se connecter" goes to the first tab, which shows the sign-in form.
    ASSERT_TRUE(tapText("Se connecter"));
    advance(200);
    EXPECT_EQ(gifts(), nullptr);
    ASSERT_TRUE(form());
    EXPECT_EQ(screen()->tabBar()->selectedIndex(), 0u);
    EXPECT_TRUE(sees("Votre identifiant"));
}

// Nothing is typed into the form: the stored idAlpha and the scripted cards answer are enough to
// sign the member in. Both have to be in place before open(). The 120 points in the header come
// from collectiveCard("120"), the name and card number from memberElement().
TEST_F(GiftsTab, SignedInTheHeaderGreetsTheMemberAndSignsOut) {
    storeMember();
    serveCards(ScriptedReply::ok(memberAnswer({collectiveCard("120")})));
    serveGifts({gift("Café", "Bistrot", 10)});
    open();
    openGifts();
    ASSERT_TRUE(gifts());
    EXPECT_EQ(rowTexts(gifts()).at(0),
              "Bonjour | Mme. Camille Roux | Titulaire de la carte n° 4848000123 | 120 points collectifs | "
              "Se déconnecter");
    ASSERT_TRUE(tapText("Se déconnecter"));
    advance(200);
    // Signing out has to clear the stored row as well as the session flag, otherwise the next
    // opening could find the member again.
    EXPECT_TRUE(storedMembers().empty());
    EXPECT_FALSE(ctx.session.isUserConnected);
    EXPECT_EQ(gifts(), nullptr);
    ASSERT_TRUE(form());
    EXPECT_EQ(tabLabels(), (std::vector<std::string>{"Ma fidelité", "Inscription", "Magasins"}));
}

// All three gifts are under 100 points, so the rows are 0 the member header, 1 the only heading, 2
// "Long", 3 "Court" and 4 "Dernier".
TEST_F(GiftsTab, EachRowIsAsTallAsItsWholeDescription) {
    const std::string longer =
        "Une description longue qui tient sur plusieurs lignes : un panier de produits de la maison, "
        "confitures, biscuits, une bouteille de jus de pomme et un pot de miel de la vallée, à retirer en "
        "boutique sous huit jours.";
    serveGifts({gift("Long", "B", 10, "0", "0", longer), gift("Court", "A", 20, "0", "0", "Une ligne"),
                gift("Dernier", "C", 30)});
    open();
    openGifts();
    platform::TableView* table = gifts();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->getNumRows(), 5u);
    // A height is the distance to the next row's top, so it needs a following row. "Dernier" is
    // there to give row 3 one.
    const auto height = [table](std::size_t i) { return table->rowTop(i + 1) - table->rowTop(i); };
    EXPECT_DOUBLE_EQ(height(0), 180) << "the member header row";
    EXPECT_DOUBLE_EQ(height(1), 20) << "a heading";
    EXPECT_DOUBLE_EQ(height(3), 110 + screens::loyalty::measureGiftDescr("Une ligne"));
    EXPECT_GT(height(2), height(3) + 20) << "several lines";
    // The whole description lies inside its row.
    platform::Row* row = table->getRowAtIndex(2);
    ASSERT_TRUE(row);
    // The text is looked up by its full content, so a shortened description is not found and the
    // assertion below fails.
    const platform::Text* descr = nullptr;
    for (const auto& child : row->children())
        if (child->kind() == platform::DisplayObject::Kind::Text &&
            static_cast<const platform::Text&>(*child).text() == longer)
            descr = static_cast<const platform::Text*>(child.get());
    ASSERT_TRUE(descr);
    EXPECT_LE(descr->y + descr->height(), height(2));
}

// An empty list is a valid answer, unlike the failures in GiftsOffline: the table still exists and
// keeps its header row, and the message is shown with it.
TEST_F(GiftsTab, WithoutGiftsTheHeaderRowAndTheEmptyState) {
    serveGifts({});
    open();
    openGifts();
    ASSERT_TRUE(gifts());
    EXPECT_EQ(gifts()->getNumRows(), 1u);
    EXPECT_TRUE(sees("Veuillez vous identifier"));
    EXPECT_TRUE(sees("Désolé!\n\n il n'y a pas\n de cadeaux disponibles pour le moment\nRevenez plus tard!"));
    EXPECT_NE(apptest::findImage(*host.scenes.currentScene()->view(), "bag.png"), nullptr);
    // The empty state goes with the tab.
    tapTab("Magasins");
    EXPECT_FALSE(sees("Revenez plus tard!"));
}

// The first gift has a thumbnail address. The second has "0" in its place and falls back to its
// picture. At 10 and 20 points they share one tier, so they are rows 2 and 3, after the header and
// the heading.
TEST_F(GiftsTab, TheThumbnailComesFromTheCacheOrTwoSecondsLater) {
    servePicture("th1");
    net().serveFile("photo2.png", fileBytes(testsupport::writeTestImage("photo2.png", 120, 80, 200, 40, 40)),
                    300);
    serveGifts({gift("Avec vignette", "A", 10, "http://img.test/photo1.png", "http://img.test/th1.png"),
                gift("Sans vignette", "B", 20, "http://img.test/photo2.png", "0")});
    open();
    openGifts();
    ASSERT_TRUE(gifts());
    EXPECT_EQ(screen()->rowSpinners().count(), 2u);
    // openGifts() has already let 300 ms pass, so this reaches about 1800 ms, just short of the
    // two seconds. The next step reaches about 3000 ms, which also leaves room for the 300 ms that
    // photo2.png takes.
    advance(1500);
    EXPECT_EQ(net().countTo("th1.png") + net().countTo("photo2.png"), 0u);
    advance(1200);
    EXPECT_EQ(net().countTo("th1.png"), 1u);
    EXPECT_EQ(net().countTo("photo2.png"), 1u) << "the picture when the thumbnail is no address";
    EXPECT_EQ(net().countTo("photo1.png"), 0u);
    platform::Row* row = gifts()->getRowAtIndex(2);
    ASSERT_TRUE(row);
    auto* thumb = childNamed(*row, "thumbnail");
    ASSERT_TRUE(thumb);
    EXPECT_DOUBLE_EQ(thumb->y, 8 + 40) << "level with the slot at the row's top";

    // Opened again, the pictures come from the cache at once.
    tapTab("Magasins");
    openGifts();
    // Only the 300 ms of openGifts() have passed, too few for the two-second wait, so a thumbnail
    // present now cannot come from a new download. The count after three more seconds confirms it.
    EXPECT_NE(childNamed(*gifts()->getRowAtIndex(2), "thumbnail"), nullptr);
    advance(3000);
    EXPECT_EQ(net().countTo("th1.png"), 1u);
}

// One way for the gifts request to fail; `what` names it in the assertion messages.
struct OfflineCase {
    const char* what;
    ScriptedReply reply;
};

// Test names carry the case's description, never its bytes.
void PrintTo(const OfflineCase& c, std::ostream* os) {
    *os << c.what;
}

// WithParamInterface adds the parameter to the existing fixture, so the cases keep all the helpers
// of GiftsTab.
class GiftsOffline : public GiftsTab, public ::testing::WithParamInterface<OfflineCase> {};

// Each failure has to end the same way: the indicator gone, no table, one alert with a single
// button, and the home screen once it is pressed.
TEST_P(GiftsOffline, TheAlertLeadsHome) {
    const OfflineCase& c = GetParam();
    net().on("json_fid_kdos.php", c.reply);
    open();
    openGifts();
    EXPECT_FALSE(host.native.activityIndicator()) << c.what;
    EXPECT_EQ(alertText(), kGiftsOffline) << c.what;
    ASSERT_TRUE(alert()) << c.what;
    EXPECT_EQ(alert()->buttons, std::vector<std::string>{"ok"}) << c.what;
    EXPECT_EQ(gifts(), nullptr) << c.what;
    pressAlert("ok");
    advance(600);
    EXPECT_EQ(current(), "PAGE_Accueil") << c.what;
}

// The last two cases arrive as successful replies, so only reading their content can reject them:
// one is not JSON, the other is valid JSON of the wrong shape.
INSTANTIATE_TEST_SUITE_P(Kinds, GiftsOffline,
                         ::testing::Values(OfflineCase{"no network", ScriptedReply::failure()},
                                           OfflineCase{"a server error", ScriptedReply::httpStatus(503)},
                                           OfflineCase{"a page", ScriptedReply::ok("<html>erreur</html>")},
                                           OfflineCase{"a list that is no object",
                                                       ScriptedReply::ok("[1, 2]")}));

TEST_F(GiftsTab, ALateAnswerDrawsNothingOverAnotherTab) {
    serveGifts({gift("Café", "Bistrot", 10)}, 800);
    net().on("json_fid_kdos.php", ScriptedReply::failure("offline", 800));
    open();
    // onTab() is called directly because openGifts() would let 300 ms pass. The replies are
    // scripted to take 800 ms: the tab changes after about 100 ms, and the clock then runs to
    // about 1700 ms, well past the answer.
    screen()->onTab(screens::loyalty::kTabCadeaux);
    advance(100);
    tapTab("Inscription");
    advance(1500);
    EXPECT_FALSE(alert().has_value()) << "the gifts' alert no longer concerns the page shown";
    EXPECT_EQ(gifts(), nullptr);
    EXPECT_EQ(current(), "PAGE_Fidelite");
    ASSERT_TRUE(screen()->signUpView());
}

}  // namespace
