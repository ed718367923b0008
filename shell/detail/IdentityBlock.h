#pragma once

// The identity block of a detail page: the record's title in bold, wrapped, in the section's
// colour; under it its lines (an address that slides in, contact lines against the right margin,
// credits); under those, when the record has a web page, the wide "Informations / Réservations"
// button.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "shell/detail/DetailPage.h"

namespace shell {

struct IdentityLine {
    std::string text;
    double size = 11;
    platform::Color color = platform::Color::grey(0.4);
    bool bold = false;
    // Right: against the right margin, its lines right-aligned.
    platform::TextAlign align = platform::TextAlign::Left;
    // Comes in from the left edge to its place over 200 ms, 500 ms after the block is built.
    bool slidesIn = false;
};

inline constexpr double kSlideDelay = 500;
inline constexpr double kSlideTime = 200;
inline constexpr double kLinkButtonDrag = 5;

// The wide button under the lines: white label on a rounded band of the `rest` colour, `pressed`
// while the finger is on it. A vertical drag of more than 5 points on it scrolls the page instead.
struct LinkButton {
    std::string label = "Informations / Réservations";
    platform::Color rest, pressed;
    std::function<void()> onRelease;
};

struct Identity {
    std::string title;  // shown as given: the screen cleans it
    platform::Color titleColor;
    std::vector<IdentityLine> lines;
    std::optional<LinkButton> button;
};

DetailBlock identityBlock(app::AppContext& ctx, const Identity& identity);

}  // namespace shell
