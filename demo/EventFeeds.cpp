// The agenda, cinema and shows feeds of the SiteFolder.

#include <array>

#include "demo/Feeds.h"

namespace demo {

namespace {

// A required text: a missing key or a value that is not a string throws from the JSON library, so
// a bad record stops the whole feed instead of dropping one element. Keys that may be absent go
// through XmlWriter::optional or sit behind a contains() check.
std::string text(const Json& record, const char* key) {
    return record.at(key).get<std::string>();
}

// Records hold a whole number where the feed needs a date; ctx.day turns it into a calendar day at
// the time of the request.
Day dayAt(const Context& ctx, const Json& record, const char* key) {
    return ctx.day(record.at(key).get<int>());
}

// "O" for each weekday that falls within the period and that the slot allows, "N" for the others.
void dayFlags(XmlWriter& x, Day first, Day last, const Json& slot) {
    // Indexed by weekdayOf, with Sunday at 0. kNames below must keep the same order, because one
    // index picks both the tag to write and the name to look for in the slot.
    static constexpr std::array<const char*, 7> kTags = {"DIMANCHE", "LUNDI",    "MARDI", "MERCREDI",
                                                         "JEUDI",    "VENDREDI", "SAMEDI"};
    static constexpr std::array<const char*, 7> kNames = {"dimanche", "lundi",    "mardi", "mercredi",
                                                          "jeudi",    "vendredi", "samedi"};
    std::array<bool, 7> within{};
    Day d = first;
    // Seven steps are enough, as an eighth day would only repeat a weekday. A period from Friday
    // to Sunday marks 5, 6 and 0, then breaks at its last day; a ten-day period marks all seven
    // and ends with the loop.
    for (int n = 0; n < 7; ++n) {
        within[static_cast<std::size_t>(weekdayOf(d))] = true;
        if (d == last) break;
        d = addDays(d, 1);
    }
    // Written from Monday on, so Sunday's index 0 comes last.
    for (std::size_t wd : {1, 2, 3, 4, 5, 6, 0}) {
        // A slot without "weekdays" allows all seven days, whereas an empty list allows none. In a
        // period from Friday to Sunday, a slot that lists "samedi" alone gives "O" for SAMEDI and
        // "N" for the six others.
        bool allowed = !slot.contains("weekdays");
        if (!allowed)
            for (const Json& w : slot.at("weekdays")) allowed = allowed || w.get<std::string>() == kNames[wd];
        x.element(kTags[wd], within[wd] && allowed ? "O" : "N");
    }
}

// Appends one event under the element that is open at the time, and leaves that element open for
// the next event. The picture, address and contact blocks depend on their keys; "periods" must be
// there, though it may be an empty list.
void agendaEvent(XmlWriter& x, const Context& ctx, const Json& e) {
    x.open("EVENEMENT");
    x.element("REFERENCE", text(e, "ref"));
    x.element("NOM", text(e, "nom"));
    x.optional("TYPE", e, "type");
    x.optional("LINK", e, "link");
    x.element("DESCRIPTION", text(e, "descr"));
    x.element("DATE_DBT_X", slashDate(dayAt(ctx, e, "start")));
    x.element("DATE_FIN_X", slashDate(dayAt(ctx, e, "end")));
    // "photo" stands for the pair: a record that has it must have "thumb" too, or the second
    // lookup throws.
    if (e.contains("photo")) {
        x.element("PHOTO", siteUrl(ctx, text(e, "photo")));
        x.element("THUMB", siteUrl(ctx, text(e, "thumb")));
    }
    if (e.contains("address")) {
        const Json& a = e.at("address");
        x.open("ADRESSE");
        x.element("NUM_VOIE", text(a, "num"));
        x.element("NOM_VOIE", text(a, "voie"));
        x.optional("COMPL_ADR", a, "compl");
        x.element("CP", text(a, "cp"));
        x.element("COMMUNE", text(a, "commune"));
        x.element("LATITUDE", text(a, "lat"));
        x.element("LONGITUDE", text(a, "lon"));
        x.close();
    }
    if (e.contains("contact")) {
        const Json& c = e.at("contact");
        x.open("CONTACT");
        x.optional("TEL", c, "tel");
        x.optional("EMAIL", c, "email");
        x.optional("URL", c, "url");
        x.close();
    }
    x.open("DATE");
    for (const Json& p : e.at("periods")) {
        const Day first = dayAt(ctx, p, "start"), last = dayAt(ctx, p, "end");
        x.open("PERIODE");
        x.element("DATE_DBT", slashDate(first));
        x.element("DATE_FIN", slashDate(last));
        // A period without slots gets no HEURES element at all. The day flags are worked out per
        // slot from the period's own bounds, so two slots of one period can differ in their
        // weekdays but not reach outside it.
        if (p.contains("slots")) {
            x.open("HEURES");
            for (const Json& s : p.at("slots")) {
                x.open("HORAIRE");
                x.element("HEURE_DEBUT", text(s, "from"));
                x.optional("HEURE_FIN", s, "to");
                dayFlags(x, first, last, s);
                x.optional("COMMENTAIRE", s, "comment");
                x.close();
            }
            x.close();
        }
        x.close();
    }
    // Ends DATE, then EVENEMENT; a missing close here would nest the next event inside this one.
    x.close();
    x.close();
}

// The feeds call this once their list is closed, which puts PROPULSION directly under the root
// element.
void provider(XmlWriter& x, const Context& ctx, const Json& feed) {
    x.open("PROPULSION");
    x.element("PROPULSEUR", text(feed, "provider"));
    x.element("PHOTO", siteUrl(ctx, text(feed, "logo")));
    x.close();
}

// What films and shows both carry.
void programme(XmlWriter& x, const Context& ctx, const Json& record) {
    x.element("PHOTO", siteUrl(ctx, text(record, "photo")));
    x.element("THUMB", siteUrl(ctx, text(record, "thumb")));
    x.element("TITRE", text(record, "titre"));
    x.element("DUREE", text(record, "duree"));
    x.element("DESCRIPTION", text(record, "descr"));
    x.element("ACTEURS", text(record, "acteurs"));
    x.optional("LIMITEAGE", record, "limiteage");
}

// The showings of a film or a show: the film's carry a day name and its date, the show's the date.
void showings(XmlWriter& x, const Context& ctx, const Json& record, bool film) {
    x.open("SEANCES");
    for (const Json& s : record.at("showings")) {
        const Day d = dayAt(ctx, s, "day");
        x.open("SEANCE");
        // A film showing on a Saturday whose slash date begins with 14/03 reads "samedi 14/03",
        // without the rest of the date; a show gets the slash date whole.
        x.element("DATESC", film ? weekdayName(d) + " " + slashDate(d).substr(0, 5) : slashDate(d));
        x.element("HEURESC", text(s, "heure"));
        x.optional("LANGUE", s, "langue");
        x.optional("IMAGE", s, "image");
        x.close();
    }
    x.close();
}

}  // namespace

std::string agendaFeed(const Context& ctx) {
    const Json& feed = ctx.fx.feeds.at("agenda");
    XmlWriter x("FLUX_AGENDA");
    x.open("ENTETE");
    x.element("TITRE", text(feed, "title"));
    x.element("DATE_GENERATION", slashDate(ctx.local.today));
    x.close();
    x.open("EVENEMENTS");
    for (const Json& e : feed.at("events")) agendaEvent(x, ctx, e);
    x.close();
    provider(x, ctx, feed);
    return x.finish();
}

std::string cinemaFeed(const Context& ctx) {
    const Json& feed = ctx.fx.feeds.at("cinema");
    XmlWriter x("CINEMA");
    x.open("FILMS");
    for (const Json& f : feed.at("films")) {
        x.open("FILM");
        programme(x, ctx, f);
        x.element("REALISATEUR", text(f, "realisateur"));
        showings(x, ctx, f, true);
        x.close();
    }
    x.close();
    provider(x, ctx, feed);
    return x.finish();
}

std::string showsFeed(const Context& ctx) {
    const Json& feed = ctx.fx.feeds.at("shows");
    XmlWriter x("SPECTACLES");
    x.open("ENTETE");
    x.element("TITRE", "Saison du Théâtre de Selbrine");
    x.close();
    x.open("EVENEMENTS");
    for (const Json& s : feed.at("shows")) {
        // DATEH describes the first showing in the record's order, with no sorting, so the fixture
        // has to list the earliest one first for it to be the opening night. An empty list throws
        // here.
        const Json& first = s.at("showings").at(0);
        const Day d = dayAt(ctx, first, "day");
        std::string when = weekdayName(d) + " " + std::to_string(d.day) + " " + monthName(d.month) + " à " +
                           text(first, "heure");
        // Capitalises the weekday: 's' becomes 'S', so a Saturday 14 March gives "Samedi 14 mars à
        // " and the hour. The arithmetic works because the seven names of weekdayName begin with a
        // plain ASCII lowercase letter.
        when[0] = static_cast<char>(when[0] - 'a' + 'A');
        x.open("EVENEMENT");
        x.optional("TYPE", s, "type");
        programme(x, ctx, s);
        x.element("LIEU", text(s, "lieu"));
        x.element("LIEN", text(s, "lien"));
        x.element("DATEH", when);
        x.element("COMPAGNIE", text(s, "compagnie"));
        x.element("AUTEUR", text(s, "auteur"));
        if (s.contains("last")) x.element("DATEFIN", slashDate(dayAt(ctx, s, "last")));
        showings(x, ctx, s, false);
        x.close();
    }
    x.close();
    provider(x, ctx, feed);
    return x.finish();
}

}  // namespace demo
