// The themes screen "CHOISIR MES THEMES": the grid the fetch draws, the toggles stored at once, the
// save on leaving and its failure, and replies that come too late to count.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "app/account/ThemeRequests.h"
#include "platform/display/Text.h"
#include "platform/native/NativeViews.h"
#include "tests/screens/account/AccountTest.h"
#include "tests/support/ScreenshotCheck.h"

namespace accounttest {
namespace {

using Cell = screens::account::PAGE_UserOptions2::Cell;

const std::vector<Theme> kFive = {{"3", "Mode", true},
                                  {"5", "Sport", false},
                                  {"7", "L@$@atelier", true},
                                  {"8", "Maison", false},
                                  {"12", "Culture", false}};

class ThemesScreen : public AccountTest {
  protected:
    void configure() override {
        storedNom = "Martin";
        AccountTest::configure();
    }
    void SetUp() override {
        AccountTest::SetUp();
        advance(200);  // the start's theme fetch, unanswered
    }
    const std::vector<Cell>& cells() const { return themesScreen()->cells(); }
    // Taps a cell away from its label.
    void tapCell(std::size_t i) {
        const platform::Point c = cells().at(i).square->localToContent(0, 0);
        tap(c.x - 20, c.y + 20);
        advance(50);
    }
    // The colour the user sees in a cell, away from its label.
    QColor cellColour(std::size_t i) const {
        const std::string dir = std::string(TAVELO_BUILD_DIR) + "/screenshots/account";
        std::filesystem::create_directories(dir);
        // One file per test: the tests run side by side.
        const std::string file =
            dir + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-cell.png";
        EXPECT_TRUE(host.screenshot(file));
        QImage shot(QString::fromStdString(file));
        const platform::Point c = cells().at(i).square->localToContent(0, 0);
        const double k = host.options.renderScale;
        return shot.pixelColor(int((c.x - 25) * k), int((c.y + 25) * k));
    }
    static bool isPink(const QColor& c) { return c.red() == 213 && c.green() == 3 && c.blue() == 118; }
    static bool isDarkGrey(const QColor& c) { return c.red() == 77 && c.green() == 77 && c.blue() == 77; }
};

TEST_F(ThemesScreen, FiveThemesShowInARowOfFourAndARowOfOneTheFollowedInPink) {
    serveThemes(kFive, 800);
    openThemesScreen();
    ASSERT_NE(themesScreen(), nullptr);
    const auto sent = fetches();
    ASSERT_EQ(sent.size(), 2u) << "the start's fetch and the screen's";
    EXPECT_EQ(sent[1].fieldKeys(), (std::vector<std::string>{"cityCode", "VERS", "mail"}));
    EXPECT_TRUE(cells().empty()) << "the grid waits for the reply";
    advance(210);
    ASSERT_EQ(cells().size(), 5u);

    // Four columns of pitch W / 4, 100 points below the top of the page.
    const double W = ctx.globals.W, p = W / 4;
    const double top = themesScreen()->view()->localToContent(0, 0).y;
    for (std::size_t i = 0; i < 5; ++i) {
        const platform::Point c = cells()[i].square->localToContent(0, 0);
        EXPECT_NEAR(c.x, (i % 4 + 1) * p - p / 2, 0.5) << i;
        EXPECT_NEAR(c.y - top, 100 + (i / 4 + 1) * p - p / 2, 0.5) << i;
        EXPECT_NEAR(cells()[i].square->buttonWidth(), (W - 10) / 4, 0.5);
    }
    EXPECT_EQ(cells()[0].label->text(), "#MODE\n3");
    EXPECT_EQ(cells()[2].label->text(), "#L'ATELIER\n7") << "the server's apostrophe";
    EXPECT_EQ(cells()[4].label->text(), "#CULTURE\n12");

    // The labels fade in one after the other, 20 ms apart; the cells show at once.
    for (const Cell& cell : cells()) EXPECT_LT(cell.label->alpha, 0.2) << cell.id;
    advance(300);
    EXPECT_EQ(cells()[0].label->alpha, 1);
    EXPECT_LT(cells()[4].label->alpha, 1);
    advance(400);
    for (const Cell& cell : cells()) EXPECT_EQ(cell.label->alpha, 1) << cell.id;

    EXPECT_TRUE(isPink(cellColour(0)));
    EXPECT_TRUE(isDarkGrey(cellColour(1)));
    EXPECT_TRUE(isPink(cellColour(2)));
    EXPECT_EQ(storedThemes(), (std::vector<std::pair<std::string, std::string>>{
                                  {"3", "1"}, {"5", "0"}, {"7", "1"}, {"8", "0"}, {"12", "0"}}));
    EXPECT_TRUE(testsupport::matchesReference(host, "account/PAGE_UserOptions2"));
}

TEST_F(ThemesScreen, TogglesAreStoredAtOnceAndLeavingSendsTheChoiceThenGoesBack) {
    serveThemes(kFive);
    serveSave(ScriptedReply::ok(R"({"retour":"ok"})", 300));
    openThemesScreen();
    advance(500);
    tapCell(0);  // Mode: followed -> not
    tapCell(4);  // Culture: not -> followed
    EXPECT_TRUE(isDarkGrey(cellColour(0)));
    EXPECT_TRUE(isPink(cellColour(4)));
    EXPECT_EQ(storedThemes(), (std::vector<std::pair<std::string, std::string>>{
                                  {"3", "0"}, {"5", "0"}, {"7", "1"}, {"8", "0"}, {"12", "1"}}));
    EXPECT_TRUE(saves().empty()) << "nothing is sent before leaving";

    tapCorner();
    advance(50);
    EXPECT_TRUE(host.native.activityIndicator());
    EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"7", "12"})) << "in force before the answer";
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fieldKeys(),
              (std::vector<std::string>{"whereFrom", "cityCode", "VERS", "mail", "themeListe"}));
    EXPECT_EQ(sent[0].field("mail"), "lea@exemple.fr");
    EXPECT_EQ(sent[0].field("themeListe"), "7,12,");
    EXPECT_EQ(current(), "PAGE_UserOptions2");
    advance(300);
    EXPECT_FALSE(host.native.activityIndicator());
    advance(500);
    EXPECT_EQ(current(), "PAGE_UserOptions");

    // The grid is as it was left on the next visit, and not fetched again.
    const std::size_t fetched = fetches().size();
    ASSERT_TRUE(tapText("Choisir mes thèmes"));
    advance(600);
    EXPECT_EQ(fetches().size(), fetched);
    EXPECT_TRUE(isDarkGrey(cellColour(0)));
    EXPECT_TRUE(isPink(cellColour(4)));
}

struct LeavingCase {
    const char* name;
    std::vector<Theme> themes;
    const char* themeListe;
};

void PrintTo(const LeavingCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingUntouched : public ThemesScreen, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(LeavingUntouched, SendsTheThemesAsFetched) {
    serveThemes(GetParam().themes);
    serveSave(ScriptedReply::ok("{}"));
    openThemesScreen();
    advance(500);
    EXPECT_EQ(cells().size(), GetParam().themes.size());
    tapCorner();
    advance(600);
    const auto sent = saves();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].field("themeListe"), GetParam().themeListe);
    EXPECT_EQ(current(), "PAGE_UserOptions");
}

INSTANTIATE_TEST_SUITE_P(Lists, LeavingUntouched,
                         ::testing::Values(LeavingCase{"FollowedOnes", kFive, "3,7,"},
                                           LeavingCase{"NoneFollowed", {{"4", "Sport", false}}, ""},
                                           LeavingCase{"NoTheme", {}, ""}),
                         [](const ::testing::TestParamInfo<LeavingCase>& info) { return info.param.name; });

TEST_F(ThemesScreen, AFailedSaveKeepsTheScreenAndTheBackArrowTriesAgain) {
    serveThemes(kFive);
    serveSave(ScriptedReply::failure());
    openThemesScreen();
    advance(500);
    tapCell(1);
    tapCorner();
    advance(100);
    EXPECT_FALSE(host.native.activityIndicator());
    EXPECT_EQ(current(), "PAGE_UserOptions2");
    EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"3", "5", "7"})) << "the choice holds";

    serveSave(ScriptedReply::httpStatus(500));
    tapCorner();
    advance(100);
    EXPECT_EQ(current(), "PAGE_UserOptions2") << "an error status is no answer";

    serveSave(ScriptedReply::ok("{}"));
    tapCorner();
    advance(600);
    EXPECT_EQ(saves().size(), 3u);
    EXPECT_EQ(current(), "PAGE_UserOptions");
}

TEST_F(ThemesScreen, AFailedFetchShowsNoGridAndLeavingSendsTheRowsKept) {
    // An earlier fetch left its rows.
    ASSERT_TRUE(app::UserStore(host.files).replaceThemes(Json::parse(themeReply(kFive))));
    net().on("json_login_theme.php", ScriptedReply::failure());
    serveSave(ScriptedReply::ok("{}"));
    openThemesScreen();
    advance(500);
    EXPECT_TRUE(cells().empty());
    tapCorner();
    advance(100);
    ASSERT_EQ(saves().size(), 1u);
    EXPECT_EQ(saves()[0].field("themeListe"), "3,7,");
}

TEST_F(ThemesScreen, AfterASignUpOnlyTheScreensFetchDrawsAndNoLateReplyUndoesAToggle) {
    // The sign-up signs in (one fetch), then opens the themes screen (another).
    net().on("json_login_theme.php", ScriptedReply::ok(themeReply(kFive)).held());
    signIn("Roux", "Hugo", "hugo@exemple.fr");
    goTo("PAGE_UserOptions2");
    ASSERT_TRUE(net().releaseNewest("json_login_theme.php"));
    advance(100);
    ASSERT_EQ(cells().size(), 5u);
    tapCell(1);
    // Whatever is still held comes now: none of it counts.
    net().releaseAll();
    advance(100);
    EXPECT_EQ(storedThemes()[1], (std::pair<std::string, std::string>{"5", "1"}));
    EXPECT_EQ(cells().size(), 5u);
    EXPECT_TRUE(isPink(cellColour(1)));

    // A fetch started after a toggle is ended by the next toggle: its list, where Sport is
    // followed, would undo that toggle.
    net().on("json_login_theme.php",
             ScriptedReply::ok(themeReply({{"3", "Mode", true}, {"5", "Sport", true}})).held());
    app::getThemes(ctx);
    tapCell(1);
    net().releaseAll();
    advance(100);
    EXPECT_EQ(storedThemes()[1], (std::pair<std::string, std::string>{"5", "0"}));
}

TEST_F(ThemesScreen, AReplyAskedForBeforeASignOutIsDropped) {
    net().on("json_login_theme.php", ScriptedReply::ok(themeReply(kFive)).held());
    signIn("Roux", "Hugo", "hugo@exemple.fr");
    app::remove_user(ctx);
    net().releaseAll();
    advance(100);
    EXPECT_TRUE(storedThemes().empty());
    EXPECT_TRUE(ctx.session.userThemes.empty());

    // Nor does it count for the next account, who gets its own.
    net().on("json_login_theme.php", platform::ScriptedHttp::fieldIs("mail", "anna@exemple.fr"),
             ScriptedReply::ok(themeReply({{"9", "Enfants", true}})).held());
    signIn("Roux", "Inès", "ines@exemple.fr");
    app::remove_user(ctx);
    signIn("Petit", "Anna", "anna@exemple.fr");
    ASSERT_TRUE(net().releaseNewest("json_login_theme.php"));  // Anna's
    advance(100);
    net().releaseAll();  // what was asked for Inès, if it were still to come
    advance(100);
    EXPECT_EQ(storedThemes(), (std::vector<std::pair<std::string, std::string>>{{"9", "1"}}));
    EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"9"}));
}

}  // namespace
}  // namespace accounttest
