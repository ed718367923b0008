#pragma once

// The merchants of one category or sub-category, nearest first: at each opening the list asks the
// list script for them, refills the merchant cache with the reply (keeping the opening states in
// memory), then renders from the cache, grouped into distance bands under sticky headings, members
// first within a band. Each row shows the name, the address, the opening state, a thumbnail (after
// 2000 ms, for a row still displayed) and the gift-voucher and loyalty badges. A failed request
// shows the offline alert, then the cache without opening states. The back arrow and the back key
// lead to the sub-category screen when the list was opened from it, else to the categories.

#include <string>

#include "app/AppContext.h"
#include "app/merchants/MerchantRecord.h"
#include "screens/merchants/MerchantListBuild.h"
#include "shell/lists/HeadedListScreen.h"

namespace screens::merchants {

class PAGE_Commerces_List : public shell::HeadedListScreen {
  public:
    explicit PAGE_Commerces_List(app::AppContext& ctx);

    static constexpr double kRowHeight = 80;
    static constexpr double kThumbnailDelay = 2000;

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void drawRow(platform::Row& row, std::size_t index) override;
    void tapRow(std::size_t index) override;

    void buildList();

    MerchantFilter filter_;
    std::string title_;
    bool openNow_ = false;
    app::OpenStateMap openStates_;
    MerchantList list_;
};

// Where the back arrow and the back key lead: "0" the sub-category screen, anything else the
// categories.
const char* merchantListBack(const std::string& viacat);

// The list's title: the category's name for the whole category, else the sub-category's.
std::string merchantListTitle(const platform::Params& params);

}  // namespace screens::merchants
