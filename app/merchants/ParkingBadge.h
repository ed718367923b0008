#pragma once

// The free-places badge of a car park's merchant page, without its drawing: whether the page has
// one, what it shows for each answer of `json_parking.php` (app/merchants/ParkingPlaces.h), and the
// poll that asks again every 10 000 ms.
//
//   shown     only after a successful refresh of the page, with car parks on in the app options
//             and the merchant's `cat1` and `cat2` those of the car-park section (as text);
//   waiting   "-" over "places disponibles" on white, until the first figure;
//   a count   the figure over "places disponibles": green from 20, orange from 10 to 19, red
//             under 10 (the palette's "green", "orange", "red");
//   a word    the word (`Display` as it came) over "Indisponible", red;
//   `erreur`  the badge goes for the rest of the page's life and the poll stops;
//   failure   a request that fails, or an answer that does not read, changes nothing and is not
//             told to the user; the next poll follows as planned.
//
// Only the reply to the latest poll counts: a reply that comes after the next poll left is dropped
// (the polls share one request channel). Stopping (the page hides) ends the timer and drops the
// reply still out.

#include <functional>
#include <string>

#include "app/AppContext.h"
#include "app/merchants/ParkingPlaces.h"
#include "platform/core/Life.h"
#include "platform/core/RunLoop.h"

namespace app {

inline constexpr double kParkingPollMs = 10000;
inline constexpr const char* kParkingCaption = "places disponibles";
inline constexpr const char* kParkingUnavailable = "Indisponible";

// Whether the merchant page of a merchant of these categories shows the badge.
bool showsParkingBadge(const OptionsReply& options, const std::string& cat1, const std::string& cat2);

struct ParkingBadgeLook {
    bool gone = false;  // `erreur`: no badge any more
    std::string figure = kNoParkingFigure;
    std::string caption = kParkingCaption;
    std::string colour = "white";  // a colour name of the palette
    friend bool operator==(const ParkingBadgeLook&, const ParkingBadgeLook&) = default;
};

// The colour of a count of free places.
const char* parkingColour(long long places);
// The look after an answer, from the look before it (kept as it was for an answer that does not
// read).
ParkingBadgeLook parkingBadgeLook(const ParkingPlaces& answer, const ParkingBadgeLook& before);

class ParkingBadgePoll {
  public:
    // `changed` gets the look after each answer that changed or refreshed it (every figure, so
    // that the badge restarts its line to the next poll).
    ParkingBadgePoll(AppContext& ctx, std::string comnum,
                     std::function<void(const ParkingBadgeLook&)> changed);
    ~ParkingBadgePoll();
    ParkingBadgePoll(const ParkingBadgePoll&) = delete;
    ParkingBadgePoll& operator=(const ParkingBadgePoll&) = delete;

    // Asks at once, then every kParkingPollMs until stop() or `erreur`.
    void start();
    void stop();
    bool polling() const { return timer_.valid(); }
    const ParkingBadgeLook& look() const { return look_; }

  private:
    void ask();

    AppContext& ctx_;
    std::string comnum_, channel_;
    std::function<void(const ParkingBadgeLook&)> changed_;
    ParkingBadgeLook look_;
    platform::TimerHandle timer_;
    platform::LifeToken life_;
};

}  // namespace app
