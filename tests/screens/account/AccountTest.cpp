/*
 * Prepares the account tests and drives their screens. configure() stores an account in the user
 * database before the application reads it, while serveThemes() and serveSave() script the
 * server's replies. Both kinds of request go to one address, so isSave() tells them apart, for the
 * replies as for the lists of sent requests. The remaining helpers find and tap what is on screen,
 * walk to the themes screen and read back the stored themes.
 */
#include "tests/screens/account/AccountTest.h"

#include <functional>

#include "platform/store/Database.h"
#include "tests/support/AppParts.h"

namespace accounttest {

namespace {

bool isSave(const platform::SentRequest& r) {
    // A request without the field compares as different, so it counts as a fetch.
    return r.field("whereFrom") == std::optional<std::string>("user_theme");
}

}  // namespace

std::string themeReply(const std::vector<Theme>& themes) {
    // Begun as an array so that no themes at all gives [] rather than null. A followed theme is
    // sent as the number 1, another as 0.
    Json list = Json::array();
    for (const auto& t : themes)
        list.push_back({{"id_theme", t.id}, {"user", t.followed ? 1 : 0}, {"nom", t.nom}});
    return list.dump();
}

void AccountTest::configure() {
    ctx.config.activIDuser = true;
    // No name means a signed-out start: the table is not even created.
    if (storedNom.empty()) return;
    auto db = platform::Database::open(host.files.path(platform::Dir::Documents, app::kUserFile));
    ASSERT_TRUE(db);
    ASSERT_TRUE(
        db.value.exec("CREATE TABLE myuser (id INTEGER PRIMARY KEY, fbid, nom, prenom, email, triison)"));
    ASSERT_TRUE(
        db.value.run("INSERT INTO myuser (fbid, nom, prenom, email, triison) VALUES ('', ?, ?, ?, '1')",
                     {storedNom, storedPrenom, storedMail}));
}

void AccountTest::signIn(const std::string& nom, const std::string& prenom, const std::string& mail) {
    app::save_user(ctx, Json{{"nom", nom}, {"prenom", prenom}, {"email", mail}});
    // Lets whatever the sign-in sets going run before the test looks at the screen.
    advance(100);
}

void AccountTest::serveThemes(const std::vector<Theme>& themes, double delayMs) {
    // Takes just the requests that serveSave() does not, so the two can be scripted in either
    // order.
    net().on(
        "json_login_theme.php", [](const platform::SentRequest& r) { return !isSave(r); },
        ScriptedReply::ok(themeReply(themes), delayMs));
}

void AccountTest::serveSave(ScriptedReply reply) {
    net().on("json_login_theme.php", isSave, std::move(reply));
}

std::vector<platform::SentRequest> AccountTest::saves() const {
    std::vector<platform::SentRequest> out;
    // The cast lets this const method reach net(); the requests are only read and copied.
    for (const auto& r : const_cast<AccountTest*>(this)->net().sentTo("json_login_theme.php"))
        if (isSave(r)) out.push_back(r);
    return out;
}

std::vector<platform::SentRequest> AccountTest::fetches() const {
    std::vector<platform::SentRequest> out;
    for (const auto& r : const_cast<AccountTest*>(this)->net().sentTo("json_login_theme.php"))
        if (!isSave(r)) out.push_back(r);
    return out;
}

const platform::Button* AccountTest::button(const std::string& id) const {
    std::function<const platform::Button*(const platform::DisplayObject&)> find =
        [&](const platform::DisplayObject& o) -> const platform::Button* {
        // The id alone is not enough: a button with the same id that is not visible is passed
        // over. The search runs depth first from the stage, so it covers all that is displayed,
        // not only the current screen.
        if (auto* b = dynamic_cast<const platform::Button*>(&o); b && b->id() == id && host.isOnScreen(*b))
            return b;
        if (o.isGroup()) {
            for (const auto& c : static_cast<const platform::Group&>(o).children())
                if (auto* b = find(*c)) return b;
        }
        return nullptr;
    };
    return find(host.stage);
}

bool AccountTest::tapButton(const std::string& id) {
    const platform::Button* b = button(id);
    // Reports a missing button instead of tapping at random, so the caller's assertion names the
    // failing step.
    if (!b) return false;
    const platform::Point centre = b->localToContent(0, 0);
    host.tap(centre.x, centre.y);
    return true;
}

void AccountTest::openThemesScreen() {
    openMenu();
    ASSERT_TRUE(tapButton("btn_useroptions"));
    advance(100);
    ASSERT_EQ(current(), "PAGE_UserOptions");
    ASSERT_TRUE(tapText("Choisir mes thèmes"));
    // Waits for the slide to end, so the buttons tapped next are in their final places.
    advance(600);
    ASSERT_EQ(current(), "PAGE_UserOptions2");
}

void AccountTest::tapCorner() {
    // The themes screen has a return button where the others have a close button, so the current
    // screen decides which is tapped.
    ASSERT_TRUE(tapButton(current() == "PAGE_UserOptions2" ? "btn_return" : "btn_close"));
}

screens::account::PAGE_UserOptions2* AccountTest::themesScreen() const {
    return apptest::scene<screens::account::PAGE_UserOptions2>(host.scenes, "PAGE_UserOptions2");
}

std::vector<std::pair<std::string, std::string>> AccountTest::storedThemes() const {
    std::vector<std::pair<std::string, std::string>> out;
    // The fixed order lets tests compare the whole list; both values come back as text.
    for (const auto& row : rows(app::kUserFile, "SELECT id_theme, user FROM themes ORDER BY id"))
        out.emplace_back(row.at("id_theme"), row.at("user"));
    return out;
}

}  // namespace accounttest
