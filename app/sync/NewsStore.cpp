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

}  // namespace

std::optional<std::string> newsNumber(const Json& item) {
    auto id = item.is_object() ? plainText(item, "ID") : std::nullopt;
    if (!id || id->empty()) return std::nullopt;
    return id;
}

std::optional<NewsRecord> newsFromItem(const Json& item) {
    if (!item.is_object()) return std::nullopt;
    auto plain = [&](const char* key) { return plainText(item, key); };
    auto id = newsNumber(item), titre = plain("titre"), texte = plain("texte"), photo = plain("photo"),
         first = plain("date_dbt"), last = plain("date_fin"), sect = plain("sect");
    if (!id || !titre || !texte || !photo || !first || !last || !sect) return std::nullopt;
    auto epoch = dayEndEpoch(*first);
    if (!epoch) return std::nullopt;
    return NewsRecord{*id, *titre, *texte, *photo, *last, *first, *epoch, *sect};
}

std::optional<NewsList> readNewsList(std::string_view body) {
    return readReplyItems<NewsRecord>(body, newsFromItem, newsNumber);
}

DbStatus NewsStore::prepareTable(Database& db) {
    return app::prepareTable(db, kNewsTable);
}

StoreResult NewsStore::store(const NewsList& items, bool purge) const {
    std::vector<Row> rows;
    rows.reserve(items.items.size());
    for (const auto& n : items.items)
        rows.push_back({n.actunum, n.titre, n.texte, n.photo, n.ext, n.date_dbt, "0",
                        std::to_string(n.timestampdbt), n.section});
    std::optional<SlotPurge> purging;
    if (purge) {
        purging = SlotPurge{{}, "actunum", items.unreadableKeys};
        for (const auto& n : items.items) purging->numbers.insert(n.actunum);
    }
    return storeSlotRows(path_, kNewsTable, prepareTable, rows, purging);
}

}  // namespace app
