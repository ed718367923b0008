#pragma once

// The sign-up overlay "S'INSCRIRE": the name, first name, e-mail, password and its confirmation,
// and "Valider l'inscription et se connecter". The passwords are checked first (equal, then at
// least 8 bytes long); no other field is: the server's answer decides. A sign-up accepted by the
// server signs the typed account in and goes on to the themes screen with a slide to the left.

#include <string>

#include "screens/account/AccountOverlay.h"

namespace screens::account {

class PAGE_Inscription : public AccountOverlay {
  public:
    explicit PAGE_Inscription(app::AppContext& ctx) : AccountOverlay(ctx, "S'INSCRIRE") {}

  private:
    void drawContent(platform::ScrollView& scroll, const platform::Params& params) override;
    void signUp();

    app::SignUpForm form_;
    std::string confirmation_;
};

}  // namespace screens::account
