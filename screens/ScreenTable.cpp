// The screen table: one row per screen of the app, built or still to come. The columns are those of
// app::ScreenRow; a row names only what differs from the defaults.
//
// The side menu and the home tiles do not agree on which screens they rebuild, and each keeps its
// own column: `rebuilt` is what a home tile removes before opening the screen, `removedFirst` and
// `viaBlank` what a side-menu row does. The header's pictogram (`headerPicto`) and the side-menu
// row's section (`section`) are also kept apart: they differ for the detail and sub-list screens
// (the header takes their section, the menu would show the star) and for PAGE_APIParking (the menu
// shows the car parks' section, the header the information pictogram).

#include "screens/ScreenTable.h"

#include "app/scene/SceneNames.h"
#include "screens/account/PAGE_Inscription.h"
#include "screens/account/PAGE_Login.h"
#include "screens/account/PAGE_UserOptions.h"
#include "screens/account/PAGE_UserOptions2.h"
#include "screens/advsearch/PAGE_Commerces_Search.h"
#include "screens/advsearch/PAGE_RechercheAvancee.h"
#include "screens/catalogue/PAGE_Catalogue_C.h"
#include "screens/catalogue/PAGE_Catalogue_Fiche.h"
#include "screens/catalogue/PAGE_Catalogue_Listing.h"
#include "screens/catalogue/PAGE_Catalogue_SC.h"
#include "screens/catalogue/PAGE_WebviewPanier.h"
#include "screens/city/PAGE_AutresVilles.h"
#include "screens/city/PAGE_ChoixVille.h"
#include "screens/deals/PAGE_BonsPlans.h"
#include "screens/deals/PAGE_BonsPlans_C.h"
#include "screens/deals/PAGE_BonsPlans_Fiche.h"
#include "screens/deals/PAGE_BonsPlans_SC.h"
#include "screens/feeds/PAGE_AgendaTouristiqueOrvel_Fiche.h"
#include "screens/feeds/PAGE_AgendaTouristiqueOrvel_Listing.h"
#include "screens/feeds/PAGE_FluxCine_Fiche.h"
#include "screens/feeds/PAGE_FluxCine_Listing.h"
#include "screens/feeds/PAGE_FluxSpectacle_Fiche.h"
#include "screens/feeds/PAGE_FluxSpectacle_Listing.h"
#include "screens/home/PAGE_Accueil.h"
#include "screens/loyalty/PAGE_Fidelite.h"
#include "screens/merchants/PAGE_Commerces.h"
#include "screens/merchants/PAGE_Commerces_Fiche.h"
#include "screens/merchants/PAGE_Commerces_List.h"
#include "screens/merchants/PAGE_Commerces_SC.h"
#include "screens/merchants/PAGE_Favoris.h"
#include "screens/merchants/PAGE_Parking.h"
#include "screens/news/PAGE_Actualites.h"
#include "screens/news/PAGE_Actualites_Fiche.h"
#include "screens/passes/PAGE_Adherent.h"
#include "screens/passes/PAGE_Congres.h"
#include "screens/passes/PAGE_Congressiste_Fiche.h"
#include "screens/passes/PAGE_Tourisme.h"
#include "screens/push/PAGE_Parametres.h"
#include "screens/push/PAGE_Push.h"
#include "screens/town/PAGE_JeuxConcours.h"
#include "screens/town/PAGE_LaVille.h"
#include "screens/town/PAGE_YAller.h"
#include "shell/overlays/PAGEINFO_Mentionslegales.h"
#include "shell/overlays/PAGE_Blank.h"
#include "shell/overlays/PAGE_Commerces_Map.h"
#include "shell/overlays/PAGE_ExternWebsite.h"
#include "shell/overlays/PAGE_LocalWebsite.h"
#include "shell/overlays/slideView.h"

namespace screens {

namespace {

using namespace app::scene;

// Fills the make column for PAGE_Blank. Like any maker in the table it takes the context and
// returns a factory, not a screen, so the unused parameter has to stay for the signature to fit
// the column.
platform::SceneFactory blank(app::AppContext&) {
    // The lambda captures nothing, so it does not depend on the context's lifetime. Each call
    // builds a new PAGE_Blank and hands its ownership to the caller.
    return [] { return std::make_unique<shell::PAGE_Blank>(); };
}

// Purged rows are recycled in this order: keep it when adding rows.
const app::ScreenRow kRows[] = {
    // ---- Home and the town
    {.name = PAGE_Accueil,
     .section = "homepage",
     .headerPicto = "homepage",
     .titleLimit = {23, 27},
     .analytics = "Page - Accueil",
     .make = home::makeAccueil},
    {.name = PAGE_LaVille,
     .section = "laville",
     .headerPicto = "laville",
     .rebuilt = true,
     .removedFirst = true,
     .analytics = "Page - La Ville",
     .make = screen<town::PAGE_LaVille>},
    {.name = PAGE_LaVille_Photogallery, .headerPicto = "laville", .purged = true},

    // ---- Merchants
    {.name = PAGE_Commerces,
     .section = "commerces",
     .headerPicto = "commerces",
     .rebuilt = true,
     .removedFirst = true,
     .make = screen<merchants::PAGE_Commerces>},
    {.name = PAGE_Commerces_SC,
     .headerPicto = "commerces",
     .rebuilt = true,
     .make = screen<merchants::PAGE_Commerces_SC>},
    {.name = PAGE_Commerces_List,
     .headerPicto = "commerces",
     .rebuilt = true,
     .purged = true,
     .make = screen<merchants::PAGE_Commerces_List>},
    {.name = PAGE_Commerces_Fiche,
     .headerPicto = "commerces",
     .purged = true,
     .make = screen<merchants::PAGE_Commerces_Fiche>},
    {.name = PAGE_Commerces_Map, .headerPicto = "commerces", .make = screen<shell::PAGE_Commerces_Map>},

    // ---- Deals and news
    {.name = PAGE_BonsPlans,
     .section = "bonsplans",
     .headerPicto = "bonsplans",
     .rebuilt = true,
     .viaBlank = true,
     .purged = true,
     .make = screen<deals::PAGE_BonsPlans>},
    {.name = PAGE_BonsPlans_C,
     .headerPicto = "bonsplans",
     .rebuilt = true,
     .viaBlank = true,
     .make = screen<deals::PAGE_BonsPlans_C>},
    {.name = PAGE_BonsPlans_SC, .headerPicto = "bonsplans", .make = screen<deals::PAGE_BonsPlans_SC>},
    {.name = PAGE_BonsPlans_Fiche,
     .headerPicto = "bonsplans",
     .rebuilt = true,
     .viaBlank = true,
     .purged = true,
     .make = screen<deals::PAGE_BonsPlans_Fiche>},
    {.name = PAGE_Actualites,
     .section = "actualites",
     .headerPicto = "actualites",
     .newsSlotPicto = true,
     .viaBlank = true,
     .purged = true,
     .make = screen<news::PAGE_Actualites>},
    {.name = PAGE_Actualites_Fiche,
     .headerPicto = "actualites",
     .newsSlotPicto = true,
     .purged = true,
     .make = screen<news::PAGE_Actualites_Fiche>},

    // ---- Getting around
    {.name = PAGE_YAller,
     .section = "yaller",
     .headerPicto = "yaller",
     .purged = true,
     .analytics = "Page - Se déplacer",
     .make = screen<town::PAGE_YAller>},
    {.name = PAGE_Parking,
     .section = "apiparking",
     .headerPicto = "apiparking",
     .analytics = "Page - Parkings",
     .make = screen<merchants::PAGE_Parking>},
    {.name = PAGE_APIParking, .section = "apiparking"},

    // ---- Favourites, search, contest
    {.name = PAGE_Favoris,
     .section = "favoris",
     .headerPicto = "favoris",
     .rebuilt = true,
     .removedFirst = true,
     .make = screen<merchants::PAGE_Favoris>},
    {.name = PAGE_RechercheAvancee,
     .section = "rechercheavancee",
     .headerPicto = "rechercheavancee",
     .make = screen<advsearch::PAGE_RechercheAvancee>},
    {.name = PAGE_Commerces_Search,
     .headerPicto = "rechercheavancee",
     .make = screen<advsearch::PAGE_Commerces_Search>},
    {.name = PAGE_JeuxConcours,
     .section = "jeuxconcours",
     .headerPicto = "jeuxconcours",
     .rebuilt = true,
     .removedFirst = true,
     .analytics = "Page - Jeux concours",
     .make = screen<town::PAGE_JeuxConcours>},

    // ---- Feeds
    {.name = PAGE_AgendaTouristiqueOrvel_Listing,
     .section = "agendaculturel",
     .headerPicto = "agendaculturel",
     .rebuilt = true,
     .viaBlank = true,
     .make = screen<feeds::PAGE_AgendaTouristiqueOrvel_Listing>},
    {.name = PAGE_AgendaTouristiqueOrvel_Fiche,
     .headerPicto = "agendaculturel",
     .make = screen<feeds::PAGE_AgendaTouristiqueOrvel_Fiche>},
    {.name = PAGE_FluxCine_Listing,
     .section = "cinema",
     .headerPicto = "cinema",
     .rebuilt = true,
     .viaBlank = true,
     .make = screen<feeds::PAGE_FluxCine_Listing>},
    {.name = PAGE_FluxCine_Fiche, .headerPicto = "cinema", .make = screen<feeds::PAGE_FluxCine_Fiche>},
    {.name = PAGE_FluxSpectacle_Listing,
     .section = "spectacle",
     .headerPicto = "spectacle",
     .viaBlank = true,
     .make = screen<feeds::PAGE_FluxSpectacle_Listing>},
    {.name = PAGE_FluxSpectacle_Fiche,
     .headerPicto = "spectacle",
     .make = screen<feeds::PAGE_FluxSpectacle_Fiche>},

    // ---- Catalogue and basket
    {.name = PAGE_Catalogue_C,
     .section = "produits",
     .headerPicto = "produits",
     .make = screen<catalogue::PAGE_Catalogue_C>},
    {.name = PAGE_Catalogue_SC, .headerPicto = "produits", .make = screen<catalogue::PAGE_Catalogue_SC>},
    {.name = PAGE_Catalogue_Listing,
     .headerPicto = "produits",
     .make = screen<catalogue::PAGE_Catalogue_Listing>},
    {.name = PAGE_Catalogue_Fiche,
     .headerPicto = "produits",
     .make = screen<catalogue::PAGE_Catalogue_Fiche>},
    {.name = app::scene::PAGE_WebviewPanier, .make = screen<PAGE_WebviewPanier>},

    // ---- Passes and loyalty
    {.name = PAGE_Congres,
     .section = "congres",
     .headerPicto = "congres",
     .rebuilt = true,
     .removedFirst = true,
     .analytics = "Page - Congrès",
     .make = screen<passes::PAGE_Congres>},
    {.name = PAGE_Congressiste_Fiche,
     .headerPicto = "congres",
     .make = screen<passes::PAGE_Congressiste_Fiche>},
    {.name = PAGE_Tourisme,
     .section = "tourisme",
     .headerPicto = "tourisme",
     .rebuilt = true,
     .removedFirst = true,
     .analytics = "Page - Tourisme",
     .make = screen<passes::PAGE_Tourisme>},
    {.name = PAGE_Adherent,
     .section = "adherent",
     .headerPicto = "adherent",
     .rebuilt = true,
     .removedFirst = true,
     .analytics = "Page - Adherent",
     .make = screen<passes::PAGE_Adherent>},
    {.name = PAGE_Fidelite,
     .section = "fidelite",
     .headerPicto = "fidelite",
     .rebuilt = true,
     .removedFirst = true,
     .analytics = "Page - Fidelité",
     .make = screen<loyalty::PAGE_Fidelite>},

    // ---- Towns and editions
    {.name = PAGE_ChoixVille, .titleLimit = {50, 50}, .make = city::makeChoixVille},
    {.name = PAGE_AutresVilles,
     .section = "autreville",
     .headerPicto = "autreville",
     .removedFirst = true,
     .analytics = "Page - Autres villes",
     .make = screen<city::PAGE_AutresVilles>},

    // ---- The app account
    {.name = PAGE_Login, .make = screen<account::PAGE_Login>},
    {.name = PAGE_Inscription, .make = screen<account::PAGE_Inscription>},
    {.name = PAGE_UserOptions, .make = screen<account::PAGE_UserOptions>},
    {.name = PAGE_UserOptions2, .make = screen<account::PAGE_UserOptions2>},

    // ---- Push messages and settings
    {.name = PAGE_Push, .make = screen<push::PAGE_Push>},
    {.name = PAGE_Parametres, .make = screen<push::PAGE_Parametres>},

    // ---- The shell's overlays, the blank hop, the legal notice
    {.name = PAGE_ExternWebsite,
     .rebuilt = true,
     .removedFirst = true,
     .make = screen<shell::PAGE_ExternWebsite>},
    {.name = PAGE_LocalWebsite, .make = screen<shell::PAGE_LocalWebsite>},
    {.name = PAGE_Blank, .make = blank},
    {.name = slideView, .purged = true, .make = screen<shell::slideView>},
    {.name = PAGEINFO_Mentionslegales,
     .analytics = "Page - Mentions légales",
     .make = screen<shell::PAGEINFO_Mentionslegales>},
};

}  // namespace

// Gives code outside this file its view of kRows, which is hidden in the unnamed namespace. The
// span owns nothing, but the array has static storage, so a caller may keep the span after the
// call. The rows come in the order written above, which matters because purged rows are recycled
// in that order.
std::span<const app::ScreenRow> screenRows() {
    // The length is taken from the array type, so adding or removing a row needs no change here.
    return kRows;
}

// Gives the context its table and registers no scene. It has to run before the loop in
// assembleApp, which walks ctx.screenTable.rows() and would otherwise not see these rows.
void useScreenTable(app::AppContext& ctx) {
    // Replaces whatever table the context held, so a second call does not add the rows twice.
    ctx.screenTable = app::ScreenTable(screenRows());
}

// Registers one screen in two stages: the row's maker runs now, with the context, and returns a
// factory; the scene system receives that factory under the row's name. The row may come from any
// table, since only its name and make are read.
bool registerScreen(app::AppContext& ctx, const app::ScreenRow& row) {
    // A row may describe a screen that has no maker: PAGE_LaVille_Photogallery and PAGE_APIParking
    // carry a name and menu or header columns but no make. Calling an empty maker must be avoided,
    // so such a row registers nothing and gives false. assembleApp ignores the result and goes on
    // to the next row, which leaves these names in the table without a scene registered from it.
    if (!row.make) return false;
    // The maker finishes before registerScene is entered, so one that throws leaves its row
    // unregistered. For PAGE_Blank, row.make(ctx) calls blank, which returns its lambda; that
    // lambda is registered, and no PAGE_Blank exists until it is called. Whatever a maker needs
    // from the context must therefore be ready at registration, not just when the screen opens.
    ctx.sys.scenes.registerScene(row.name, row.make(ctx));
    // True means that the row had a maker and registerScene returned; it does not mean that a
    // screen has been built.
    return true;
}

// Registers a single screen by name, without the rest of the app. The lookup uses the rows of this
// file and not ctx.screenTable, so it works before useScreenTable has run, but it does not fill
// the context's table either. Code that reads ctx.screenTable still needs useScreenTable. False
// covers two cases: no row has that name, or the row has no maker.
bool registerScreen(app::AppContext& ctx, std::string_view name) {
    // The temporary ScreenTable is destroyed at the end of this statement, while the pointer is
    // used on the next line. The code therefore relies on find pointing into kRows, which lasts as
    // long as the program, and not into storage owned by the table.
    const app::ScreenRow* row = app::ScreenTable(screenRows()).find(name);
    // The null test comes first, so an unknown name ends here with false and is never
    // dereferenced. Passing *row selects the overload that takes a ScreenRow, so this is a call to
    // the function above and not a recursion; its false for a row without a maker is passed on
    // unchanged.
    return row && registerScreen(ctx, *row);
}

}  // namespace screens
