#pragma once

// The account feature on the app harness: the real side menu (with its user block), the real
// login and sign-up overlays and account and themes screens, stand-ins for the other screens, a
// scripted theme script. An account can be stored before the start, as an
// earlier run left it, or signed in as the login overlay does it.

#include <string>
#include <vector>

#include "app/account/AccountSession.h"
#include "app/account/UserStore.h"
#include "platform/widget/Button.h"
#include "screens/account/PAGE_UserOptions2.h"
#include "tests/screens/support/MenuTest.h"

namespace accounttest {

using platform::Json;
using platform::ScriptedReply;

// A theme list of the server: {id, name, followed}.
struct Theme {
    std::string id, nom;
    bool followed = false;
};
std::string themeReply(const std::vector<Theme>& themes);

class AccountTest : public screentest::MenuTest {
  public:
    // The stored account the start finds; none when the name is empty.
    std::string storedNom, storedPrenom = "Léa", storedMail = "lea@exemple.fr";
    void configure() override;

    // Signs in as the login overlay does.
    void signIn(const std::string& nom, const std::string& prenom, const std::string& mail);
    // The fetch's replies (save requests go elsewhere).
    void serveThemes(const std::vector<Theme>& themes, double delayMs = 50);
    void serveSave(ScriptedReply reply);
    std::vector<platform::SentRequest> saves() const;
    std::vector<platform::SentRequest> fetches() const;

    // ---- The finger
    // Taps the centre of the button with this id (false when none is on screen).
    bool tapButton(const std::string& id);
    // Opens the themes screen from the menu's settings button and the account screen's entry.
    void openThemesScreen();
    // The themes screen's back arrow and the account screen's close button, at the top right.
    void tapCorner();

    // ---- What the user sees
    const platform::Button* button(const std::string& id) const;
    screens::account::PAGE_UserOptions2* themesScreen() const;
    // The `user` column of `themes` by id, in row order.
    std::vector<std::pair<std::string, std::string>> storedThemes() const;
};

}  // namespace accounttest
