#include "app/store/TableWriter.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <variant>

namespace app {

using platform::Database;
using platform::DbResult;
using platform::DbStatus;

namespace {

bool among(const std::vector<std::string_view>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

std::string keyCondition(const std::vector<std::string_view>& key) {
    std::string out;
    for (auto k : key) out += (out.empty() ? "" : " AND ") + std::string(k) + " = ?";
    return out;
}

}  // namespace

DbResult<TableWriter> TableWriter::prepare(Database& db, const Table& table, Options options) {
    using Result = DbResult<TableWriter>;
    TableWriter w;
    w.table_ = &table;
    w.db_ = &db;
    w.columns_ = options.columns.empty() ? table.columns : options.columns;
    w.emptied_ = options.emptied;
    w.present_ = std::move(options.present);
    for (auto k : table.key) {
        auto it = std::find(w.columns_.begin(), w.columns_.end(), k);
        if (it == w.columns_.end())
            return Result::failure("the rows of " + std::string(table.name) + " lack their key");
        w.keyAt_.push_back(static_cast<std::size_t>(it - w.columns_.begin()));
    }
    const std::string name(table.name);
    std::string names, marks, sets;
    for (std::size_t i = 0; i < w.columns_.size(); ++i) {
        const std::string column(w.columns_[i]);
        names += (i ? ", " : "") + column;
        marks += i ? ", ?" : "?";
        if (among(table.key, w.columns_[i]) || among(table.keptOnUpdate, w.columns_[i])) continue;
        // Numbered parameters: the update binds the row as it is, in its own order.
        sets += (sets.empty() ? "" : ", ") + column + " = ?" + std::to_string(i + 1);
    }
    auto statement = [&db](const std::string& sql, platform::Statement& into) {
        auto s = db.prepare(sql);
        if (s) into = std::move(s.value);
        return s ? std::string() : s.error;
    };
    std::string error =
        statement("INSERT INTO " + name + " (" + names + ") VALUES (" + marks + ")", w.insert_);
    if (error.empty() && !table.key.empty()) {
        std::string where = " WHERE ";
        for (std::size_t k = 0; k < w.keyAt_.size(); ++k)
            where +=
                (k ? " AND " : "") + std::string(table.key[k]) + " = ?" + std::to_string(w.keyAt_[k] + 1);
        // A table whose every column is key or kept has nothing to update: a look-up tells whether
        // the row is there.
        if (sets.empty()) {
            error = statement("SELECT 1 FROM " + name + " WHERE " + keyCondition(table.key) + " LIMIT 1",
                              w.lookup_);
        } else {
            error = statement("UPDATE " + name + " SET " + sets + where, w.update_);
        }
    }
    if (!error.empty()) return Result::failure(error);
    // A table that holds no row yet is as good as emptied: what it holds is what the writer writes.
    if (!w.emptied_ && !table.key.empty()) {
        auto any = db.query("SELECT 1 FROM " + name + " LIMIT 1");
        if (!any) return Result::failure(any.error);
        w.emptied_ = any.value.empty();
    }
    w.startedEmpty_ = w.emptied_ && w.present_.empty();
    // The row binds as it is when the update names its last value (a numbered parameter counts up to
    // the highest one named).
    w.updateTakesRow_ =
        w.update_.isValid() && w.update_.parameterCount() == static_cast<int>(w.columns_.size());
    return Result::success(std::move(w));
}

DbStatus TableWriter::write(const Row& row) {
    const RowRefs refs = refsOf(row);
    return writeRefs(refs);
}

DbStatus TableWriter::writeRefs(std::span<const platform::SqlRef> row) {
    if (!table_) return DbStatus::failure("no table to write");
    if (row.size() != columns_.size())
        return DbStatus::failure("a row of " + std::to_string(row.size()) + " values");
    if (table_->key.empty()) return insert_.runRow(row);
    if (emptied_) {
        std::string keyText = table_->keyOf(row, columns_);
        const bool held = present_.count(keyText) > 0;
        overwrote_ = overwrote_ || held;
        DbStatus written = held ? update(row) : insert_.runRow(row);
        if (written && !held) present_.insert(std::move(keyText));
        return written;
    }
    if (update_.isValid()) {
        // The update first: when no row holds the key it changes nothing, and the row is inserted.
        if (DbStatus updated = update(row); !updated) return updated;
        if (db_->changes() > 0) {
            overwrote_ = true;
            return {};
        }
        return insert_.runRow(row);
    }
    RowRefs key;
    for (std::size_t i : keyAt_) key.push_back(row[i]);
    auto found = lookup_.anyRow(key);
    if (!found) return DbStatus::failure(found.error);
    overwrote_ = overwrote_ || found.value;
    return found.value ? DbStatus{} : insert_.runRow(row);
}

bool TableWriter::allowsBulk(std::span<const RowRefs> rows) const {
    // A few rows do not pay for dropping and building the index.
    constexpr std::size_t kBulkRows = 64;
    if (!table_ || !emptied_ || table_->key.empty() || rows.size() < kBulkRows) return false;
    // The keys compared column by column, as views of the rows' texts (a number spelled out once);
    // a key text holding the separator of joined keys is compared joined, as writeRefs would.
    const std::size_t width = keyAt_.size();
    std::vector<std::string_view> keys;
    keys.reserve(rows.size() * width);
    std::deque<std::string> spelled;
    for (const RowRefs& row : rows) {
        if (row.size() != columns_.size()) return false;
        for (std::size_t i : keyAt_) {
            const auto* text = std::get_if<std::string_view>(&row[i]);
            std::string_view part = text ? *text : std::string_view(spelled.emplace_back(sqlText(row[i])));
            if (part.find(kKeySeparator) != std::string_view::npos) return allowsBulkJoined(rows);
            keys.push_back(part);
        }
        if (!present_.empty() && present_.count(table_->keyOf(row, columns_))) return false;
    }
    // Rows sorted by a hash of their key, then only rows of one hash compared: the texts are read
    // once each, where they lie, rather than at every step of a sort.
    auto keyOf = [&](std::size_t r) {
        return std::span<const std::string_view>(keys.data() + r * width, width);
    };
    std::vector<std::pair<std::size_t, std::uint32_t>> hashed;
    hashed.reserve(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::size_t h = 0;
        for (std::string_view part : keyOf(r)) h = h * 1000003 ^ std::hash<std::string_view>{}(part);
        hashed.emplace_back(h, static_cast<std::uint32_t>(r));
    }
    std::sort(hashed.begin(), hashed.end());
    for (std::size_t i = 0; i < hashed.size(); ++i) {
        for (std::size_t j = i + 1; j < hashed.size() && hashed[j].first == hashed[i].first; ++j) {
            const auto a = keyOf(hashed[i].second), b = keyOf(hashed[j].second);
            if (std::equal(a.begin(), a.end(), b.begin(), b.end())) return false;
        }
    }
    return true;
}

bool TableWriter::allowsBulkJoined(std::span<const RowRefs> rows) const {
    std::vector<std::string> keys;
    keys.reserve(rows.size());
    for (const RowRefs& row : rows) {
        if (row.size() != columns_.size()) return false;
        keys.push_back(table_->keyOf(row, columns_));
        if (!present_.empty() && present_.count(keys.back())) return false;
    }
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

DbStatus TableWriter::writeAll(std::span<const RowRefs> rows,
                               const std::function<void(const DbStatus&)>& each) {
    if (!allowsBulk(rows)) {
        for (const RowRefs& row : rows) each(writeRefs(row));
        return {};
    }
    if (DbStatus dropped = dropKeyIndex(*db_, *table_); !dropped) return dropped;
    for (const RowRefs& row : rows) each(insert_.runRow(row));
    // The rows are in the table now, and its index with them: later writes look their key up.
    emptied_ = false;
    present_.clear();
    return indexKey(*db_, *table_);
}

DbStatus TableWriter::update(std::span<const platform::SqlRef> row) {
    if (!update_.isValid()) return {};
    if (updateTakesRow_) return update_.runRow(row);
    // The statement names values up to the one before the last only: it binds that much of the row.
    return update_.runRow(row.first(static_cast<std::size_t>(update_.parameterCount())));
}

}  // namespace app
