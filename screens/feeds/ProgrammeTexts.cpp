#include "screens/feeds/ProgrammeTexts.h"

#include "app/kit/TextCleaning.h"

namespace screens::feeds {

namespace {

std::string orEmpty(const app::FeedText& text) {
    return text.value_or("");
}

bool filled(const app::FeedText& text) {
    return text && !text->empty();
}

std::string chip(Programme kind, const app::Showing& s) {
    if (kind == Programme::Show) return "à " + orEmpty(s.heure);
    std::string label = orEmpty(s.heure) + "\n(" + orEmpty(s.langue);
    if (s.image) label += "-" + *s.image;
    return label + ")";
}

std::string bandText(Programme kind, const app::FeedStory& story, const app::Showing& s) {
    if (kind == Programme::Show && story.datefin)
        return app::gsubs("du " + orEmpty(s.date) + " au " + *story.datefin);
    return app::gsubs("le " + orEmpty(s.date));
}

}  // namespace

std::string programmeProviderBar(Programme kind, const std::optional<std::string>& propulsor) {
    const bool film = kind == Programme::Film;
    if (!propulsor) return app::gsubs(film ? "Scéances au cinéma" : "A l'affiche ", "up");
    return app::gsubs((film ? "Scéances au cinéma " : "A l'affiche au ") + *propulsor, "up");
}

std::string showingsBarTitle(const std::optional<std::string>& propulsor) {
    return app::gsubs(propulsor ? "Horaires au " + *propulsor : std::string("Horaires"), "up");
}

std::string credits(Programme kind, const app::FeedStory& s) {
    std::string out;
    const auto line = [&out](const std::string& text) { out += text + "\n"; };
    if (kind == Programme::Film) {
        if (s.realisateur) line("Réalisation : " + *s.realisateur);
        if (filled(s.acteurs)) line("Acteurs : " + *s.acteurs);
        if (s.duree) line("Durée : " + *s.duree);
        if (s.limiteage) line("Déconseillé au moins de " + *s.limiteage + " ans");
    } else {
        if (filled(s.compagnie)) line(*s.compagnie);
        if (filled(s.auteur)) line("Auteur : " + *s.auteur);
        if (filled(s.acteurs)) line("Acteurs : " + *s.acteurs);
        if (s.duree) line("Durée : " + *s.duree + " min");
        if (s.limiteage) line("Age : " + *s.limiteage);
        if (s.lieu) line("Lieu de représentation : " + *s.lieu);
    }
    return out + "\n\n";
}

std::vector<DayBand> dayBands(Programme kind, const app::FeedStory& story) {
    std::vector<DayBand> bands;
    if (!story.seances) return bands;
    const bool oneBand = kind == Programme::Show && story.datefin;
    const app::Showing* previous = nullptr;
    for (const app::Showing& s : *story.seances) {
        if (!previous || orEmpty(s.date) != orEmpty(previous->date))
            bands.push_back({bandText(kind, story, s), {}});
        bands.back().chips.push_back(chip(kind, s));
        previous = &s;
        if (oneBand) break;
    }
    return bands;
}

}  // namespace screens::feeds
