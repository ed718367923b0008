#pragma once

// newPanel: a clipping container that rests just outside one edge of the screen and slides in and
// out over it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/display/Transitions.h"

namespace shell {

enum class PanelLocation { Top, Bottom, Left, Right };

struct PanelOptions {
    PanelLocation location = PanelLocation::Top;
    // The size; by default the content width by a third of its height for the top and bottom edges,
    // a third of the content width by its height for the left and right ones.
    std::optional<double> width, height;
    double speed = 200;  // ms of each slide
    platform::Easing inEasing = platform::Easing::Linear;
    platform::Easing outEasing = platform::Easing::Linear;
    // Called at the end of every slide; while it is given, completeState tells the last slide asked.
    std::function<void()> onComplete;
};

// The panel. Its children are placed from its anchor point: the middle of the edge that faces the
// screen (its top edge for a bottom panel, its bottom edge for a top one, and so on).
class Panel : public platform::Container {
  public:
    Panel(app::AppContext& ctx, PanelOptions options);

    // Slides in by its own size, or back to rest.
    void show();
    void hide();

    // "shown" or "hidden" from the start of the last slide, when onComplete is given; "" before.
    std::string completeState;
    const PanelOptions& options() const { return options_; }
    // Where the panel rests, and where show() brings it (in its parent's coordinates).
    platform::Point restPosition() const { return rest_; }
    platform::Point shownPosition() const { return shown_; }

  private:
    void slide(platform::Point to, platform::Easing easing, const char* state);

    app::AppContext& ctx_;
    PanelOptions options_;
    platform::Point rest_, shown_;
    platform::TransitionHandle moving_;
};

std::shared_ptr<Panel> newPanel(app::AppContext& ctx, PanelOptions options = {});

}  // namespace shell
