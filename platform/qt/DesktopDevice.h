#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/device/Device.h"

class QWidget;

namespace platform {

// The desktop host's device: outside addresses open through the desktop (QDesktopServices), or show
// in a small dialog when nothing there opens them (no browser, a store's address); the share sheet,
// the composers and the social-network plug-in are small Qt dialogs too, the location is a
// configured position, and push messages come from a PushSource polled every second.
class DesktopDevice : public Device {
  public:
    DesktopDevice(RunLoop& loop, SystemInfo info, QWidget* window);
    ~DesktopDevice() override;

    // The position every fix reports; without one the source stays silent.
    void setConfiguredPosition(std::optional<std::pair<double, double>> position) { position_ = position; }
    void setPushSource(std::unique_ptr<PushSource> source) { pushSource_ = std::move(source); }
    void setQuitHandler(std::function<void()> fn) { onQuit_ = std::move(fn); }

    bool openURL(const std::string& url) override;
    bool canOpenURL(const std::string& url) const override;
    void showShareSheet(const ShareItems& items, std::function<void(bool)> done = {}) override;
    bool canShowSocialPost(const std::string&) const override { return true; }
    void showSocialPost(const SocialPost& post, std::function<void(bool)> done = {}) override;
    bool canSendMail() const override { return true; }
    void showMailComposer(const MailMessage& mail, std::function<void(bool)> done = {}) override;
    bool canSendSms() const override { return true; }
    void showSmsComposer(const SmsMessage& sms, std::function<void(bool)> done = {}) override;
    bool socialIsReady() const override { return true; }
    std::optional<std::string> socialAccessToken() const override { return socialToken_; }
    std::vector<std::string> socialGrantedPermissions() const override;
    void socialRequest(const std::string& path, const std::string& method,
                       const std::map<std::string, std::string>& params) override;
    void socialLogin(const std::vector<std::string>& permissions = {}) override;
    void socialLogout() override;
    void socialShowLinkDialog(const std::string& link) override;

  protected:
    void startLocation() override;
    void startPush() override;
    void quitApp() override;

  private:
    // A window-modal information dialog; `done` gets whether it was accepted.
    void dialog(const std::string& title, const std::string& text, std::function<void(bool)> done,
                bool question = false);

    QWidget* window_;
    std::optional<std::pair<double, double>> position_;
    std::unique_ptr<PushSource> pushSource_;
    std::function<void()> onQuit_;
    std::optional<std::string> socialToken_;
    LifeToken life_;
};

}  // namespace platform
