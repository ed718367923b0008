#pragma once

// How the merchant page's deal and product sliders follow a finger, as pure functions: the slider
// only carries out what these say.
//
// Geometry: p (the pitch) is the content width less 20 points and n the number of cards; the strip
// is 320 + p × n wide, card i (from 0) starts at p × i, so that the next card shows at the right
// edge. A strip position x of 0 shows the first card, −p × k the card k + 1.
//
// A touch that starts on a card's touch area stays with the card until it has moved more than 5
// points sideways, which hands it to the slider; released before that, whatever its vertical
// movement, it opens the card. While the slider has it the strip follows the finger sideways, and a
// vertical movement of more than 50 points hands it to the page (the strip back where it was in
// 100 ms). On release or cancel, with d the distance the strip moved left:
//   d > 50   the next card, when x ≥ −p × (n − 2) and x ≤ 0; otherwise back to x (the last card
//            already shows);
//   d < −50  the first card when x ≥ −10, else the previous one;
//   else     back to x;
// each move over 250 ms.

#include <cstddef>
#include <optional>

namespace screens::merchants {

struct SliderGeometry {
    double pitch = 300;
    std::size_t cards = 0;

    static SliderGeometry forWidth(double contentWidth, std::size_t cards) {
        return {contentWidth - 20, cards};
    }
    double stripWidth() const { return 320 + pitch * static_cast<double>(cards); }
    double cardStart(std::size_t i) const { return pitch * static_cast<double>(i); }
};

inline constexpr double kCardHandOff = 5;
inline constexpr double kPageHandOff = 50;
inline constexpr double kSwipeDistance = 50;
inline constexpr double kSwipeTime = 250;
inline constexpr double kReturnTime = 100;

// Where the strip goes on release: from `start` (its position when the touch began), having been
// dragged to `now`.
double swipeTarget(const SliderGeometry& g, double start, double now);

class SliderGesture {
  public:
    enum class Holder { None, Card, Slider, Page };

    // What the slider does after an event.
    struct Step {
        std::optional<double> stripX;  // move the strip there (at once when time is 0)
        double time = 0;
        bool handToPage = false;  // hand the touch to the page's scroll view
        bool openCard = false;    // open the card the touch began on
    };

    explicit SliderGesture(SliderGeometry g) : g_(g) {}

    // A touch went down with the strip at `stripX`, on a card's touch area or elsewhere on it.
    Step began(double stripX, bool onCard);
    // The finger is `dx`, `dy` from where it went down.
    Step moved(double dx, double dy);
    // It lifted (or the touch was cancelled) there.
    Step ended(double dx, bool cancelled);

    Holder holder() const { return holder_; }

  private:
    SliderGeometry g_;
    Holder holder_ = Holder::None;
    double start_ = 0;
};

}  // namespace screens::merchants
