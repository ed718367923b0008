#pragma once

#include <string_view>

#include "platform/store/Database.h"

namespace app {

// A slot's unread counter: the number of rows of its table whose `read` is exactly "0", counted
// after a reply is stored (and ended rows purged). `table` is one of the app's table names.
int countUnreadRows(platform::Database& db, std::string_view table);

// How a list shows a row's flag: read when it reads as the number 1 (blanks around it allowed),
// unread otherwise ("0", blank, any other text).
bool readsAsRead(std::string_view flag);

}  // namespace app
