#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Geometry.h"

namespace app {

// A colour in unit components (0..1), as the display takes it.
struct Rgb {
    float r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A palette entry as the edition writes it: red, green, blue on the scale 0..255 (fractions allowed).
struct Rgb255 {
    double r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb255&, const Rgb255&) = default;
};

inline platform::Color toColor(const Rgb& c) {
    return platform::Color{c.r, c.g, c.b, c.a};
}

// The palette: the CSS colour keywords (with the edition's two overrides) and the app's own colours,
// looked up by name. The app options add entries at run time ("linkcolor3", "actu2color", "bp2color").
// One per run: the app context holds it (AppContext::palette).
class ColorsRGB {
  public:
    ColorsRGB();

    // Unit components of a palette name: each component divided by 255. A name the palette does
    // not hold gives opaque black, so a mistyped or not-yet-synced name still draws something.
    Rgb RGB(std::string_view name) const;
    // The RGB components each multiplied by 0.75 (the darker fill of sub-title bars).
    Rgb RGBdark(std::string_view name) const;

    std::optional<Rgb255> find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name).has_value(); }
    // Adds or replaces an entry; components are clamped to 0..255 (a non-number counts as 0).
    void set(std::string name, double r, double g, double b);
    std::size_t size() const { return entries_.size(); }

  private:
    std::map<std::string, Rgb255, std::less<>> entries_;
};

}  // namespace app
