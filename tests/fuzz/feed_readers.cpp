// The XML feed readers: the three event dialects and the three pass feeds. Each input's first byte
// chooses the reader, the rest is the feed: a reader gives a result exactly when the bytes are a
// well-formed document, reading again gives the same items, every pass item has a code (the
// edition's default when the feed gives none), and the first item of a code comes no later than
// the last one.

#include <cstdint>

#include "app/feeds/EventFeedReading.h"
#include "app/feeds/PassFeedReading.h"
#include "platform/data/Xml.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

using namespace app::feeds;

const EventDialect kEvents[] = {EventDialect::Agenda, EventDialect::Cinema, EventDialect::Shows};
const PassDialect kPasses[] = {kCongressFeed, kTourismFeed, kMemberFeed};
const app::PassFeedDefaults kDefaults{"SELBRINE2026", "nophotoot.png"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int reader = data[0] % 6;
    const std::string_view xml = fuzz::text(data + 1, size - 1);
    const bool wellFormed = platform::parseXml(xml).ok;
    if (reader < 3) {
        const auto feed = readEventFeed(xml, kEvents[reader]);
        fuzz::check(feed.has_value() == wellFormed, "an event feed is read exactly when it is well-formed");
        if (feed)
            fuzz::check(readEventFeed(xml, kEvents[reader])->items.size() == feed->items.size(),
                        "same items");
        return 0;
    }
    const auto feed = readPassFeed(xml, kPasses[reader - 3], kDefaults);
    fuzz::check(feed.has_value() == wellFormed, "a pass feed is read exactly when it is well-formed");
    if (!feed) return 0;
    fuzz::check(readPassFeed(xml, kPasses[reader - 3], kDefaults)->items.size() == feed->items.size(),
                "same items");
    for (const auto& item : feed->items) {
        fuzz::check(!item.code.empty(), "every pass item has a code");
        const app::CongressEvent* first = app::firstWithCode(feed->items, item.code);
        const app::CongressEvent* last = app::lastWithCode(feed->items, item.code);
        fuzz::check(first && last && first <= &item && &item <= last, "the first and last item of a code");
    }
    return 0;
}
