/*
 * Carries one congress event through scene parameters and back, under the single member `story`.
 * Optional texts and plain texts are handled by separate tables or lines because their absence
 * differs: the former stay absent, the latter become "". The dates are not nested but lie flat
 * among the event's other members.
 */
#include "app/scene/PassParams.h"

#include "app/scene/ParamReading.h"

namespace app {

namespace {

constexpr std::pair<const char*, FeedText CongressEvent::*> kTexts[] = {
    {"titre", &CongressEvent::titre},
    {"url", &CongressEvent::url},
    {"descr", &CongressEvent::descr},
    {"adrcomplete", &CongressEvent::adrcomplete},
};

// These are plain strings, so once an event has dates all of them are written, even empty ones.
constexpr std::pair<const char*, std::string CongressDates::*> kDates[] = {
    {"datedebut", &CongressDates::datedebut},
    {"datefin", &CongressDates::datefin},
    {"datedebutcondensed", &CongressDates::datedebutcondensed},
    {"datefincondensed", &CongressDates::datefincondensed},
};

}  // namespace

platform::Params PassEventParams::toParams() const {
    platform::Params s = platform::Params::object();
    for (const auto& [key, field] : kTexts)
        if (story.*field) s[key] = *(story.*field);
    s["code"] = story.code;
    s["photo"] = story.photo;
    s["thphoto"] = story.thphoto;
    s["initorder"] = story.initorder;
    if (story.dates) {
        for (const auto& [key, field] : kDates) s[key] = (*story.dates).*field;
        s["ostimedatedebut"] = story.dates->ostimedatedebut;
        s["ostimedatefin"] = story.dates->ostimedatefin;
    }
    return {{"story", s}};
}

PassEventParams PassEventParams::fromParams(const platform::Params& params) {
    PassEventParams p;
    const platform::Json* s = platform::jsonAt(params, "story");
    // Without a record under `story` the caller gets a default event, not an error.
    if (!s || !s->is_object()) return p;
    CongressEvent& e = p.story;
    for (const auto& [key, field] : kTexts) {
        const platform::Json* v = platform::jsonAt(*s, key);
        // Only a real text is taken; a member of another type leaves the field absent.
        if (v && v->is_string()) e.*field = v->get<std::string>();
    }
    e.code = params::text(*s, "code");
    e.photo = params::text(*s, "photo");
    e.thphoto = params::text(*s, "thphoto");
    e.initorder = static_cast<int>(platform::jsonInteger(*s, "initorder").value_or(0));
    // `datedebut` alone tells whether the event has dates. The writer includes it whenever dates
    // exist, even as "", so dates with an empty start still survive the trip.
    if (platform::jsonAt(*s, "datedebut")) {
        CongressDates d;
        // Once dates are known to exist, a missing text among them reads as "" and a missing time
        // as 0.
        for (const auto& [key, field] : kDates) d.*field = params::text(*s, key);
        d.ostimedatedebut = platform::jsonInteger(*s, "ostimedatedebut").value_or(0);
        d.ostimedatefin = platform::jsonInteger(*s, "ostimedatefin").value_or(0);
        e.dates = d;
    }
    return p;
}

}  // namespace app
