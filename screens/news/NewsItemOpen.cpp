/*
 * Finds a news channel's file, then reads one item from it and marks that item read. newsFileOf()
 * gives the path that openNewsItem() can take; the latter opens the database, does its work and
 * closes it within the one call. When the file, the database or the row cannot be had, the result
 * simply stays empty.
 */
#include "screens/news/NewsItemOpen.h"

#include <filesystem>

#include "app/store/RowText.h"
#include "app/sync/NewsStore.h"
#include "app/sync/UnreadCount.h"

namespace screens::news {

std::optional<std::string> newsFileOf(const app::ContentSlots& slots, std::string_view suffix) {
    if (suffix != "" && suffix != "2" && suffix != "3") return std::nullopt;
    const app::ContentSlot* slot = slots.bySuffix(app::SlotKind::News, suffix);
    if (!slot || slot->sqlite.empty()) return std::nullopt;
    return slot->sqlite;
}

OpenedNews openNewsItem(const std::string& path, const std::string& actunum) {
    OpenedNews opened;
    std::error_code ec;
    // The error code keeps a failed file check from throwing; it then counts as no file.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return opened;
    auto db = platform::Database::open(path);
    if (!db) return opened;
    const std::string table = app::NewsStore::kTable;
    auto rows = db.value.query("SELECT * FROM " + table + " WHERE actunum = ?", {actunum});
    if (rows && !rows.value.empty()) {
        const platform::DbRow& r = rows.value.back();
        opened.item = NewsItem{app::columnText(r, "actunum"),  app::columnText(r, "titre"),
                               app::columnText(r, "texte"),    app::columnText(r, "photo"),
                               app::columnText(r, "date_dbt"), app::columnText(r, "ext"),
                               app::columnText(r, "read")};
        // Only an exact "0" leads to a write. The returned item keeps that "0", so it tells the
        // state before opening.
        if (opened.item->read == "0") {
            // Whether the update went through or not, the count says what the file holds.
            (void)db.value.run("UPDATE " + table + " SET read = '1' WHERE actunum = ?", {actunum});
            // Counted after the update and before the close, as it needs the open database. The
            // update touches all rows of that number, so duplicates leave the count together.
            opened.unreadLeft = app::countUnreadRows(db.value, table);
        }
    }
    db.value.close();
    return opened;
}

}  // namespace screens::news
