#pragma once

// Where the deal list leads, worked out before anything moves: a tap on a deal (the deal detail,
// or the product page for a promoted product), and the back button and back key (by `viacat`).

#include <string>

#include "platform/scene/Scene.h"
#include "screens/deals/DealListBuild.h"

namespace screens::deals {

struct DealTap {
    std::string scene;  // removed (recycled) first, then opened with a slide to the left
    platform::Params params;
};

// `promo` "0": PAGE_BonsPlans_Fiche with `bpnum` and `asnumber`; any other value: PAGE_Catalogue_Fiche
// with `prodnum` = `bpnum` and `asnumber`.
DealTap planDealTap(const DealRow& deal);

// "1": PAGE_BonsPlans_C; "0": PAGE_BonsPlans_SC; anything else: PAGE_Accueil.
const char* dealListBack(const std::string& viacat);

}  // namespace screens::deals
