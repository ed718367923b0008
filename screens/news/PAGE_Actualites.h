#pragma once

// The news list: the items of one news channel from its cache, by timing section and latest start
// first, under a sticky heading per section. Unread items have a spinner until their thumbnail is
// drawn; read ones are dimmed. A missing thumbnail downloads 2000 ms after its row is drawn, only
// while the row is still shown. The header marks them all read. A tap shows the item read and opens
// its detail, which stores the flag; coming back shows the list as it was left.

#include <optional>
#include <string>

#include "app/AppContext.h"
#include "screens/news/NewsListBuild.h"
#include "shell/lists/HeadedListScreen.h"

namespace screens::news {

class PAGE_Actualites : public shell::HeadedListScreen {
  public:
    explicit PAGE_Actualites(app::AppContext& ctx);

    static constexpr double kRowHeight = 80;
    static constexpr double kThumbnailDelay = 2000;

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void drawRow(platform::Row& row, std::size_t index) override;
    void tapRow(std::size_t index) override;

    std::optional<int> markAllRead();

    std::string suffix_;
    std::string path_;  // the channel's file; "" when there is none
    NewsList list_;
};

}  // namespace screens::news
