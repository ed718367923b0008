#pragma once

// What opening a news item does to the channel's store, before the detail draws anything: the
// item read from the channel's file by its number (the last row read counts when several share
// it), its read flag stored once it was "0", and the channel's unread rows counted again, so that
// the counter and its badges follow the file rather than a count lowered blindly.

#include <optional>
#include <string>
#include <string_view>

#include "app/ContentSlots.h"

namespace screens::news {

struct NewsItem {
    std::string actunum, titre, texte, photo, date_dbt, ext, read;
};

struct OpenedNews {
    std::optional<NewsItem> item;  // none when the file holds no row of that number
    // The channel's unread rows once an unread item was marked; none when nothing was marked.
    std::optional<int> unreadLeft;
};

// The file of the channel of that suffix ("", "2" or "3"); none for any other suffix.
std::optional<std::string> newsFileOf(const app::ContentSlots& slots, std::string_view suffix);

// Reads the item `actunum` from the channel file at `path` and marks it read when it is unread. A
// missing file is not created. A failed update is not reported: the count then tells what the file
// holds.
OpenedNews openNewsItem(const std::string& path, const std::string& actunum);

}  // namespace screens::news
