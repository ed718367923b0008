#include "app/store/TableWriter.h"

#include <algorithm>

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
        sets += (sets.empty() ? "" : ", ") + column + " = ?";
        w.updateAt_.push_back(i);
    }
    auto statement = [&db](const std::string& sql, platform::Statement& into) {
        auto s = db.prepare(sql);
        if (s) into = std::move(s.value);
        return s ? std::string() : s.error;
    };
    std::string error =
        statement("INSERT INTO " + name + " (" + names + ") VALUES (" + marks + ")", w.insert_);
    if (error.empty() && !table.key.empty()) {
        const std::string where = " WHERE " + keyCondition(table.key);
        error = statement("SELECT 1 FROM " + name + where + " LIMIT 1", w.lookup_);
        // A table whose every column is key or kept has nothing to update.
        if (error.empty() && !sets.empty())
            error = statement("UPDATE " + name + " SET " + sets + where, w.update_);
    }
    if (!error.empty()) return Result::failure(error);
    return Result::success(std::move(w));
}

DbStatus TableWriter::write(const Row& row) {
    if (!table_) return DbStatus::failure("no table to write");
    if (row.size() != columns_.size())
        return DbStatus::failure("a row of " + std::to_string(row.size()) + " values");
    Row key;
    for (std::size_t i : keyAt_) key.push_back(row[i]);
    const std::string keyText = table_->key.empty() ? std::string() : table_->keyOf(row, columns_);

    bool held = false;
    if (!table_->key.empty()) {
        if (emptied_) {
            held = present_.count(keyText) > 0;
        } else {
            auto found = lookup_.query(key);
            if (!found) return DbStatus::failure(found.error);
            held = !found.value.empty();
        }
    }
    DbStatus written;
    if (!held) {
        written = insert_.run(row);
    } else if (update_.isValid()) {
        Row values;
        values.reserve(updateAt_.size() + key.size());
        for (std::size_t i : updateAt_) values.push_back(row[i]);
        values.insert(values.end(), key.begin(), key.end());
        written = update_.run(values);
    }
    if (!written) return written;
    if (emptied_ && !table_->key.empty()) present_.insert(keyText);
    return {};
}

}  // namespace app
