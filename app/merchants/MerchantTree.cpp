/*
 * Reads the open-now category reply into a stored list, turns that list back into categories, and
 * finds a category's place in whichever tree is in use. The session's open-now flag picks between
 * the two trees. Positions count from 1 throughout, so a position holds only for the tree it was
 * found in.
 */
#include "app/merchants/MerchantTree.h"

#include "app/kit/TextCleaning.h"
#include "app/sync/CategoryStore.h"
#include "app/sync/CommList.h"

namespace app {

ContentRequest openCategoriesRequest() {
    return {.script = kCategoryScript, .tail = {{"ouvert", "1"}}, .channel = "open categories"};
}

// An empty list gives an empty array, not nullopt, so the caller can tell no open category from a
// failed request.
std::optional<Params> readOpenCategories(std::string_view body) {
    const auto list = CommList::parse(body);
    if (!list) return std::nullopt;
    Params tree = Params::array();
    for (const platform::Json& item : *list) {
        const auto category = categoryFromArray(item);
        if (!category) continue;
        // The id is taken from the size before the push, so a skipped item leaves no gap: if the
        // second of three does not read, the third gets id 2.
        tree.push_back({{"id", tree.size() + 1},
                        {"catnumber", category->catnumber},
                        {"nom", gsubs(category->nom, "up", 40)},
                        {"sscat", category->sscat},
                        {"nbcomm", category->nbcomm}});
    }
    return tree;
}

std::vector<MerchantCategory> openCategoryList(const Params& catOpen) {
    std::vector<MerchantCategory> out;
    if (!catOpen.is_array()) return out;
    for (const platform::Json& entry : catOpen) {
        MerchantCategory c;
        // Numbered afresh from the position; the stored id is not read.
        c.id = static_cast<int>(out.size()) + 1;
        if (entry.is_object()) {
            c.catnumber = platform::jsonText(entry, "catnumber");
            c.nom = platform::jsonText(entry, "nom");
            c.nbcomm = platform::jsonText(entry, "nbcomm");
            if (const platform::Json* sscat = platform::jsonAt(entry, "sscat")) c.sscat = *sscat;
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<MerchantCategory> categoryTreeInUse(const Session& session) {
    return session.onlyOpenComm == 1 ? openCategoryList(session.catOpen) : session.cat;
}

std::optional<std::size_t> resolveCategory(const std::vector<MerchantCategory>& tree,
                                           const std::string& catnumber, std::optional<int> catrowid) {
    // The lower bound is tested before the cast, because a negative int would become a huge
    // size_t. A position of 3 whose entry carries another catnumber falls through to the search.
    if (catrowid && *catrowid >= 1 && static_cast<std::size_t>(*catrowid) <= tree.size() &&
        tree[static_cast<std::size_t>(*catrowid) - 1].catnumber == catnumber)
        return static_cast<std::size_t>(*catrowid);
    for (std::size_t i = 0; i < tree.size(); ++i)
        if (tree[i].catnumber == catnumber) return i + 1;
    return std::nullopt;
}

}  // namespace app
