/*
 * The drawable shapes without children. Rectangles and circles take their size through setSize(),
 * while a line reports a size derived from its points and stroke.
 */
#pragma once

#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

class Rect : public DisplayObject {
  public:
    Rect(double w, double h) : DisplayObject(Kind::Rect) { setSize(w, h); }
};

class RoundedRect : public DisplayObject {
  public:
    RoundedRect(double w, double h, double radius) : DisplayObject(Kind::RoundedRect), cornerRadius(radius) {
        setSize(w, h);
    }
    double cornerRadius;
};

class Circle : public DisplayObject {
  public:
    explicit Circle(double r) : DisplayObject(Kind::Circle) { setRadius(r); }
    // The radius is not stored but read back from the width, so a later setSize() changes it too.
    double radius() const { return width_ / 2; }
    void setRadius(double r) { setSize(2 * r, 2 * r); }
    bool hitsSelf(const Affine& toContent, Point p) const override;
};

// A polyline. Its points are relative to its origin (x, y), which is its first point.
class Line : public DisplayObject {
  public:
    explicit Line(std::vector<Point> pts);
    const std::vector<Point>& points() const { return points_; }
    // Takes the same coordinates as the constructor. The first point given there is subtracted,
    // not the present x and y, so moving the line does not alter how new points are read.
    void append(double px, double py) { points_.push_back({px - originX_, py - originY_}); }
    std::optional<Bounds> localBox() const override;
    double width() const override;
    double height() const override;

  private:
    std::vector<Point> points_;
    double originX_ = 0, originY_ = 0;
};

}  // namespace platform
