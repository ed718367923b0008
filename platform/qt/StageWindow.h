#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <string>

#include "platform/display/Touch.h"
#include "platform/render/FrameRenderer.h"

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace platform {

class DesktopHost;

// The desktop host's window. It runs the platform's clock on real time and draws the stage only
// when it changed, the changed rectangles only; between steps it sleeps until the next frame,
// timer or posted event is due (no frames while nothing wants them), and wakes for input and for
// anything scheduled meanwhile.
class StageWindow : public QWidget {
  public:
    explicit StageWindow(DesktopHost& host);
    ~StageWindow() override;

    // Runs what is due by now, moves the native views, paints what changed, then sleeps.
    void step();
    const render::RenderStats& renderStats() const { return renderer_.stats(); }
    // CPU seconds this thread spent bringing the frame up to date (counted with reportScenes only).
    double drawingSeconds() const { return drawingSeconds_; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

  private:
    double pixelRatio() const;
    double elapsed() const { return static_cast<double>(clock_.nsecsElapsed()) / 1e6; }
    // Brings the frame up to date; with `ask`, asks Qt to show the rectangles that changed.
    void drawFrame(bool ask);
    void sleepUntilDue();
    void wakeSoon();
    void reportScene();
    void touch(TouchPhase phase, QMouseEvent* e);
    void key(QKeyEvent* e, bool down);

    DesktopHost& host_;
    QTimer timer_;
    QElapsedTimer clock_;
    render::FrameRenderer renderer_;
    bool stepping_ = false;
    bool drawn_ = false;
    double drawingSeconds_ = 0;
    std::string reportedScene_, shownScene_;
    bool reportedFirstFrame_ = false;
};

}  // namespace platform
