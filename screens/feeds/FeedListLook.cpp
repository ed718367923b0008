/*
 * Holds the fixed look of each feed list and hands it out by kind. The list screen takes its
 * reader, sizes and colour choices from the look, and smallBarText takes its bar texts, so a
 * change here reaches both. The values are positional and must follow the field order of
 * FeedListLook.
 */
#include "screens/feeds/FeedListLook.h"

#include "app/feeds/RSS_Cine.h"
#include "app/feeds/RSS_OfficeTourismeOrvel.h"
#include "app/feeds/RSS_Spectacle.h"

namespace screens::feeds {

namespace {

using Heading = FeedListLook::Heading;

const FeedListLook kAgenda{
    FeedKind::Agenda,    app::RSS_OfficeTourismeOrvel::read, true, "", true, "", 80, {75, 70}, 180, true,
    Heading::DarkSection};
// The second bar text ends with a space because the provider's name is joined straight after it.
const FeedListLook kCinema{FeedKind::Cinema,
                           app::RSS_Cine::read,
                           false,
                           "Films à l'affiche au cinéma",
                           false,
                           "Films à l'affiche au cinéma ",
                           120,
                           {80, 100},
                           200,
                           false,
                           Heading::MenuCategory};
const FeedListLook kShows{FeedKind::Shows,
                          app::RSS_Spectacle::read,
                          false,
                          "Spectacles à l'affiche",
                          false,
                          "Spectacles à l'affiche au ",
                          160,
                          {80, 100},
                          200,
                          false,
                          Heading::DarkMain};

}  // namespace

// Returns a reference to a constant that lives as long as the program, so callers may keep it. A
// kind without its own return gets the agenda's look.
const FeedListLook& lookOf(FeedKind kind) {
    switch (kind) {
        case FeedKind::Cinema:
            return kCinema;
        case FeedKind::Shows:
            return kShows;
        case FeedKind::Agenda:
            break;
    }
    return kAgenda;
}

// Gives a palette key, not a colour: callers still have to look it up in the palette.
std::string sectionColor(const app::AppContext& ctx) {
    return ctx.config.sectionColor("agendaculturel");
}

}  // namespace screens::feeds
