#pragma once

// What the film and show details write, worked out from the record: the provider bar, the credits
// under the title, the showings bar and the day bands with their time chips.

#include <optional>
#include <string>
#include <vector>

#include "app/feeds/FeedStory.h"

namespace screens::feeds {

enum class Programme { Film, Show };

// "Scéances au cinéma" (film) or "A l'affiche" (show), with the provider: "Scéances au cinéma " +
// name, "A l'affiche au " + name; in capitals.
std::string programmeProviderBar(Programme kind, const std::optional<std::string>& propulsor);
// The film's showings bar: "Horaires au " + provider, or "Horaires"; in capitals.
std::string showingsBarTitle(const std::optional<std::string>& propulsor);

// The credits, each line followed by a line break, then two more. Film: "Réalisation : ",
// "Acteurs : " (not when empty), "Durée : ", "Déconseillé au moins de ... ans". Show: the company
// (not when empty), "Auteur : " and "Acteurs : " (not when empty), "Durée : ... min", "Age : ",
// "Lieu de représentation : ".
std::string credits(Programme kind, const app::FeedStory& story);

// One day band and the time chips under it.
struct DayBand {
    std::string text;                // film "le <date>"; show "du <date> au <last day>" or "le <date>"
    std::vector<std::string> chips;  // film "<time>\n(<language>-<picture>)"; show "à <time>"
    friend bool operator==(const DayBand&, const DayBand&) = default;
};

// The showings in feed order, a band for each run of equal dates (they are neither sorted nor
// merged). A show with a last day has one band from its first showing's date to that day, with its
// first time only.
std::vector<DayBand> dayBands(Programme kind, const app::FeedStory& story);

}  // namespace screens::feeds
