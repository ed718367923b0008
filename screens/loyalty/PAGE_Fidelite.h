#pragma once

// The loyalty card: the shopper's card at the outside loyalty service. Under the header "Fidelité"
// (the menu button, the back arrow home) a tab bar, then the content area that every tab draws
// into. While no member is stored, "Ma fidelité" shows the sign-in form (e-mail address and card
// number); once one is, it loads the member list: a header row with the member's name, card number
// and collective points and the sign-out button, then one row per merchant programme holding stamps
// or credit. The second tab reads "Mes infos" while a member is stored and "Inscription" otherwise.
//
// Sign-in: the service is asked whether it knows the e-mail and card number, then for the member's
// identifier, which is stored (app/loyalty/AdelyaUsers) before the list loads. A load asks the
// service for the member's programmes, then looks each merchant up (DescrLookups) and draws the list
// once every lookup has finished; only the latest load draws. A network failure brings the user
// home, a refusal of the stored member signs them out.
//
// The sign-in fields float above the display tree: a per-frame handler keeps them over the form,
// out of sight while the side menu is open and while the screen is hidden. A second one keeps the
// sign-up tab's web view with the page.
//
// The other tabs (PAGE_Fidelite_Tabs.cpp): "Magasins" refills the merchant cache with the loyalty
// merchants and lists them by distance band; the gifts (reached through the tab handler alone, no
// button shows them) list what the merchants give for points under the member header row; the
// sign-up tab shows the service's web page. Each clears the content area first; only the latest
// launch draws, and never over another tab's content.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/loyalty/LoyaltyAnswers.h"
#include "platform/core/RunLoop.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Spinner.h"
#include "platform/widget/TabBar.h"
#include "platform/widget/TableView.h"
#include "screens/loyalty/DescrLookups.h"
#include "screens/loyalty/LoginForm.h"
#include "screens/loyalty/LoyaltyMerchants.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/lists/RowSpinners.h"

namespace screens::loyalty {

// The identifiers of the tabs; button3 (the gifts) has no button of its own.
inline constexpr const char* kTabMaFidelite = "button1";
inline constexpr const char* kTabInscription = "button2";
inline constexpr const char* kTabCadeaux = "button3";
inline constexpr const char* kTabMagasins = "button4";

class PAGE_Fidelite : public shell::ScreenFrame {
  public:
    explicit PAGE_Fidelite(app::AppContext& ctx);

    void destroy() override;

    // The screen's operations.
    void launchlogin();
    void removeLoginPage();
    void connectAdelyaUser(const std::string& idAlpha);
    void disconnectAdelyaUser();
    void loadMaFidelite(const std::string& idAlpha);
    void refreshTabBar();
    void removeAllPages();
    // The other tabs.
    void launchmagasins();
    void launchcadeaux();
    void launchmoncompte();
    // What a press of a tab does, by its identifier.
    void onTab(const std::string& id);

    // The top of the content area (below the tab bar), the tab bar, the sign-in form while it is
    // shown and the member list while it is drawn.
    double contentTop() const { return contentTop_; }
    const std::shared_ptr<platform::TabBar>& tabBar() const { return tabBar_; }
    const std::shared_ptr<LoginForm>& loginForm() const { return AdelyaLoginScreen_; }
    const std::shared_ptr<platform::TableView>& memberList() const { return memberList_; }
    const std::shared_ptr<platform::TableView>& merchantsList() const { return merchantsList_; }
    const std::shared_ptr<platform::TableView>& giftsList() const { return giftsList_; }
    const std::shared_ptr<platform::WebView>& signUpView() const { return mywebviewcomptefidelite_; }
    const shell::RowSpinners& rowSpinners() const { return spinners_; }

  private:
    HeaderText headerText(const platform::Params&) const override { return {"Fidelité"}; }
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    void validate();
    void signIn(const std::string& email, const std::string& cardNumber);
    void onMemberCards(const std::shared_ptr<MemberLoad>& load, const app::MemberCardsResult& result);
    void checkDescrFid();
    void launchmafidelite();
    void onRowRelease(const CardEntry& entry);
    void networkFailure();
    void dropLoad();
    void cancelTabLaunch();
    bool isLatestLaunch(unsigned launch) const { return launch == launch_; }
    void onMerchantsStored(unsigned launch, bool ok);
    void showMerchants();
    void onMerchantTap(const LoyaltyMerchant& merchant, std::size_t fromnumrow);
    void onGifts(unsigned launch, const std::optional<std::string>& body);
    void giftsOffline();
    void removeWebView();
    void placeLoginFields();
    void moveWebview();
    bool menuOpen() const;

    platform::Group* view_ = nullptr;
    double contentTop_ = 0;
    bool shown_ = false;
    std::shared_ptr<platform::TabBar> tabBar_;
    // The sign-in form while it is shown.
    std::shared_ptr<LoginForm> AdelyaLoginScreen_;
    // What the tabs draw in the content area: the member list here; the gifts and merchants lists
    // and the sign-up form's web view come with their own tabs.
    std::shared_ptr<platform::TableView> memberList_;
    std::shared_ptr<platform::TableView> giftsList_, merchantsList_;
    std::shared_ptr<platform::Group> giftsEmpty_;
    std::shared_ptr<platform::WebView> mywebviewcomptefidelite_;
    // The spinners of list rows while their thumbnails download.
    shell::RowSpinners spinners_;
    // The latest launch of a tab that asks the server; a reply of an earlier one draws nothing.
    unsigned launch_ = 0;
    bool tabRequestPending_ = false;

    // The load in progress or last drawn, and the identity and collective card it found.
    std::shared_ptr<MemberLoad> load_;
    std::optional<MemberIdentity> identity_;
    std::optional<app::FidelityMember> collectiveCard_;

    platform::ListenerId checkDescrFid_ = 0, fieldsHandler_ = 0, moveWebview_ = 0;
};

}  // namespace screens::loyalty
