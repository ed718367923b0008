/*
 * Carries a feed story and its nested lists through scene parameters and back. Tables pair each
 * member name with a field, and one generic writer and one generic reader walk them, so both
 * directions use the same names. Opening periods hold time slots, which gives the story two levels
 * of lists, while showings form a single level. Absent fields and lists are left out on writing
 * and stay absent on reading.
 */
#include "app/scene/FeedParams.h"

#include <utility>

#include "app/scene/ParamReading.h"

namespace app {

namespace {

using platform::Params;

// A member name with a pointer to the field that holds it, so one loop can serve every record
// type.
template <class Record>
using TextField = std::pair<const char*, FeedText Record::*>;

// Both directions use this table: a text field missing from it would be lost silently on the way
// to the detail screen. The member is "long" but the field `long_`, because `long` is a C++
// keyword.
constexpr TextField<FeedStory> kStoryTexts[] = {
    {"produit", &FeedStory::produit},
    {"link", &FeedStory::link},
    {"datedebuttotal", &FeedStory::datedebuttotal},
    {"datefintotal", &FeedStory::datefintotal},
    {"type", &FeedStory::type},
    {"numadr", &FeedStory::numadr},
    {"adr", &FeedStory::adr},
    {"compladr", &FeedStory::compladr},
    {"cp", &FeedStory::cp},
    {"ville", &FeedStory::ville},
    {"lat", &FeedStory::lat},
    {"long", &FeedStory::long_},
    {"tel", &FeedStory::tel},
    {"mail", &FeedStory::mail},
    {"url", &FeedStory::url},
    {"adrcomplete", &FeedStory::adrcomplete},
    {"titre", &FeedStory::titre},
    {"descr", &FeedStory::descr},
    {"photo", &FeedStory::photo},
    {"thphoto", &FeedStory::thphoto},
    {"category", &FeedStory::category},
    {"duree", &FeedStory::duree},
    {"realisateur", &FeedStory::realisateur},
    {"acteurs", &FeedStory::acteurs},
    {"limiteage", &FeedStory::limiteage},
    {"lieu", &FeedStory::lieu},
    {"lien", &FeedStory::lien},
    {"dateh", &FeedStory::dateh},
    {"compagnie", &FeedStory::compagnie},
    {"auteur", &FeedStory::auteur},
    {"datefin", &FeedStory::datefin},
};

// The texts of one time slot, the innermost record, found under `heures` of a period.
constexpr TextField<TimeSlot> kSlotTexts[] = {
    {"heuredebut", &TimeSlot::heuredebut},
    {"heurefin", &TimeSlot::heurefin},
    {"lundi", &TimeSlot::lundi},
    {"mardi", &TimeSlot::mardi},
    {"mercredi", &TimeSlot::mercredi},
    {"jeudi", &TimeSlot::jeudi},
    {"vendredi", &TimeSlot::vendredi},
    {"samedi", &TimeSlot::samedi},
    {"dimanche", &TimeSlot::dimanche},
    {"accespermanent", &TimeSlot::accespermanent},
    {"tempsaccesfin", &TimeSlot::tempsaccesfin},
    {"commentairehoraire", &TimeSlot::commentairehoraire},
};

// Only the period's texts; its `heures` list is handled apart, in readPeriod and storyToParams.
constexpr TextField<OpeningPeriod> kPeriodTexts[] = {
    {"datedebut", &OpeningPeriod::datedebut},
    {"datefin", &OpeningPeriod::datefin},
};

constexpr TextField<Showing> kShowingTexts[] = {
    {"date", &Showing::date},
    {"heure", &Showing::heure},
    {"langue", &Showing::langue},
    {"image", &Showing::image},
};

// Taking the table by array reference lets the compiler deduce its length, so adding a row needs
// no other change.
template <class Record, std::size_t N>
void writeTexts(Params& out, const Record& record, const TextField<Record> (&fields)[N]) {
    for (const auto& [key, member] : fields) {
        // Tests presence, not content: an empty text that is present is still written.
        if (record.*member) out[key] = *(record.*member);
    }
}

template <class Record, std::size_t N>
void readTexts(const Params& in, Record& record, const TextField<Record> (&fields)[N]) {
    for (const auto& [key, member] : fields) {
        const platform::Json* value = platform::jsonAt(in, key);
        // Numbers are not converted: a `cp` sent as 75001 instead of "75001" leaves the field
        // absent.
        if (value && value->is_string()) record.*member = value->template get<std::string>();
    }
}

// A list member of records, each read by `read`; absent when the member is no list.
template <class Record, class Read>
std::optional<std::vector<Record>> readList(const Params& in, const char* key, Read read) {
    const platform::Json* list = platform::jsonAt(in, key);
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<Record> out;
    for (const Params& item : *list) {
        // Items that are not records are skipped, so the result can be shorter than the list. An
        // empty list gives an empty vector, not nullopt.
        if (item.is_object()) out.push_back(read(item));
    }
    return out;
}

TimeSlot readSlot(const Params& in) {
    TimeSlot s;
    readTexts(in, s, kSlotTexts);
    return s;
}

OpeningPeriod readPeriod(const Params& in) {
    OpeningPeriod p;
    readTexts(in, p, kPeriodTexts);
    // The second level of nesting: each period reads its own slots, and a period without the list
    // keeps `heures` absent.
    p.heures = readList<TimeSlot>(in, "heures", readSlot);
    return p;
}

Showing readShowing(const Params& in) {
    Showing s;
    readTexts(in, s, kShowingTexts);
    return s;
}

}  // namespace

Params storyToParams(const FeedStory& story) {
    // Starting from an object matters for a story with no fields set: it travels as {}, which
    // storyFromParams accepts as a record.
    Params out = Params::object();
    writeTexts(out, story, kStoryTexts);
    // A list that is present but empty is written as [], so it comes back empty rather than
    // absent.
    if (story.horaires) {
        Params periods = Params::array();
        for (const OpeningPeriod& p : *story.horaires) {
            Params period = Params::object();
            writeTexts(period, p, kPeriodTexts);
            if (p.heures) {
                Params slots = Params::array();
                for (const TimeSlot& s : *p.heures) {
                    Params slot = Params::object();
                    writeTexts(slot, s, kSlotTexts);
                    slots.push_back(std::move(slot));
                }
                period["heures"] = std::move(slots);
            }
            periods.push_back(std::move(period));
        }
        out["horaires"] = std::move(periods);
    }
    if (story.seances) {
        Params showings = Params::array();
        for (const Showing& s : *story.seances) {
            Params showing = Params::object();
            writeTexts(showing, s, kShowingTexts);
            showings.push_back(std::move(showing));
        }
        out["seances"] = std::move(showings);
    }
    return out;
}

FeedStory storyFromParams(const Params& in) {
    FeedStory story;
    // Anything but a record yields a story with no field set.
    if (!in.is_object()) return story;
    readTexts(in, story, kStoryTexts);
    story.horaires = readList<OpeningPeriod>(in, "horaires", readPeriod);
    story.seances = readList<Showing>(in, "seances", readShowing);
    return story;
}

Params FeedDetailParams::toParams() const {
    // The options stay at the top level and the story is added beside them, so `story` must not be
    // used as an option's name.
    Params p = options.toParams();
    p["story"] = storyToParams(story);
    return p;
}

FeedDetailParams FeedDetailParams::fromParams(const Params& params) {
    FeedDetailParams p;
    p.options = FeedOptions::fromParams(params);
    // Without the member the story keeps its default state; the options are read either way.
    if (const platform::Json* story = platform::jsonAt(params, "story")) p.story = storyFromParams(*story);
    return p;
}

}  // namespace app
