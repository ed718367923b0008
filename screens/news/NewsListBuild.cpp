/*
 * Turns the rows of a news table into a sorted list with headings. loadNewsList() runs the whole
 * path: it opens the file, has queryNews() convert each row to an entry, closes the file and hands
 * the entries to buildNewsList(). Headings refer to entries by index, so they hold only for the
 * order that the sort left; reordering the entries later would misplace them.
 */
#include "screens/news/NewsListBuild.h"

#include <algorithm>
#include <cstdlib>

#include "app/kit/TextCleaning.h"
#include "app/store/RowText.h"
#include "app/sync/NewsStore.h"
#include "app/sync/UnreadCount.h"
#include "shell/kit/Headings.h"

namespace screens::news {

namespace {

std::optional<double> number(std::string_view text) {
    const std::string t = app::trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(t.c_str(), &end);
    // The whole trimmed text must be a number: " 2 " and "2.0" both give 2, while "2a" gives none.
    if (end != t.c_str() + t.size()) return std::nullopt;
    return v;
}

NewsEntry entryOf(const platform::DbRow& r) {
    NewsEntry e;
    e.actunum = app::columnText(r, "actunum");
    e.date_dbt = app::columnText(r, "date_dbt");
    e.read = app::columnText(r, "read");
    e.titre = app::gsubs(app::columnText(r, "titre"), "up", 50);
    const std::string ext = app::columnText(r, "ext");
    e.end = app::trim(ext).empty() ? e.date_dbt : ext;
    e.photoUrl = app::columnText(r, "photo");
    e.section = number(app::columnText(r, "section"));
    // An unreadable start becomes 0, which puts the entry after those with a positive timestamp in
    // its section.
    e.timestampdbt = number(app::columnText(r, "timestampdbt")).value_or(0);
    return e;
}

}  // namespace

bool NewsEntry::isRead() const {
    return app::readsAsRead(read);
}

std::string sectionHeading(const std::optional<double>& section) {
    // An empty optional equals no number, so it falls through to the last line.
    if (section == 1.0) return "Ça commence aujourd'hui";
    if (section == 2.0) return "Ça a lieu en ce moment";
    if (section == 3.0) return "C'est pour bientôt";
    if (section == 4.0) return "Ça a eu lieu";
    return "--";
}

std::string newsDateText(std::string_view start, std::string_view end) {
    const std::string from = shell::getdatestring(start);
    const std::string to = shell::getdatestring(app::trim(end).empty() ? start : end);
    // The formatted texts are compared, so two different stored values that read alike still give
    // a single date.
    if (from == to) return from;
    return "Du " + from + "\nau " + to;
}

std::optional<std::vector<NewsEntry>> queryNews(platform::Database& db) {
    auto rows = db.query(std::string("SELECT * FROM ") + app::NewsStore::kTable);
    if (!rows) return std::nullopt;
    std::vector<NewsEntry> out;
    out.reserve(rows.value.size());
    for (const auto& r : rows.value) out.push_back(entryOf(r));
    return out;
}

NewsList buildNewsList(std::vector<NewsEntry> entries) {
    // A section that is no number goes after every numbered one.
    std::stable_sort(entries.begin(), entries.end(), [](const NewsEntry& a, const NewsEntry& b) {
        // Two entries without a section count as equal here and go on to the timestamp. When just
        // one lacks it, the entry that has a section comes first. Full ties keep the table's
        // order, as the sort is stable.
        if (a.section != b.section) {
            if (!a.section || !b.section) return a.section.has_value();
            return *a.section < *b.section;
        }
        return a.timestampdbt > b.timestampdbt;
    });
    NewsList list;
    // Equal sections are neighbours after the sort, so each gets one heading: sections 1, 1, 3 and
    // none give headings at 0, 2 and 3.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (i == 0 || entries[i].section != entries[i - 1].section)
            list.headings.push_back({i, sectionHeading(entries[i].section)});
    // Moved only now, because the loop above still reads the entries.
    list.entries = std::move(entries);
    return list;
}

NewsList loadNewsList(const std::string& path) {
    auto db = platform::Database::open(path);
    if (!db) return {};
    auto entries = queryNews(db.value);
    // The entries own their text, so the file can close before they are sorted, and it closes even
    // when the query failed.
    db.value.close();
    if (!entries) return {};
    return buildNewsList(std::move(*entries));
}

}  // namespace screens::news
