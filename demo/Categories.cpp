/*
 * Builds the numbered category list from a category tree, and decides which merchants belong to a
 * category. Counting is left to the caller's function, asked once per category and, if that is not
 * 0, once per sub-category.
 */
#include "demo/Categories.h"

namespace demo {

CommList categoryList(const std::vector<Category>& tree, int first,
                      const std::function<int(const Category&, const SubCategory*)>& count, bool wholeFirst) {
    CommList list(first);
    for (const auto& c : tree) {
        int total = count(c, nullptr);
        if (total == 0) continue;
        Json names = Json::object(), ids = Json::object(), counts = Json::object();
        int k = 0;
        if (wholeFirst && c.whole) {
            names["1"] = "Tout";
            ids["1"] = 0;
            counts["1"] = total;
            k = 1;
        }
        for (const auto& s : c.sub) {
            int n = count(c, &s);
            if (n == 0) continue;
            // The number advances only for sub-categories that are kept, so the keys have no gaps:
            // with "Tout" at "1" and counts 3, 0, 5, the first gets "2" and the third "3".
            std::string key = std::to_string(++k);
            names[key] = wireText(s.nom);
            ids[key] = s.id;
            counts[key] = n;
        }
        Json map = Json::object();
        map["sscatnom"] = names;
        map["sscatid"] = ids;
        map["sscatnbc"] = counts;
        list.add(Json::array({c.id, wireText(c.nom), map, total}));
    }
    return list;
}

bool inMerchantCategory(const Merchant& m, const Category& c, int sub) {
    bool inSub = sub == 0 || m.cat2 == sub;
    switch (c.kind) {
        case CategoryKind::Vouchers:
            return m.cheq == "1" && inSub;
        case CategoryKind::Loyalty:
            return m.hasLoyalty() && inSub;
        case CategoryKind::ByCategory:
            break;
    }
    // Only by-category entries get here; the flag categories returned above without looking at
    // cat1.
    return m.cat1 == c.id && inSub;
}

// The result points into `tree`, so it lasts only while that vector is left unchanged.
const Category* findCategory(const std::vector<Category>& tree, int id) {
    for (const auto& c : tree)
        if (c.id == id) return &c;
    return nullptr;
}

}  // namespace demo
