/*
 * Builds the map addresses for a route and opens the one the device can take. The address builders
 * share the same two ends and differ in scheme, host and mode parameter. openDirections tries them
 * in turn, and the result of openURL decides whether it goes on to Apple Maps or the alert.
 */
#include "shell/overlays/Directions.h"

#include "platform/data/Json.h"

namespace shell {

namespace {

std::string point(const app::GeoPoint& p) {
    return platform::decimalText(p.latitude) + "," + platform::decimalText(p.longitude);
}

std::string ends(const Route& route) {
    return "saddr=" + point(route.from) + "&daddr=" + point(route.to);
}

// Any mode other than Walking gives "d", so a mode added to TravelMode would be sent as driving
// until it gets its own case.
const char* flag(TravelMode mode) {
    return mode == TravelMode::Walking ? "w" : "d";
}

}  // namespace

std::string googleMapsWebDirections(const Route& route, TravelMode mode) {
    return "http://maps.google.com/maps?" + ends(route) + "&dirflg=" + flag(mode);
}

std::string googleMapsAppDirections(const Route& route, TravelMode mode) {
    return "comgooglemaps://?" + ends(route) +
           (mode == TravelMode::Walking ? "&directionsmode=walking" : "&dirflg=d");
}

std::string appleMapsWebDirections(const Route& route, TravelMode mode) {
    return "http://maps.apple.com/?" + ends(route) + "&dirflg=" + flag(mode);
}

std::string googleMapsAppStorePage() {
    return "https://apps.apple.com/fr/app/google-maps/id585027354?l=fr";
}

void openDirections(app::AppContext& ctx, const Route& route, TravelMode mode) {
    auto& device = ctx.sys.device;
    const auto& info = device.systemInfo();
    if (device.isAndroid() && !info.isSimulator) {
        device.openURL(googleMapsWebDirections(route, mode));
        return;
    }
    // The fallbacks below depend on openURL returning false when the app's scheme cannot be
    // opened.
    if (device.openURL(googleMapsAppDirections(route, mode))) return;
    if (mode == TravelMode::Driving) {
        device.openURL(appleMapsWebDirections(route, mode));
        return;
    }
    // The alert's answer may come after the overlay has gone: it needs only the device and the route.
    platform::Device* dev = &device;
    ctx.sys.native.showAlert(kWalkingAlertTitle, kWalkingAlertMessage, {"Installer", "Continuer sans"},
                             [dev, route](const platform::AlertResult& r) {
                                 if (r.dismissed) return;
                                 // The index counts from 1 in the order of the labels given to
                                 // showAlert: 1 is "Installer", 2 "Continuer sans". Reordering the
                                 // labels means changing these tests too.
                                 if (r.index == 1) dev->openURL(googleMapsAppStorePage());
                                 if (r.index == 2)
                                     dev->openURL(appleMapsWebDirections(route, TravelMode::Walking));
                             });
}

}  // namespace shell
