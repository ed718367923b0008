#pragma once

// The frame of a screen: what every screen of the app draws around its content and does as it is
// shown and hidden. A screen derives from it, says what its header writes and draws its content;
// the frame does the rest:
//
//   create     prepare; the page (white, or the grey given), the border strip seen while the side menu
//              pushes the screen aside, the header (createhead), the menu button and the back
//              arrow, or the close button of an overlay; then drawContent
//   show did   the analytics label of the screen's row of the screen table, `isOverlay`, the back
//              key's target (`returnTo`), the side menu's drag handler; then didShow
//   hide will  `isOverlay` cleared, the drag handler detached; then willHide
//
// FrameOptions::menuScreen() and FrameOptions::overlay() give the two usual frames.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/scene/Scene.h"
#include "shell/kit/Header.h"

namespace shell {

// The back arrow beside the menu button: its release goes to `scene` with a slide to the right.
struct BackArrow {
    const char* scene;
    double time = 500;
};

struct FrameOptions {
    // The page under everything: its grey level (1, white: createbackground).
    double pageGrey = 1;
    // The stage's own background is made white first (behind the scene stage).
    bool whiteStage = false;
    // Whose section pictogram the header shows: the screen's own name, the scene beneath (an
    // overlay), or none (the information pictogram).
    enum class Picto { Own, Beneath, None };
    Picto picto = Picto::Own;

    // The header's buttons: the menu button at the left, the back arrow beside it, the close button
    // at the right, which hides the overlay with a fade of `closeFade` ms.
    bool menuButton = true;
    std::optional<BackArrow> back;
    std::optional<double> closeFade;

    // What the completed show sets: the back key's target, and `isOverlay` (cleared as the hide
    // begins); the side menu's drag handler, attached then and detached as the hide begins.
    std::optional<std::string> returnTo;
    bool overlayFlag = false;
    bool dragHandler = false;

    // A menu screen: the menu button, the drag handler, the back key leading home.
    static FrameOptions menuScreen();
    // A menu screen whose back arrow leads home too (a slide of 400 ms).
    static FrameOptions menuScreenBackHome();
    // An overlay: the close button (250 ms fade), `isOverlay`, the pictogram of the scene beneath.
    static FrameOptions overlay();
};

class ScreenFrame : public platform::Scene {
  public:
    void create(platform::Group& view, const platform::Params& params) final;
    void show(platform::ScenePhase phase, const platform::Params& params) final;
    void hide(platform::ScenePhase phase) final;

    // The header as drawn (null before create), and its bottom: the content starts there.
    const std::shared_ptr<HeaderGroup>& head() const { return head_; }
    double headerBottom() const { return headerBottom_; }

  protected:
    ScreenFrame(app::AppContext& ctx, FrameOptions frame) : ctx_(ctx), frame_(std::move(frame)) {}

    // What the header writes: the title ("-" when none), when set the value that moves the section
    // pictogram out of sight, and its palette colour (the edition's `maincolor` when none), as
    // createhead takes them.
    struct HeaderText {
        std::optional<std::string> title;
        std::optional<std::string> hidePicto = std::nullopt;
        std::optional<std::string> color = std::nullopt;
    };
    // What the screen reads or stores before anything is drawn (the header included).
    virtual void prepare(const platform::Params&) {}
    virtual HeaderText headerText(const platform::Params& params) const = 0;
    // What lies between the page and the border strip (the home screen's town picture).
    virtual void drawBackdrop(platform::Group&) {}
    virtual void drawContent(platform::Group& view, const platform::Params& params) = 0;
    virtual void willShow(const platform::Params&) {}
    virtual void didShow(const platform::Params&) {}
    virtual void willHide() {}
    virtual void didHide() {}
    // The close button's action: the overlay hides.
    virtual void close();
    // The back arrow's action: the arrow's scene, with a slide to the right of its time.
    virtual void goBack(const BackArrow& arrow);

    // The scene a header's pictogram follows, as the options say.
    std::string pictoScene() const;
    // "select_content" with its content_type and item_id, when analytics are on (the setting
    // `firebaseAnalyticsEnabled`).
    void logSelectContent(const std::string& contentType, const std::string& itemId) const;

    app::AppContext& ctx_;
    const FrameOptions frame_;

  private:
    std::shared_ptr<HeaderGroup> head_;
    double headerBottom_ = 0;
};

}  // namespace shell
