#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Life.h"
#include "platform/core/RunLoop.h"
#include "platform/data/Json.h"
#include "platform/device/DeviceTypes.h"

namespace platform {

// Device services. The shared state (location source, push messages, badge, bars, analytics)
// lives here, the same in every host; what depends on the machine (opening addresses, the share
// sheet and composers, the social-network plug-in, quitting) is each host's. Every event reaches
// the app through the run loop.
class Device {
  public:
    Device(RunLoop& loop, SystemInfo info);
    virtual ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    const SystemInfo& systemInfo() const { return info_; }
    bool isAndroid() const { return info_.platform == "Android"; }
    bool isApple() const { return info_.platform == "iOS"; }

    // ---- Location: one source for the whole app -------------------------------------------------
    // The first listener starts the source. Events carry latitude and longitude, or an error code.
    ListenerId addLocationListener(std::function<void(const LocationEvent&)> fn, Watch owner = {});
    void removeLocationListener(ListenerId id);
    bool locationStarted() const { return locationStarted_; }
    // The last fix without error, if any.
    std::optional<LocationEvent> lastLocation() const { return lastFix_; }

    // ---- Outside the app ----------------------------------------------------------------------
    // Opens an address with the system (browser, dialer, mail, maps, app schemes); whether it could.
    virtual bool openURL(const std::string& url) = 0;
    virtual bool canOpenURL(const std::string& url) const = 0;

    virtual void showShareSheet(const ShareItems& items, std::function<void(bool completed)> done = {}) = 0;
    virtual bool canShowSocialPost(const std::string& service) const = 0;
    virtual void showSocialPost(const SocialPost& post, std::function<void(bool completed)> done = {}) = 0;
    virtual bool canSendMail() const = 0;
    virtual void showMailComposer(const MailMessage& mail, std::function<void(bool sent)> done = {}) = 0;
    virtual bool canSendSms() const = 0;
    virtual void showSmsComposer(const SmsMessage& sms, std::function<void(bool sent)> done = {}) = 0;

    // ---- The social-network plug-in -----------------------------------------------------------
    // init() takes the listener of every report (login, dialog results, request results); later
    // calls replace it. The app's identifier at the social network, when given, replaces the one
    // kept before.
    void socialInit(std::function<void(const SocialEvent&)> listener, std::string appId = {});
    const std::string& socialAppId() const { return socialAppId_; }
    virtual bool socialIsReady() const = 0;
    virtual std::optional<std::string> socialAccessToken() const = 0;
    // The permissions the current access token was granted (none without a token).
    virtual std::vector<std::string> socialGrantedPermissions() const = 0;
    // Logs in; with permissions, asks for those (else the plug-in's default ones).
    virtual void socialLogin(const std::vector<std::string>& permissions = {}) = 0;
    // A request to the social network's graph ("me", "GET", {{"fields", "name,email"}}): its
    // result comes as a "request" report, the JSON text in `response`, or `isError`.
    virtual void socialRequest(const std::string& path, const std::string& method,
                               const std::map<std::string, std::string>& params) = 0;
    // Ends the session and reports a "session" "logout"; the access token goes once it completes.
    virtual void socialLogout() = 0;
    virtual void socialShowLinkDialog(const std::string& link) = 0;

    // ---- Push messages ----------------------------------------------------------------------
    // Registers with the push service (the token arrives later, as a Registration message).
    void registerForPush();
    bool pushRegistered() const { return pushRegistered_; }
    std::optional<std::string> pushToken() const { return pushToken_; }
    // One listener for every message; a later call replaces it.
    void setPushListener(std::function<void(const PushMessage&)> fn);
    // The message that launched the app (a tapped notification), if any.
    std::optional<PushMessage> launchMessage() const { return launchMessage_; }
    void setBadgeNumber(int n) { badge_ = std::max(0, n); }
    int badgeNumber() const { return badge_; }

    // ---- Analytics: nothing is logged unless switched on -------------------------------------
    void setAnalyticsEnabled(bool on) { analyticsOn_ = on; }
    bool analyticsEnabled() const { return analyticsOn_; }
    void logEvent(const std::string& name, const std::map<std::string, std::string>& params = {});
    const std::vector<AnalyticsEvent>& analyticsLog() const { return analytics_; }

    // ---- Bars and quitting ----------------------------------------------------------------------
    void setStatusBar(StatusBarMode mode) { statusBar_ = mode; }
    StatusBarMode statusBar() const { return statusBar_; }
    // Android only; elsewhere the call is recorded and changes nothing on screen.
    void setSystemBarMode(SystemBarMode mode) { systemBar_ = mode; }
    SystemBarMode systemBarMode() const { return systemBar_; }
    void quit();
    bool quitRequested() const { return quitRequested_; }

  protected:
    // Host side: a fix or an error from the location source, a push message (Registration sets the
    // token), a report of the social-network plug-in. Each is posted to the run loop.
    void deliverLocation(LocationEvent event);
    void deliverPush(PushMessage message);
    void deliverSocial(SocialEvent event);
    void setLaunchMessage(std::optional<PushMessage> m) { launchMessage_ = std::move(m); }

    // Hooks for the host.
    virtual void startLocation() {}
    virtual void startPush() {}
    virtual void quitApp() {}

    RunLoop& loop_;

  private:
    struct LocationListener {
        ListenerId id;
        std::function<void(const LocationEvent&)> fn;
        Watch owner;
    };

    SystemInfo info_;
    std::vector<LocationListener> locationListeners_;
    ListenerId nextListener_ = 1;
    bool locationStarted_ = false;
    std::optional<LocationEvent> lastFix_;
    bool pushRegistered_ = false;
    std::optional<std::string> pushToken_;
    std::function<void(const PushMessage&)> pushListener_;
    std::optional<PushMessage> launchMessage_;
    int badge_ = 0;
    bool analyticsOn_ = false;
    std::vector<AnalyticsEvent> analytics_;
    StatusBarMode statusBar_ = StatusBarMode::Default;
    SystemBarMode systemBar_ = SystemBarMode::Default;
    bool quitRequested_ = false;
    std::function<void(const SocialEvent&)> socialListener_;
    std::string socialAppId_;
    LifeToken life_;
};

// The system information a host computes from its flags: the status bar is 24 dp high on Android
// (a 360 dp wide screen) and 20 points on iOS (320 points), given here in content units.
SystemInfo makeSystemInfo(std::string platformName, int pixelWidth, int pixelHeight, double contentWidth,
                          int apiLevel, bool simulator, std::string model);

// A source of push messages that a desktop host polls (a file, the demo server).
class PushSource {
  public:
    virtual ~PushSource() = default;
    // Messages that arrived since the last call.
    virtual std::vector<PushMessage> poll() = 0;
};

}  // namespace platform
