/*
 * Reads a deal reply into records and writes them to one SQLite table. The readers are nested:
 * readDeal calls readBody, which calls readHead, and each needs more positions than the one it
 * calls. They move texts out of the item, so an item can be read only once; its number is copied,
 * to survive a failure. readDealList separates the deals from the numbers of unreadable items, and
 * DealStore::store turns the deals into rows of references, using those numbers only when it
 * purges.
 */
#include "app/sync/DealStore.h"

#include <utility>

#include "app/sync/CommList.h"
#include "app/sync/DayEpoch.h"
#include "app/sync/SlotStore.h"

namespace app {

using platform::Database;
using platform::DbStatus;
using platform::Json;

const Table kDealTable{
    .name = "mybonsplans",
    .columns = {"bpnum", "titre",   "texte",    "asnumber", "nom",    "latitude",     "longitude",
                "photo", "ext",     "date_dbt", "date_fin", "read",   "timestampfin", "timestampdbt",
                "theme", "section", "cat",      "sscat",    "photo2", "photo3",       "promo"},
    .key = {"bpnum", "promo"},
    .later =
        [] {
            // Extends a copy, because the shared list also serves a table that has no `promo`.
            std::vector<LaterColumn> later = kDealLaterColumns;
            later.push_back({"promo", "", "0"});
            return later;
        }(),
    .keptOnUpdate = {"read"},
};

namespace {

// A number or a text of the reply as the table keeps it.
std::optional<std::string> keyText(const FlatValue* v) {
    if (!v) return std::nullopt;
    if (v->kind == FlatValue::Kind::Text) {
        // An empty text counts as missing, so it never becomes part of a row's key.
        if (v->text.empty()) return std::nullopt;
        return v->text;
    }
    // Only whole numbers can be keys: 12 is accepted, while 12.5, true and null are not.
    if (v->kind == FlatValue::Kind::Plain && (v->plain.is_number_integer() || v->plain.is_number_unsigned()))
        return platform::jsonText(v->plain);
    return std::nullopt;
}

// Any plain value of the reply as text, a text moved out of the item; arrays and objects are not
// plain values.
bool takePlainText(FlatValue* v, std::string& into) {
    if (!v || v->kind == FlatValue::Kind::Composite) return false;
    if (v->kind == FlatValue::Kind::Text) {
        // The item's text is spent after this, so a position must not be taken twice.
        into = std::move(v->text);
    } else {
        into = platform::jsonText(v->plain);
    }
    return true;
}

}  // namespace

RowRefs dealRow(const DealRecord& d, DealStamps& stamps) {
    // A row only refers to texts, so the two numbers are written out into the caller's storage;
    // local strings would be gone before the row is bound.
    stamps.timestampfin = std::to_string(d.timestampfin);
    stamps.timestampdbt = std::to_string(d.timestampdbt);
    return {d.bpnum,
            d.titre,
            d.texte,
            d.asnumber,
            d.nom,
            d.latitude,
            d.longitude,
            d.photo,
            d.ext,
            d.date_dbt,
            d.date_fin,
            std::string_view("0"),
            stamps.timestampfin,
            stamps.timestampdbt,
            d.theme,
            d.section,
            d.cat,
            d.sscat,
            d.photo2,
            d.photo3,
            d.promo};
}

std::optional<std::string> dealNumber(const FlatItem& item) {
    return item.isArray ? keyText(item.at(0)) : std::nullopt;
}

namespace {

// The readers below fill a record in place: a reply's thousands of deals are not moved from one
// record to the next.
bool readHead(FlatItem& item, DayEnds& dayEnds, DealRecord& d) {
    if (!item.isArray || item.values.size() < 11) return false;
    // Positions count from 1 here and from 0 in the item: at(1) is item.at(0).
    auto at = [&](size_t position) { return item.at(position - 1); };
    auto bpnum = keyText(at(1));
    if (!bpnum) return false;
    d.bpnum = std::move(*bpnum);
    std::pair<std::string*, size_t> plain[] = {
        {&d.titre, 2},     {&d.texte, 3}, {&d.asnumber, 4}, {&d.nom, 5},       {&d.latitude, 6},
        {&d.longitude, 7}, {&d.photo, 8}, {&d.ext, 9},      {&d.date_dbt, 10}, {&d.date_fin, 11},
    };
    for (auto& [field, position] : plain) {
        if (!takePlainText(at(position), *field)) return false;
    }
    // The date is taken from the record, since the loop above has moved it out of the item.
    auto lastDay = dayEnds.of(d.date_fin);
    if (!lastDay) return false;
    d.timestampfin = *lastDay;
    return true;
}

bool readBody(FlatItem& item, DayEnds& dayEnds, DealRecord& d) {
    // Checked before readHead, which is content with 11 values and would start moving texts out of
    // an item that is too short.
    if (!item.isArray || item.values.size() < 18) return false;
    auto at = [&](size_t position) { return item.at(position - 1); };
    if (!readHead(item, dayEnds, d)) return false;
    std::pair<std::string*, size_t> plain[] = {
        {&d.theme, 13}, {&d.section, 14}, {&d.cat, 15}, {&d.sscat, 16}, {&d.photo2, 17}, {&d.photo3, 18},
    };
    for (auto& [field, position] : plain) {
        if (!takePlainText(at(position), *field)) return false;
    }
    // `date_dbt` was filled by readHead, so this has to come after that call.
    auto firstDay = dayEnds.of(d.date_dbt);
    if (!firstDay) return false;
    d.timestampdbt = *firstDay;
    return true;
}

bool readDeal(FlatItem& item, DayEnds& dayEnds, DealRecord& d) {
    if (!item.isArray || item.values.size() < 19) return false;
    // Index 18 is the nineteenth position. Both key parts are checked before readBody moves
    // anything.
    auto promo = keyText(item.at(18));
    if (!promo || !keyText(item.at(0))) return false;
    if (!readBody(item, dayEnds, d)) return false;
    d.promo = std::move(*promo);
    return true;
}

template <bool (*Read)(FlatItem&, DayEnds&, DealRecord&)>
std::optional<DealRecord> recordOf(FlatItem& item, DayEnds& dayEnds) {
    // A reader that fails may leave the record half filled; it is dropped here, but the texts
    // already moved are lost to the item.
    DealRecord d;
    if (!Read(item, dayEnds, d)) return std::nullopt;
    return d;
}

}  // namespace

std::optional<DealRecord> dealHeadFromArray(FlatItem& item, DayEnds& dayEnds) {
    return recordOf<readHead>(item, dayEnds);
}

std::optional<DealRecord> dealBodyFromArray(FlatItem& item, DayEnds& dayEnds) {
    return recordOf<readBody>(item, dayEnds);
}

std::optional<DealRecord> dealFromArray(FlatItem& item, DayEnds& dayEnds) {
    return recordOf<readDeal>(item, dayEnds);
}

namespace {

// An item of a deal reply as it was read: its deal, or the number of an item that did not read.
struct DealSlot {
    DealRecord deal;
    // When false, `deal` may be half filled and must not be used.
    bool read = false;
    std::optional<std::string> number;
};

}  // namespace

std::optional<DealList> readDealList(std::string_view body) {
    // Read as the text streams, each item into its deal as soon as it ends: a deal reply is
    // thousands of arrays of texts, and a document of it would cost more than storing it.
    DayEnds dayEnds;
    auto slots = readFlatList<DealSlot>(body, [&dayEnds](FlatItem& item, DealSlot& slot) {
        slot.read = readDeal(item, dayEnds, slot.deal);
        if (!slot.read) slot.number = dealNumber(item);
    });
    if (!slots) return std::nullopt;
    DealList out;
    out.items.reserve(slots->size());
    for (std::size_t i = 0; i < slots->size(); ++i) {
        DealSlot& slot = (*slots)[i];
        if (slot.read) {
            out.items.push_back(std::move(slot.deal));
            continue;
        }
        ++out.unreadable;
        // An item without a number is still counted above, but it cannot protect any stored rows.
        if (slot.number) out.unreadableKeys.insert(std::move(*slot.number));
    }
    return out;
}

DbStatus DealStore::prepareTable(Database& db) {
    if (auto s = app::prepareTable(db, kDealTable); !s) return s;
    // Runs second because the column may only just have been added. NULL equals nothing in SQL, so
    // an `=` on the key could not find such a row.
    return db.run("DELETE FROM mybonsplans WHERE promo IS NULL");
}

StoreResult DealStore::store(const DealList& deals, bool purge, int64_t nowEpoch) const {
    // Sized in full beforehand: the rows refer to texts inside these elements, so the vector must
    // not grow once the first row is made.
    std::vector<DealStamps> stamps(deals.items.size());
    std::vector<RowRefs> rows;
    rows.reserve(deals.items.size());
    for (std::size_t i = 0; i < deals.items.size(); ++i) rows.push_back(dealRow(deals.items[i], stamps[i]));
    std::optional<SlotPurge> purging;
    if (purge) {
        purging =
            SlotPurge{[nowEpoch](Database& tx) {
                          // The stamp is stored as text, and SQLite orders any text after any
                          // number, so without the cast no row would ever count as ended.
                          return tx.run("DELETE FROM mybonsplans WHERE CAST(timestampfin AS INTEGER) < ?",
                                        {static_cast<int64_t>(nowEpoch)});
                      },
                      "bpnum",
                      deals.unreadableKeys,
                      {}};
        purging->numbers.reserve(deals.items.size());
        purging->firstSparesReply = true;
        for (const auto& deal : deals.items) {
            // Only the number is listed, so a stored row whose `promo` left the reply stays while
            // its number is still named there.
            purging->numbers.push_back(deal.bpnum);
            // The stored text of the stamp reads back as the very number.
            if (deal.timestampfin < nowEpoch) purging->firstSparesReply = false;
        }
    }
    return storeSlotRows(path_, kDealTable, prepareTable, rows, purging);
}

}  // namespace app
