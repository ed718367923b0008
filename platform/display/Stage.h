#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// The content area of a screen: 320 points wide and 320 times the aspect ratio high on screens
// taller than 3:2, 480 high and 480 over the ratio wide on wider ones (each rounded up), scaled
// uniformly to fit (letterbox).
struct ContentArea {
    double width = 320, height = 480;
    int pixelWidth = 320, pixelHeight = 480;
    double scale = 1;                 // device pixels per content unit
    double offsetX = 0, offsetY = 0;  // letterbox margins in device pixels

    static ContentArea forScreen(int pixelWidth, int pixelHeight);
};

// The root of the display tree, and the touch dispatcher.
class Stage : public Group {
  public:
    explicit Stage(ContentArea area = {});

    const ContentArea& area() const { return area_; }
    // The viewable content width and height (_W and _H of the screens).
    double viewableWidth() const { return area_.width; }
    double viewableHeight() const { return area_.height; }

    // Raw input in content units, from the host.
    void touch(TouchPhase phase, double x, double y, int id = 0, double time = 0);

    // Touch focus: the object receives every later phase of the touch wherever the finger goes.
    void setFocus(DisplayObject* object, int touchId = 0);
    DisplayObject* focus(int touchId = 0) const;
    // A scrolling ancestor takes over a touch from a child: the child gets Cancelled, the taker gets
    // the touch from its start (Began at xStart/yStart, then Moved to the finger) and the focus.
    void takeFocus(DisplayObject* taker, const TouchEvent& current);

    // Every object under the point, topmost first, each group after its hit children.
    std::vector<DisplayObject*> hitTest(double x, double y) const;

    // Runs fn once, when the stage as it is now has been drawn on screen, with the platform time of
    // that frame: the desktop host tells once it has painted it, the headless host at its next frame.
    void whenDrawn(std::function<void(double now)> fn) { whenDrawn_.push_back(std::move(fn)); }
    bool awaitsDrawing() const { return !whenDrawn_.empty(); }
    // From the host: a frame showing the stage has been drawn.
    void drawn(double now);

    // How far a finger may move and still tap.
    double tapSlop = 10;
    // Drawn behind everything (the side menu's colour in this app).
    Color background{0, 0, 0, 1};

  private:
    struct Active {
        double xStart = 0, yStart = 0;
        bool tapPossible = true;
        std::weak_ptr<DisplayObject> focus;
        Watch focusLife;
    };
    void collectHits(const DisplayObject& o, const Affine& toContent, Point p, bool clipOk,
                     std::vector<DisplayObject*>& out) const;
    bool deliverDown(const TouchEvent& e);
    void deliverTap(double x, double y);

    ContentArea area_;
    std::map<int, Active> active_;
    std::vector<std::function<void(double)>> whenDrawn_;
};

}  // namespace platform
