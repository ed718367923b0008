#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/Device.h"

namespace platform {

// The headless host's device: every call is recorded, answers are scripted, and the test injects
// location fixes, push messages and the social-network plug-in's reports.
class HeadlessDevice : public Device {
  public:
    HeadlessDevice(RunLoop& loop, SystemInfo info) : Device(loop, std::move(info)) {}

    // ---- Test side --------------------------------------------------------------------------
    void injectLocation(double latitude, double longitude) { deliverLocation({latitude, longitude, 0, ""}); }
    void injectLocationError(int code, std::string message) {
        deliverLocation({0, 0, code, std::move(message)});
    }
    void injectPush(PushMessage message) { deliverPush(std::move(message)); }
    // A remote message with the given custom data.
    void injectRemotePush(Json custom, std::string alert = "");
    // The push service's answer to the registration.
    void injectPushToken(std::string token);
    void launchWith(std::optional<PushMessage> message) { setLaunchMessage(std::move(message)); }

    // Which addresses can be opened: http, https, tel, mailto and sms by default.
    std::function<bool(const std::string& url)> canOpenAnswer;
    std::vector<std::string> openedUrls;
    mutable std::vector<std::string> canOpenQueries;

    std::vector<ShareItems> shareSheets;
    std::vector<SocialPost> socialPosts;
    std::vector<MailMessage> mails;
    std::vector<SmsMessage> smsMessages;
    bool socialPostAvailable = true;
    bool mailAvailable = true;
    bool smsAvailable = true;

    // The social-network plug-in.
    bool socialReady = true;
    std::optional<std::string> socialToken;
    // The token and what it was granted. A log-out clears both as it completes (posted to the run
    // loop, just before its "logout" report); a completed login grants what it asked for, else
    // "public_profile" and "email".
    std::vector<std::string> socialPermissions;
    int socialLogins = 0;
    int socialLogouts = 0;
    // The permissions each login asked for, in order.
    std::vector<std::vector<std::string>> socialLoginRequests;
    std::vector<std::string> socialLinkDialogs;
    // The graph requests sent, in order: path, method and parameters.
    struct SocialRequest {
        std::string path, method;
        std::map<std::string, std::string> params;
    };
    std::vector<SocialRequest> socialRequests;
    // The plug-in's answer to the last login: "login" (with a token), "loginFailed" or "loginCancelled".
    void completeSocialLogin(const std::string& phase, std::string token = "headless-social-token");
    // The result of the last graph request: its JSON text, or an error.
    void completeSocialRequest(std::string response, bool isError = false);

    int quitCount = 0;

    // ---- Device ---------------------------------------------------------------------------
    bool openURL(const std::string& url) override;
    bool canOpenURL(const std::string& url) const override;
    void showShareSheet(const ShareItems& items, std::function<void(bool)> done = {}) override;
    bool canShowSocialPost(const std::string&) const override { return socialPostAvailable; }
    void showSocialPost(const SocialPost& post, std::function<void(bool)> done = {}) override;
    bool canSendMail() const override { return mailAvailable; }
    void showMailComposer(const MailMessage& mail, std::function<void(bool)> done = {}) override;
    bool canSendSms() const override { return smsAvailable; }
    void showSmsComposer(const SmsMessage& sms, std::function<void(bool)> done = {}) override;
    bool socialIsReady() const override { return socialReady; }
    std::optional<std::string> socialAccessToken() const override { return socialToken; }
    std::vector<std::string> socialGrantedPermissions() const override {
        return socialToken ? socialPermissions : std::vector<std::string>{};
    }
    void socialLogin(const std::vector<std::string>& permissions = {}) override;
    void socialRequest(const std::string& path, const std::string& method,
                       const std::map<std::string, std::string>& params) override;
    void socialLogout() override;
    void socialShowLinkDialog(const std::string& link) override;

  protected:
    void quitApp() override { ++quitCount; }

  private:
    void finish(std::function<void(bool)> done);
};

}  // namespace platform
