#pragma once

// What the news list shows, worked out from the channel's table before anything is drawn: every
// row read as it is stored, sorted by timing section (as a number, whether the file holds it as a
// number or as text) and latest start first, with a heading before each change of section. The
// screen PAGE_Actualites draws the result; the news detail writes its dates the same way.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/Database.h"

namespace screens::news {

// One news item of the list.
struct NewsEntry {
    std::string actunum, date_dbt, read;
    std::string titre;              // cleaned and upper-cased, cut at 50 bytes
    std::string end;                // `ext`, or `date_dbt` when the row has no end date
    std::string photoUrl;           // `photo`
    std::optional<double> section;  // the TimingSection, when it reads as a number
    double timestampdbt = 0;        // the start day; 0 when it does not read

    bool isRead() const;
};

// A heading before the entry at `position` of the sorted entries.
struct NewsHeading {
    std::size_t position = 0;
    std::string text;
};

struct NewsList {
    std::vector<NewsEntry> entries;
    std::vector<NewsHeading> headings;
};

// The heading of a timing section: 1 "Ça commence aujourd'hui", 2 "Ça a lieu en ce moment",
// 3 "C'est pour bientôt", 4 "Ça a eu lieu"; any other value (none included) "--".
std::string sectionHeading(const std::optional<double>& section);

// The date line of an item: its start (and end) through getdatestring, one date when both read
// alike, else "Du " + start + "\nau " + end. A blank end stands for the start.
std::string newsDateText(std::string_view start, std::string_view end);

// Every row of `myactualites`, in no order; nullopt when the table cannot be read.
std::optional<std::vector<NewsEntry>> queryNews(platform::Database& db);

// The sort (section ascending, a section that is no number last; then latest start first) and the
// headings.
NewsList buildNewsList(std::vector<NewsEntry> entries);

// The whole build from the channel's file; a missing or unreadable file or table gives an empty
// list.
NewsList loadNewsList(const std::string& path);

}  // namespace screens::news
