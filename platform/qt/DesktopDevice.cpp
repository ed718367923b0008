/*
 * Answers the app's device requests on a desktop. Addresses pass a scheme filter before they reach
 * the desktop's opener, and what is only shown to the user goes through dialog(), which opens a
 * box without blocking and posts the answer to the run loop. The social calls share socialToken_,
 * set by an accepted login and cleared by logout, and report through deliverSocial(). Location and
 * push deliver once at the start and then from run-loop timers tied to life_.
 */
#include "platform/qt/DesktopDevice.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QString>
#include <QUrl>
#include <QWidget>

namespace platform {

namespace {

constexpr double kLocationPeriodMs = 30000;
constexpr double kPushPollMs = 1000;

// Addresses the desktop itself may open (a browser, a mail client, a dialler).
bool desktopScheme(const QString& scheme) {
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("mailto") || scheme == QLatin1String("tel");
}

// Outside addresses a phone opens (web sites, mail, calls, the two stores); anything else (scripts,
// files, other apps' schemes) is not opened.
bool outsideScheme(const QUrl& url) {
    const QString s = url.scheme().toLower();
    return desktopScheme(s) || s == QLatin1String("market") || s == QLatin1String("itms-apps") ||
           s == QLatin1String("itms-appss");
}

// Each item gets a newline in front, so the list can follow a heading or message directly; an
// empty list adds nothing.
std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (auto& i : items) out += "\n" + i;
    return out;
}

}  // namespace

DesktopDevice::DesktopDevice(RunLoop& loop, SystemInfo info, QWidget* window)
    : Device(loop, std::move(info)), window_(window) {}

DesktopDevice::~DesktopDevice() = default;

bool DesktopDevice::canOpenURL(const std::string& url) const {
    const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    // The same test as in openURL(), so the two agree on which addresses are accepted.
    return u.isValid() && outsideScheme(u);
}

bool DesktopDevice::openURL(const std::string& url) {
    const QUrl u(QString::fromStdString(url), QUrl::StrictMode);
    if (!u.isValid() || !outsideScheme(u)) return false;
    // The desktop is not asked about store schemes: && skips openUrl() and the dialog is shown.
    if (desktopScheme(u.scheme().toLower()) && QDesktopServices::openUrl(u)) return true;
    // No browser or other program took it (or it is a store's address, which a desktop has no
    // program for): the stand-in shows the address, as the share sheet does.
    dialog("Open", "Open outside the app\n" + url, {});
    return true;
}

void DesktopDevice::dialog(const std::string& title, const std::string& text, std::function<void(bool)> done,
                           bool question) {
    auto* box = new QMessageBox(question ? QMessageBox::Question : QMessageBox::Information,
                                QString::fromStdString(title), QString::fromStdString(text),
                                question ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, window_);
    // The box deletes itself once closed; window_ as its parent covers the case that the window
    // goes first.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // The box belongs to the window and can outlast this device, so the handler tests the watch
    // before it touches loop_.
    Watch alive = life_.watch();
    QObject::connect(box, &QMessageBox::finished, [this, alive, question, done](int result) {
        if (!alive.alive() || !done) return;
        // An information box counts as accepted however it is closed; a question needs Yes.
        const bool accepted = question ? result == QMessageBox::Yes : true;
        loop_.post([done, accepted] { done(accepted); });
    });
    // open() returns at once, unlike exec(), so the caller is not held up while the box is shown.
    box->open();
}

void DesktopDevice::showShareSheet(const ShareItems& items, std::function<void(bool)> done) {
    std::string text = "Share";
    if (!items.imagePath.empty()) text += "\nImage: " + items.imagePath;
    if (!items.url.empty()) text += "\n" + items.url;
    if (!items.text.empty()) text += "\n\n" + items.text;
    dialog("Share", text, std::move(done));
}

void DesktopDevice::showSocialPost(const SocialPost& post, std::function<void(bool)> done) {
    dialog("Post to " + post.service, post.message + joined(post.urls), std::move(done));
}

void DesktopDevice::showMailComposer(const MailMessage& mail, std::function<void(bool)> done) {
    std::string text = mail.body;
    if (!mail.attachments.empty()) text += "\n\nAttachments:" + joined(mail.attachments);
    dialog("Mail", text, std::move(done));
}

void DesktopDevice::showSmsComposer(const SmsMessage& sms, std::function<void(bool)> done) {
    dialog("Message", sms.body, std::move(done));
}

void DesktopDevice::socialLogin(const std::vector<std::string>&) {
    dialog(
        "Social network", "Sign in to the social network with this desktop?",
        [this](bool yes) {
            SocialEvent e;
            e.type = "session";
            e.phase = yes ? "login" : "loginCancelled";
            e.isError = !yes;
            // The token is stored before the event goes out, so a listener that asks
            // socialAccessToken() finds it. A No leaves an earlier token in place.
            if (yes) {
                socialToken_ = "desktop-social-session";
                e.token = *socialToken_;
            }
            deliverSocial(std::move(e));
        },
        true);
}

std::vector<std::string> DesktopDevice::socialGrantedPermissions() const {
    if (!socialToken_) return {};
    return {"public_profile", "email"};
}

// The desktop stands in for the social network: the profile it gives is the desktop user's, named
// by the system's account name, without an e-mail address.
void DesktopDevice::socialRequest(const std::string& path, const std::string&,
                                  const std::map<std::string, std::string>&) {
    SocialEvent e;
    e.type = "request";
    // Only "me" is answered, and only while signed in; method and parameters play no part.
    if (!socialToken_ || path != "me") {
        e.isError = true;
    } else {
        const QString user = qEnvironmentVariable("USER", QStringLiteral("Desktop user"));
        e.response = Json{{"name", user.toStdString()}}.dump();
    }
    deliverSocial(std::move(e));
}

void DesktopDevice::socialLogout() {
    socialToken_.reset();
    SocialEvent e;
    e.type = "session";
    e.phase = "logout";
    deliverSocial(std::move(e));
}

void DesktopDevice::socialShowLinkDialog(const std::string& link) {
    dialog("Share a link", link, [this, link](bool) {
        SocialEvent e;
        e.type = "dialog";
        e.response = link;
        deliverSocial(std::move(e));
    });
}

void DesktopDevice::startLocation() {
    // Without a position no timer is started either, so setting one later takes effect only at
    // another startLocation().
    if (!position_) return;
    // position_ is read at each fix, so a changed position shows up in the next one.
    auto fix = [this] { deliverLocation({position_->first, position_->second, 0, ""}); };
    fix();
    loop_.after(
        kLocationPeriodMs, [fix](int, TimerHandle) { fix(); }, TimerOptions{0, life_.watch(), false});
}

void DesktopDevice::startPush() {
    PushMessage registration;
    registration.type = PushMessage::Type::Registration;
    registration.token = "desktop-" + systemInfo().model;
    deliverPush(std::move(registration));
    loop_.after(
        kPushPollMs,
        [this](int, TimerHandle) {
            // Looked up at each tick, so a source may be set after push has started.
            if (!pushSource_) return;
            for (auto& m : pushSource_->poll()) deliverPush(std::move(m));
        },
        TimerOptions{0, life_.watch(), false});
}

void DesktopDevice::quitApp() {
    if (onQuit_) onQuit_();
}

}  // namespace platform
