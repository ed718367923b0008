#pragma once

// Opening a deal for its detail page: the deal read from its source and marked read, in one
// operation on the source's file, before the page draws anything.
//
// The rows of the deal's number are read in table order. In a slot table one number may stand
// twice, once as a deal (`promo` "0") and once as a promoted product (`promo` "1"): the deal row
// is the one shown and marked, and the promoted product is left alone; a number without a deal row
// falls back to its other row. A pass table has no `promo`: each of its rows is a deal. Where rows
// tie, the last one read wins. A column the table lacks reads as absent.
//
// A deal whose `read` is exactly "0" is marked: `read` becomes "1" on its row (by number and
// `promo`; by number alone in a table without `promo`). For a slot deal the slot's unread count is
// then counted again from the file (the rows whose `read` is "0"), so that it never drifts from
// what the file holds nor goes below 0.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/deals/DealSource.h"
#include "platform/files/Files.h"
#include "platform/store/DbTypes.h"

namespace app {

// The deal as its row holds it, every column as stored; absent when the table lacks it or it is
// NULL.
struct DetailDeal {
    std::string bpnum;
    std::optional<std::string> titre, texte, asnumber, nom, latitude, longitude, date_dbt, date_fin, read,
        promo;
    std::optional<std::string> photo, photo2, photo3;

    // The photos set, in the order `photo`, `photo2`, `photo3`: an absent, empty or "0" entry is
    // no photo.
    std::vector<std::string> photos() const;
};

struct DealOpening {
    // The deal, when its number has a row in the source.
    std::optional<DetailDeal> deal;
    // Whether this opening marked it read.
    bool marked = false;
    // A slot deal just marked: the slot's unread rows left in the file.
    std::optional<int> unreadLeft;
};

// The text of a column of a result row; nullopt when the row has no such column or it was NULL.
std::optional<std::string> columnValue(const platform::DbRow& row, std::string_view column);

// Reads the deal of that number from the source's file and marks it read; nothing when the file
// or the table does not exist (the file is not created).
DealOpening openDeal(const platform::Files& files, const DealSource& source, const std::string& bpnum);

// A promoted product opened on its product page, whichever screen opened it: its deal rows are the
// rows of the slot's table with the product's number as `bpnum` and `promo` "1". When the last of
// them read holds `read` "0", they are all marked read (values bound) and the slot's unread rows are
// counted again from the file. Nothing when the file or the table does not exist (the file is not
// created) or no such row is unread.
DealOpening markPromotedProductRead(const platform::Files& files, const DealSource& slot,
                                    const std::string& prodnum);

// The unread rows left in a deal slot's file after a detail marked one read become the slot's
// counter (never "one less", which drifts from the file and can go below 0). Its badges follow only
// while they show a count: they take the new count and hide at 0, and a hidden badge is never shown
// from here.
void takeUnreadLeft(ContentSlots& slots, const std::string& slotSuffix, int unreadLeft);

}  // namespace app
