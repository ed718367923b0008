#pragma once

// newSharingPanel: the share menu of the detail screens (news, deals, products, merchants), a panel
// sliding up from the bottom edge with a row per way of sharing the item that the screen has just
// described in the share keys of EditionSettings. And the detail screens' share button.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/widget/Button.h"
#include "platform/widget/TableView.h"
#include "shell/widgets/Panel.h"

namespace shell {

// One row of the panel, with what it shares, copied from the share keys when the panel is built.
struct ShareRow {
    enum class Action { None, FacebookLink, SocialPost, Mail, Sms, Close };
    std::string label;
    std::string glyph;  // a name of the glyph table
    Action android = Action::None;
    std::string service;  // the post composer's service ("twitter")
    std::string message;  // post text
    std::string body;     // mail or SMS text
    std::vector<std::string> pictures, attachments, urls;
};

class SharingPanel : public Panel {
  public:
    SharingPanel(app::AppContext& ctx, PanelOptions options) : Panel(ctx, std::move(options)) {}
    const std::vector<ShareRow>& rows() const { return rows_; }
    const std::shared_ptr<platform::TableView>& list() const { return list_; }

  private:
    friend std::shared_ptr<SharingPanel> newSharingPanel(app::AppContext&, const platform::Params&);
    std::vector<ShareRow> rows_;
    std::shared_ptr<platform::TableView> list_;
};

// The panel, at rest below the bottom edge: 240 high, the content width wide, a grey list of the
// header "Partager via" and the rows "Facebook", "Autres Reseaux (Twitter ...)" ("Twitter" on other
// platforms than Android), "Email", "Message" and "Abandonner". The options are not read. On
// Android each row opens its own composer or dialog; elsewhere each opens the system share sheet.
// The caller inserts it into its screen's view and keeps it in globals.sharingPanel.
std::shared_ptr<SharingPanel> newSharingPanel(app::AppContext& ctx,
                                              const platform::Params& options = platform::Params::object());

// The share button of a detail screen: "graphicsCommon/sendToButton.png" (pressed:
// "graphicsCommon/sendToButtonOver.png"), 40 by 48, centred 25 from the right edge and 25 below
// the status bar. When its touch ends it runs openSharing, once `ready` (when given) says the screen
// has described its item: until then the share keys may still hold another screen's texts.
std::shared_ptr<platform::Button> createShareButton(app::AppContext& ctx, std::function<bool()> ready = {});
// On an Apple device, the system share sheet with `imageToShare`, `URLToShareFACEBOOK` and
// `messageToShareMAIL`; elsewhere the panel held in globals.sharingPanel slides in (nothing happens
// before the screen has built one).
void openSharing(app::AppContext& ctx);
// Slides the panel held in globals.sharingPanel out of view, when there is one (a detail screen's
// hide handler calls it first).
void hideSharingPanel(app::AppContext& ctx);

// The Facebook link share: the plug-in is initialised with a listener that carries the link, and
// shows its link dialog with that link at once when a user is logged in, else once the login it
// starts completes. The link is the one given here, the address on screen when the user tapped,
// even when the login completes after the user has left that screen. A plug-in that is not ready
// does nothing (the user may tap again); a failed or cancelled login shows nothing.
void shareLinkOnFacebook(app::AppContext& ctx, std::string link);

// Alerts of the composers that cannot be shown.
inline constexpr const char* kMailUnavailableTitle = "Envoi mail impossible.";
inline constexpr const char* kMailUnavailableMessage =
    "Veuillez configurer un compte mail sur cet appareil pour envoyer ce message.";
inline constexpr const char* kSmsUnavailableTitle = "Envoi SMS impossible.";
inline constexpr const char* kSmsUnavailableMessage = "Cet appareil ne peut pas envoyer de SMS.";

}  // namespace shell
