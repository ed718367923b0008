#pragma once

// `PAGE_FluxSpectacle_Listing`: the show programme, a feed list (FeedList.h).

#include "screens/feeds/FeedList.h"

namespace screens::feeds {

class PAGE_FluxSpectacle_Listing : public FeedList {
  public:
    explicit PAGE_FluxSpectacle_Listing(app::AppContext& ctx) : FeedList(ctx, FeedKind::Shows) {}
};

}  // namespace screens::feeds
