#pragma once

// The login overlay "SE CONNECTER", opened from the side menu's signed-out user block: the
// social-network login ("Connexion avec Facebook", and "Deco" under it), "ou", the e-mail and the
// password, "Connexion avec Tavelo" (a login on the app's server, the values sent as typed),
// "Pas de compte ? Inscrivez-vous !" (the sign-up overlay in its place, at once), "Mot de passe
// oublié" (no action) and, at the bottom, the social network's status. A login, by either road,
// signs the account in and goes to the home screen.

#include <memory>
#include <optional>
#include <string>

#include "app/account/SocialLogin.h"
#include "screens/account/AccountOverlay.h"

namespace screens::account {

class PAGE_Login : public AccountOverlay {
  public:
    explicit PAGE_Login(app::AppContext& ctx) : AccountOverlay(ctx, "SE CONNECTER") {}

    static constexpr const char* kNotConnected = "   Not connected  ";

  private:
    void drawContent(platform::ScrollView& scroll, const platform::Params& params) override;
    void addSocialButtons(platform::ScrollView& scroll, double top);
    void addStatus(platform::ScrollView& scroll);
    void setStatus(const std::string& text);
    void logIn();
    // Signed in: the keyboard away, the overlay closed, the home screen.
    void leaveForHome();

    app::LoginForm form_;
    std::optional<app::SocialLogin> social_;
    std::shared_ptr<platform::Text> status_;
    std::shared_ptr<platform::Rect> statusBox_;
};

}  // namespace screens::account
