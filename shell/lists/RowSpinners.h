#pragma once

// The loading spinners of a list screen's rows: a small spinner stands where a row's thumbnail
// will be until the thumbnail covers (and hides) it. The screen keeps one RowSpinners: spinners are
// drawn only while the screen is shown (allow() as the show completes), and stop() as the hide
// begins stops and removes every spinner drawn, so that a hidden screen turns nothing. A row drawn
// again while the screen is shown gets a new one.

#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "platform/widget/Spinner.h"
#include "platform/widget/TableView.h"

namespace shell {

class RowSpinners {
  public:
    explicit RowSpinners(app::AppContext& ctx) : ctx_(ctx) {}

    // Spinners may be drawn from now on (the screen has been shown).
    void allow() { allowed_ = true; }
    // No more spinners; every spinner drawn is stopped and removed.
    void stop();

    // While allowed, a spinner ("images/spinner.png" shown 15 by 15, 10 degrees every 20 ms) in the
    // row, its centre `fromRight` points from the content's right edge and `y` from the row's top,
    // beneath what the row draws later. Null when none is drawn.
    std::shared_ptr<platform::Spinner> add(platform::Row& row, double fromRight = 58, double y = 40);

    // The spinners drawn and not yet stopped (removed rows' included until stop()).
    std::size_t count() const { return spinners_.size(); }
    bool allowed() const { return allowed_; }

  private:
    app::AppContext& ctx_;
    bool allowed_ = false;
    std::vector<std::weak_ptr<platform::Spinner>> spinners_;
};

// Stops and hides the row's spinner, if it has one (the thumbnail now stands over it, or will not
// come).
void hideRowSpinner(platform::Row& row);
// Stops and hides the row's spinner, if it has one (no thumbnail will come).
void stopRowSpinner(platform::Row& row);

}  // namespace shell
