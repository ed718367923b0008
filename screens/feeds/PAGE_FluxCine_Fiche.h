#pragma once

// `PAGE_FluxCine_Fiche`: one film of the cinema programme: its picture, credits, synopsis and showings by day
// (ProgrammeDetail.h).

#include "screens/feeds/ProgrammeDetail.h"

namespace screens::feeds {

class PAGE_FluxCine_Fiche : public ProgrammeDetail {
  public:
    explicit PAGE_FluxCine_Fiche(app::AppContext& ctx) : ProgrammeDetail(ctx, Programme::Film) {}
};

}  // namespace screens::feeds
