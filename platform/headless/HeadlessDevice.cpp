/*
 * Answers device calls by recording their arguments in public members, and lets a test play the
 * outside world. Share, post, mail and SMS calls log their item and report success through the run
 * loop. Push and social results are built here as events and passed to the base class's deliver
 * functions. A social login only records its request; completeSocialLogin() supplies the outcome
 * later and reads the last recorded permissions to decide what was granted.
 */
#include "platform/headless/HeadlessDevice.h"

namespace platform {

namespace {

bool openableByDefault(const std::string& url) {
    for (const char* scheme : {"http://", "https://", "tel:", "mailto:", "sms:"})
        if (url.rfind(scheme, 0) == 0) return true;
    return false;
}

}  // namespace

void HeadlessDevice::injectRemotePush(Json custom, std::string alert) {
    PushMessage m;
    m.type = PushMessage::Type::Remote;
    m.alert = std::move(alert);
    m.custom = std::move(custom);
    deliverPush(std::move(m));
}

void HeadlessDevice::injectPushToken(std::string token) {
    PushMessage m;
    m.type = PushMessage::Type::Registration;
    m.token = std::move(token);
    deliverPush(std::move(m));
}

bool HeadlessDevice::canOpenURL(const std::string& url) const {
    // The query is recorded whatever the answer; the list is mutable because this method is const.
    canOpenQueries.push_back(url);
    return canOpenAnswer ? canOpenAnswer(url) : openableByDefault(url);
}

bool HeadlessDevice::openURL(const std::string& url) {
    // Asking canOpenURL() instead would add an entry to canOpenQueries that the app never caused.
    // Only addresses that pass are logged as opened.
    const bool ok = canOpenAnswer ? canOpenAnswer(url) : openableByDefault(url);
    if (ok) openedUrls.push_back(url);
    return ok;
}

void HeadlessDevice::finish(std::function<void(bool)> done) {
    // The callback goes through the run loop, so the app must not expect it before the loop next
    // runs. An empty one is dropped, since calling it would throw.
    if (done) loop_.post([done = std::move(done)] { done(true); });
}

void HeadlessDevice::showShareSheet(const ShareItems& items, std::function<void(bool)> done) {
    shareSheets.push_back(items);
    finish(std::move(done));
}

void HeadlessDevice::showSocialPost(const SocialPost& post, std::function<void(bool)> done) {
    socialPosts.push_back(post);
    finish(std::move(done));
}

void HeadlessDevice::showMailComposer(const MailMessage& mail, std::function<void(bool)> done) {
    mails.push_back(mail);
    finish(std::move(done));
}

void HeadlessDevice::showSmsComposer(const SmsMessage& sms, std::function<void(bool)> done) {
    smsMessages.push_back(sms);
    finish(std::move(done));
}

void HeadlessDevice::socialLogin(const std::vector<std::string>& permissions) {
    ++socialLogins;
    socialLoginRequests.push_back(permissions);
}

void HeadlessDevice::socialRequest(const std::string& path, const std::string& method,
                                   const std::map<std::string, std::string>& params) {
    socialRequests.push_back({path, method, params});
}

void HeadlessDevice::completeSocialRequest(std::string response, bool isError) {
    SocialEvent e;
    e.type = "request";
    e.isError = isError;
    e.response = std::move(response);
    deliverSocial(std::move(e));
}

void HeadlessDevice::socialLogout() {
    ++socialLogouts;
    // As the plug-in on a phone, the session ends when the log-out completes: until its report the
    // token and its permissions are still there.
    loop_.post([this] {
        socialToken.reset();
        socialPermissions.clear();
    });
    SocialEvent e;
    e.type = "session";
    e.phase = "logout";
    // The clearing is posted before this event is delivered; the other order could show a listener
    // the old token during the log-out report.
    deliverSocial(std::move(e));
}

void HeadlessDevice::completeSocialLogin(const std::string& phase, std::string token) {
    SocialEvent e;
    e.type = "session";
    e.phase = phase;
    // Any phase but "login" is reported as an error and leaves the stored token and permissions as
    // they were.
    e.isError = phase != "login";
    if (phase == "login") {
        socialToken = token;
        // The latest request decides the grant: after a login that asked for "email" alone, only
        // "email" is granted. With no request, or an empty one, the two defaults apply.
        const bool asked = !socialLoginRequests.empty() && !socialLoginRequests.back().empty();
        socialPermissions =
            asked ? socialLoginRequests.back() : std::vector<std::string>{"public_profile", "email"};
        e.token = std::move(token);
    }
    deliverSocial(std::move(e));
}

void HeadlessDevice::socialShowLinkDialog(const std::string& link) {
    socialLinkDialogs.push_back(link);
    SocialEvent e;
    e.type = "dialog";
    // The dialog needs no scripted answer: its report follows from the call itself and carries the
    // link back as the response.
    e.response = link;
    deliverSocial(std::move(e));
}

}  // namespace platform
