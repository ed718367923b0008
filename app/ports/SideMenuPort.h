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
    // The user block (an edition with the account feature): the signed-in block (the settings
    // button with the avatar and the account's full name) or the signed-out one ("SE CONNECTER",
    // "S'INSCRIRE") takes the block's place, and the list moves to just below the blocks.
    virtual void adduserbtns() = 0;
    virtual void removeuserbtns() = 0;

    // ---- Screens
    // Attach and detach the drag handler `switchmenu` on the scene stage (a screen attaches it when
    // its show completes and detaches it as its hide begins).
    virtual void addSwitchmenu() = 0;
    virtual void removeSwitchmenu() = 0;
    // Opens or closes the menu (the menu button's press).
    virtual void action_btnMenu() = 0;
    // `menuIsOpen`: the stage is pushed aside and the menu shown.
    virtual bool isOpen() const = 0;
    // The back key's close: the stage slides back over 500 ms, the dim catcher goes and the search
    // field is parked.
    virtual void close() = 0;
    // Moves the menu's search field out of sight (x -5000): the splash, the home screen and the
    // city choice do it as they come.
    virtual void hideSearchField() = 0;
    // The city button names the town now chosen (`maville`).
    virtual void relabelCitiesButton() = 0;

    // ---- The home screen's search band
    // One frame of the home screen's keeper: the menu's search field stands in the search bar while
    // the stage is pushed off screen, and is parked while the stage is at rest.
    virtual void keepSearchFieldWithStage() = 0;
    // Whether the menu's search field is where keepSearchFieldWithStage puts it (the keeper has
    // nothing to do for it).
    virtual bool searchFieldWithStage() const = 0;
    // The user tapped into the home screen's field: the menu's search takes the screen (the cover
    // shown, the stage pushed off screen) and the keyboard.
    virtual void takeOverSearch() = 0;

    // ---- The detail pages opened from the search results
    // Their back button: the search runs again with `requete` and its results come back (see
    // shell/search/SearchReturn).
    virtual void returnToSearchResults(const std::string& requete) = 0;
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
    void adduserbtns() override;
    void removeuserbtns() override;
    void addSwitchmenu() override;
    void removeSwitchmenu() override;
    void action_btnMenu() override;
    bool isOpen() const override;
    void close() override;
    void hideSearchField() override;
    void relabelCitiesButton() override;
    void keepSearchFieldWithStage() override;
    bool searchFieldWithStage() const override { return true; }
    void takeOverSearch() override;
    void returnToSearchResults(const std::string& requete) override;

  protected:
    void report(const char* call) const;
    const AppContext& ctx_;
};

}  // namespace app
