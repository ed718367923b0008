// The app account on the device: what user.sqlite holds and how check_user, save_user and
// remove_user bring it into the session, ask for the themes and change the side menu's block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/account/AccountSession.h"
#include "app/account/ThemeRequests.h"
#include "app/account/UserStore.h"
#include "app/account/tristate_user.h"
#include "platform/store/Database.h"
#include "tests/support/AppHarness.h"
#include "tests/support/PortCalls.h"

namespace {

using platform::Json;

// Theme 3 is followed and theme 5 is not. Once this reply is handled, the session holds only "3"
// while the themes table holds both rows.
constexpr const char* kThemes =
    R"([{"id_theme":"3","user":1,"nom":"Mode"},{"id_theme":"5","user":0,"nom":"Sport"}])";

// Each test gets its own files, session and request log. The tests call the account operations
// directly, then compare three places that must agree: the session, user.sqlite and the menu
// blocks recorded here.
class AccountStore : public apptest::AppTest {
  protected:
    AccountStore() {
        registerScreens({"PAGE_UserOptions", "PAGE_UserOptions2"});
        // Gives the tests a page to go to outside the account screens, needed to see when those
        // screens are discarded.
        standIn("PAGE_Accueil");
        auto& menu = porttest::watchMenu(ctx);
        menu.addUser = [this] { blocks.push_back("signed in"); };
        menu.removeUser = [this] { blocks.push_back("signed out"); };
        // The reply is handled only when a test advances the clock, so the state between the
        // request and its answer can be checked.
        net().on("json_login_theme.php", platform::ScriptedReply::ok(kThemes, 50));
    }
    // Runs SQL on user.sqlite as an earlier version of the app left it.
    void given(const std::string& sql, const std::vector<platform::SqlValue>& values = {}) {
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, app::kUserFile));
        ASSERT_TRUE(db);
        ASSERT_TRUE(db.value.run(sql, values)) << sql;
    }
    // Ordered by id, so index 0 is the oldest row.
    std::vector<platform::DbRow> users() const {
        return rows(app::kUserFile, "SELECT * FROM myuser ORDER BY id");
    }
    std::vector<std::string> userColumns() const {
        // Opening creates the file when it is absent, so a check that the file exists must come
        // before this call. An empty list means that myuser does not exist, which is how the tests
        // recognise a dropped table.
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, app::kUserFile));
        return db.value.columnNames("myuser").value;
    }
    // The side menu's blocks, as the operations asked for them.
    std::vector<std::string> blocks;
};

// ---- check_user ---------------------------------------------------------------------------

struct StoredCase {
    const char* name;
    // Run in order, one call to given() each. With no SQL at all, the file does not exist when
    // check_user starts.
    std::vector<std::string> setup;  // SQL run on user.sqlite first
    bool signedIn;
    // This and the e-mail are compared only when signedIn is true; the cases without an account
    // leave both empty.
    const char* nomcomplet;
    const char* email;
    const char* usertri;
};

// GoogleTest finds this through the namespace of StoredCase, so the two must stay in the same one.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const StoredCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckUser : public AccountStore, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(CheckUser, ReadsTheStoredAccountIntoTheSession) {
    const StoredCase& c = GetParam();
    for (const auto& sql : c.setup) given(sql);
    // Stale values are planted so that a case without an account shows the session being cleared,
    // not merely left alone. The flag must then fall back from "1" to "0".
    ctx.session.usertri = "1";  // what an earlier read left
    ctx.session.user = app::UserAccount{"Old", "Stale", "Stale Old", "old@exemple.fr", ""};

    EXPECT_EQ(app::check_user(ctx), c.signedIn);
    EXPECT_EQ(ctx.session.isTaveloUserConnected, c.signedIn);
    EXPECT_EQ(ctx.session.usertri, c.usertri);
    if (c.signedIn) {
        ASSERT_TRUE(ctx.session.user);
        EXPECT_EQ(ctx.session.user->nomcomplet, c.nomcomplet);
        EXPECT_EQ(ctx.session.user->email, c.email);
    } else {
        EXPECT_FALSE(ctx.session.user);
    }
    // Must precede userColumns(), which would create the file itself and make this check pass in
    // the NoFile case.
    EXPECT_TRUE(documentExists(app::kUserFile));
    EXPECT_FALSE(userColumns().empty()) << "the table is made when missing";
    EXPECT_TRUE(net().log().empty()) << "reading starts no theme fetch";
}

// In this layout triison is the sixth column; in the older one mdp pushes it to seventh. Reading
// by position would return the empty mdp there instead of "1", so the columns have to be read by
// name.
const char* const kSix = "CREATE TABLE myuser (id INTEGER PRIMARY KEY, fbid, nom, prenom, email, triison)";

// A NULL id lets SQLite number the rows, so with two rows the second has the higher id and wins.
// The full name is prenom, a blank, then nom: "Léa" and "Martin" give "Léa Martin". A row whose
// nom is NULL counts for nothing, and its flag "1" is ignored too.
INSTANTIATE_TEST_SUITE_P(
    Table, CheckUser,
    ::testing::Values(
        StoredCase{"NoFile", {}, false, "", "", "0"},
        StoredCase{"OneRow",
                   {kSix, "INSERT INTO myuser VALUES (NULL, '', 'Martin', 'Léa', 'lea@exemple.fr', '1')"},
                   true,
                   "Léa Martin",
                   "lea@exemple.fr",
                   "1"},
        StoredCase{"TwoRowsTheLastWins",
                   {kSix, "INSERT INTO myuser VALUES (NULL, '', 'Martin', 'Léa', 'lea@exemple.fr', '1')",
                    "INSERT INTO myuser VALUES (NULL, '', 'Roux', 'Hugo', 'hugo@exemple.fr', '0')"},
                   true,
                   "Hugo Roux",
                   "hugo@exemple.fr",
                   "0"},
        StoredCase{"TheOlderLayoutWithMdp",
                   {"CREATE TABLE myuser (id INTEGER PRIMARY KEY, fbid, nom, prenom, email, mdp, triison)",
                    "INSERT INTO myuser VALUES (NULL, '', 'Martin', 'Léa', 'lea@exemple.fr', '', '1')"},
                   true,
                   "Léa Martin",
                   "lea@exemple.fr",
                   "1"},
        StoredCase{"ANullNomIsNoAccount",
                   {kSix, "INSERT INTO myuser VALUES (NULL, '', NULL, 'Léa', 'lea@exemple.fr', '1')"},
                   false,
                   "",
                   "",
                   "0"},
        StoredCase{"AnEmptyTable", {kSix}, false, "", "", "0"}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// ---- save_user --------------------------------------------------------------------------------

TEST_F(AccountStore, ASaveReplacesTheOlderLayoutByTheOneAccountAndSignsItIn) {
    // Two accounts in the older layout, both with the flag set, so the test can tell a full
    // replacement from an update or an added row.
    given("CREATE TABLE myuser (id INTEGER PRIMARY KEY, fbid, nom, prenom, email, mdp, triison)");
    given("INSERT INTO myuser VALUES (NULL, '', 'Roux', 'Hugo', 'hugo@exemple.fr', '', '1')");
    given("INSERT INTO myuser VALUES (NULL, '', 'Roux', 'Inès', 'ines@exemple.fr', '', '1')");
    ctx.session.usertri = "1";
    // A theme of the previous account, which must not be carried over to the new one.
    ctx.session.userThemes = {"9"};

    // Only the known fields are taken. The password and the unknown numeric field are ignored
    // without making the save fail, and the column list below shows that neither has a place in
    // the table.
    EXPECT_TRUE(app::save_user(ctx, Json{{"nom", "Martin"},
                                         {"prenom", "Léa"},
                                         {"email", "lea+news@exemple.fr"},
                                         {"mdp", "never kept"},
                                         {"extra", 7}}));
    EXPECT_EQ(userColumns(), (std::vector<std::string>{"id", "fbid", "nom", "prenom", "email", "triison"}));
    const auto stored = users();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].at("nom"), "Martin");
    EXPECT_EQ(stored[0].at("prenom"), "Léa");
    EXPECT_EQ(stored[0].at("email"), "lea+news@exemple.fr");
    EXPECT_EQ(stored[0].at("fbid"), "");
    // The replaced rows and the session both had "1", so this "0" shows that a newly saved account
    // starts with the filter off.
    EXPECT_EQ(stored[0].at("triison"), "0");
    EXPECT_TRUE(ctx.session.isTaveloUserConnected);
    ASSERT_TRUE(ctx.session.user);
    EXPECT_EQ(ctx.session.user->nomcomplet, "Léa Martin");
    EXPECT_EQ(ctx.session.usertri, "0") << "the filter follows the stored flag";
    EXPECT_TRUE(ctx.session.userThemes.empty()) << "emptied until the themes come";
    EXPECT_EQ(blocks, (std::vector<std::string>{"signed in"}));

    // The theme fetch names the account by its e-mail; nothing waited for it.
    const auto sent = net().sentTo("json_login_theme.php");
    // The clock has not moved since save_user, so the request was sent during the call itself. Its
    // answer is taken in only by the advance below.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fieldKeys(), (std::vector<std::string>{"cityCode", "VERS", "mail"}));
    EXPECT_EQ(sent[0].field("mail"), "lea+news@exemple.fr");
    advance(100);
    EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"3"}));
    EXPECT_EQ(column(app::kUserFile, "SELECT id_theme FROM themes ORDER BY id", "id_theme"),
              (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(app::check_user(ctx), true) << "the next start finds the account";
}

TEST_F(AccountStore, AfterASocialLoginTheFullNameStartsWithABlankAndMissingFieldsAreEmpty) {
    // Such a login gives the whole name in nom. With prenom empty, the usual joining yields an
    // empty text, a blank and "Léa Martin", hence the leading blank.
    EXPECT_TRUE(app::save_user(ctx, Json{{"nom", "Léa Martin"}}));
    ASSERT_TRUE(ctx.session.user);
    EXPECT_EQ(ctx.session.user->nomcomplet, " Léa Martin");
    EXPECT_EQ(ctx.session.user->prenom, "");
    const auto stored = users();
    ASSERT_EQ(stored.size(), 1u);
    for (const char* column : {"prenom", "email", "fbid"}) EXPECT_EQ(stored[0].at(column), "") << column;

    // The name is now rebuilt from the stored row. It must match what the save put in the session,
    // or the name shown would change at the next start.
    ASSERT_TRUE(app::check_user(ctx));
    EXPECT_EQ(ctx.session.user->nomcomplet, " Léa Martin");
}

// ---- remove_user ------------------------------------------------------------------------------

TEST_F(AccountStore, ARemoveSignsOutEmptiesTheThemesAndDiscardsTheAccountScreens) {
    ASSERT_TRUE(app::save_user(ctx, Json{{"nom", "Martin"}, {"prenom", "Léa"}, {"email", "lea@exemple.fr"}}));
    // Lets the themes arrive first. Without the two rows asserted next, finding the table empty
    // after the removal would prove nothing.
    advance(100);
    ASSERT_EQ(rows(app::kUserFile, "SELECT * FROM themes").size(), 2u);
    // Visiting both account screens creates them, and ending on the home page leaves neither on
    // display. A screen still on display would be kept, as the next test shows.
    goTo("PAGE_UserOptions2");
    goTo("PAGE_UserOptions");
    goTo("PAGE_Accueil");
    ASSERT_NE(host.scenes.getScene("PAGE_UserOptions"), nullptr);
    ctx.session.usertri = "1";

    EXPECT_TRUE(app::remove_user(ctx));
    EXPECT_FALSE(ctx.session.user);
    EXPECT_FALSE(ctx.session.isTaveloUserConnected);
    EXPECT_EQ(ctx.session.usertri, "0");
    EXPECT_TRUE(ctx.session.userThemes.empty());
    EXPECT_TRUE(userColumns().empty()) << "myuser is dropped";
    EXPECT_TRUE(rows(app::kUserFile, "SELECT * FROM themes").empty());
    EXPECT_EQ(host.scenes.getScene("PAGE_UserOptions"), nullptr);
    EXPECT_EQ(host.scenes.getScene("PAGE_UserOptions2"), nullptr);
    EXPECT_EQ(blocks, (std::vector<std::string>{"signed in", "signed out"}));
    // Comes last because check_user makes the table again, which would spoil the check that myuser
    // was dropped.
    EXPECT_FALSE(app::check_user(ctx));
}

TEST_F(AccountStore, TheAccountScreenShownWhenSigningOutGoesOnceItIsLeft) {
    ASSERT_TRUE(app::save_user(ctx, Json{{"nom", "Martin"}, {"prenom", "Léa"}, {"email", "lea@exemple.fr"}}));
    goTo("PAGE_UserOptions");
    EXPECT_TRUE(app::remove_user(ctx));
    advance(100);
    EXPECT_NE(host.scenes.getScene("PAGE_UserOptions"), nullptr) << "the screen shown stays while it shows";
    // Leaving the screen is what lets the pending discard happen, with no second call to
    // remove_user.
    goTo("PAGE_Accueil");
    advance(100);
    EXPECT_EQ(host.scenes.getScene("PAGE_UserOptions"), nullptr);
}

// ---- tristate_user ----------------------------------------------------------------------------

TEST_F(AccountStore, TheFilterFlagIsStoredForTheAccountAndKeptInTheSessionEvenSignedOut) {
    // No account is stored yet, so the flag lives in the session alone. The save below then resets
    // it to "0", since a new account brings its own flag.
    EXPECT_TRUE(app::tristate_user(ctx, "1"));
    EXPECT_EQ(ctx.session.usertri, "1");
    EXPECT_TRUE(users().empty()) << "signed out no row is made";
    EXPECT_FALSE(userColumns().empty()) << "the table is made when missing";

    ASSERT_TRUE(app::save_user(ctx, Json{{"nom", "Martin"}, {"prenom", "Léa"}, {"email", "lea@exemple.fr"}}));
    EXPECT_EQ(ctx.session.usertri, "0");
    EXPECT_TRUE(app::tristate_user(ctx, "1"));
    EXPECT_EQ(users().at(0).at("triison"), "1");
    // Reads the row back into the session, which shows that the toggle reached the file and not
    // just memory.
    EXPECT_TRUE(app::check_user(ctx));
    EXPECT_EQ(ctx.session.usertri, "1") << "the next start reads it back";
    EXPECT_TRUE(app::tristate_user(ctx, "0"));
    EXPECT_EQ(users().at(0).at("triison"), "0");
    EXPECT_EQ(ctx.session.usertri, "0");
}

TEST_F(AccountStore, AThemeReplyAskedForBeforeAToggleIsDropped) {
    // Replaces the fixture's answer with one that waits for releaseAll, so that the toggle falls
    // between the request and its reply.
    net().on("json_login_theme.php", platform::ScriptedReply::ok(kThemes).held());
    ASSERT_TRUE(app::save_user(ctx, Json{{"nom", "Martin"}, {"prenom", "Léa"}, {"email", "lea@exemple.fr"}}));
    // The held reply has stored nothing yet, so the rows are written directly to give the toggle
    // something to change: 3 followed, 5 not.
    ASSERT_TRUE(app::UserStore(host.files).replaceThemes(Json::parse(kThemes)));
    app::setThemeFollowed(ctx, "5", true);
    net().releaseAll();
    advance(100);
    // Had the late reply been applied, theme 5 would be back to not followed and the list would
    // read "3,".
    EXPECT_EQ(app::themeListe(app::UserStore(host.files).followedThemes()), "3,5,");
}

// ---- The themes table -------------------------------------------------------------------------

TEST_F(AccountStore, TheThemeListSentIsTheFollowedRowsInOrderEachWithAComma) {
    const app::UserStore store(host.files);
    // A missing table must read as an empty list, not as a failure.
    EXPECT_EQ(app::themeListe(store.followedThemes()), "") << "no table yet";
    // Five entries give four rows: the bare text is skipped, while theme 1, which has no user
    // field, is stored as not followed. The text "1" does not count as following, but 1.0 does,
    // being the same number. Rows keep the order of the reply: 8, 2, 5, 1.
    ASSERT_TRUE(store.replaceThemes(Json::parse(R"([{"id_theme":"8","user":1,"nom":"A"},
        {"id_theme":"2","user":"1","nom":"B"},{"id_theme":"5","user":1.0,"nom":"C"},
        "not a theme",{"id_theme":"1","nom":"D"}])")));
    // Only the number 1 follows a theme, as the fetch counts it.
    EXPECT_EQ(column(app::kUserFile, "SELECT user FROM themes ORDER BY id", "user"),
              (std::vector<std::string>{"1", "0", "1", "0"}));
    EXPECT_EQ(app::themeListe(store.followedThemes()), "8,5,");
    // Toggling changes rows in place, so the list keeps the row order, not the order of the
    // toggles. With 1 on and 8 off, rows 8, 2, 5, 1 give "5,1,".
    ASSERT_TRUE(store.setFollowed("1", true));
    ASSERT_TRUE(store.setFollowed("8", false));
    EXPECT_EQ(app::themeListe(store.followedThemes()), "5,1,");
    // An empty list is a valid replacement and clears the rows already stored.
    ASSERT_TRUE(store.replaceThemes(Json::array()));
    EXPECT_EQ(app::themeListe(store.followedThemes()), "");
}

}  // namespace
