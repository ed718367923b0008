/*
 * Turns an event record into display texts and map parameters, without drawing anything or keeping
 * state. datesText is the main path: it walks the opening periods and, for each time slot, joins
 * the results of timeLine and dayFlags with the slot's comment. Missing fields become empty texts
 * or leave their part out.
 */
#include "screens/feeds/EventDetailTexts.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/kit/TextCleaning.h"

namespace screens::feeds {

namespace {

constexpr int kTagLimit = 29;

std::string orEmpty(const app::FeedText& text) {
    return text.value_or("");
}

std::string withPoints(std::string text) {
    // Every comma is replaced, so "48,85" becomes "48.85".
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

}  // namespace

std::string eventProviderBar(const std::optional<std::string>& propulsor) {
    return propulsor ? app::gsubs("Données propulsées par " + *propulsor, "up") : std::string();
}

std::string titleTag(const app::FeedStory& story) {
    return app::gsubs(story.titre, "up", kTagLimit);
}

bool hasDatesBlock(const app::FeedStory& story) {
    return story.datedebuttotal.has_value() && story.datefintotal.has_value();
}

std::string timeLine(const app::TimeSlot& slot) {
    // The start decides: a slot with only an end gives no time line.
    if (!slot.heuredebut) return {};
    if (slot.heurefin && *slot.heurefin != *slot.heuredebut)
        return "de " + *slot.heuredebut + " à " + *slot.heurefin + "\n";
    return "à " + *slot.heuredebut + "\n";
}

std::string dayFlags(const app::TimeSlot& slot) {
    // The order of this table is the order of the output. Each day but the last carries its own
    // separator, so Monday and Sunday together give "lundi - dimanche".
    const std::array<std::pair<const app::FeedText*, const char*>, 7> days = {{
        {&slot.lundi, "lundi - "},
        {&slot.mardi, "mardi - "},
        {&slot.mercredi, "mercredi - "},
        {&slot.jeudi, "jeudi - "},
        {&slot.vendredi, "vendredi - "},
        {&slot.samedi, "samedi - "},
        {&slot.dimanche, "dimanche"},
    }};
    std::string out;
    for (const auto& [flag, text] : days) {
        // Only the exact text "O" counts; a missing flag or any other value skips the day.
        if (*flag == "O") out += text;
    }
    return out;
}

std::string datesText(const std::optional<std::vector<app::OpeningPeriod>>& horaires) {
    std::string out;
    if (!horaires) return out;
    for (const app::OpeningPeriod& period : *horaires) {
        out += "------------------------------\n";
        const std::string first = orEmpty(period.datedebut), last = orEmpty(period.datefin);
        // Two missing days compare equal as empty texts, so such a period takes the single-day
        // "LE" form.
        out += first == last ? "LE " + first + " : \n\n" : "DU " + first + " AU " + last + " : \n\n";
        // A period without hours keeps its heading and adds nothing more.
        if (!period.heures) continue;
        for (const app::TimeSlot& slot : *period.heures) {
            out += timeLine(slot);
            out += dayFlags(slot);
            if (slot.commentairehoraire) out += "\n\n" + *slot.commentairehoraire;
            out += "\n\n";
        }
    }
    return out;
}

platform::Params mapPlace(const app::FeedStory& story) {
    return {{"latitude", withPoints(orEmpty(story.lat))},
            {"longitude", withPoints(orEmpty(story.long_))},
            {"nom", orEmpty(story.titre)},
            {"adrcomplete", orEmpty(story.adrcomplete)}};
}

}  // namespace screens::feeds
