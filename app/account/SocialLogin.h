#pragma once

// The login overlay's road through the social-network plug-in. The release of "Connexion avec
// Facebook" logs out first and makes the profile fetch the pending command; then, when the plug-in
// is ready: without a token it logs in (default permissions), with a token that lacks "email" it
// logs in asking for "email" (the app never posts, so it asks nothing more), else it fetches the
// profile at once (status "login"). "Deco" makes log-out the pending command and logs out.
//
// The plug-in's reports: a session report shows its phase, and a "login" with the profile fetch
// pending fetches the profile ("me", GET, fields "name,email"). A request result with the profile
// fetch pending shows the name followed by " - " (then " - " and the e-mail when one came) and signs
// the account in ({nom = name, prenom "", email, fbid ""}); with another command pending it shows
// "Unknown ?". A failed request, or a profile that is not a JSON object, shows "Post failed"; a dialog report
// shows its response. Nothing here reaches the app's server: the account exists on the device only.

#include <functional>
#include <string>

#include "platform/data/Json.h"
#include "platform/device/Device.h"

namespace app {

class SocialLogin {
  public:
    enum class Pending { None, Logout, Profile };

    struct Handlers {
        std::function<void(const std::string& status)> status;
        std::function<void(const platform::Json& account)> signedIn;
    };

    SocialLogin(platform::Device& device, Handlers handlers)
        : device_(device), handlers_(std::move(handlers)) {}

    // "Connexion avec Facebook".
    void login();
    // "Deco".
    void logout();
    // A report of the plug-in.
    void onEvent(const platform::SocialEvent& event);

    Pending pending() const { return pending_; }

    static constexpr const char* kPermission = "email";

  private:
    void fetchProfile();
    void show(const std::string& status) const;

    platform::Device& device_;
    Handlers handlers_;
    Pending pending_ = Pending::None;
};

// The status after a profile: the name, " - ", and " - " with the e-mail when there is one.
std::string profileStatus(const std::string& name, const std::string& email);

}  // namespace app
