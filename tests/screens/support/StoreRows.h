#pragma once

// SQLite access for the screen tests, kept apart from the display headers (the table view's row
// and the database row share a name in the platform).

#include <map>
#include <string>
#include <vector>

#include "platform/files/Files.h"

namespace screentest {

using Record = std::map<std::string, std::string>;

// The rows of a query on a file of the documents directory; none when the file or table is missing.
std::vector<Record> rows(const platform::Files& files, const std::string& file, const std::string& sql);

// Runs statements without values on a file of the documents directory.
bool exec(const platform::Files& files, const std::string& file, const std::string& sql);

// A deal store of bp.sqlite (or another file) holding these deals, each a record of its columns.
void seedDeals(const platform::Files& files, const std::vector<Record>& deals,
               const std::string& file = "bp.sqlite");

// A news store of actu.sqlite (or another channel's file) holding these items.
void seedNews(const platform::Files& files, const std::vector<Record>& news,
              const std::string& file = "actu.sqlite");

// Inserts one row with these columns into a table.
void insertRow(const platform::Files& files, const std::string& file, const std::string& table,
               const Record& columns);

}  // namespace screentest
