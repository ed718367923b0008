#pragma once

// The frame of the three feed lists (the agenda, the cinema and the show programmes): the page
// header in the feed's colours with the back arrow home, the small bar under it, and a table with a
// row per item of the feed, headings inert, records opening their detail or their web page. The
// screen downloads its feed as it is built (displayFeed) and fills the table when the feed has been
// read; it sets the feed keys of the session (`fluxlistetitle`, `propulsor`, `propulsorimg`), shows
// the provider's name in the small bar and its logo in the header. Coming back from a detail shows
// the same rows without a new download: only a menu entry or a home tile builds the list anew.
//
// The lists differ only by their look (FeedListLook.h); each is a small subclass that names it.

#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "app/EditionRecords.h"
#include "app/feeds/FeedStory.h"
#include "platform/widget/TableView.h"
#include "screens/feeds/FeedListLook.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/kit/PageFrame.h"

namespace screens::feeds {

class FeedList : public shell::ScreenFrame {
  public:
    FeedList(app::AppContext& ctx, FeedKind kind);

    // The items of the feed read last (none before), and the table of their rows.
    const std::vector<app::FeedItem>& items() const { return items_; }
    const std::shared_ptr<platform::TableView>& table() const { return table_; }

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;

    void fill(app::FeedResult feed);
    void renderRow(platform::Row& row);
    void renderRecord(platform::Row& row, const app::FeedStory& story);
    void onRowTouch(const platform::RowTouchEvent& e);
    platform::Color headingColor() const;

    const FeedListLook& look_;
    app::FeedOptions options_;
    std::shared_ptr<shell::SmallBar> bar_;
    std::shared_ptr<platform::TableView> table_;
    std::vector<app::FeedItem> items_;
};

}  // namespace screens::feeds
