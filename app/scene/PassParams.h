#pragma once

// The parameters of the pass event detail (PAGE_Congressiste_Fiche): the tapped item of the pass
// feed under `story`, a record whose members are the CongressEvent's field names (an absent text is
// an absent member; the dates, when the item has them, are members of the record too).

#include "app/feeds/CongressEvent.h"
#include "platform/scene/Scene.h"

namespace app {

struct PassEventParams {
    CongressEvent story;

    platform::Params toParams() const;
    static PassEventParams fromParams(const platform::Params& params);
};

}  // namespace app
