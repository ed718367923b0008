// The merchant page's other sections in a bare page: the sales terms, hours and loyalty programme
// texts stacked 10 points apart, the favourite button driven by a finger with the rows it writes,
// the loyalty badge from the service's answer, and the car park's badge with its colours and poll.
#include <gtest/gtest.h>

#include "app/loyalty/AdelyaUsers.h"
#include "app/merchants/Favourites.h"
#include "platform/store/Database.h"
#include "screens/merchants/sections/FavouriteButton.h"
#include "screens/merchants/sections/LoyaltyBadge.h"
#include "screens/merchants/sections/ParkingBadgeView.h"
#include "screens/merchants/sections/TextSections.h"
#include "tests/screens/merchants/sections/SectionsScene.h"
#include "tests/support/ScreenshotCheck.h"

namespace sectiontest {
namespace {

using namespace screens::merchants;
using platform::ScriptedReply;

// The line breaks matter: the first test expects this text on screen as one block, exactly as it
// was given to hoursText.
const std::string kHours = "Lundi : fermé\nMardi au samedi : 9h - 12h / 14h - 19h\nDimanche : 9h - 12h";

// The index of each text among those on screen, in drawing order; -1 when it is not there.
int indexOf(const std::vector<std::string>& texts, const std::string& t) {
    // Compares whole texts, so a piece of a longer one is not found; of several equal texts the
    // first counts.
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == t) return static_cast<int>(i);
    return -1;
}

class TextSectionsTest : public Sections {};

TEST_F(TextSectionsTest, TermsHoursAndProgrammeShowInOrderTenPointsApart) {
    // The order of the keep calls is the order of the stack. Of the sales terms given here only
    // "Livraison" is expected, and "Retrait sur place" must stay out.
    open([&] {
        keep(std::make_unique<SalesTermsView>(ctx, content(), width(),
                                              app::salesTermsSection(true, {"--", "0", "1", "--"}),
                                              std::nullopt, restack()));
        keep(std::make_unique<HoursView>(ctx, content(), width(), app::hoursText(kHours), std::nullopt,
                                         restack()));
        keep(std::make_unique<LoyaltyProgrammeView>(
            ctx, content(), width(), app::loyaltyProgrammeLines("1", "1", "10 tampons = 1 café offert"),
            std::nullopt, restack()));
    });
    const auto t = texts();
    const std::vector<std::string> inOrder = {"CONDITIONS DE VENTE/RESERVATION",
                                              "Livraison",
                                              "HORAIRES",
                                              kHours,
                                              "PROGRAMME DE FIDELITE",
                                              "Commerçant complice de la carte d'infidelité",
                                              "Programme individuel : \n10 tampons = 1 café offert"};
    // Starting at -1 makes a missing text fail as well: indexOf gives -1 for it, which is not
    // greater than any earlier index.
    int last = -1;
    for (const auto& s : inOrder) {
        const int i = indexOf(t, s);
        EXPECT_GT(i, last) << s;
        last = i;
    }
    EXPECT_FALSE(sees("Retrait sur place"));
    // Stops the test before the indexing below if a section is missing.
    ASSERT_EQ(sections_.size(), 3u);
    EXPECT_EQ(sections_[0]->group().y, 0);
    EXPECT_EQ(sections_[1]->group().y, sections_[0]->height() + 10);
    // height() leaves the gap out, so 10 points are added for each section above: the third starts
    // at the first height + 10 + the second height + 10.
    EXPECT_EQ(sections_[2]->group().y, sections_[1]->group().y + sections_[1]->height() + 10);
    EXPECT_TRUE(testsupport::matchesReference(host, "merchantsections/texts"));
}

TEST_F(TextSectionsTest, EmptySectionsTakeNoRoom) {
    // The first three are each empty for another reason: the terms by the false flag in spite of
    // filled values, the hours by "0", the programme by its two "--" in spite of the text "x".
    open([&] {
        keep(std::make_unique<SalesTermsView>(
            ctx, content(), width(), app::salesTermsSection(false, {"Paiement à la commande", "1", "1", "x"}),
            std::nullopt, restack()));
        keep(std::make_unique<HoursView>(ctx, content(), width(), app::hoursText("0"), std::nullopt,
                                         restack()));
        keep(std::make_unique<LoyaltyProgrammeView>(
            ctx, content(), width(), app::loyaltyProgrammeLines("--", "--", "x"), std::nullopt, restack()));
        keep(std::make_unique<HoursView>(ctx, content(), width(), app::hoursText("Sur rendez-vous"),
                                         std::nullopt, restack()));
    });
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sections_[i]->height(), 0) << i;
    // An empty section brings no gap either; three gaps would have put this one at 30.
    EXPECT_EQ(sections_[3]->group().y, 0) << "the first shown section starts the stack";
    EXPECT_FALSE(sees("CONDITIONS DE VENTE/RESERVATION"));
    EXPECT_FALSE(sees("PROGRAMME DE FIDELITE"));
    EXPECT_TRUE(sees("Sur rendez-vous"));
}

// ---- The favourite button

class FavouriteButtonTest : public Sections {
  protected:
    void openButton() {
        open([&] {
            // The button takes the column by reference, so the group is made and put into the page
            // first.
            favColumn = std::make_shared<platform::Group>();
            content().insert(favColumn);
            button = std::make_unique<FavouriteButton>(ctx, *favColumn, width() / 2, width() / 4, "as20005",
                                                       [this](const char* item) { events.push_back(item); });
        });
        // Gives the page room to scroll, which the drag test needs.
        page().setScrollHeight(2000);
    }
    std::vector<std::string> stored() const {
        // Reads the file itself instead of asking the button, so a test sees the rows as written,
        // duplicates included.
        return column(app::kFavouritesFile, "SELECT asnumber FROM myFavs ORDER BY id", "asnumber");
    }
    void press() {
        // The x is the one handed to the button's constructor, and 40 points below the page's top
        // falls on the button.
        tap(width() / 2, kPageTop + 40);
        advance(100);
    }
    // Members are destroyed in reverse order of declaration, so the button goes before the group
    // it was given.
    std::shared_ptr<platform::Group> favColumn;
    std::unique_ptr<FavouriteButton> button;
    std::vector<std::string> events;
};

TEST_F(FavouriteButtonTest, AddThenRemoveWritesTheStoreAndSwitchesTheButton) {
    openButton();
    EXPECT_TRUE(sees("AJOUTER AUX"));
    EXPECT_TRUE(sees("FAVORIS"));
    press();
    EXPECT_EQ(stored(), (std::vector<std::string>{"as20005"}));
    EXPECT_TRUE(sees("SUPPRIMER DES"));
    EXPECT_FALSE(sees("AJOUTER AUX"));
    // The same gesture must now act on the state left by the first press, not on the one found at
    // opening.
    press();
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(sees("AJOUTER AUX"));
    EXPECT_EQ(events, (std::vector<std::string>{"Ajout aux favoris", "suppression des favoris"}));
}

TEST_F(FavouriteButtonTest, TwoRowsShowTheFavouriteAndOneReleaseRemovesBoth) {
    ASSERT_TRUE(app::addFavourite(host.files, "as20005"));
    // The second call adds a second row for the same merchant. Both rows are written before
    // openButton, since the first text shown depends on them, and the one press must delete by
    // merchant and not a single row.
    ASSERT_TRUE(app::addFavourite(host.files, "as20005"));
    openButton();
    EXPECT_TRUE(sees("SUPPRIMER DES"));
    press();
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(sees("AJOUTER AUX"));
}

TEST_F(FavouriteButtonTest, AStoreThatRefusesTheWriteKeepsTheButtonAndSendsNoEvent) {
    // This row makes sure that the table exists for the trigger and comes before it, or it would
    // be refused too. It belongs to another merchant, so it must survive the press without making
    // this one a favourite.
    ASSERT_TRUE(app::addFavourite(host.files, "as20013"));
    {
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, app::kFavouritesFile));
        // A trigger is stored in the database file, so it still aborts inserts after this handle
        // is gone at the end of the block.
        ASSERT_TRUE(db.value.exec(
            "CREATE TRIGGER noAdd BEFORE INSERT ON myFavs BEGIN SELECT RAISE(ABORT, 'x'); END"));
    }
    openButton();
    press();
    // The text, the state and the event must follow the outcome of the write; a button that
    // switched first would show a favourite that the file does not hold.
    EXPECT_TRUE(sees("AJOUTER AUX"));
    EXPECT_FALSE(button->favourite());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(stored(), (std::vector<std::string>{"as20013"}));
}

TEST_F(FavouriteButtonTest, AVerticalDragOnTheButtonScrollsThePageAndWritesNothing) {
    openButton();
    // The drag ends at kPageTop - 80, 140 points above its start on the button, far enough to
    // count as a scroll and not as a press.
    drag(width() / 2, kPageTop + 60, width() / 2, kPageTop - 40 + 60 - 100, 300, 10);
    advance(300);
    // Content that has moved up has a negative y.
    EXPECT_LT(page().getContentPosition().y, 0);
    EXPECT_TRUE(stored().empty());
    EXPECT_TRUE(events.empty());
}

// ---- The loyalty badge

class LoyaltyBadgeTest : public Sections {
  protected:
    LoyaltyBadgeTest() {
        // Loyalty is on and a member is saved for each test, so when the service is not asked in
        // the last case, the merchant's "--" is the reason.
        ctx.config.hasfidelity = 1;
        // ASSERT returns from the function and cannot be used in a constructor, so a failed save
        // is recorded without stopping.
        EXPECT_TRUE(app::saveAdelyaUser(ctx, "ADL1"));
    }
    LoyaltyBadge& openBadge(const std::string& answer, const std::string& fidind = "1") {
        // The rule has to stand before the badge is built, because the badge sends its request
        // without further prompting.
        net().on("webapi.do", ScriptedReply::ok(answer, 50));
        open([&] {
            photoBackdrop();
            badge = std::make_unique<LoyaltyBadge>(ctx, content(), width(), fidind, "as20005");
        });
        // The reference holds until the next openBadge, which replaces the badge.
        return *badge;
    }
    std::unique_ptr<LoyaltyBadge> badge;
};

TEST_F(LoyaltyBadgeTest, TheBadgeRisesIntoPlaceHalfASecondAfterTheAnswer) {
    LoyaltyBadge& b = openBadge(
        "<FidelityMember><idAlpha>ADL1</idAlpha><nbPoint>3</nbPoint><nbCredit>0</nbCredit></FidelityMember>");
    ASSERT_TRUE(b.asked());
    ASSERT_TRUE(b.badge());
    // The answer has come by the time openBadge returns, so the badge exists, but it is
    // transparent and still at its starting height; its existence alone does not mean that a
    // shopper sees it.
    EXPECT_EQ(b.badge()->alpha, 0);
    EXPECT_EQ(b.badge()->y, LoyaltyBadge::kStartTop);
    // Long enough for the half second of waiting and the rise that follows.
    advance(1100);
    EXPECT_EQ(b.badge()->alpha, 1);
    EXPECT_NEAR(b.badge()->y, LoyaltyBadge::kFinalTop, 0.01);
    for (const char* t : {"3", "tampons", "CUMULÉS CHEZ", "CE COMMERÇANT"}) EXPECT_TRUE(sees(t)) << t;
    const auto bounds = b.badge()->contentBounds();
    EXPECT_NEAR(bounds.xMax, width() - 10, 0.5) << "its right edge 10 points from the content's";
    EXPECT_TRUE(testsupport::matchesReference(host, "merchantsections/loyalty-badge"));
    const QImage frame = shot("merchantsections/loyalty-badge-pixels");
    ASSERT_FALSE(frame.isNull());
    EXPECT_TRUE(near(pixelAt(frame, host, bounds.xMin + 4, kPageTop + 10 + 35), {1, 1, 1}))
        << "the white box";
}

TEST_F(LoyaltyBadgeTest, NothingShowsWithoutABalance) {
    // Three ways to have no balance: an error code, zero points with zero credit, and text that is
    // not XML. The service is asked each time, yet neither a badge nor an alert may follow.
    for (const char* answer :
         {"<result><code>ERROR</code><m/><errorCode>3008</errorCode></result>",
          "<FidelityMember><nbPoint>0</nbPoint><nbCredit>0</nbCredit></FidelityMember>", "pas du XML"}) {
        SCOPED_TRACE(answer);
        // Drops the rule of the round before, so that only this round's answer can be given.
        net().clearRules();
        LoyaltyBadge& b = openBadge(answer);
        advance(1100);
        EXPECT_TRUE(b.asked());
        EXPECT_FALSE(b.badge());
        EXPECT_FALSE(alert());
    }
    net().clearRules();
    // Three points would be enough for a badge, so it is the "--" that must stop it, and before
    // the request is sent.
    LoyaltyBadge& none = openBadge("<FidelityMember><nbPoint>3</nbPoint></FidelityMember>", "--");
    EXPECT_FALSE(none.asked()) << "no programme of its own: not asked";
}

// ---- The car park's badge

class ParkingBadgeTest : public Sections {
  protected:
    ParkingBadgeView& openBadge() {
        open([&] {
            photoBackdrop();
            badge = std::make_unique<ParkingBadgeView>(ctx, content(), width(), 10, "1312");
        });
        return *badge;
    }
    // The box's colour on screen, left of its texts.
    QColor boxColour(const std::string& name) {
        // The name becomes part of the picture's name, which keeps the shots of the different
        // figures apart.
        const QImage frame = shot("merchantsections/parking-" + name);
        const auto b = badge->badge()->contentBounds();
        return pixelAt(frame, host, b.xMin + 6, b.yMin + 30);
    }
    std::unique_ptr<ParkingBadgeView> badge;
};

TEST_F(ParkingBadgeTest, EachFigureGivesItsColourAndAWordIsUnavailable) {
    struct Case {
        const char* display;
        const char* figure;
        const char* caption;
        const char* colour;
    };
    // The figures sit on the limits: 20 is green and 19 orange, 10 is orange and 9 red. A word is
    // shown as it came in place of the figure, in red and with the other caption.
    const Case cases[] = {
        {"20", "20", "places disponibles", "green"},  {"19", "19", "places disponibles", "orange"},
        {"10", "10", "places disponibles", "orange"}, {"9", "9", "places disponibles", "red"},
        {"0", "0", "places disponibles", "red"},      {"\"Complet\"", "Complet", "Indisponible", "red"},
    };
    // The latest rule answers first.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it)
        net().once("json_parking.php",
                   ScriptedReply::ok(std::string("[{\"Display\": ") + it->display + "}]"));
    // Registered from last to first, the rule for "20" is the latest one and answers the first
    // poll; each rule serves once, so the cases then follow in the order of the table.
    ParkingBadgeView& b = openBadge();
    advance(1000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(b.figure(), c.figure);
        EXPECT_EQ(b.caption(), c.caption);
        EXPECT_TRUE(sees(c.figure));
        EXPECT_TRUE(near(boxColour(c.figure), ctx.palette.RGB(c.colour)));
        // Polls come 10 seconds apart, so this step brings the reply of the next case and does not
        // run past it.
        advance(10000);
    }
}

TEST_F(ParkingBadgeTest, WhiteUntilTheFirstFigureThenTheLineMeasuresTheNextPoll) {
    // The reply takes 2000, so the badge still waits after 1200 and has its figure 1000 later.
    net().on("json_parking.php", ScriptedReply::ok("[{\"Display\": 42}]", 2000));
    ParkingBadgeView& b = openBadge();
    advance(1200);
    EXPECT_EQ(b.figure(), "-");
    EXPECT_TRUE(near(boxColour("waiting"), {1, 1, 1}));
    EXPECT_EQ(b.lineWidth(), 50);
    advance(1000);
    EXPECT_EQ(b.figure(), "42");
    // The line starts again near zero when the figure comes, then has grown past 5 after another
    // 5000, about halfway to the next poll.
    EXPECT_LT(b.lineWidth(), 5);
    advance(5000);
    EXPECT_GT(b.lineWidth(), 5);
    EXPECT_TRUE(testsupport::matchesReference(host, "merchantsections/parking-badge"));
}

TEST_F(ParkingBadgeTest, ErreurTakesTheBadgeAwayAndAFailureLeavesIt) {
    // The latest rule answers first.
    net().once("json_parking.php", ScriptedReply::ok("[{\"erreur\": \"x\"}]"));
    // Read these three rules from the bottom up: the 8 answers the first poll, the failure the
    // second and the erreur the third.
    net().once("json_parking.php", ScriptedReply::failure());
    net().once("json_parking.php", ScriptedReply::ok("[{\"Display\": 8}]"));
    ParkingBadgeView& b = openBadge();
    advance(1000);
    EXPECT_EQ(b.figure(), "8");
    advance(10000);
    ASSERT_TRUE(b.badge());
    EXPECT_EQ(b.figure(), "8") << "a failed poll changes nothing";
    EXPECT_FALSE(alert());
    advance(10000);
    EXPECT_FALSE(b.badge());
    EXPECT_FALSE(sees("places disponibles"));
    advance(30000);
    // Thirty more seconds would have held three more polls; the count stays at three, so taking
    // the badge away ended the polling too.
    EXPECT_EQ(net().countTo("json_parking.php"), 3u);
}

TEST_F(ParkingBadgeTest, StoppingAsTheHideDoesEndsThePoll) {
    net().on("json_parking.php", ScriptedReply::ok("[{\"Display\": 8}]"));
    ParkingBadgeView& b = openBadge();
    // One request at the opening and one after 10000 make two, with 500 to spare for the reply.
    advance(10500);
    EXPECT_EQ(net().countTo("json_parking.php"), 2u);
    b.stop();
    EXPECT_FALSE(b.polling());
    advance(30000);
    // Without the stop, three more polls would have raised this to five.
    EXPECT_EQ(net().countTo("json_parking.php"), 2u);
}

}  // namespace
}  // namespace sectiontest
