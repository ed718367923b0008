#pragma once

// The login and sign-up overlays on the account harness: opened from the side menu's user block as
// the user does it, filled in through their native fields (found by placeholder), with a scripted
// `json_login.php`.

#include <string>
#include <vector>

#include "platform/display/Text.h"
#include "tests/screens/account/AccountTest.h"

namespace accounttest {

class OverlayTest : public AccountTest {
  public:
    // The menu opened, its "SE CONNECTER" or "S'INSCRIRE" tapped.
    void openLogin();
    void openSignUp();

    // The native field shown with this placeholder (null when none).
    platform::TextField* field(const std::string& placeholder) const;
    // Types the text into the field.
    void fill(const std::string& placeholder, const std::string& text);

    void serveAccount(ScriptedReply reply) { net().on("json_login.php", std::move(reply)); }
    std::vector<platform::SentRequest> accountRequests() { return net().sentTo("json_login.php"); }

    // A text drawn in the overlay shown (null when none: the side menu has texts of its own).
    const platform::Text* overlayText(const std::string& text) const;
    // A text of the stage by its name.
    const platform::Text* textNamed(const std::string& name) const;

    // The full name the side menu's signed-in block shows (none while signed out).
    std::optional<std::string> menuName() const;
    // The stored account's columns, none while no account is stored.
    std::optional<app::StoredUser> stored() const { return app::UserStore(host.files).account(); }
};

}  // namespace accounttest
