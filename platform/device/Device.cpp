/*
 * Keeps the device state common to all hosts and passes host reports to the app's listeners. The
 * deliver methods only post a task; the state changes and the callbacks run when the loop executes
 * it. Those tasks capture `this`, so each is posted with life_.watch() to tie it to the Device's
 * lifetime.
 */
#include "platform/device/Device.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {

Device::Device(RunLoop& loop, SystemInfo info) : loop_(loop), info_(std::move(info)) {}

Device::~Device() = default;

ListenerId Device::addLocationListener(std::function<void(const LocationEvent&)> fn, Watch owner) {
    const ListenerId id = nextListener_++;
    locationListeners_.push_back({id, std::move(fn), std::move(owner)});
    if (!locationStarted_) {
        // Set before the hook runs, so a listener added from inside startLocation does not start
        // the source twice. Removing listeners never resets it.
        locationStarted_ = true;
        startLocation();
    }
    return id;
}

void Device::removeLocationListener(ListenerId id) {
    std::erase_if(locationListeners_, [id](const LocationListener& l) { return l.id == id; });
}

void Device::deliverLocation(LocationEvent event) {
    loop_.post(
        [this, event] {
            // An error leaves the previous good fix in place.
            if (!event.isError()) lastFix_ = event;
            std::erase_if(locationListeners_, [](const LocationListener& l) { return !l.owner.alive(); });
            // Callbacks may add or remove listeners, so the loop walks a copy and such changes
            // count from the next event. The owner is checked again before each call because an
            // earlier callback may have ended it.
            auto listeners = locationListeners_;
            for (auto& l : listeners)
                if (l.fn && l.owner.alive()) l.fn(event);
        },
        0, life_.watch());
}

void Device::registerForPush() {
    if (pushRegistered_) return;
    pushRegistered_ = true;
    startPush();
}

void Device::setPushListener(std::function<void(const PushMessage&)> fn) {
    pushListener_ = std::move(fn);
}

void Device::deliverPush(PushMessage message) {
    loop_.post(
        [this, message = std::move(message)] {
            // Stored before the listener runs, so that it can already read pushToken(). An empty
            // token keeps the old one.
            if (message.type == PushMessage::Type::Registration && !message.token.empty())
                pushToken_ = message.token;
            if (pushListener_) {
                // The copy keeps the running function alive if it calls setPushListener itself.
                auto listener = pushListener_;
                listener(message);
            }
        },
        0, life_.watch());
}

void Device::socialInit(std::function<void(const SocialEvent&)> listener, std::string appId) {
    socialListener_ = std::move(listener);
    if (!appId.empty()) socialAppId_ = std::move(appId);
}

void Device::deliverSocial(SocialEvent event) {
    loop_.post(
        [this, event = std::move(event)] {
            if (socialListener_) {
                auto listener = socialListener_;
                listener(event);
            }
        },
        0, life_.watch());
}

void Device::logEvent(const std::string& name, const std::map<std::string, std::string>& params) {
    // Events arriving while analytics is off are dropped, not queued.
    if (!analyticsOn_) return;
    analytics_.push_back({name, params});
    print("analytics: " + name);
}

void Device::quit() {
    quitRequested_ = true;
    quitApp();
}

SystemInfo makeSystemInfo(std::string platformName, int pixelWidth, int pixelHeight, double contentWidth,
                          int apiLevel, bool simulator, std::string model) {
    SystemInfo info;
    // Any name other than "iOS" counts as Android.
    info.platform = platformName == "iOS" ? "iOS" : "Android";
    info.androidApiLevel = info.platform == "Android" ? apiLevel : 0;
    info.model = std::move(model);
    info.isSimulator = simulator;
    info.pixelWidth = pixelWidth;
    info.pixelHeight = pixelHeight;
#ifdef TAVELO_APP_VERSION
    info.appVersion = TAVELO_APP_VERSION;
#endif
    // The bar's height in device pixels, then in content units (content width over pixel width).
    const double barPixels =
        info.platform == "Android" ? 24.0 * pixelWidth / 360.0 : 20.0 * pixelWidth / 320.0;
    // With 1080 pixels and a content width of 320 on Android, the bar is 72 pixels, then 72 * 320
    // / 1080, about 21.3 units. A zero width gives 0 instead of a division by zero.
    info.statusBarHeight = pixelWidth > 0 ? barPixels * contentWidth / pixelWidth : 0;
    return info;
}

}  // namespace platform
