#pragma once

// Directions from the user's position to a place, handed to a maps app or web site.

#include <string>

#include "app/AppContext.h"

namespace shell {

enum class TravelMode { Walking, Driving };

// The two ends of a route, each written as latitude, a comma and longitude.
struct Route {
    app::GeoPoint from, to;
};

// Google Maps web directions (Android): http, path "/maps", saddr, daddr and dirflg "w" or "d".
std::string googleMapsWebDirections(const Route& route, TravelMode mode);
// The Google Maps app (Apple devices): walking with directionsmode=walking, driving with dirflg=d.
std::string googleMapsAppDirections(const Route& route, TravelMode mode);
// Apple Maps web directions: http, path "/", saddr, daddr and dirflg "w" or "d".
std::string appleMapsWebDirections(const Route& route, TravelMode mode);
// The App Store page of the Google Maps app, in French.
std::string googleMapsAppStorePage();

// Opens the directions of one mode from the button panel of the map overlay. On an Android device
// the Google Maps web directions (nothing more when they cannot be opened); elsewhere (Apple
// devices, the simulator) the Google Maps app, and when it cannot be opened: for driving, the Apple
// Maps web directions; for walking, the alert that recommends installing Google Maps, whose
// "Installer" opens its App Store page and "Continuer sans" the Apple Maps walking directions.
void openDirections(app::AppContext& ctx, const Route& route, TravelMode mode);

// The alert shown when walking directions cannot go to the Google Maps app.
inline constexpr const char* kWalkingAlertTitle = "Avertissement";
inline constexpr const char* kWalkingAlertMessage =
    "Pour acceder à l'itinéraire piéton, nous recommandons l'installation de l'application Google Map. "
    "Souhaitez vous l'installer?";

}  // namespace shell
