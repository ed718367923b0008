/*
 * Drives a sign-in through the device's social account, from session to permission to profile.
 * `login` starts at whichever step is missing, and `onEvent` carries on as session and request
 * events come in. `pending_` links the two: it tells whether an event belongs to a sign-in or
 * follows a log-out.
 */
#include "app/account/SocialLogin.h"

#include <algorithm>

#include "app/account/AccountRequests.h"

namespace app {

void SocialLogin::login() {
    device_.socialLogout();
    pending_ = Pending::Profile;
    // `pending_` is already set here, so a "login" session event that comes later still fetches
    // the profile.
    if (!device_.socialIsReady()) return;
    if (!device_.socialAccessToken()) {
        device_.socialLogin();
        return;
    }
    const auto granted = device_.socialGrantedPermissions();
    // A token without the needed permission leads to a second login that asks for it. Both login
    // calls resume in `onEvent`; only a token with the permission goes straight to the profile.
    if (std::find(granted.begin(), granted.end(), kPermission) == granted.end()) {
        device_.socialLogin({kPermission});
        return;
    }
    show("login");
    fetchProfile();
}

void SocialLogin::logout() {
    pending_ = Pending::Logout;
    device_.socialLogout();
}

void SocialLogin::fetchProfile() {
    device_.socialRequest("me", "GET", {{"fields", "name,email"}});
}

void SocialLogin::show(const std::string& status) const {
    if (handlers_.status) handlers_.status(status);
}

void SocialLogin::onEvent(const platform::SocialEvent& event) {
    if (event.type == "session") {
        show(event.phase);
        if (event.phase == "login" && pending_ == Pending::Profile) fetchProfile();
        return;
    }
    if (event.type == "request") {
        if (event.isError) {
            show("Post failed");
            return;
        }
        // A profile that arrives after `logout` finds `pending_` at Logout and signs nobody in.
        if (pending_ != Pending::Profile) {
            show("Unknown ?");
            return;
        }
        // A profile that does not read signs nobody in: it counts as a failed request.
        auto parsed = platform::parseJson(event.response);
        if (!parsed.ok || !parsed.value.is_object()) {
            show("Post failed");
            return;
        }
        const std::string name = platform::jsonText(parsed.value, "name");
        const std::string email = platform::jsonText(parsed.value, "email");
        show(profileStatus(name, email));
        // The status is shown before the account is handed over.
        if (handlers_.signedIn) handlers_.signedIn(socialAccount(name, email));
        return;
    }
    if (event.type == "dialog") show(event.response);
}

std::string profileStatus(const std::string& name, const std::string& email) {
    std::string status = name + " - ";
    if (!email.empty()) status += " - " + email;
    return status;
}

}  // namespace app
