#pragma once

// The parameters of the deal screens.

#include <optional>
#include <string>

#include "platform/scene/Scene.h"

namespace app {

// PAGE_BonsPlans and PAGE_BonsPlans_C: the deals of one slot.
struct DealListParams {
    // The slot's number suffix ("" or absent: the first slot, "2": the second).
    std::optional<std::string> bpnumber;
    // 2 once the second deal slot is on (a home tile tells), else 1.
    int bptype = 1;

    platform::Params toParams() const;
    static DealListParams fromParams(const platform::Params& params);
};

// PAGE_BonsPlans_Fiche: one deal.
struct DealDetailParams {
    std::string bpnum;
    // The deal's merchant, when the opener knows it.
    std::optional<std::string> asnumber;

    platform::Params toParams() const;
    static DealDetailParams fromParams(const platform::Params& params);
};

}  // namespace app
