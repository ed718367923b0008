#pragma once

// The free-places badge of a car park's merchant page (app/merchants/ParkingBadge.h: when the page
// has one, the poll and what each answer shows), at the top right of the page over the photos.
//
// A box with corners rounded by 5, 60 points high and 30 points wider than its content: the figure
// (bold 30 pt) over the caption (10 pt), both white; 10 points above its bottom edge, from its left
// edge, a white line 1 point thick, 50 long until the first figure, then restarting from nothing at
// each figure and growing to the box's width over the 10 s to the next poll. White until the first
// figure, then the figure's colour. It fades in and moves 30 points up into place over 500 ms after
// a 500 ms delay, with an overshoot; after `erreur` it goes for good.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "app/merchants/ParkingBadge.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"

namespace screens::merchants {

class ParkingBadgeView {
  public:
    // Draws the badge into `over`, its right edge 10 points from `width` and its top at `top` once
    // in place, and starts the poll of the car park `comnum`.
    ParkingBadgeView(app::AppContext& ctx, platform::Group& over, double width, double top,
                     std::string comnum);
    ~ParkingBadgeView();
    ParkingBadgeView(const ParkingBadgeView&) = delete;
    ParkingBadgeView& operator=(const ParkingBadgeView&) = delete;

    // The page hides: the poll ends.
    void stop() { poll_.stop(); }
    bool polling() const { return poll_.polling(); }

    // Null once the badge has gone.
    platform::Group* badge() const { return badge_ && !badge_->isRemoved() ? badge_.get() : nullptr; }
    std::string figure() const { return figure_->text(); }
    std::string caption() const { return caption_->text(); }
    platform::Color fill() const { return box_->fill; }
    double lineWidth() const { return line_->width(); }

    static constexpr double kHeight = 60;
    static constexpr double kRise = 30;

  private:
    void show(const app::ParkingBadgeLook& look);
    void layout();

    app::AppContext& ctx_;
    double right_;
    std::shared_ptr<platform::Group> badge_;
    std::shared_ptr<platform::RoundedRect> box_;
    std::shared_ptr<platform::Text> figure_, caption_;
    std::shared_ptr<platform::Rect> line_;
    app::ParkingBadgePoll poll_;
};

}  // namespace screens::merchants
