#pragma once

// The parameters of the deal screens.

#include <optional>
#include <string>

#include "platform/scene/Scene.h"

namespace app {

// PAGE_BonsPlans and PAGE_BonsPlans_C: the deals of one slot, and for the list from the categories
// the category and sub-category it keeps to.
struct DealListParams {
    // The slot's number suffix ("" or absent: the first slot, "2": the second).
    std::optional<std::string> bpnumber;
    // 2 once the second deal slot is on (a home tile tells), else 1.
    int bptype = 1;
    // Only the deals of this category (`cat`); with a sub-category other than "0", only those of it
    // (`sscat`) too. A sub-category without a category filters nothing.
    std::optional<std::string> catnumber, sscatnumber;
    // What the categories pass along: the list does not read them.
    std::optional<std::string> catname, sscatnom;
    std::optional<int> catrowid;

    platform::Params toParams() const;
    static DealListParams fromParams(const platform::Params& params);
};

// PAGE_BonsPlans_SC: the sub-categories of one deal category, by its position in `catBp` counted
// from 1 (`catrowid`), its number and its name (the title).
struct DealCategoryParams {
    std::optional<std::string> bpnumber;
    int bptype = 1;
    std::string catnumber, catname;
    int catrowid = 0;

    platform::Params toParams() const;
    static DealCategoryParams fromParams(const platform::Params& params);
};

// PAGE_BonsPlans_Fiche: one deal.
struct DealDetailParams {
    std::string bpnum;
    // The deal's merchant, when the opener knows it.
    std::optional<std::string> asnumber;
    // The code pass whose deal table holds it ("congres", "tourisme", "adherent"); none for a slot
    // deal.
    std::optional<std::string> fromwhere;

    platform::Params toParams() const;
    static DealDetailParams fromParams(const platform::Params& params);
};

}  // namespace app
