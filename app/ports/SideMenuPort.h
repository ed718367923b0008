#pragma once

// The side menu as the start-up, the content sync and the screens reach it (shell/sidemenu
// implements it).

#include <string>

namespace app {

struct AppContext;

class SideMenuPort {
  public:
    virtual ~SideMenuPort() = default;

    // ---- Start-up
    // Builds the menu once, beneath the scene stage, with its search bar and field.
    virtual void build() = 0;
    // The per-frame listener that runs a pending menu search once more and places the information
    // and settings buttons beside the stage.
    virtual void startListeners() = 0;
    virtual void startIconAnimation() = 0;
    // The cover `hidermenu` above the stage, seen while the search takes the screen.
    virtual void createHider() = 0;

    // ---- The rows of `btnmenu`
    // Draws the rows again, one per shown entry.
    virtual void reloadmenubtns() = 0;
    // Takes the entries leading to that screen out of the rows.
    virtual void removemenubtn(const std::string& pageAdress) = 0;
    // Appends one plain row (50 high, the menu's row colours) and draws the list again, so that each
    // row shows the `btnmenu` entry of its position.
    virtual void appendMenuRow() = 0;
    // Fills the city block with the city button and places the list just below the block.
    virtual void addcitiesbtns() = 0;

    // ---- Screens
    // Attach and detach the drag handler `switchmenu` on the scene stage (a screen attaches it when
    // its show completes and detaches it as its hide begins).
    virtual void addSwitchmenu() = 0;
    virtual void removeSwitchmenu() = 0;
    // Opens or closes the menu (the menu button's press).
    virtual void action_btnMenu() = 0;
};

// Does nothing; each call is reported. Tests derive from it to watch one call.
class NullSideMenu : public SideMenuPort {
  public:
    explicit NullSideMenu(const AppContext& ctx) : ctx_(ctx) {}
    void build() override;
    void startListeners() override;
    void startIconAnimation() override;
    void createHider() override;
    void reloadmenubtns() override;
    void removemenubtn(const std::string& pageAdress) override;
    void appendMenuRow() override;
    void addcitiesbtns() override;
    void addSwitchmenu() override;
    void removeSwitchmenu() override;
    void action_btnMenu() override;

  protected:
    void report(const char* call) const;
    const AppContext& ctx_;
};

}  // namespace app
