#pragma once

#include <functional>

#include "demo/Scripts.h"

namespace demo {

// A category tree as a CommList of CategoryArray items ([number, name, SubCategoryMap, count]), numbered
// from `first`. `count` gives the number of items of a category (sub-category null) or of one of its
// sub-categories; empty categories and sub-categories are left out, and the sub-categories that stay are
// numbered "1" .. "k". With `wholeFirst` (the deal and product trees), entry "1" stands for the whole
// category (number 0, named "Tout", its count the category's) and the sub-categories follow from "2",
// except in a category marked to carry none (`whole` false), whose map stays empty.
CommList categoryList(const std::vector<Category>& tree, int first,
                      const std::function<int(const Category&, const SubCategory*)>& count,
                      bool wholeFirst = false);

// Whether a merchant is listed under a category of the directory and, unless `sub` is 0, under one of
// its sub-categories. The gift-voucher and loyalty categories list merchants by their flags.
bool inMerchantCategory(const Merchant& m, const Category& c, int sub);
const Category* findCategory(const std::vector<Category>& tree, int id);

}  // namespace demo
