#pragma once

// The frame of the login and sign-up overlays: the dark settings page with its heading and the
// close button, shown over whatever screen is current. While shown it keeps the home screen's
// search field out of view and its per-frame placement stopped; as it hides, the placement starts
// again only when the home screen lies beneath (over another screen it would bring the home field
// onto that screen; the home screen starts it itself when it shows). It does not set `isOverlay`:
// the back key acts for the screen beneath. Each opening builds it anew (the manager discards an
// overlay once hidden), so its fields start empty.
//
// Its fields are labelled text fields without box, font size 12, text in light grey; each keeps the
// text of its latest edit in a value of the page. Its server answers are handled alike: the
// activity indicator goes off; no answer changes nothing; `erreur` shows "Attention" with the
// server's text; `retour` shows "Parfait" with the server's text and, without waiting for it,
// signs the account in and leaves.

#include <functional>
#include <memory>
#include <string>

#include "app/account/AccountRequests.h"
#include "platform/display/Text.h"
#include "shell/frames/SettingsPage.h"
#include "shell/widgets/LabeledTextField.h"

namespace screens::account {

class AccountOverlay : public shell::SettingsPage {
  protected:
    AccountOverlay(app::AppContext& ctx, std::string heading)
        : SettingsPage(ctx, {.heading = std::move(heading)}) {}

    // A field at `top`, centred, 30 high; its latest edit goes into `value`.
    std::shared_ptr<shell::LabeledTextField> addField(platform::ScrollView& scroll, double top,
                                                      const std::string& placeholder, bool secure,
                                                      std::string& value);
    // A full-width button (10 points from each side) 36 high at `top`, filled with the colour.
    void addButton(platform::ScrollView& scroll, double top, const std::string& id, const std::string& label,
                   platform::Color fill, std::function<void()> onRelease);
    platform::Color pink() const;

    // Shows the server's answer; `accepted` runs on `retour` once the account is signed in.
    void answer(const app::AccountOutcome& outcome, const platform::Json& account,
                const std::function<void()>& accepted);
    // An alert with the single button "Ok".
    void alert(const std::string& title, const std::string& message);

    // Drops the keyboard focus and closes the overlay at once.
    void closeOverlay();

  private:
    void cornerTouched() override { closeOverlay(); }
    void willShow() override;
    void willHide() override;
};

}  // namespace screens::account
