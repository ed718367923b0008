// The account's themes against the demo content server over loopback: the Qt client, real time,
// the themes screen's grid from the server's list, a toggle, the save, and the next fetch giving the
// choice back.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "app/account/AccountSession.h"
#include "app/account/ThemeRequests.h"
#include "app/account/UserStore.h"
#include "platform/widget/Button.h"
#include "screens/account/PAGE_UserOptions2.h"
#include "tests/support/AppParts.h"
#include "tests/support/DemoApp.h"

namespace {

using platform::Json;

// Follows one account's themes through the app's session, its local store and the server, and
// checks that the three agree after a change. The test signs in, toggles two themes on the screen,
// leaves by the back arrow to save, then empties the local copies and fetches again. The server's
// side is read by a separate client, so the app's own state cannot hide a save that was never
// sent.
class AccountThemes : public ::testing::Test, public demopeer::DemoApp {
  protected:
    AccountThemes() {
        registerScreens({"PAGE_UserOptions", "PAGE_UserOptions2"});
        standIn("PAGE_Accueil");
    }
    screens::account::PAGE_UserOptions2* themesScreen() {
        // Gives null while the screen is not there, so waiting code must test it before use.
        return apptest::scene<screens::account::PAGE_UserOptions2>(host.scenes, "PAGE_UserOptions2");
    }
    std::set<std::string> followedOnServer(const std::string& mail) {
        httplib::Client client(addresses.www.substr(0, addresses.www.size() - 1));
        auto r =
            client.Post("/app/requestbdd/json_login_theme.php",
                        "cityCode=" + ctx.config.citycode + "&VERS=" + ctx.config.verscode + "&mail=" + mail,
                        "application/x-www-form-urlencoded");
        std::set<std::string> ids;
        // A failed request gives an empty set, which then fails the comparison in the test.
        if (!r || r->status != 200) return ids;
        // The list holds followed and unfollowed themes alike; user equal to 1 marks the followed
        // ones.
        for (const auto& t : Json::parse(r->body))
            if (t.at("user") == 1) ids.insert(t.at("id_theme").get<std::string>());
        return ids;
    }
    void expectEveryRequestFitted() {
        for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
    }
};

TEST_F(AccountThemes, FetchToggleSaveAndTheNextFetchGivesTheChoiceBack) {
    const std::string mail = "demo@tavelo-app.fr";
    app::save_user(ctx, Json{{"nom", "Demo"}, {"prenom", "Compte"}, {"email", mail}});
    ASSERT_TRUE(until([&] { return !ctx.session.userThemes.empty(); })) << "the sign-in's theme fetch";
    EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"1", "2", "8"}));

    host.scenes.gotoScene("PAGE_UserOptions2");
    // The cells come from the server's list, so the screen can exist before its eight cells do.
    ASSERT_TRUE(until([&] { return themesScreen() && themesScreen()->cells().size() == 8; }));
    // The labels fade in.
    ASSERT_TRUE(until([&] { return host.findText("#ANIMATIONS\n8") != nullptr; }));
    // Gastronomy off, Culture on.
    for (const char* label : {"#GASTRONOMIE\n2", "#CULTURE\n5"}) {
        ASSERT_TRUE(host.tapText(label)) << label;
        host.advance(50);
    }
    // The account started with 1, 2 and 8; taking 2 off and adding 5 gives 1, 5 and 8. The text
    // form ends with a comma. Nothing has been saved to the server yet.
    EXPECT_EQ(app::themeListe(app::UserStore(host.files).followedThemes()), "1,5,8,");

    // The back arrow at the top right sends the choice.
    std::function<platform::Button*(platform::DisplayObject&)> find =
        [&](platform::DisplayObject& o) -> platform::Button* {
        // Depth-first search that stops at the first button with this id, and gives null when a
        // whole branch has none.
        if (auto* b = dynamic_cast<platform::Button*>(&o); b && b->id() == "btn_return") return b;
        if (o.isGroup())
            for (const auto& c : static_cast<platform::Group&>(o).children())
                if (auto* b = find(*c)) return b;
        return nullptr;
    };
    platform::Button* arrow = find(host.stage);
    ASSERT_NE(arrow, nullptr);
    // The tap needs content coordinates, so the button's own origin is converted through its
    // parent groups.
    const platform::Point at = arrow->localToContent(0, 0);
    host.tap(at.x, at.y);
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_UserOptions"; })) << "the save";
    EXPECT_EQ(followedOnServer(mail), (std::set<std::string>{"1", "5", "8"}));

    // The next fetch, as at the next start, gives the choice back.
    ASSERT_TRUE(app::UserStore(host.files).replaceThemes(Json::array()));
    ctx.session.userThemes.clear();
    app::getThemes(ctx);
    ASSERT_TRUE(until([&] { return !ctx.session.userThemes.empty(); }));
    EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"1", "5", "8"}));
    EXPECT_EQ(app::themeListe(app::UserStore(host.files).followedThemes()), "1,5,8,");
    // Another account's choice is its own.
    EXPECT_EQ(followedOnServer("claire.dupont@exemple.fr"), (std::set<std::string>{"3", "4"}));
    expectEveryRequestFitted();
}

}  // namespace
