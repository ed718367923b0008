#pragma once

// The side menu: built once at start-up on the display beneath the scene stage, and uncovered when
// the stage slides to the right. It holds the top bar (logo, title, information and settings
// buttons), the search bar, the user and city blocks and the list of `btnmenu` entries; the cover
// `hidermenu`, the dim catcher `invisiblePage` and the search results lie above the stage. It owns
// these objects, its search field and the unread badges of its rows; other modules reach it
// through the app's side-menu port.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/ports/SideMenuPort.h"
#include "platform/display/Transitions.h"
#include "platform/native/NativeView.h"
#include "platform/widget/Button.h"
#include "platform/widget/TableView.h"
#include "shell/kit/UnreadBadge.h"

namespace shell {

class MenuSearch;

class SideMenu : public app::SideMenuPort, public std::enable_shared_from_this<SideMenu> {
  public:
    // The stage x of the open menu.
    static constexpr double kOpenX = 230;
    // A drag released beyond this opens the menu.
    static constexpr double kSnapX = 150;
    // The pictograms pop in when the stage passes this x, and shrink when it comes back.
    static constexpr double kPictoX = 50;
    // The search field's x in the search bar, parked, and out of sight.
    static constexpr double kSearchFieldX = 40, kParkedX = -1000, kHiddenX = -5000;

    explicit SideMenu(app::AppContext& ctx);
    ~SideMenu() override;
    SideMenu(const SideMenu&) = delete;
    SideMenu& operator=(const SideMenu&) = delete;

    // ---- Building (SideMenu.cpp)
    void build() override;
    void startListeners() override;
    void createHider() override;
    // The per-frame placing of the information and settings buttons beside the stage: where the
    // stage's place puts the information button (the settings button 30 to its left), and whether
    // both are there.
    void placeButtons();
    platform::Point buttonPlace() const;
    bool buttonsPlaced() const;

    // ---- Rows (SideMenuRows.cpp)
    void reloadmenubtns() override;
    void removemenubtn(const std::string& pageAdress) override;
    void appendMenuRow() override;
    // The entries that have rows, in list order (every entry `removemenubtn` has not taken out).
    std::vector<const app::MenuEntry*> shownEntries() const;

    // ---- Motion (switchmenu.cpp)
    bool switchmenu(const platform::TouchEvent& e);
    void addSwitchmenu() override;
    void removeSwitchmenu() override;
    void action_btnMenu() override;
    void startIconAnimation() override;
    // The dim catcher over the pushed-aside stage.
    void makeCatcher();
    void removeCatcher();

    // ---- The city block (CityBlock.cpp)
    void addcitiesbtns() override;
    void relabelCitiesButton() override;

    // ---- The user block (UserBlock.cpp)
    void adduserbtns() override;
    void removeuserbtns() override;
    // At start, with the account feature: the stored account's block and its theme fetch, or the
    // signed-out block.
    void checkAccount();
    // The user block, then the city block, under the search bar, and the list just below them.
    void placeBlocksAndList();
    // What a button of the user and city blocks does first: the menu closed at once (dim catcher
    // gone, list scrolled back to its top, stage at 0, search field out of sight).
    void closeAtOnce();

    // ---- The rest of the port (SideMenu.cpp, switchmenu.cpp)
    bool isOpen() const override { return menuIsOpen_; }
    // Whether any of the menu can be seen: open, or the stage moved off its place over it.
    bool uncovered() const { return menuIsOpen_ || stageX() != 0; }
    void close() override;
    void hideSearchField() override;
    void keepSearchFieldWithStage() override;
    bool searchFieldWithStage() const override;
    void takeOverSearch() override;
    void returnToSearchResults(const std::string& requete) override;

    // ---- What the menu holds
    const std::shared_ptr<platform::TextField>& searchField() const { return searchfieldmenu_; }
    const platform::ObjectRef& hider() const { return hidermenu_; }
    // The dim catcher over the pushed-aside stage, while the menu is open.
    const platform::ObjectRef& catcher() const { return invisiblePage_; }
    const std::shared_ptr<platform::TableView>& menuList() const { return myMenuScrollview_; }
    const std::shared_ptr<platform::TableView>& results() const { return resultslist_; }
    const std::shared_ptr<platform::Group>& cityBlock() const { return multivgroup_; }
    // The user block, and the signed-in or signed-out block it holds (null when none).
    const std::shared_ptr<platform::Group>& userBlock() const { return logingroup_; }
    const std::shared_ptr<platform::Group>& signedInBlock() const { return logingroup_islog_; }
    const std::shared_ptr<platform::Group>& signedOutBlock() const { return logingroup_nolog_; }
    const platform::ObjectRef& citiesButton() const { return buttonCities_; }
    // The badge of the row of a slot, by kind and suffix ("" for the first slot); null before the
    // row is drawn.
    const UnreadBadge* menuBadge(app::SlotKind kind, const std::string& suffix) const;

    // ---- Shared moves of the stage, the search field and the list
    double stageX() const;
    // Slides the stage, cancelling any slide under way; time 0 jumps at once.
    void slideStage(double x, double time, platform::Easing easing, std::function<void()> done = {});
    void putStage(double x) { slideStage(x, 0, platform::Easing::Linear); }
    // The search field at x 40 in the middle of the search bar, or parked out of sight.
    void showSearchField();
    void parkSearchField();
    void scrollList(double y, double time);
    // Closes the menu by sliding the stage nearly off screen and back (a row, the information and
    // settings buttons, the top bar): `arrive` runs when the stage is back on its way to x 0.
    void leaveThroughMenu(bool scrollListBack, std::function<void()> arrive);
    void setHiderAlpha(double alpha);
    double statusBar() const;

    app::AppContext& ctx;
    MenuSearch& search() { return *search_; }

  private:
    friend class MenuSearch;

    std::optional<double> searchFieldPlace() const;

    // Building pieces.
    void buildTopBar();
    void buildSearchBar();
    void buildButtons();
    void buildList();
    void insertBelowStage(const platform::ObjectRef& object);
    void touchTopBar(const platform::TouchEvent& e);
    bool touchHider(const platform::TouchEvent& e);

    // Rows.
    void renderRow(platform::Row& row);
    void renderBadge(platform::Row& row, const app::MenuEntry& entry, const platform::Color& color);
    void touchRow(const platform::RowTouchEvent& e);
    void openEntry(const app::MenuEntry& entry);
    void hopTo(const std::string& scene, platform::Params params);
    platform::DisplayObject* rowPicto(size_t index) const;

    // Motion.
    void snapAfterDrag();
    void closeByCatcher();
    void animationTick();
    // Whether the stage crossed the pictograms' x since the last tick of their animation.
    bool pictosCrossed() const;

    std::shared_ptr<MenuSearch> search_;
    std::shared_ptr<platform::Group> menuSceneGroup_, searchBarGroup_, menuGroup_;
    // The objects the menu owns: its search field (made by the search), the list, the user and city
    // blocks, the city button, the cover, the dim catcher and the results list (the search's).
    std::shared_ptr<platform::TextField> searchfieldmenu_;
    std::shared_ptr<platform::TableView> myMenuScrollview_, resultslist_;
    std::shared_ptr<platform::Group> multivgroup_, logingroup_;
    // The block the user block holds: signed in (settings button, avatar, name) or signed out.
    std::shared_ptr<platform::Group> logingroup_islog_, logingroup_nolog_;
    platform::ObjectRef buttonCities_, hidermenu_, invisiblePage_;
    bool menuIsOpen_ = false;
    std::map<std::pair<app::SlotKind, std::string>, UnreadBadge> badges_;
    std::shared_ptr<platform::Button> infoButton_, settingsButton_;
    std::set<std::string> removedPages_;
    // The pictogram of each drawn row, by row index.
    std::map<size_t, std::weak_ptr<platform::DisplayObject>> rowPictos_;

    // Drag state of the touch in progress.
    double dragTouchX_ = 0, dragStageX_ = 0;
    std::optional<uint64_t> switchmenuListener_;
    // The stage x read at the previous tick of the pictogram animation.
    double lastTickX_ = 0;
    platform::TimerHandle animationTimer_;
    platform::LifeToken life_;
};

// Builds nothing: creates the side menu and its search and installs them in the app's side-menu
// port (the start-up then builds the menu through it).
void installSideMenu(app::AppContext& ctx);

}  // namespace shell
