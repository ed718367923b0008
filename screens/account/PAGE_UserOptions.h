#pragma once

// The account screen "MON COMPTE", opened by the settings button of the side menu's signed-in user
// block: "Choisir mes thèmes" opens the themes screen, "Déconnexion" signs the account out (and the
// social network too) and goes home, the close button goes home. It is built for one account: a
// log-out discards it, so the next account's visit builds it anew with that account's name.

#include <string>
#include <vector>

#include "app/AppContext.h"
#include "shell/frames/SettingsPage.h"

namespace screens::account {

// One entry of the account screen, in display order: a title, or a button with its sub-label and
// what its release does.
struct AccountEntry {
    enum class Kind { Title, Button };
    enum class Action { None, ChooseThemes, SignOut };
    Kind kind;
    std::string label;
    std::string sublabel;
    Action action = Action::None;
};

// The entries for the signed-in account (its full name in the sign-out entry).
std::vector<AccountEntry> accountEntries(const app::UserAccount& user);

class PAGE_UserOptions : public shell::SettingsPage {
  public:
    explicit PAGE_UserOptions(app::AppContext& ctx) : SettingsPage(ctx, {.heading = "MON COMPTE"}) {}

  private:
    void drawContent(platform::ScrollView& scroll, const platform::Params& params) override;
    void cornerTouched() override;
    void run(AccountEntry::Action action);
};

}  // namespace screens::account
