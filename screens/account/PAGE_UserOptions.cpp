/*
 * Shows the account screen from a list of entries and carries out the action of the one released.
 * accountEntries() decides the texts, their order and their actions; drawContent() stacks them
 * from top to bottom, and run() acts on the release. Because the texts are made while drawing, the
 * account name shown is the one of that moment.
 */
#include "screens/account/PAGE_UserOptions.h"

#include "app/account/AccountSession.h"
#include "app/scene/SceneNames.h"
#include "platform/native/NativeView.h"

namespace screens::account {

// Free of any drawing, so an entry is added or moved here alone; a new action also needs its case
// in run().
std::vector<AccountEntry> accountEntries(const app::UserAccount& user) {
    using Kind = AccountEntry::Kind;
    using Action = AccountEntry::Action;
    return {
        {Kind::Title, "PERSONNALISATION", "", Action::None},
        {Kind::Button, "Choisir mes thèmes",
         "Choisissez les thèmes qui vous intéressent : la liste des bons plans pourra ne montrer que les "
         "offres de ces thèmes.",
         Action::ChooseThemes},
        {Kind::Title, "IDENTIFICATION", "", Action::None},
        {Kind::Button, "Déconnexion",
         "Vous êtes connecté en tant que " + user.nomcomplet + "\nTouchez pour vous deconnecter",
         Action::SignOut},
    };
}

void PAGE_UserOptions::drawContent(platform::ScrollView& scroll, const platform::Params&) {
    // Without a signed-in account a default one stands in, so drawing does not fail.
    const app::UserAccount user = ctx_.session.user.value_or(app::UserAccount{});
    double top = kEntriesTop;
    for (const AccountEntry& entry : accountEntries(user)) {
        if (entry.kind == AccountEntry::Kind::Title) {
            // addTitle() and addRow() give the height they took, and the sum is where the next
            // entry starts.
            top += addTitle(scroll, top, entry.label);
            continue;
        }
        const char* id = entry.action == AccountEntry::Action::SignOut ? "btn_deco" : "btn_page";
        // The action is captured by value because the list of entries is a temporary that ends
        // with the loop, long before a release.
        top += addRow(scroll, top,
                      {.id = id,
                       .label = entry.label,
                       .sublabel = entry.sublabel,
                       .pressedGrey = 0.3,
                       .onRelease = [this, action = entry.action] { run(action); }})
                   .height;
    }
}

void PAGE_UserOptions::run(AccountEntry::Action action) {
    switch (action) {
        case AccountEntry::Action::ChooseThemes:
            ctx_.sys.scenes.gotoScene(app::scene::PAGE_UserOptions2, {platform::Effect::SlideLeft, 400});
            ctx_.sys.native.setKeyboardFocus(nullptr);
            break;
        case AccountEntry::Action::SignOut:
            // Whatever way the account came in, the social network's session ends too.
            ctx_.sys.device.socialLogout();
            // Goes home only if remove_user() reports true; otherwise this screen stays. The
            // social log-out above happens in both cases.
            if (app::remove_user(ctx_)) goHome();
            break;
        case AccountEntry::Action::None:
            break;
    }
}

void PAGE_UserOptions::cornerTouched() {
    goHome();
}

}  // namespace screens::account
