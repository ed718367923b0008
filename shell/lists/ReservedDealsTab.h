#pragma once

// The reserved deals tab of a pass screen (the congress, tourism and member passes): under the tab
// bar a sub-title bar, then the deals of the pass's own table by distance band from the user,
// newest start first within a band, under headings in the edition's category colour. Each opening
// asks the server for the current deals; the reply is stored and purged (app/passes/ReservedDeals)
// before the list is built from the table. A failed request (no answer, a status other than 2xx, a
// reply that is no list) shows "Attention" with "Reéssayer" and "ok" and at once the list from the
// unchanged cache; "Reéssayer" asks again.
//
// A row: the title, the merchant, "Validité du ... inclus", a band at the left edge (green unread,
// grey read), the thumbnail in a grey box at the right (downloaded 2000 ms after the row is drawn,
// only while the row is still displayed; a spinner turns in the box while the screen is shown). A
// read deal is dimmed. A tap marks it read and opens PAGE_BonsPlans_Fiche with `bpnum`, `asnumber`
// and the kind's `fromwhere`. The header's mark-all button shows while the list holds an unread
// deal; no counter of the app changes. An empty table shows the bag empty state.
//
// A reply that comes after the tab was closed (another tab, the screen left) is stored all the
// same, and draws nothing.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "app/ServerRequest.h"
#include "app/passes/ReservedDeals.h"
#include "platform/core/Life.h"
#include "platform/widget/Button.h"
#include "platform/widget/TableView.h"
#include "shell/lists/ReservedDealList.h"
#include "shell/lists/RowSpinners.h"

namespace shell {

struct ReservedDealsTexts {
    std::string subtitle;   // upper-cased on the bar
    std::string emptyText;  // under the bag picture
};

class ReservedDealsTab {
  public:
    static constexpr double kRowHeight = 80;
    static constexpr double kThumbnailDelay = 2000;

    // `spinners` are the screen's: it allows them while it is shown and stops them as it hides.
    ReservedDealsTab(app::AppContext& ctx, const app::ReservedDealKind& kind, ReservedDealsTexts texts,
                     RowSpinners& spinners);
    ~ReservedDealsTab();

    // Opens the tab in `view` from `top` (under the tab bar): the bar, the request, the list once it
    // answers. An open tab is closed first.
    void open(platform::Group& view, double top);
    // Removes the bar, the list, the mark-all button and the empty state; a reply still to come is
    // stored and draws nothing. The screen calls it too as its view goes.
    void close();
    bool isOpen() const { return open_; }

    // What is drawn: the table (null before the list, or when empty), the listed deals, the
    // mark-all button (null when hidden), the empty state.
    const std::shared_ptr<platform::TableView>& table() const { return table_; }
    const ReservedDealRows& list() const { return list_; }
    const std::shared_ptr<platform::Button>& markAllButton() const { return markAll_; }
    bool showsEmptyState() const { return empty_ != nullptr; }

  private:
    void request();
    void onReply(bool stored, int opening);
    void buildList();
    void drawRow(platform::Row& row);
    void tapRow(std::size_t index);
    void markAllRead();
    std::string path() const;

    app::AppContext& ctx_;
    const app::ReservedDealKind& kind_;
    const ReservedDealsTexts texts_;
    RowSpinners& spinners_;
    platform::Group* view_ = nullptr;
    double top_ = 0;
    bool open_ = false;
    int opening_ = 0;  // counts the openings: a reply draws only into the opening that asked
    std::shared_ptr<app::GeoPoint> user_;
    std::shared_ptr<platform::DisplayObject> bar_, empty_;
    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<platform::Button> markAll_;
    ReservedDealRows list_;
    platform::LifeToken life_;
};

}  // namespace shell
