#include "demo/MapTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace demo {

namespace {

constexpr double kTile = 256;
constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthCircumference = 40075016.686;  // metres at the equator

constexpr const char* kCountry = "#e8eddf";
constexpr const char* kBuiltUp = "#f3ede3";
constexpr const char* kStreet = "#ffffff";
constexpr const char* kRoad = "#f4c76b";

// Streets every 120 m inside a town of 1.2 km (the first town) or 0.8 km, each 10 m wide; roads
// between the towns 16 m wide.
constexpr double kStreetSpacing = 120, kStreetWidth = 10, kRoadWidth = 16;

// A point in pixels of the whole world at a zoom (Web Mercator, as the tiles' grid).
struct Pixel {
    double x = 0, y = 0;
};

Pixel worldPixel(double latitude, double longitude, int z) {
    const double size = kTile * std::ldexp(1.0, z);
    const double lat = std::clamp(latitude, -85.05, 85.05) * kPi / 180;
    return {(longitude + 180) / 360 * size, (1 - std::asinh(std::tan(lat)) / kPi) / 2 * size};
}

double metresPerPixel(double latitude, int z) {
    return kEarthCircumference * std::cos(latitude * kPi / 180) / (kTile * std::ldexp(1.0, z));
}

std::string number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

class Picture {
  public:
    Picture(double originX, double originY) : ox_(originX), oy_(originY) {}

    // Whether a box of world pixels reaches into the tile.
    bool touches(double x0, double y0, double x1, double y1) const {
        return std::max(x0, x1) >= ox_ - 1 && std::min(x0, x1) <= ox_ + kTile + 1 &&
               std::max(y0, y1) >= oy_ - 1 && std::min(y0, y1) <= oy_ + kTile + 1;
    }
    void circle(const Pixel& c, double r, const char* fill) {
        if (!touches(c.x - r, c.y - r, c.x + r, c.y + r)) return;
        body_ += "<circle cx=\"" + number(c.x - ox_) + "\" cy=\"" + number(c.y - oy_) + "\" r=\"" +
                 number(r) + "\" fill=\"" + fill + "\"/>";
    }
    void line(const Pixel& a, const Pixel& b, double width, const char* stroke) {
        if (!touches(std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::max(a.x, b.x) + width,
                     std::max(a.y, b.y) + width))
            return;
        body_ += "<line x1=\"" + number(a.x - ox_) + "\" y1=\"" + number(a.y - oy_) + "\" x2=\"" +
                 number(b.x - ox_) + "\" y2=\"" + number(b.y - oy_) + "\" stroke=\"" + stroke +
                 "\" stroke-width=\"" + number(width) + "\" stroke-linecap=\"round\"/>";
    }
    std::string svg() const {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 "
               "256\">"
               "<rect width=\"256\" height=\"256\" fill=\"" +
               std::string(kCountry) + "\"/>" + body_ + "</svg>";
    }

  private:
    double ox_, oy_;
    std::string body_;
};

// A town: its built-up disc and, where they are far enough apart to be seen, its streets (a grid
// clipped to the disc).
void drawTown(Picture& picture, const Town& town, double radiusMetres, int z) {
    const Pixel c = worldPixel(town.latitude, town.longitude, z);
    const double mpp = metresPerPixel(town.latitude, z);
    const double r = radiusMetres / mpp;
    picture.circle(c, r, kBuiltUp);
    const double spacing = kStreetSpacing / mpp;
    if (spacing < 4) return;
    const double width = std::max(1.0, kStreetWidth / mpp);
    for (double d = -std::floor(r / spacing) * spacing; d <= r; d += spacing) {
        const double half = std::sqrt(std::max(0.0, r * r - d * d));
        picture.line({c.x + d, c.y - half}, {c.x + d, c.y + half}, width, kStreet);
        picture.line({c.x - half, c.y + d}, {c.x + half, c.y + d}, width, kStreet);
    }
}

}  // namespace

std::optional<std::string> mapTile(const Fixture& fx, int z, long x, long y) {
    if (z < 0 || z > kMaxTileZoom) return std::nullopt;
    const long count = 1L << z;
    if (x < 0 || y < 0 || x >= count || y >= count) return std::nullopt;
    Picture picture(static_cast<double>(x) * kTile, static_cast<double>(y) * kTile);
    for (size_t i = 0; i < fx.towns.size(); ++i) drawTown(picture, fx.towns[i], i == 0 ? 1200 : 800, z);
    // The roads from the edition's centre to the other towns, over the towns' streets.
    if (!fx.towns.empty()) {
        const Town& centre = fx.towns.front();
        const double width = std::max(1.5, kRoadWidth / metresPerPixel(centre.latitude, z));
        const Pixel from = worldPixel(centre.latitude, centre.longitude, z);
        for (size_t i = 1; i < fx.towns.size(); ++i)
            picture.line(from, worldPixel(fx.towns[i].latitude, fx.towns[i].longitude, z), width, kRoad);
    }
    return picture.svg();
}

}  // namespace demo
