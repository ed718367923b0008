#pragma once

// `PAGE_FluxSpectacle_Fiche`: one show of the show programme: its picture, credits, web page, dates and
// description (ProgrammeDetail.h).

#include "screens/feeds/ProgrammeDetail.h"

namespace screens::feeds {

class PAGE_FluxSpectacle_Fiche : public ProgrammeDetail {
  public:
    explicit PAGE_FluxSpectacle_Fiche(app::AppContext& ctx) : ProgrammeDetail(ctx, Programme::Show) {}
};

}  // namespace screens::feeds
