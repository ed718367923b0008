#pragma once

// The XML feeds of the SiteFolder (/site/ on the www host): the agenda, cinema and shows feeds and
// the three pass feeds, written at request time from the records of fixtures/feeds/*.json and dated
// from the demo clock's day; and the feeds' pictures, fixtures/feeds/site/ served at the same paths.
// Feeds are UTF-8 with the five predefined entities only.

#include <string>
#include <string_view>
#include <vector>

#include "demo/Scripts.h"

namespace demo {

// The records of fixtures/feeds: one object per feed ("agenda", "cinema", "shows", "congress",
// "tourism", "members"). Throws std::runtime_error when a file cannot be read.
Json loadFeedRecords(const std::string& feedsFolder);

// GET /site/<path>: a feed or one of its pictures.
Reply siteFolder(const Context& ctx, const Request& req);

// The feeds, as served.
std::string agendaFeed(const Context& ctx);
std::string cinemaFeed(const Context& ctx);
std::string showsFeed(const Context& ctx);
std::string congressFeed(const Context& ctx);
std::string tourismFeed(const Context& ctx);
std::string memberFeed(const Context& ctx);

// Writes an XML document element by element, escaping every text (the predefined entities and
// character references only).
class XmlWriter {
  public:
    // Starts the document with its XML declaration unless told not to.
    explicit XmlWriter(std::string_view root, bool declaration = true);
    void open(std::string_view tag);
    void close();
    // <tag>text</tag>; an empty text gives <tag></tag>.
    void element(std::string_view tag, std::string_view text);
    // The element when the record has the key (a text), nothing otherwise.
    void optional(std::string_view tag, const Json& record, const char* key);
    std::string finish();

  private:
    void indent();
    std::string out_;
    std::vector<std::string> open_;
};

// A fixture address ("{site}...") as an address of this server.
std::string siteUrl(const Context& ctx, const std::string& ref);
// "lundi" .. "dimanche" of a day, "janvier" .. "décembre" of a month.
std::string weekdayName(Day day);
std::string monthName(int month);

}  // namespace demo
