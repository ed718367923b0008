/*
 * Turns the XML of an agenda, cinema or shows feed into one flat list of records and category
 * headers. The document is parsed into a tree, the records container and the provider block are
 * picked by their position among the root's children, and each record is filled by matching its
 * children against tables that pair a tag with a field. The record readers also fill in defaults,
 * and the header grouping depends on the category they leave. The file variants only read the
 * bytes and pass them to the same parser.
 */
#include "app/feeds/EventFeedReading.h"

#include <utility>

#include "app/feeds/FeedTags.h"
#include "platform/data/Xml.h"

namespace app::feeds {

namespace {

using platform::XmlElement;

// Each entry pairs a tag with a member pointer, so reading one more plain text field takes one
// more line. Elements with children of their own, or with a default, are handled in
// readAgendaEvent instead.
constexpr Tag<FeedStory> kAgendaTags[] = {
    {"REFERENCE", &FeedStory::produit},
    {"NOM", &FeedStory::titre},
    {"LINK", &FeedStory::link},
    {"DESCRIPTION", &FeedStory::descr},
    {"DATE_DBT_X", &FeedStory::datedebuttotal},
    {"DATE_FIN_X", &FeedStory::datefintotal},
    {"PHOTO", &FeedStory::photo},
    {"THUMB", &FeedStory::thphoto},
};
// These fill the record itself, not a nested object: the address parts are plain fields of
// FeedStory.
constexpr Tag<FeedStory> kAddressTags[] = {
    {"NUM_VOIE", &FeedStory::numadr}, {"NOM_VOIE", &FeedStory::adr},  {"COMPL_ADR", &FeedStory::compladr},
    {"CP", &FeedStory::cp},           {"COMMUNE", &FeedStory::ville}, {"LATITUDE", &FeedStory::lat},
    {"LONGITUDE", &FeedStory::long_},
};
constexpr Tag<FeedStory> kContactTags[] = {
    {"TEL", &FeedStory::tel}, {"EMAIL", &FeedStory::mail}, {"URL", &FeedStory::url}};
constexpr Tag<OpeningPeriod> kPeriodTags[] = {{"DATE_DBT", &OpeningPeriod::datedebut},
                                              {"DATE_FIN", &OpeningPeriod::datefin}};
constexpr Tag<Showing> kShowingTags[] = {{"DATESC", &Showing::date},
                                         {"HEURESC", &Showing::heure},
                                         {"LANGUE", &Showing::langue},
                                         {"IMAGE", &Showing::image}};
constexpr Tag<TimeSlot> kSlotTags[] = {
    {"HEURE_DEBUT", &TimeSlot::heuredebut},
    {"HEURE_FIN", &TimeSlot::heurefin},
    {"LUNDI", &TimeSlot::lundi},
    {"MARDI", &TimeSlot::mardi},
    {"MERCREDI", &TimeSlot::mercredi},
    {"JEUDI", &TimeSlot::jeudi},
    {"VENDREDI", &TimeSlot::vendredi},
    {"SAMEDI", &TimeSlot::samedi},
    {"DIMANCHE", &TimeSlot::dimanche},
    {"ACCES_PERMANENT", &TimeSlot::accespermanent},
    {"TPS_ACCES_FIN", &TimeSlot::tempsaccesfin},
    {"COMMENTAIRE", &TimeSlot::commentairehoraire},
};
// Films and shows.
constexpr Tag<FeedStory> kProgrammeTags[] = {
    {"PHOTO", &FeedStory::photo},         {"THUMB", &FeedStory::thphoto},
    {"TITRE", &FeedStory::titre},         {"DUREE", &FeedStory::duree},
    {"DESCRIPTION", &FeedStory::descr},   {"REALISATEUR", &FeedStory::realisateur},
    {"LIMITEAGE", &FeedStory::limiteage},
};
constexpr Tag<FeedStory> kShowTags[] = {{"LIEU", &FeedStory::lieu},
                                        {"LIEN", &FeedStory::lien},
                                        {"DATEH", &FeedStory::dateh},
                                        {"DATEFIN", &FeedStory::datefin}};
// Credits that read "" when their element is there but empty.
constexpr Tag<FeedStory> kFilmCredits[] = {{"ACTEURS", &FeedStory::acteurs}};
constexpr Tag<FeedStory> kShowCredits[] = {
    {"ACTEURS", &FeedStory::acteurs}, {"COMPAGNIE", &FeedStory::compagnie}, {"AUTEUR", &FeedStory::auteur}};

// Stores "" where a plain read would leave the field absent, so a credit that is present but empty
// stays distinct from a missing one. The result tells whether the tag belongs to the table, which
// lets the caller try the next table.
template <std::size_t N>
bool setCredit(const Tag<FeedStory> (&tags)[N], XmlElement& e, FeedStory& s) {
    for (const Tag<FeedStory>& t : tags) {
        if (e.name == t.name) {
            s.*(t.field) = take(e).value_or("");
            return true;
        }
    }
    return false;
}

TimeSlot readSlot(XmlElement& e) {
    TimeSlot slot;
    for (XmlElement& c : e.children) setFrom(kSlotTags, c, slot);
    return slot;
}

OpeningPeriod readPeriod(XmlElement& e) {
    OpeningPeriod period;
    for (XmlElement& c : e.children) {
        if (c.name == "HEURES") {
            // Creates the list before looking at the children, so an empty HEURES gives an empty
            // list, not an absent one. A second HEURES starts the list afresh.
            period.heures.emplace();
            for (XmlElement& s : c.children) period.heures->push_back(readSlot(s));
        } else {
            setFrom(kPeriodTags, c, period);
        }
    }
    return period;
}

std::vector<Showing> readShowings(XmlElement& e) {
    std::vector<Showing> showings;
    showings.reserve(e.children.size());
    for (XmlElement& c : e.children) {
        Showing s;
        for (XmlElement& f : c.children) setFrom(kShowingTags, f, s);
        // Added even when no child matched the table, so the list has one entry per child of
        // SEANCES.
        showings.push_back(std::move(s));
    }
    return showings;
}

// One pass over the text: every `from` replaced by `to`, the replacements not looked at again.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = text.find(from);
    if (at == std::string::npos) return;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    // `at` is the start of the next match and `i` the end of the last one; the text between them
    // is copied unchanged. Since the search resumes in the source text, a replacement that
    // contains `from` cannot loop.
    for (; at != std::string::npos; at = text.find(from, i)) {
        out.append(text, i, at - i);
        out.append(to);
        i = at + from.size();
    }
    out.append(text, i, std::string::npos);
    text.swap(out);
}

// The address on up to three lines: " complement\n", "number", " street", " \n postcode",
// " - town", then the line breaks cleaned of the blanks around them and of empty lines, and the
// first blank dropped.
std::string addressLines(const FeedStory& s) {
    std::string t;
    if (s.compladr) t += " " + *s.compladr + "\n";
    if (s.numadr) t += *s.numadr;
    if (s.adr) t += " " + *s.adr;
    if (s.cp) t += " \n " + *s.cp;
    if (s.ville) t += " - " + *s.ville;
    // The order matters: blanks around the breaks go first, because an empty line shows up as
    // "\n\n" only once they are gone. With complement "X", number "12", street "Rue Y", postcode
    // "29000" and town "Z", the text " X\n12 Rue Y \n 29000 - Z" becomes "X\n12 Rue Y\n29000 - Z".
    // With only "X" and "29000", " X\n \n 29000" becomes " X\n\n29000", then "X\n29000".
    replaceAll(t, "\n ", "\n");
    replaceAll(t, " \n", "\n");
    replaceAll(t, "\n\n", "\n");
    if (!t.empty() && t.front() == ' ') t.erase(0, 1);
    return t;
}

FeedStory readAgendaEvent(XmlElement& record) {
    FeedStory s;
    for (XmlElement& c : record.children) {
        if (c.name == "TYPE") {
            s.type = take(c);
        } else if (c.name == "ADRESSE") {
            for (XmlElement& a : c.children) setFrom(kAddressTags, a, s);
        } else if (c.name == "CONTACT") {
            for (XmlElement& a : c.children) setFrom(kContactTags, a, s);
        } else if (c.name == "DATE") {
            s.horaires.emplace();
            s.horaires->reserve(c.children.size());
            for (XmlElement& p : c.children) s.horaires->push_back(readPeriod(p));
        } else {
            setFrom(kAgendaTags, c, s);
        }
    }
    // Set after the loop, because TYPE may stand anywhere in the record and a later empty one
    // clears an earlier value. The category copies the type once the default is in place.
    if (!s.type) s.type = "Actualité";
    s.category = s.type;
    // Also waits for the end of the loop, when all the address parts have been read.
    s.adrcomplete = addressLines(s);
    return s;
}

// Children are tried against the shared table first, then the credits, then the fields that only
// shows have; a tag found in one table goes no further. TYPE is taken for shows only, so a film's
// category stays absent.
FeedStory readProgramme(XmlElement& record, bool show) {
    FeedStory s;
    for (XmlElement& c : record.children) {
        if (c.name == "SEANCES") {
            s.seances = readShowings(c);
        } else if (show && c.name == "TYPE") {
            s.category = take(c);
        } else if (!setFrom(kProgrammeTags, c, s)) {
            if (!show)
                setCredit(kFilmCredits, c, s);
            else if (!setCredit(kShowCredits, c, s))
                setFrom(kShowTags, c, s);
        }
    }
    if (!s.seances) s.seances.emplace();
    // readEventFeed dereferences the category of every show, so it must be set before the record
    // is returned.
    if (show && !s.category) s.category = "Non renseigné";
    return s;
}

}  // namespace

std::optional<FeedResult> readEventFeed(std::string_view xml, EventDialect dialect, std::string* error) {
    platform::XmlResult doc = platform::parseXml(xml);
    if (!doc.ok) {
        if (error) *error = doc.error;
        return std::nullopt;
    }
    const bool films = dialect == EventDialect::Cinema;
    const std::string_view recordName = films ? "FILM" : "EVENEMENT";
    const std::size_t containerAt = films ? 0 : 1;
    const std::size_t providerAt = containerAt + 1;
    std::vector<XmlElement>& parts = doc.root.children;

    FeedResult result;
    if (parts.size() > containerAt) {
        std::vector<XmlElement>& records = parts[containerAt].children;
        // Leaves room for headers at a guess of one per four records: 100 records reserve 125
        // entries. More headers than that only make the vector grow.
        result.items.reserve(records.size() + (films ? 0 : records.size() / 4));
        // Starts absent while agenda and show records always have a category, so the first record
        // always gets a header. Categories A, A, B, A give the headers A, B, A: a category that
        // comes back later gets a new one.
        std::optional<std::string> lastCategory;
        for (XmlElement& record : records) {
            // Skipped before the category check, so a foreign element does not split a run.
            if (record.name != recordName) continue;
            FeedItem item;
            item.story = dialect == EventDialect::Agenda
                             ? readAgendaEvent(record)
                             : readProgramme(record, dialect == EventDialect::Shows);
            if (!films && lastCategory != item.story.category) {
                FeedItem header;
                header.iscategory = true;
                header.categorytext = *item.story.category;
                result.items.push_back(std::move(header));
            }
            result.items.push_back(std::move(item));
            // Read back from the list because `item` has just been moved from.
            if (!films) lastCategory = result.items.back().story.category;
        }
    }
    // Checked apart from the container, so a feed without this block still returns its records.
    if (parts.size() > providerAt) {
        for (XmlElement& c : parts[providerAt].children) {
            if (c.name == "PROPULSEUR")
                result.propulsor = take(c);
            else if (c.name == "PHOTO")
                result.propulsorimg = take(c);
        }
    }
    return result;
}

std::optional<std::string> readFeedFile(const platform::Files& files, std::string_view fileName,
                                        platform::Dir dir, std::string* error) {
    auto bytes = files.read(dir, fileName);
    // `error` may be null, and is left untouched when the read succeeds.
    if (!bytes && error) *error = "cannot open " + std::string(fileName);
    return bytes;
}

// `error` may come from either step: the file that could not be read or the XML that could not be
// parsed.
std::optional<FeedResult> readEventFeedFile(const platform::Files& files, std::string_view fileName,
                                            platform::Dir dir, EventDialect dialect, std::string* error) {
    auto bytes = readFeedFile(files, fileName, dir, error);
    if (!bytes) return std::nullopt;
    return readEventFeed(*bytes, dialect, error);
}

}  // namespace app::feeds
