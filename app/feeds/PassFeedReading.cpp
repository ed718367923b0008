/*
 * Turns the XML of a pass feed into a list of CongressEvent records, with a PassDialect switching
 * the steps in which the feeds differ. The file entry point loads the bytes and passes them to the
 * byte reader, which walks the root's children once, moves texts out of the tree and appends the
 * items it keeps in document order. With codeEnd set, a second pass over the finished list gives
 * the items of a code a common end. That pass goes through the items' dates, so a dialect that
 * sets codeEnd must set dates too.
 */
#include "app/feeds/PassFeedReading.h"

#include <map>
#include <utility>
#include <vector>

#include "app/feeds/EventFeedReading.h"
#include "app/feeds/FeedTags.h"
#include "platform/core/LocalTime.h"
#include "platform/data/Xml.h"

namespace app::feeds {

namespace {

using platform::XmlElement;

bool digitsAt(std::string_view text, std::size_t at, std::size_t count) {
    // The length test comes before any character is read, so a short text gives false:
    // "12/05/2024" has 10 characters, and asking for 2 digits at 11 needs 13.
    if (text.size() < at + count) return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// Checks nothing itself: the same range must have passed digitsAt first. "2024" builds up as 2,
// 20, 202, 2024.
int number(std::string_view text, std::size_t at, std::size_t count) {
    int n = 0;
    for (std::size_t i = at; i < at + count; ++i) n = n * 10 + (text[i] - '0');
    return n;
}

struct PassDay {
    std::string day;        // DD/MM/YYYY as written
    std::string condensed;  // YYYYMMDD, then hhmmss when the text holds a time
    // Stands for the day alone; a time in the text goes into condensed and does not shift it.
    int64_t midnight = 0;
};

// A day written DD/MM/YYYY, maybe followed by HH:MM or HH:MM:SS (the separators may be anything);
// nothing when the day does not read as a calendar day.
std::optional<PassDay> readPassDay(std::string_view text) {
    // The characters at 2 and 5 are not looked at, which is what leaves the separators free.
    if (!digitsAt(text, 0, 2) || !digitsAt(text, 3, 2) || !digitsAt(text, 6, 4)) return std::nullopt;
    const int day = number(text, 0, 2), month = number(text, 3, 2), year = number(text, 6, 4);
    // Digits alone are not enough: 31/02/2024 passes the test above and is turned away here,
    // before localEpoch gets it.
    if (!platform::isCalendarDay(year, month, day)) return std::nullopt;
    PassDay d;
    d.day = std::string(text.substr(0, 10));
    // Year first, so condensed texts of equal length sort by date: "05/03/2024 14:30" gives
    // "20240305", then "1430", then "00" for the absent seconds.
    d.condensed =
        std::string(text.substr(6, 4)) + std::string(text.substr(3, 2)) + std::string(text.substr(0, 2));
    if (digitsAt(text, 11, 2) && digitsAt(text, 14, 2)) {
        d.condensed += std::string(text.substr(11, 2)) + std::string(text.substr(14, 2));
        d.condensed += digitsAt(text, 17, 2) ? std::string(text.substr(17, 2)) : std::string("00");
    }
    d.midnight = platform::localEpoch(year, month, day);
    return d;
}

// Tags whose text goes into the record as it is; the code, image and date tags need further work
// and are handled in readPassFeed.
constexpr Tag<CongressEvent> kItemTags[] = {{"title", &CongressEvent::titre},
                                            {"lien", &CongressEvent::url},
                                            {"description", &CongressEvent::descr},
                                            {"lieu", &CongressEvent::adrcomplete}};

}  // namespace

std::string fourDotPieces(std::string_view address) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t dot = address.find('.'); dot != std::string_view::npos; dot = address.find('.', start)) {
        // Drops the empty piece before a leading dot; two dots in a row further on still give an
        // empty piece, which counts towards the four.
        if (dot != 0) pieces.push_back(address.substr(start, dot - start));
        start = dot + 1;
    }
    if (start < address.size()) pieces.push_back(address.substr(start));
    if (pieces.size() < 4) return std::string(address);
    std::string thumbnail(pieces[0]);
    for (std::size_t i = 1; i < 4; ++i) {
        thumbnail += '.';
        thumbnail += pieces[i];
    }
    return thumbnail;
}

std::optional<PassFeedResult> readPassFeed(std::string_view xml, const PassDialect& dialect,
                                           const PassFeedDefaults& defaults, std::string* error) {
    platform::XmlResult doc = platform::parseXml(xml);
    if (!doc.ok) {
        if (error) *error = doc.error;
        return std::nullopt;
    }
    PassFeedResult result;
    for (XmlElement& item : doc.root.children) {
        if (item.name != "evenement") continue;
        CongressEvent e;
        // Held back until all children are seen, because the tags may come in any order and the
        // dates decide whether the item is kept.
        FeedText code, image, start, end;
        for (XmlElement& c : item.children) {
            if (setFrom(kItemTags, c, e)) continue;
            if (c.name == "code")
                code = take(c);
            else if (c.name == "image")
                image = take(c);
            else if (c.name == "dateDebut")
                start = take(c);
            else if (c.name == "dateFin")
                end = take(c);
        }
        if (dialect.dates) {
            std::optional<PassDay> first = start ? readPassDay(*start) : std::nullopt;
            std::optional<PassDay> last = end ? readPassDay(*end) : std::nullopt;
            // One missing or unreadable day is enough to drop the item. This happens before
            // numbering, so dropped items leave no gap in initorder.
            if (!first || !last) continue;
            e.dates = CongressDates{first->day,      last->day,       first->condensed,
                                    last->condensed, first->midnight, last->midnight};
        }
        e.code = code ? std::move(*code) : defaults.defaultPassCode;
        if (image) {
            // The thumbnail is made first, since the next line moves the image text away.
            e.thphoto = dialect.fourPieceThumbnail ? fourDotPieces(*image) : *image;
            e.photo = std::move(*image);
        } else {
            e.photo = e.thphoto = defaults.placeholderImage;
        }
        e.initorder = static_cast<int>(result.items.size()) + 1;
        result.items.push_back(std::move(e));
    }
    // Has to wait for the whole list, as the latest end of a code may stand in its last item.
    if (dialect.codeEnd) {
        // The keys are views of the items' own codes, so the list must not grow and the codes must
        // not change while this map is in use.
        std::map<std::string_view, int64_t> latestEnd;
        for (const CongressEvent& e : result.items) {
            auto [it, added] = latestEnd.emplace(e.code, e.dates->ostimedatefin);
            // Ends of 100, 300 and 200 under one code leave 300 here, which all three items then
            // receive; their other date fields stay as read.
            if (!added && it->second < e.dates->ostimedatefin) it->second = e.dates->ostimedatefin;
        }
        for (CongressEvent& e : result.items) e.dates->ostimedatefin = latestEnd.at(e.code);
    }
    return result;
}

// An empty result covers both an unreadable file and bytes that are not well-formed; error is
// handed to whichever step may fail.
std::optional<PassFeedResult> readPassFeedFile(const platform::Files& files, std::string_view fileName,
                                               platform::Dir dir, const PassDialect& dialect,
                                               const PassFeedDefaults& defaults, std::string* error) {
    auto bytes = readFeedFile(files, fileName, dir, error);
    if (!bytes) return std::nullopt;
    return readPassFeed(*bytes, dialect, defaults, error);
}

}  // namespace app::feeds
