#pragma once

// `PAGE_AgendaTouristiqueOrvel_Listing`: the agenda of events, a feed list (FeedList.h).

#include "screens/feeds/FeedList.h"

namespace screens::feeds {

class PAGE_AgendaTouristiqueOrvel_Listing : public FeedList {
  public:
    explicit PAGE_AgendaTouristiqueOrvel_Listing(app::AppContext& ctx) : FeedList(ctx, FeedKind::Agenda) {}
};

}  // namespace screens::feeds
