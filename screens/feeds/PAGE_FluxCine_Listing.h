#pragma once

// `PAGE_FluxCine_Listing`: the cinema programme, a feed list (FeedList.h).

#include "screens/feeds/FeedList.h"

namespace screens::feeds {

class PAGE_FluxCine_Listing : public FeedList {
  public:
    explicit PAGE_FluxCine_Listing(app::AppContext& ctx) : FeedList(ctx, FeedKind::Cinema) {}
};

}  // namespace screens::feeds
