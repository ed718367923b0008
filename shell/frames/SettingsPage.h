#pragma once

// The frame of the app's dark full-screen pages: the notification settings, the account screen and
// the themes screen (the login and sign-up overlays share their look). No header: a vertical scroll
// area fills the screen in grey 0.2 (no horizontal scrolling, no bounce), the page's heading stands
// centred at y 30 of it (size 14, white), one button stays fixed at the top right (the close
// button, or the back arrow), and the page's entries are stacked in the scroll area from y 60:
//
//   title entry  its label (size 12, grey 0.7, wrapped to 260) over a thin grey line; 40 high
//   row entry    a full-width row with its label (size 14, grey 0.9) and its sub-label under it
//                (size 9, grey 0.7); 14 + the sub-label's height + 20 high. A vertical move of
//                more than 20 points from where the finger went down hands the touch to the
//                scroll area, so the list scrolls; a release on the row runs its action.
//
// As the page is about to show it moves the home screen's search field out of view. It attaches no
// side-menu drag and declares no return target: the back key acts on the previous screen's.

#include <functional>
#include <memory>
#include <string>

#include "app/AppContext.h"
#include "platform/scene/Scene.h"
#include "platform/widget/ScrollView.h"

namespace shell {

struct SettingsPageOptions {
    std::string heading;
    // The fixed button at the top right: the close button ("icons/Close.png") or the back arrow
    // ("icons/Previous.png").
    enum class Corner { Close, Back };
    Corner corner = Corner::Close;
    // It acts on the press (the settings screen) instead of when the touch ends on it.
    bool cornerOnPress = false;
};

// A row entry.
struct SettingsRow {
    std::string id;
    std::string label;
    std::string sublabel;
    double sublabelWidth = 230;
    // The row's grey while pressed (the row is grey 0.2); the same grey shows no pressed look.
    double pressedGrey = 0.2;
    std::function<void()> onRelease;
};

// Where a row entry was placed in the scroll area.
struct SettingsRowPlace {
    double top = 0, height = 0;
    double centre() const { return top + height / 2; }
};

class SettingsPage : public platform::Scene {
  public:
    void create(platform::Group& view, const platform::Params& params) final;
    void show(platform::ScenePhase phase, const platform::Params& params) final;
    void hide(platform::ScenePhase phase) final;

    static constexpr double kEntriesTop = 60;
    static constexpr double kTitleHeight = 40;
    static constexpr double kRowHandOver = 20;

  protected:
    SettingsPage(app::AppContext& ctx, SettingsPageOptions options)
        : ctx_(ctx), options_(std::move(options)) {}

    // The page's entries and anything else it puts in the scroll area.
    virtual void drawContent(platform::ScrollView& scroll, const platform::Params& params) = 0;
    // The fixed button was touched.
    virtual void cornerTouched() = 0;
    virtual void didShow(const platform::Params&) {}
    // As the page is about to show (after the home search field went out of view), and as its hide
    // begins.
    virtual void willShow() {}
    virtual void willHide() {}

    // Adds an entry at `top`; each gives its height or its place.
    double addTitle(platform::ScrollView& scroll, double top, const std::string& label);
    SettingsRowPlace addRow(platform::ScrollView& scroll, double top, const SettingsRow& row);

    // Drops the keyboard focus and goes to the home screen.
    void goHome();

    // The scroll area (null before create).
    const std::shared_ptr<platform::ScrollView>& scroll() const { return scroll_; }

    app::AppContext& ctx_;
    const SettingsPageOptions options_;

  private:
    std::shared_ptr<platform::ScrollView> scroll_;
};

}  // namespace shell
