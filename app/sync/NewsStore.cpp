#include "app/sync/NewsStore.h"
#include "app/sync/UnreadCount.h"

#include <map>
#include <set>

#include "app/kit/Schema.h"
#include "app/sync/CommList.h"
#include "app/sync/DayEpoch.h"

namespace app {

using platform::Database;
using platform::DbStatus;
using platform::Json;
using platform::SqlValue;

std::optional<NewsRecord> newsFromItem(const Json& item) {
    if (!item.is_object()) return std::nullopt;
    auto plain = [&](const char* key) -> std::optional<std::string> {
        const Json* v = platform::jsonAt(item, key);
        if (!v || v->is_array() || v->is_object()) return std::nullopt;
        return platform::jsonText(*v);
    };
    auto id = plain("ID"), titre = plain("titre"), texte = plain("texte"), photo = plain("photo"),
         first = plain("date_dbt"), last = plain("date_fin"), sect = plain("sect");
    if (!id || id->empty() || !titre || !texte || !photo || !first || !last || !sect) return std::nullopt;
    auto epoch = dayEndEpoch(*first);
    if (!epoch) return std::nullopt;
    return NewsRecord{*id, *titre, *texte, *photo, *last, *first, *epoch, *sect};
}

std::optional<std::vector<NewsRecord>> readNewsList(std::string_view body) {
    auto list = CommList::parse(body);
    if (!list) return std::nullopt;
    std::vector<NewsRecord> items;
    for (const auto& item : *list) {
        auto news = newsFromItem(item);
        if (!news) return std::nullopt;
        items.push_back(std::move(*news));
    }
    return items;
}

DbStatus NewsStore::prepareTable(Database& db) {
    if (auto s =
            db.exec("CREATE TABLE IF NOT EXISTS myactualites (id INTEGER PRIMARY KEY, actunum, titre, texte, "
                    "photo, ext, date_dbt, read, timestampdbt, section)");
        !s) {
        return s;
    }
    if (!dbColumnExists(db, kTable, "section")) {
        return db.exec("ALTER TABLE myactualites ADD COLUMN section INTEGER");
    }
    return {};
}

NewsStoreResult NewsStore::store(const std::vector<NewsRecord>& items, bool purge) const {
    NewsStoreResult result;
    auto opened = Database::open(path_);
    if (!opened) {
        result.error = opened.error;
        return result;
    }
    auto fail = [&](const std::string& error) {
        result.error = error;
        return false;
    };
    DbStatus status = opened.value.transaction([&](Database& tx) {
        if (auto s = prepareTable(tx); !s) return fail(s.error);
        std::map<std::string, std::vector<int64_t>> held;
        auto rows = tx.query("SELECT id, actunum FROM myactualites");
        if (!rows) return fail(rows.error);
        for (const auto& row : rows.value) {
            auto num = row.find("actunum");
            held[num == row.end() ? "" : num->second].push_back(std::stoll(row.at("id")));
        }
        auto insert = tx.prepare(
            "INSERT INTO myactualites (actunum, titre, texte, photo, ext, date_dbt, read, timestampdbt, "
            "section) "
            "VALUES (?, ?, ?, ?, ?, ?, '0', ?, ?)");
        auto update = tx.prepare(
            "UPDATE myactualites SET titre = ?, texte = ?, photo = ?, ext = ?, date_dbt = ?, timestampdbt = "
            "?, "
            "section = ? WHERE id = ?");
        if (!insert) return fail(insert.error);
        if (!update) return fail(update.error);
        std::set<std::string> numbers;
        for (const auto& n : items) {
            numbers.insert(n.actunum);
            auto& ids = held[n.actunum];
            const std::string epoch = std::to_string(n.timestampdbt);
            if (ids.empty()) {
                auto s = insert.value.run(
                    {n.actunum, n.titre, n.texte, n.photo, n.ext, n.date_dbt, epoch, n.section});
                if (!s) return fail(s.error);
                ids.push_back(tx.lastInsertId());
            } else {
                for (int64_t id : ids) {
                    auto s = update.value.run(
                        {n.titre, n.texte, n.photo, n.ext, n.date_dbt, epoch, n.section, id});
                    if (!s) return fail(s.error);
                }
            }
        }
        if (purge) {
            auto remove = tx.prepare("DELETE FROM myactualites WHERE id = ?");
            if (!remove) return fail(remove.error);
            for (const auto& [number, ids] : held) {
                if (numbers.count(number)) continue;
                for (int64_t id : ids) {
                    if (auto s = remove.value.run({id}); !s) return fail(s.error);
                }
            }
        }
        result.unread = countUnreadRows(tx, "myactualites");
        return true;
    });
    result.ok = status.ok;
    if (!status.ok && result.error.empty()) result.error = status.error;
    return result;
}

}  // namespace app
