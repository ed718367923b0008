#include "shell/lists/CategoryTree.h"

#include "app/kit/TextCleaning.h"
#include "app/sync/CategoryStore.h"
#include "app/sync/CommList.h"

namespace shell {

using platform::Json;

std::optional<Json> readCategoryTree(std::string_view body) {
    const auto list = app::CommList::parseFrom0(body);
    if (!list) return std::nullopt;
    Json tree = Json::array();
    for (const Json& item : *list) {
        const auto category = app::categoryFromArray(item);
        if (!category) continue;
        tree.push_back({{"id", tree.size()},
                        {"catnumber", category->catnumber},
                        {"nom", app::gsubs(category->nom, "up", 40)},
                        {"sscat", category->sscat},
                        {"nbcomm", category->nbcomm}});
    }
    return tree;
}

const Json& subCategoryMap(const Json& category) {
    static const Json none = Json::object();
    const Json* sscat = platform::jsonAt(category, "sscat");
    return sscat && sscat->is_object() ? *sscat : none;
}

std::string subCategoryEntry(const Json& category, const char* member, int i) {
    const Json* map = platform::jsonAt(subCategoryMap(category), member);
    return map ? platform::jsonText(platform::jsonAt(*map, std::to_string(i))) : std::string();
}

bool hasSubCategoryEntry(const Json& category, int i) {
    const Json* names = platform::jsonAt(subCategoryMap(category), "sscatnom");
    return names && platform::jsonAt(*names, std::to_string(i)) != nullptr;
}

}  // namespace shell
