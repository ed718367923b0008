#include "app/sync/NewsStore.h"

#include "app/sync/CommList.h"
#include "app/sync/DayEpoch.h"
#include "app/sync/SlotStore.h"

namespace app {

using platform::Database;
using platform::DbStatus;
using platform::Json;

const Table kNewsTable{
    .name = "myactualites",
    .columns = {"actunum", "titre", "texte", "photo", "ext", "date_dbt", "read", "timestampdbt", "section"},
    .key = {"actunum"},
    .later = {{"section", "INTEGER"}},
    .keptOnUpdate = {"read"},
};

namespace {

std::optional<std::string> plainText(const Json& item, const char* key) {
    const Json* v = platform::jsonAt(item, key);
    if (!v || v->is_array() || v->is_object()) return std::nullopt;
    return platform::jsonText(*v);
}

// The same, a text moved out of the reply.
bool takePlainText(Json& item, const char* key, std::string& into) {
    auto it = item.find(key);
    if (it == item.end() || it->is_array() || it->is_object()) return false;
    if (it->is_string()) {
        into = std::move(it->get_ref<std::string&>());
    } else {
        into = platform::jsonText(*it);
    }
    return true;
}

}  // namespace

std::optional<std::string> newsNumber(const Json& item) {
    auto id = item.is_object() ? plainText(item, "ID") : std::nullopt;
    if (!id || id->empty()) return std::nullopt;
    return id;
}

std::optional<NewsRecord> newsFromItem(Json& item, DayEnds& dayEnds) {
    if (!item.is_object()) return std::nullopt;
    auto id = newsNumber(item);
    if (!id) return std::nullopt;
    NewsRecord n;
    n.actunum = std::move(*id);
    if (!takePlainText(item, "titre", n.titre) || !takePlainText(item, "texte", n.texte) ||
        !takePlainText(item, "photo", n.photo) || !takePlainText(item, "date_dbt", n.date_dbt) ||
        !takePlainText(item, "date_fin", n.ext) || !takePlainText(item, "sect", n.section))
        return std::nullopt;
    auto epoch = dayEnds.of(n.date_dbt);
    if (!epoch) return std::nullopt;
    n.timestampdbt = *epoch;
    return n;
}

std::optional<NewsList> readNewsList(std::string_view body) {
    DayEnds dayEnds;
    return readReplyItems<NewsRecord>(
        body, [&dayEnds](Json& item) { return newsFromItem(item, dayEnds); }, newsNumber);
}

DbStatus NewsStore::prepareTable(Database& db) {
    return app::prepareTable(db, kNewsTable);
}

StoreResult NewsStore::store(const NewsList& items, bool purge) const {
    std::vector<std::string> stamps;
    stamps.reserve(items.items.size());
    std::vector<RowRefs> rows;
    rows.reserve(items.items.size());
    for (const auto& n : items.items) {
        const std::string& stamp = stamps.emplace_back(std::to_string(n.timestampdbt));
        rows.push_back({n.actunum, n.titre, n.texte, n.photo, n.ext, n.date_dbt, std::string_view("0"), stamp,
                        n.section});
    }
    std::optional<SlotPurge> purging;
    if (purge) {
        purging = SlotPurge{{}, "actunum", items.unreadableKeys, {}};
        purging->numbers.reserve(items.items.size());
        for (const auto& n : items.items) purging->numbers.push_back(n.actunum);
    }
    return storeSlotRows(path_, kNewsTable, prepareTable, rows, purging);
}

}  // namespace app
