#include "app/deals/DealOpening.h"

#include "app/sync/UnreadCount.h"
#include "platform/store/Database.h"

namespace app {

namespace {

std::optional<std::string> field(const platform::DbRow& row, const char* column) {
    const auto it = row.find(column);
    if (it == row.end()) return std::nullopt;
    return it->second;
}

bool isDealRow(const platform::DbRow& row) {
    const auto promo = field(row, "promo");
    return !promo || *promo == "0";
}

DetailDeal dealOf(const platform::DbRow& row, const std::string& bpnum) {
    DetailDeal d;
    d.bpnum = bpnum;
    d.titre = field(row, "titre");
    d.texte = field(row, "texte");
    d.asnumber = field(row, "asnumber");
    d.nom = field(row, "nom");
    d.latitude = field(row, "latitude");
    d.longitude = field(row, "longitude");
    d.date_dbt = field(row, "date_dbt");
    d.date_fin = field(row, "date_fin");
    d.read = field(row, "read");
    d.promo = field(row, "promo");
    d.photo = field(row, "photo");
    d.photo2 = field(row, "photo2");
    d.photo3 = field(row, "photo3");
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
    DealOpening out;
    if (!platform::isSqlIdentifier(source.table) || !files.exists(platform::Dir::Documents, source.file))
        return out;
    auto db = platform::Database::open(files.path(platform::Dir::Documents, source.file));
    if (!db || !db.value.tableExists(source.table)) return out;

    const std::string table = source.table;
    const auto rows = db.value.query("SELECT * FROM " + table + " WHERE bpnum = ? ORDER BY rowid", {bpnum});
    if (!rows || rows.value.empty()) return out;
    const platform::DbRow* chosen = nullptr;
    for (const platform::DbRow& row : rows.value)
        if (isDealRow(row)) chosen = &row;
    if (!chosen) chosen = &rows.value.back();
    out.deal = dealOf(*chosen, bpnum);

    if (out.deal->read != "0") return out;
    const platform::DbStatus done =
        out.deal->promo ? db.value.run("UPDATE " + table + " SET read = '1' WHERE bpnum = ? AND promo = ?",
                                       {bpnum, *out.deal->promo})
                        : db.value.run("UPDATE " + table + " SET read = '1' WHERE bpnum = ?", {bpnum});
    if (!done) return out;
    out.marked = true;
    if (source.countsUnread()) out.unreadLeft = countUnreadRows(db.value, table);
    return out;
}

}  // namespace app
