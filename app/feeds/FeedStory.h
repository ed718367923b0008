#pragma once

// What the event feed readers (RSS_OfficeTourismeOrvel, RSS_Cine, RSS_Spectacle) make of a feed file:
// a FeedResult whose items are the feed's records in file order, with a category header before each
// run of records of one category (agenda and shows; films get none). Records are neither sorted nor
// filtered, and no date is parsed: every text is the feed's own, untrimmed, entities decoded.
//
// A field is absent (nullopt) when its element is missing or holds only blanks; when a tag occurs
// twice in a record, the later element counts (a later empty one makes the field absent again,
// except where a default says otherwise). The defaults:
// - agenda: `type` and `category` "Actualité" when TYPE is missing or empty; `adrcomplete` always
//   set (empty text without any address part);
// - shows: `category` "Non renseigné" when TYPE is missing or empty (a show has no `type`);
// - films and shows: `acteurs` (and, for shows, `compagnie`, `auteur`) "" when the element is there
//   but empty; `seances` an empty list when the record has none.

#include <optional>
#include <string>
#include <vector>

namespace app {

using FeedText = std::optional<std::string>;

// One time slot of an opening period (a child of HEURES). A day flag "O" marks a day on which the
// slot applies.
struct TimeSlot {
    FeedText heuredebut, heurefin;
    FeedText lundi, mardi, mercredi, jeudi, vendredi, samedi, dimanche;
    FeedText accespermanent, tempsaccesfin, commentairehoraire;
};

// One opening period of an agenda event (a child of DATE, whatever its name).
struct OpeningPeriod {
    FeedText datedebut, datefin;
    std::optional<std::vector<TimeSlot>> heures;  // absent when the period has no HEURES
};

// One showing of a film or a show (a child of SEANCES, whatever its name).
struct Showing {
    FeedText date, heure, langue, image;
};

// One record of an event feed: an agenda event, a film or a show. Each dialect fills its own fields;
// the others stay absent.
struct FeedStory {
    // Agenda (EVENEMENT of the agenda feed).
    FeedText produit;  // REFERENCE: the record's reference (no screen shows it)
    FeedText link;     // LINK: the event's web page
    FeedText datedebuttotal, datefintotal;
    FeedText type;                              // TYPE (same text as `category`)
    FeedText numadr, adr, compladr, cp, ville;  // ADRESSE: NUM_VOIE, NOM_VOIE, COMPL_ADR, CP, COMMUNE
    FeedText lat, long_;                        // ADRESSE: LATITUDE, LONGITUDE; a decimal comma is allowed
    FeedText tel, mail, url;                    // CONTACT: TEL, EMAIL, URL
    std::optional<std::vector<OpeningPeriod>> horaires;  // DATE; a second DATE replaces the list
    // The address on up to three lines ("complement", "number street", "postcode - town"); agenda
    // records always have it, empty without any address part.
    FeedText adrcomplete;

    // Every dialect: TITRE (agenda: NOM), DESCRIPTION, PHOTO, THUMB.
    FeedText titre, descr, photo, thphoto;
    // The category that the headers group by (agenda: TYPE or "Actualité"; shows: TYPE or "Non
    // renseigné"; absent on films).
    FeedText category;

    // Films and shows.
    FeedText duree, realisateur, acteurs, limiteage;
    std::optional<std::vector<Showing>> seances;  // SEANCES; a second SEANCES replaces the list

    // Shows.
    FeedText lieu, lien, dateh, compagnie, auteur, datefin;
};

// One entry of a FeedResult's list: a category header (`iscategory`, `categorytext`) or a record
// (`story`). Film records are never headers.
struct FeedItem {
    bool iscategory = false;
    std::string categorytext;  // headers only
    FeedStory story;           // records only
};

// The value of an event feed reader.
struct FeedResult {
    std::vector<FeedItem> items;
    // The provider block's PROPULSEUR and PHOTO: the data provider's name and logo address; absent
    // when the feed has no provider block or the block lacks them.
    FeedText propulsor, propulsorimg;
};

// The file a reader opens when it is given none.
inline constexpr const char* kDefaultFeedFile = "index.rss";

}  // namespace app
