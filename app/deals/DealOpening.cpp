/*
 * Loads one deal or promoted product from a slot's SQLite table and marks it read on its first
 * opening. The result is filled in stages: the deal once a row is found, `marked` once the update
 * succeeded, and the unread count last, for sources that count. An early return hands back what
 * was reached so far. takeUnreadLeft then carries the new count into the slot.
 */
#include "app/deals/DealOpening.h"

#include "app/sync/UnreadCount.h"
#include "platform/store/Database.h"

namespace app {

std::optional<std::string> columnValue(const platform::DbRow& row, std::string_view column) {
    // A NULL column is not in the row, so it gives nullopt, which stays distinct from empty text.
    const auto it = row.find(std::string(column));
    if (it == row.end()) return std::nullopt;
    return it->second;
}

namespace {

bool isDealRow(const platform::DbRow& row) {
    const auto promo = columnValue(row, "promo");
    // Deals and promoted products can share a number in one table; a row without `promo` counts as
    // a deal.
    return !promo || *promo == "0";
}

DetailDeal dealOf(const platform::DbRow& row, const std::string& bpnum) {
    DetailDeal d;
    d.bpnum = bpnum;
    d.titre = columnValue(row, "titre");
    d.texte = columnValue(row, "texte");
    d.asnumber = columnValue(row, "asnumber");
    d.nom = columnValue(row, "nom");
    d.latitude = columnValue(row, "latitude");
    d.longitude = columnValue(row, "longitude");
    d.date_dbt = columnValue(row, "date_dbt");
    d.date_fin = columnValue(row, "date_fin");
    d.read = columnValue(row, "read");
    d.promo = columnValue(row, "promo");
    d.photo = columnValue(row, "photo");
    d.photo2 = columnValue(row, "photo2");
    d.photo3 = columnValue(row, "photo3");
    return d;
}

}  // namespace

std::vector<std::string> DetailDeal::photos() const {
    std::vector<std::string> out;
    for (const std::optional<std::string>* p : {&photo, &photo2, &photo3})
        if (*p && !(*p)->empty() && **p != "0") out.push_back(**p);
    return out;
}

DealOpening openDeal(const platform::Files& files, const DealSource& source, const std::string& bpnum) {
    // The table name is joined into the SQL text because names cannot be bound, so it must be a
    // plain identifier.
    DealOpening out;
    if (!platform::isSqlIdentifier(source.table) || !files.exists(platform::Dir::Documents, source.file))
        return out;
    auto db = platform::Database::open(files.path(platform::Dir::Documents, source.file));
    if (!db || !db.value.tableExists(source.table)) return out;

    const std::string table = source.table;
    const auto rows = db.value.query("SELECT * FROM " + table + " WHERE bpnum = ? ORDER BY rowid", {bpnum});
    if (!rows || rows.value.empty()) return out;
    const platform::DbRow* chosen = nullptr;
    // No break: the last deal row wins. With `promo` "0", "0", "1" the second row is taken; with
    // only "1" rows the fallback below takes the last one.
    for (const platform::DbRow& row : rows.value)
        if (isDealRow(row)) chosen = &row;
    if (!chosen) chosen = &rows.value.back();
    out.deal = dealOf(*chosen, bpnum);

    // A missing `read` differs from "0" too, so such a row is never marked. The returned deal
    // keeps the "0" it was read with, even after the update.
    if (out.deal->read != "0") return out;
    const platform::DbStatus done =
        out.deal->promo ? db.value.run("UPDATE " + table + " SET read = '1' WHERE bpnum = ? AND promo = ?",
                                       {bpnum, *out.deal->promo})
                        : db.value.run("UPDATE " + table + " SET read = '1' WHERE bpnum = ?", {bpnum});
    if (!done) return out;
    out.marked = true;
    // Counted after the update on the same connection, so the row just opened is no longer
    // included.
    if (source.countsUnread()) out.unreadLeft = countUnreadRows(db.value, table);
    return out;
}

DealOpening markPromotedProductRead(const platform::Files& files, const DealSource& slot,
                                    const std::string& prodnum) {
    DealOpening out;
    if (!platform::isSqlIdentifier(slot.table) || !files.exists(platform::Dir::Documents, slot.file))
        return out;
    auto db = platform::Database::open(files.path(platform::Dir::Documents, slot.file));
    if (!db || !db.value.tableExists(slot.table)) return out;
    const std::string table = slot.table;
    // Only rows with `promo` "1" are considered, and there is no fallback to a deal with the same
    // number.
    const auto rows = db.value.query(
        "SELECT * FROM " + table + " WHERE bpnum = ? AND promo = ? ORDER BY rowid", {prodnum, "1"});
    if (!rows || rows.value.empty()) return out;
    out.deal = dealOf(rows.value.back(), prodnum);
    if (out.deal->read != "0") return out;
    // The same `promo` condition as the query, so a deal sharing the number stays unread.
    if (!db.value.run("UPDATE " + table + " SET read = '1' WHERE bpnum = ? AND promo = ?", {prodnum, "1"}))
        return out;
    out.marked = true;
    if (slot.countsUnread()) out.unreadLeft = countUnreadRows(db.value, table);
    return out;
}

void takeUnreadLeft(ContentSlots& slots, const std::string& slotSuffix, int unreadLeft) {
    ContentSlot* slot = slots.bySuffix(SlotKind::Deal, slotSuffix);
    if (!slot) return;
    // Taken before the count is overwritten: going from 3 to 2, or from 1 to 0, is announced,
    // while a slot that stood at 0 only stores the new number.
    const bool shown = slot->unread > 0;
    slot->unread = unreadLeft;
    if (shown) slots.countsChanged(*slot);
}

}  // namespace app
