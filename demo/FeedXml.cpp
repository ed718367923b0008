// The XML writer of the feeds and the helpers their writers share.

#include <array>
#include <filesystem>
#include <stdexcept>

#include "demo/Feeds.h"
#include "demo/Fixture.h"

namespace demo {

// The root goes on the open list like any other tag, so finish() closes it and callers never do.
XmlWriter::XmlWriter(std::string_view root, bool declaration) {
    if (declaration) out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    open(root);
}

void XmlWriter::indent() {
    out_.append(open_.size() * 2, ' ');
}

// Indents before the tag is pushed, so it stands at its parent's depth; close() pops before
// indenting to land on the same column. With the root alone open, a child starts two spaces in.
void XmlWriter::open(std::string_view tag) {
    indent();
    out_ += "<" + std::string(tag) + ">\n";
    open_.emplace_back(tag);
}

void XmlWriter::close() {
    // Copied, not referenced, since pop_back destroys the entry. At least one tag must be open.
    const std::string tag = open_.back();
    open_.pop_back();
    indent();
    out_ += "</" + tag + ">\n";
}

void XmlWriter::element(std::string_view tag, std::string_view text) {
    indent();
    out_ += "<" + std::string(tag) + ">" + htmlEscape(text) + "</" + std::string(tag) + ">\n";
}

// A key that is present must hold a string: a null or a number throws instead of being skipped.
void XmlWriter::optional(std::string_view tag, const Json& record, const char* key) {
    if (record.contains(key)) element(tag, record.at(key).get<std::string>());
}

std::string XmlWriter::finish() {
    while (!open_.empty()) close();
    // Gives the text away, so the writer is spent after this call.
    return std::move(out_);
}

std::string siteUrl(const Context& ctx, const std::string& ref) {
    constexpr std::string_view kSite = "{site}";
    // "{site}a.jpg" becomes the site folder's address followed by "a.jpg". That address already
    // ends in "/", so none follows the placeholder. Other references pass through unchanged.
    if (ref.starts_with(kSite)) return ctx.addr.site() + ref.substr(kSite.size());
    return ref;
}

std::string weekdayName(Day day) {
    static constexpr std::array<const char*, 7> kNames = {"dimanche", "lundi",    "mardi", "mercredi",
                                                          "jeudi",    "vendredi", "samedi"};
    return kNames.at(static_cast<std::size_t>(weekdayOf(day)));
}

std::string monthName(int month) {
    static constexpr std::array<const char*, 12> kNames = {"janvier",   "février", "mars",     "avril",
                                                           "mai",       "juin",    "juillet",  "août",
                                                           "septembre", "octobre", "novembre", "décembre"};
    // Months count from 1. Month 0 wraps to a huge index and month 13 gives 12; at() throws for
    // both.
    return kNames.at(static_cast<std::size_t>(month - 1));
}

Json loadFeedRecords(const std::string& feedsFolder) {
    Json records = Json::object();
    // These names serve both as file names and as the keys the feed writers look up.
    for (const char* name : {"agenda", "cinema", "shows", "congress", "tourism", "members"}) {
        const std::filesystem::path path = std::filesystem::path(feedsFolder) / (std::string(name) + ".json");
        records[name] = readFixtureJson(path.string());
    }
    return records;
}

}  // namespace demo
