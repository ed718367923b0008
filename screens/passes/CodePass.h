#pragma once

// The frame of the code pass screens (the congress pass; the tourism and member passes take the
// same mechanisms with their own values, CodePassLook). Under the header (the menu button, the back
// arrow home) a tab bar of three tabs, then the tab area, which each press clears first:
//
//   the list tab   the pass feed (displayFeed, the cached copy kept), one row per item; the items
//                  are kept for the code check even when the tab was left before they came
//   the deals tab  the reserved deals (shell/lists/ReservedDealsTab)
//   the pass tab   a stored, valid pass shows the card; an expired one is forgotten without an
//                  alert; without one the code form
//
// A typed code is judged by the first item of its code (app/passes/PassCode.h); an accepted one is
// stored, then the card shows (a failed write keeps the form, with an alert). The card shows the
// picture of the item the check judged (from the ImageCache, downloaded into it when missing).
//
// The code field floats above the display tree: a per-frame handler keeps it over the form, 3000
// points right while the side menu is open (the stage slid more than 200), and out of sight while
// the screen is hidden or an overlay covers it.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/feeds/CongressEvent.h"
#include "app/passes/PassCode.h"
#include "app/passes/ReservedDeals.h"
#include "platform/core/RunLoop.h"
#include "platform/widget/TabBar.h"
#include "platform/widget/TableView.h"
#include "screens/passes/PassCodeForm.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/lists/ReservedDealsTab.h"
#include "shell/lists/RowSpinners.h"

namespace screens::passes {

// What a code pass varies by.
struct CodePassLook {
    std::string title;                         // the header's title
    std::array<std::string, 3> tabs;           // the list, deals and pass tabs, in order
    std::string listSubtitle;                  // upper-cased on the list tab's bar
    std::string formText;                      // under the code field
    std::string noMatch, notYetOpen, ended;    // the three "Désolé" messages
    std::string cardTitle, cardCaption;        // above the card, in it (upper-cased)
    std::string analyticsButton;               // the content_type of a tab press
    std::array<std::string, 3> analyticsTabs;  // its item_id for each tab
    const app::ReservedDealKind* deals = nullptr;
    shell::ReservedDealsTexts dealTexts;
    std::string codeFile;  // the stored code's file in the documents directory
    const app::Table* codeTable = nullptr;
};

class CodePass : public shell::ScreenFrame {
  public:
    static constexpr double kTabBarHeight = 30;
    static constexpr double kListRowHeight = 80;

    void destroy() override;

    // What the tests and the tabs reach.
    enum class Tab { List, Deals, Pass };
    Tab tab() const { return tab_; }
    const std::vector<app::CongressEvent>& items() const { return items_; }
    const std::shared_ptr<platform::TabBar>& tabBar() const { return tabBar_; }
    const std::shared_ptr<platform::TableView>& listTable() const { return listTable_; }
    const std::shared_ptr<PassCodeForm>& codeForm() const { return CongresLoginScreen_; }
    const std::shared_ptr<platform::Group>& passCard() const { return monCongresScreen_; }
    shell::ReservedDealsTab& dealsTab() { return *deals_; }
    double contentTop() const { return contentTop_; }

    // The screen's operations.
    void showEventsPage();
    void showBonsPlansPage();
    void showLoginPage();
    void showPassPage();
    void checkPassCode(const std::string& typed);
    bool loadPassCode();
    bool isPassValid();
    void removeCongresID();
    void removeAllPages();
    void removeLoginPage();

  protected:
    CodePass(app::AppContext& ctx, CodePassLook look);

    // The pass feed's source and its reader (the items of the bytes, nullopt when they are none).
    virtual app::FeedSource feedSource() const = 0;
    virtual std::optional<app::PassFeedResult> readFeed(std::string_view bytes, std::string* error) const = 0;
    // Draws one item's row, and what a release on it does.
    virtual void drawItemRow(platform::Row& row, const app::CongressEvent& item) = 0;
    virtual void tapItem(const app::CongressEvent& item) = 0;

    const CodePassLook look_;

  private:
    HeaderText headerText(const platform::Params&) const override { return {look_.title}; }
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    void onTab(std::size_t index);
    void fillList(app::PassFeedResult feed, int opening);
    void savePassCode(const std::string& typed, const app::PassWindow& window, const std::string& photo);
    void placeCodeField();
    bool menuOpen() const;
    int64_t today() const;
    app::PassCodeStore store() const;

    platform::Group* view_ = nullptr;
    double contentTop_ = 0;
    bool shown_ = false;
    Tab tab_ = Tab::List;
    int listOpening_ = 0;
    std::vector<app::CongressEvent> items_;
    std::optional<app::StoredPass> current_;
    std::string cardPhoto_;  // the picture of the item the pass was judged by
    std::shared_ptr<platform::TabBar> tabBar_;
    std::shared_ptr<platform::DisplayObject> listBar_;
    std::shared_ptr<platform::TableView> listTable_;
    std::shared_ptr<PassCodeForm> CongresLoginScreen_;
    std::shared_ptr<platform::Group> monCongresScreen_;
    shell::RowSpinners spinners_;
    std::unique_ptr<shell::ReservedDealsTab> deals_;
    platform::ListenerId fieldHandler_ = 0;
};

}  // namespace screens::passes
