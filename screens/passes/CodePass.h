#pragma once

// The frame of the code pass screens: the congress, tourism and member passes, which take the same
// mechanisms with their own values (CodePassLook). Under the header (the menu button, the back arrow
// home) a tab bar (none for the member pass), then the tab area, which each press clears first:
//
//   the list tab   the pass feed (displayFeed, the cached copy kept), one row per item; the items
//                  are kept for the code check even when the tab was left before they came
//   the deals tab  the reserved deals (shell/lists/ReservedDealsTab)
//   the pass tab   a stored pass shows the card (the congress pass's only while valid: an expired
//                  one is forgotten without an alert); without one the code form
//
// What the feed's read leads to is the pass's FeedUse: the congress pass lists every read; the
// tourism pass's first read of a build selects its pass tab instead (whatever tab is shown by then),
// later reads list; the member pass never lists, and once its feed is read shows its deals for a
// stored code, else the code form (a feed that cannot be had leaves the empty feed view).
//
// A typed code is judged by the first item of its code (app/passes/PassCode.h); an accepted one is
// stored, then the card or the deals show (a failed write keeps the form, with an alert), then the
// pass's notice, when it has one, tells the server the code (`cityCode`, `code`; its reply is only
// printed). The card shows the picture of the item the check judged (from the ImageCache, downloaded
// into it when missing), or the pass's emblem.
//
// The code field floats above the display tree: a per-frame handler keeps it over the form, 3000
// points right while the side menu is open (the stage slid more than 200), and out of sight while
// the screen is hidden or an overlay covers it.

#include <functional>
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

enum class PassTab { List, Deals, Pass };

struct PassTabButton {
    std::string label;
    PassTab tab;
    std::string analyticsId;  // the item_id of its press
};

// What a read of the pass feed leads to (see above).
enum class FeedUse { List, PassAfterFirstRead, CodeCheckOnly };

// What an accepted code shows.
enum class AfterAccept { Card, Deals };

// What a code pass varies by.
struct CodePassLook {
    std::string title;                // the header's title
    std::vector<PassTabButton> tabs;  // in order; none: no tab bar
    std::string listSubtitle;         // upper-cased on the list tab's bar
    bool listRowsPressable = true;    // a pressed row takes the edition's pressed colour
    FeedUse feedUse = FeedUse::List;
    std::string formText;  // under the code field
    double formTextWidth = 180;
    app::PassRule rule = app::PassRule::Window;
    std::string noMatch, notYetOpen, ended;  // the "Désolé" messages
    AfterAccept afterAccept = AfterAccept::Card;
    std::string noticeScript;            // told an accepted code, or none
    std::string cardTitle, cardCaption;  // above the card, in it (upper-cased)
    std::string cardEmblem;              // the card's resource picture, or "" for the item's photo
    std::string analyticsButton;         // the content_type of a tab press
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
    using Tab = PassTab;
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
    // `look` gives the pass's values; it is asked again as each build begins (the tourism pass's
    // name comes with the app options).
    CodePass(app::AppContext& ctx, std::function<CodePassLook()> look);

    // The pass feed's source and its reader (the items of the bytes, nullopt when they are none).
    virtual app::FeedSource feedSource() const = 0;
    virtual std::optional<app::PassFeedResult> readFeed(std::string_view bytes, std::string* error) const = 0;
    // Draws one item's row, and what a release on it does.
    virtual void drawItemRow(platform::Row& row, const app::CongressEvent& item) = 0;
    virtual void tapItem(const app::CongressEvent& item) = 0;

    const std::function<CodePassLook()> makeLook_;
    CodePassLook look_;

  private:
    void prepare(const platform::Params&) override { look_ = makeLook_(); }
    HeaderText headerText(const platform::Params&) const override { return {look_.title}; }
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    void onTab(std::size_t index);
    void fillList(app::PassFeedResult feed, int opening);
    void savePassCode(const std::string& typed, const app::PassWindow& window, const std::string& photo);
    void sendNotice(const std::string& code);
    std::optional<std::size_t> tabIndex(PassTab tab) const;
    void placeCodeField();
    bool menuOpen() const;
    int64_t today() const;
    app::PassCodeStore store() const;

    platform::Group* view_ = nullptr;
    double contentTop_ = 0;
    bool shown_ = false;
    Tab tab_ = Tab::List;
    int listOpening_ = 0;
    bool firstRead_ = true;  // no feed read yet in this build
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
