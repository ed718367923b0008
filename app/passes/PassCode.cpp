/*
 * Judges a typed pass code against the feed's items and keeps accepted codes in a small database
 * table. checkPassCode gives the verdict and the window, append stores them, and load followed by
 * isPassValid tells whether a stored window still holds. Times are epoch seconds at local
 * midnight, so today must be a local midnight too. The table's own columns decide whether a window
 * is written and read, which lets one store class serve all three passes.
 */
#include "app/passes/PassCode.h"

#include <charconv>

#include "app/store/StoreFile.h"
#include "app/store/TableWriter.h"
#include "platform/core/LocalTime.h"

namespace app {

const Table kCongressPassTable{
    .name = "myCongres",
    .columns = {"code", "ostimedatedebut", "ostimedatefin"},
};

const Table kTourismPassTable{
    .name = "myHotel",
    .columns = {"code"},
};

const Table kMemberPassTable{
    .name = "myAdh",
    .columns = {"code"},
};

int64_t localMidnight(int64_t epochSeconds) {
    const platform::LocalDateTime t = platform::toLocal(epochSeconds);
    return platform::localEpoch(t.year, t.month, t.day);
}

int64_t nextLocalMidnight(int64_t epochSeconds) {
    const platform::LocalDateTime t = platform::toLocal(epochSeconds);
    // mktime carries day 32 into the next month and so on.
    return platform::localEpoch(t.year, t.month, t.day + 1);
}

PassCheck checkPassCode(const std::vector<CongressEvent>& items, std::string_view typed, int64_t today,
                        PassRule rule) {
    PassCheck check;
    // Just this one item is judged: if its window has ended, a later item with the same code is
    // not tried.
    const CongressEvent* item = firstWithCode(items, typed);
    if (item && rule == PassRule::CodeOnly) {
        check.item = item;
        check.verdict = PassVerdict::Accepted;
        return check;
    }
    // Returns the default NoMatch with a null item, even when the code was found but has no dates.
    if (!item || !item->dates) return check;
    check.item = item;
    check.window = {item->dates->ostimedatedebut, item->dates->ostimedatefin};
    // For an item whose only day is 10 June the end becomes midnight of 11 June, so today 11 June
    // is accepted and 12 June is Ended.
    if (check.window.start == check.window.end) check.window.end = nextLocalMidnight(check.window.start);
    if (today < check.window.start) {
        check.verdict = PassVerdict::NotYetOpen;
    } else if (check.window.end < today) {
        check.verdict = PassVerdict::Ended;
    } else {
        check.verdict = PassVerdict::Accepted;
    }
    return check;
}

bool isPassValid(const StoredPass& pass, int64_t today) {
    // Meant for passes with a window: a code-only pass loads with 0 to 0, which no present day
    // falls in.
    return pass.window.start <= today && today <= pass.window.end;
}

namespace {

std::optional<int64_t> seconds(const std::string& text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "", "12x" and a value beyond 64 bits all give none.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// append and load both ask this, so the columns written and the columns read stay in step.
bool keepsWindow(const Table& table) {
    return table.indexOf("ostimedatedebut") != std::string::npos;
}

}  // namespace

bool PassCodeStore::append(const StoredPass& pass) const {
    const StoreResult result = storeInFile(path_, [&](platform::Database& tx, StoreResult& r) {
        if (auto s = prepareTable(tx, table_); !s) return s;
        auto writer = TableWriter::prepare(tx, table_);
        if (!writer) return platform::DbStatus::failure(writer.error);
        // Values go in the order of the table's columns: code, start, end.
        Row row = {pass.code};
        if (keepsWindow(table_)) {
            row.emplace_back(std::to_string(pass.window.start));
            row.emplace_back(std::to_string(pass.window.end));
        }
        writeRows(writer.value, {std::move(row)}, r);
        // Exactly one row must be stored; otherwise the failure status carries the writer's error
        // out.
        if (r.stored != 1) return platform::DbStatus::failure(r.error);
        return platform::DbStatus{};
    });
    return result.ok;
}

std::optional<StoredPass> PassCodeStore::load() const {
    auto db = platform::Database::open(path_);
    if (!db) return std::nullopt;
    std::optional<StoredPass> pass;
    // Creates the table when missing, so a first load finds no rows instead of failing on the
    // query.
    if (prepareTable(db.value, table_)) {
        const bool windowed = keepsWindow(table_);
        auto rows = db.value.query(
            std::string(windowed ? "SELECT code, ostimedatedebut, ostimedatefin" : "SELECT code") + " FROM " +
            std::string(table_.name) + " ORDER BY id DESC LIMIT 1");
        if (rows && !rows.value.empty()) {
            platform::DbRow& row = rows.value.front();
            if (!windowed) {
                pass = StoredPass{row["code"], {}};
            } else {
                auto start = seconds(row["ostimedatedebut"]);
                auto end = seconds(row["ostimedatefin"]);
                // A newest row whose times do not read gives no pass; older rows are not tried.
                if (start && end) pass = StoredPass{row["code"], {*start, *end}};
            }
        }
    }
    db.value.close();
    return pass;
}

bool PassCodeStore::drop() const {
    auto db = platform::Database::open(path_);
    if (!db) return false;
    // IF EXISTS lets a log-out succeed when no code was ever stored.
    const bool dropped = static_cast<bool>(db.value.run("DROP TABLE IF EXISTS " + std::string(table_.name)));
    db.value.close();
    return dropped;
}

}  // namespace app
