/*
 * Assembles the edition's configuration: server addresses, feeds, section styles, legal texts and
 * the first state of the menu, home and getting-around lists. The constructor does this in one
 * pass, in which later steps use earlier ones: the feeds need the host addresses, and the lists
 * carry the feeds' parameters. An optional host override redirects the addresses; the accessors at
 * the end consult it on each call. The menu and home lists are only a starting point, since the
 * options reply and the contest check change them during the run.
 */
#include "app/EditionConfig.h"

#include "app/scene/SceneNames.h"
#include "platform/data/Json.h"

namespace app {

// Counterpart of `fromParams`: the two must use the same five keys, or a feed passed through a
// menu entry or a tile loses a field.
Params FeedOptions::toParams() const {
    return Params{{"feedName", feedName},
                  {"feedURL", feedURL},
                  {"icons", icons},
                  {"displayMode", displayMode},
                  {"pageTitle", pageTitle}};
}

FeedOptions FeedOptions::fromParams(const Params& params) {
    // Filled by position, so this order must stay that of the fields in FeedOptions. All are
    // texts, and the compiler would not notice two of them swapped.
    return {platform::jsonText(params, "feedName"), platform::jsonText(params, "feedURL"),
            platform::jsonText(params, "icons"), platform::jsonText(params, "displayMode"),
            platform::jsonText(params, "pageTitle")};
}

namespace {

// Maps a section word to its colour name and its picture. Other code looks rows up by these words,
// as the app options do with "produits" and "apiparking", so renaming a key makes such a lookup
// come back without a style.
std::map<std::string, SectionStyle> sectionStyles() {
    return {
        {"homepage", {"ZELKpink", "picto_house.png"}},
        {"bonsplans", {"ZELKgreen", "picto_thumbup.png"}},
        {"actualites", {"ZELKorange", "picto_rss.png"}},
        {"commerces", {"ZELKlightblue", "picto_cart.png"}},
        {"favoris", {"ZELKpink", "picto_star.png"}},
        {"yaller", {"ZELKlightpink", "picto_mapmarker.png"}},
        {"rechercheavancee", {"ZELKyellow", "picto_loupe.png"}},
        {"laville", {"ZELKdarkblue", "picto_building.png"}},
        {"apiparking", {"ZELKgrey", "picto_road.png"}},
        {"autreville", {"ZELKgrey", "picto_hierarchy.png"}},
        {"agendaculturel", {"ZELKblueviolet", "picto_megaphone.png"}},
        {"fidelite", {"mediumturquoise", "picto_idcard.png"}},
        {"congres", {"tan", "picto_congres.png"}},
        {"jeuxconcours", {"brown", "picto_jeuxconcours.png"}},
        {"cinema", {"ZELKblueviolet", "picto_cinema.png"}},
        {"tourisme", {"ZELKblueviolet", "picto_tourisme.png"}},
        {"adherent", {"tan", "picto_idcard.png"}},
        {"produits", {"goldenrod", "picto_basket.png"}},
        {"spectacle", {"ZELKblueviolet", "picto_theatre.png"}},
    };
}

MenuEntry entry(std::string name, std::string page, Params options = "", std::string purge = "") {
    MenuEntry e;
    e.name = std::move(name);
    e.pageAdress = std::move(page);
    e.options = std::move(options);
    e.purge = std::move(purge);
    return e;
}

// `visible` stands before `options` so that `options` can have a default; tiles that open no feed
// leave it out.
HomeTile tile(std::string text, std::string color, std::string goTo, std::string picto, int visible,
              Params options = "") {
    HomeTile t;
    t.text = std::move(text);
    t.color = std::move(color);
    // The member has a trailing underscore because `goto` is a C++ keyword.
    t.goto_ = std::move(goTo);
    t.picto = std::move(picto);
    t.visible = visible;
    t.options = std::move(options);
    return t;
}

GettingAroundTile webTile(std::string text, std::string color, std::string icon, std::string type,
                          std::string target, std::string sitename) {
    GettingAroundTile t;
    t.text = std::move(text);
    t.color = std::move(color);
    t.icon = std::move(icon);
    t.type = std::move(type);
    t.goto_ = std::move(target);
    t.sitename = std::move(sitename);
    return t;
}

// Each party is filled by position, so its texts must keep the order of the record's fields.
LegalNotice legalParties() {
    LegalNotice n;
    n.maker = {"Orbane SAS",
               "SAS au capital de 20 000 euros\n"
               "Siège social : 14 rue des Artisans, 73420 Selbrine\n"
               "RCS Calvenne 812 345 678 - Code APE 6201Z",
               "https://www.orbane.example/", "www.orbane.example"};
    n.federation = {"Zelk, le commerce de proximité",
                    "Fédération Zelk des associations de commerçants - Zelk\n"
                    "Adresse : 3 place du Marché, 73400 Calvenne\n"
                    "Téléphone : 01 99 00 12 34",
                    "https://www.zelk.example/", "www.zelk.example"};
    n.host = {"",
              "Calvenne Datacentre SARL\n"
              "21 avenue du Réseau\n"
              "73400 Calvenne",
              "https://www.calvenne-datacentre.example/", "www.calvenne-datacentre.example"};
    n.loyalty = {"",
                 "Adelya\n"
                 "5 rue de la Fidélité\n"
                 "73400 Calvenne",
                 "https://www.adelya.example/", "www.adelya.example"};
    return n;
}

}  // namespace

// The parameter has been moved into the member, so the body must read `hostOverride`, not
// `hostsOverride`. Without an override the loyalty hosts keep their default values.
EditionConfig::EditionConfig(std::optional<ServerHosts> hostsOverride)
    : hostOverride(std::move(hostsOverride)) {
    if (hostOverride) loyalty.host = hostOverride->loyalty;
    // The service's listener stands in for the sign-up site too.
    if (hostOverride) loyalty.signUpHost = hostOverride->loyalty;
    // These addresses carry no scheme, and `RequestFolder` and `PushFolder` put `httpsyst` and
    // `domainesyst` in front. They keep naming the hosting domain even under an override, which
    // those two accessors handle by not using them.
    urlsyst = hostingDomain + "/app/requestbdd/";
    urlpush = hostingDomain + "/administration/push/";
    urldom = hostingDomain + "/";
    // A bare host name, with neither a scheme nor a closing slash, unlike `urldom` just above.
    respeditourl = citycode + "." + hostingDomain;
    // Goes through `hosts()`, so the picture follows the override too.
    nophotoot = hosts().site + "images/nophotoot.gif";
    sections = sectionStyles();
    legalNotice = legalParties();

    // Read by position as in `fromParams`: "fixed" goes to `icons`, the name of the detail screen
    // to `displayMode` and "Agenda" to `pageTitle`. `SiteFolder` can be called this early because
    // it needs nothing that the constructor's body sets later.
    agendaFeed = FeedOptions{"agendatouristique.rss", SiteFolder() + "flux_agenda/flux_selbrine.xml", "fixed",
                             scene::PAGE_AgendaTouristiqueOrvel_Fiche, "Agenda"};
    // The cinema feed lies on the bare hosting domain.
    const std::string cinemaSite = hostOverride ? hostOverride->site : "https://" + hostingDomain + "/site/";
    // Under an override this feed and the agenda share one site folder; otherwise this address
    // lacks the `domainesyst` part that `SiteFolder` has.
    cinemaFeed = FeedOptions{"cine.rss", cinemaSite + "flux_agenda/flux_selbrinecine.xml", "fixed",
                             scene::PAGE_FluxCine_Fiche, cinemaName};
    // The probe connects to the edition's www host, or to the server that stands in for it.
    feeds = FeedSettings::forEdition(
        SiteFolder(), citycode,
        hostOverride ? probeTargetOf(hostOverride->www) : ProbeTarget{domainesyst + hostingDomain, 80});

    // Built by hand because it is a heading: it names no page, and its options are a default
    // `Params` instead of the text that `entry` puts in by default.
    MenuEntry header;
    header.name = "Rubriques";
    header.options = Params();
    // `toParams` copies the feeds' texts now, so both feeds must be complete before this point,
    // and a later change to them would not reach the entries. The app options place their sections
    // beside the Bons Plans and Commerces entries, so those pages must stay in the list.
    btnmenu = {
        header,
        entry("Accueil", scene::PAGE_Accueil),
        entry("Bons Plans", scene::PAGE_BonsPlans),
        entry("Actualites", scene::PAGE_Actualites),
        entry("Agenda", scene::PAGE_AgendaTouristiqueOrvel_Listing, agendaFeed.toParams(), "y"),
        entry(cinemaName, scene::PAGE_FluxCine_Listing, cinemaFeed.toParams(), "y"),
        entry("Commerces", scene::PAGE_Commerces),
        entry("Jeu concours", scene::PAGE_JeuxConcours),
        entry("Favoris", scene::PAGE_Favoris),
        entry("Se deplacer", scene::PAGE_YAller),
        entry("Selbrine en Calvenne", scene::PAGE_LaVille),
        entry("Autres villes", scene::PAGE_AutresVilles),
    };
    // The optional tiles are placed by the Commerces and La Ville tiles, which therefore have to
    // remain. The contest tile starts with `visible` 0, and the contest check looks it up by its
    // page, not by its position.
    btnaccueil = {
        tile("Bons Plans", "ZELKgreen", scene::PAGE_BonsPlans, "acbtn-bonsplans.png", 1),
        tile("Commerces", "ZELKlightblue", scene::PAGE_Commerces, "acbtn-commerces.png", 1),
        tile("Actualités", "ZELKorange", scene::PAGE_Actualites, "acbtn-actus.png", 1),
        tile("Favoris", "ZELKpink", scene::PAGE_Favoris, "acbtn-favoris.png", 1),
        tile("Se déplacer", "ZELKlightpink", scene::PAGE_YAller, "acbtn-yaller.png", 1),
        tile("Agenda", "ZELKblueviolet", scene::PAGE_AgendaTouristiqueOrvel_Listing,
             "acbtn-agendaculturel.png", 1, agendaFeed.toParams()),
        tile(cinemaName, "ZELKblueviolet", scene::PAGE_FluxCine_Listing, "acbtn-cinema.png", 1,
             cinemaFeed.toParams()),
        tile("Selbrine en Calvenne", "ZELKdarkblue", scene::PAGE_LaVille, "acbtn-laville.png", 1),
        tile("Jeux concours", "brown", scene::PAGE_JeuxConcours, "acbtn-jeuxconcours.png", 0),
        tile("Plus", "ZELKaubergine", "menu", "acbtn-plus.png", 1),
        tile("Plus", "ZELKaubergine", "menu", "acbtn-plus.png", 0),
    };
    // The car parks among the app's own pages, the town's cycling and hiking page, the regional
    // bus network's lines. Pointed at another server, the two outside pages are that server's.
    const std::string cyclingPage = hostOverride
                                        ? hostOverride->city + "rubriques/velo-randonnee.html"
                                        : "https://www.ville-selbrine.example/decouvrir/velo-randonnee/";
    const std::string busPage =
        hostOverride ? hostOverride->city + "rubriques/lignes-de-bus.html"
                     : "https://www.calvenne-mobilites.example/lignes-regulieres-et-estivales/";
    // The target depends on the type: "localweb" comes with a relative path, "web" with a full
    // address.
    yallerTiles = {
        webTile("Parkings", "ZELKlightblue", "parking.png", "localweb", "html/yaller/parkings/parkings.html",
                "Liste des Parkings"),
        webTile("Vélo - Randonnée", "ZELKgreen", "velorando.png", "web", cyclingPage,
                "ville-selbrine.example/velo"),
        webTile("Calbus - lignes régulières", "ZELKyellow", "bus.png", "web", busPage,
                "calvenne-mobilites.example/lignes"),
    };
}

// Returns null for an unknown word, which callers must test. The pointer leads into the map and
// holds as long as that row is not erased.
const SectionStyle* EditionConfig::section(const std::string& word) const {
    auto it = sections.find(word);
    return it == sections.end() ? nullptr : &it->second;
}

// Never fails: "tourisme" gives "ZELKblueviolet", while a word without a row gives `maincolor`.
std::string EditionConfig::sectionColor(const std::string& word) const {
    const SectionStyle* style = section(word);
    return style ? style->color : maincolor;
}

// Filled by position. Callers append paths directly, as in `hosts().site +
// "images/nophotoot.gif"`, so the addresses built here end in a slash and those of an override
// must do so too. The loyalty host is passed on as it stands.
ServerHosts EditionConfig::hosts() const {
    if (hostOverride) return *hostOverride;
    return ServerHosts{httpsyst + domainesyst + hostingDomain + "/",
                       httpsyst + citycode + "." + hostingDomain + "/", httpsyst + hostingDomain + "/",
                       httpsyst + domainesyst + hostingDomain + "/site/", loyalty.host};
}

std::string EditionConfig::RequestFolder() const {
    // Both branches have the same shape: `urlsyst` already holds the domain and the path, so the
    // second equals `hosts().www` followed by "app/requestbdd/".
    return hostOverride ? hostOverride->www + "app/requestbdd/" : httpsyst + domainesyst + urlsyst;
}

std::string EditionConfig::PushFolder() const {
    return hostOverride ? hostOverride->www + "administration/push/" : httpsyst + domainesyst + urlpush;
}

std::string EditionConfig::CitySite() const {
    return hosts().city;
}

std::string EditionConfig::SiteFolder() const {
    return hosts().site;
}

std::string EditionConfig::citySiteHttp() const {
    // Always plain http when there is no override, whatever `httpsyst` holds; `urldom` brings the
    // closing slash. An override's address is returned with the scheme it came with.
    return hostOverride ? hostOverride->city : "http://" + citycode + "." + urldom;
}

}  // namespace app
