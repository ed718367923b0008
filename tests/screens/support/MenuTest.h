#pragma once

// The real side menu and menu search on the app harness, put together as the start-up does it,
// over stand-in screens that draw a page with its menu button, attach the drag handler and, for the
// detail pages, follow the way back to the search results. Tests drive it with a finger.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/native/NativeView.h"
#include "platform/widget/TableView.h"
#include "tests/support/AppHarness.h"
#include "tests/support/AppParts.h"

namespace screentest {

using platform::Json;
// A screen as it was built: its name, its parameters and what it found in the shared state.
using Opening = apptest::Visit;

// ---- Search replies --------------------------------------------------------------------------

Json merchantItem(const std::string& id, const std::string& as, const std::string& nom);
Json productItem(const std::string& idProd, const std::string& asCom, const std::string& nom);
Json dealItem(const std::string& bpnum);
Json headerItem(const std::string& phrase);
// A CommList reply (replies::commList) as the server sends it.
std::string commList(const std::vector<Json>& items);
// A deal row of the deal store.
std::map<std::string, std::string> dealRow(const std::string& bpnum, const std::string& as,
                                           const std::string& titre, const std::string& merchant);

// ---- The fixture -----------------------------------------------------------------------------

class MenuTest : public apptest::AppTest {
  public:
    MenuTest() = default;
    // A host of its own (a real HTTP client) and an edition pointed at other hosts.
    MenuTest(platform::HeadlessOptions options, app::EditionConfig settings)
        : AppTest(std::move(options), std::move(settings)) {}

    // Changes to the settings before the start-up (an edition, slot pictograms).
    virtual void configure() {}
    void SetUp() override;

    // What the start-up does for the menu, then the home screen.
    void launch();
    // The real app instead, every built screen and nothing stood in, launched as on a phone on
    // these options (the other start-up replies are Replies.h's), until its home screen is up.
    void startApp(const Json& options);
    // The app's modules and the stand-in screens, without starting anything.
    void assemble();

    // ---- The finger
    // The menu button of the screen shown (its press opens or closes the menu).
    void tapMenuButton();
    void openMenu();
    // Drags the screen from x 20 by dx points in the middle of the content.
    void dragStage(double dx);
    // Scrolls the menu list to the row with this label (labels are in capitals) and taps it.
    void tapMenuRow(const std::string& label);
    // The drawn menu row that shows this label; null when none is drawn.
    platform::Row* drawnMenuRow(const std::string& label) const;
    // The same, after scrolling the menu list until it is drawn; null when no row shows the label.
    platform::Row* scrollToMenuRow(const std::string& label);
    // Types into the menu's search field (a finger on the field first) and presses return.
    void typeSearch(const std::string& text);
    void submitSearch(const std::string& text);
    // Taps the button of the search bar (validate or cancel) by its id.
    void tapSearchButton(const std::string& id);
    // Taps a drawn row of the results list.
    void tapResultRow(std::size_t index);
    // The detail page's back button.
    void tapBack();

    // ---- What the user sees
    double stageX() const;
    double statusBar() const;
    platform::TextField& field() const { return *apptest::sideMenu(ctx).searchField(); }
    platform::TableView* results() const { return apptest::sideMenu(ctx).results().get(); }
    platform::TableView& menuList() const { return *apptest::sideMenu(ctx).menuList(); }
    // The labels of the drawn menu rows, in row order.
    std::vector<std::string> menuLabels() const;
    // The texts drawn in a row of a list, in drawing order.
    static std::vector<std::string> rowTexts(const platform::Row& row);
    const Opening* lastOpening(const std::string& scene) const { return visits.lastBuild(scene); }
    int created(const std::string& scene) const { return visits.builds(scene); }
    std::string screenshotPath(const std::string& name) const;

    // The scripted search script.
    void serveSearch(const std::vector<Json>& items, double delayMs = 100);
    std::size_t searchesSent() const;
};

// On an open side menu of any harness: scrolls the menu list until a row shows this label and taps
// it; false when no row shows it.
bool tapDrawnMenuRow(apptest::AppHarness& app, const std::string& label);

}  // namespace screentest
