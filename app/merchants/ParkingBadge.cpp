/*
 * Decides whether a car park's page has a badge, what it looks like after each answer, and keeps
 * it fresh by polling. A timer and the first call both go through ask(), whose reply is read,
 * folded into the last look and passed to the callback. Once a look is gone it stays gone, which
 * ends the polling and keeps start() from resuming it.
 */
#include "app/merchants/ParkingBadge.h"

#include <utility>

namespace app {

bool showsParkingBadge(const OptionsReply& options, const std::string& cat1, const std::string& cat2) {
    // The categories are compared as text, so "7" and "07" would not match.
    return options.parking.go && cat1 == options.parkingsCat && cat2 == options.parkingsSsCat;
}

const char* parkingColour(long long places) {
    if (places >= 20) return "green";
    if (places >= 10) return "orange";
    return "red";
}

ParkingBadgeLook parkingBadgeLook(const ParkingPlaces& answer, const ParkingBadgeLook& before) {
    ParkingBadgeLook look = before;
    switch (answer.answer) {
        case ParkingAnswer::Figure:
            look.figure = answer.figure;
            look.caption = kParkingCaption;
            // stoll throws on text that is not a number; readParkingPlaces gives a Figure at most
            // nine digits, so the value also fits.
            look.colour = parkingColour(std::stoll(answer.figure));
            break;
        case ParkingAnswer::NotCounted:
            look.figure = answer.display;
            look.caption = kParkingUnavailable;
            look.colour = "red";
            break;
        case ParkingAnswer::NoCounter:
            look.gone = true;
            break;
        case ParkingAnswer::Unreadable:
            break;
    }
    return look;
}

ParkingBadgePoll::ParkingBadgePoll(AppContext& ctx, std::string comnum,
                                   std::function<void(const ParkingBadgeLook&)> changed)
    : ctx_(ctx),
      comnum_(std::move(comnum)),
      channel_("parking badge " + comnum_),
      changed_(std::move(changed)) {}

ParkingBadgePoll::~ParkingBadgePoll() {
    stop();
}

void ParkingBadgePoll::start() {
    // A second start() while the timer runs does nothing, so two timers never poll side by side.
    if (look_.gone || polling()) return;
    timer_ = ctx_.sys.loop.after(kParkingPollMs, [this](int, platform::TimerHandle) { ask(); },
                                 {.iterations = 0, .owner = life_.watch()});
    ask();
}

void ParkingBadgePoll::stop() {
    if (timer_.valid()) ctx_.sys.loop.cancel(timer_);
    timer_ = {};
    ctx_.requests.cancel(channel_);
}

void ParkingBadgePoll::ask() {
    auto request = parkingPlacesRequest(comnum_);
    request.channel = channel_;
    ctx_.requests.post(std::move(request), [this, watch = life_.watch()](const ServerReply& reply) {
        // The watch is tested first, as look_ may be read only while the poll still exists.
        if (!watch.alive() || !reply || look_.gone) return;
        const ParkingPlaces answer = readParkingPlaces(*reply.body);
        if (answer.answer == ParkingAnswer::Unreadable) return;
        look_ = parkingBadgeLook(answer, look_);
        // Stopped before the callback runs, so the callback already sees polling() as false.
        if (look_.gone) stop();
        if (changed_) changed_(look_);
    });
}

}  // namespace app
