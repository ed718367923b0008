/*
 * Value types that carry colours, points, boxes and affine maps through the display code. An
 * object's placement becomes a map through trs(), maps are chained from parent to child with the
 * product, and mapBounds() then carries boxes outwards while inverted() brings points back in.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

struct Color {
    double r = 1, g = 1, b = 1, a = 1;
    static Color grey(double level, double alpha = 1) { return {level, level, level, alpha}; }
    static Color rgb(double r, double g, double b, double a = 1) { return {r, g, b, a}; }
    static Color rgb255(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }
    friend bool operator==(const Color&, const Color&) = default;
};

struct Point {
    double x = 0, y = 0;
};

struct Bounds {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double width() const { return xMax - xMin; }
    double height() const { return yMax - yMin; }
    bool contains(double px, double py) const { return px >= xMin && px <= xMax && py >= yMin && py <= yMax; }
    // Strict comparisons: two boxes that share only an edge do not intersect, though contains()
    // counts a point on that edge as inside both.
    bool intersects(const Bounds& o) const {
        return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
    // Inverted on purpose, so that the first include() sets all four edges. Test isEmpty() before
    // using its width or height.
    static Bounds empty() { return {INFINITY, INFINITY, -INFINITY, -INFINITY}; }
    bool isEmpty() const { return xMin > xMax || yMin > yMax; }
    void include(Point p) {
        xMin = std::min(xMin, p.x);
        yMin = std::min(yMin, p.y);
        xMax = std::max(xMax, p.x);
        yMax = std::max(yMax, p.y);
    }
    void include(const Bounds& o) {
        // The corners of an empty box are infinite and would stretch this one without limit.
        if (o.isEmpty()) return;
        include(Point{o.xMin, o.yMin});
        include(Point{o.xMax, o.yMax});
    }
};

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point map(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ other: apply other first, then this.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverted() const {
        double det = a * d - b * c;
        // A zero scale flattens the plane, which cannot be undone; the zero map avoids the
        // division.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // All four corners are needed because a turn can make any of them the outermost: turned by 90
    // degrees, the box 0..2 by 0..1 becomes -1..0 by 0..2.
    Bounds mapBounds(const Bounds& box) const {
        Bounds out = Bounds::empty();
        out.include(map({box.xMin, box.yMin}));
        out.include(map({box.xMax, box.yMin}));
        out.include(map({box.xMin, box.yMax}));
        out.include(map({box.xMax, box.yMax}));
        return out;
    }
    // Translate, then rotate (degrees, clockwise on screen), then scale.
    static Affine trs(double x, double y, double rotationDeg, double sx, double sy) {
        double rad = rotationDeg * M_PI / 180.0;
        double cs = std::cos(rad), sn = std::sin(rad);
        // A point is scaled first, then turned, then moved: with a rotation of 90 and scales of 2,
        // (1, 0) lands at (x, y + 2).
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
};

}  // namespace platform
