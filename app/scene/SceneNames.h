#pragma once

// The names of the app's scenes, for every layer that opens one by name. Each screen has a row of
// the screen table (app/scene/ScreenTable.h) under its name; names of screens not built yet are
// here too, so that what leads to them is written once.

#include <string_view>

namespace app::scene {

// The home screen and the start-up's first screens.
inline constexpr const char* PAGE_Accueil = "PAGE_Accueil";
inline constexpr const char* PAGE_ChoixVille = "PAGE_ChoixVille";
inline constexpr const char* PAGE_AutresVilles = "PAGE_AutresVilles";

// The town.
inline constexpr const char* PAGE_LaVille = "PAGE_LaVille";
inline constexpr const char* PAGE_LaVille_Photogallery = "PAGE_LaVille_Photogallery";
inline constexpr const char* PAGE_YAller = "PAGE_YAller";
inline constexpr const char* PAGE_Parking = "PAGE_Parking";
inline constexpr const char* PAGE_APIParking = "PAGE_APIParking";
inline constexpr const char* PAGE_JeuxConcours = "PAGE_JeuxConcours";

// Merchants.
inline constexpr const char* PAGE_Commerces = "PAGE_Commerces";
inline constexpr const char* PAGE_Commerces_SC = "PAGE_Commerces_SC";
inline constexpr const char* PAGE_Commerces_List = "PAGE_Commerces_List";
inline constexpr const char* PAGE_Commerces_Fiche = "PAGE_Commerces_Fiche";
inline constexpr const char* PAGE_Commerces_Map = "PAGE_Commerces_Map";
inline constexpr const char* PAGE_Favoris = "PAGE_Favoris";
inline constexpr const char* PAGE_RechercheAvancee = "PAGE_RechercheAvancee";
inline constexpr const char* PAGE_Commerces_Search = "PAGE_Commerces_Search";

// Deals and news.
inline constexpr const char* PAGE_BonsPlans = "PAGE_BonsPlans";
inline constexpr const char* PAGE_BonsPlans_C = "PAGE_BonsPlans_C";
inline constexpr const char* PAGE_BonsPlans_SC = "PAGE_BonsPlans_SC";
inline constexpr const char* PAGE_BonsPlans_Fiche = "PAGE_BonsPlans_Fiche";
inline constexpr const char* PAGE_Actualites = "PAGE_Actualites";
inline constexpr const char* PAGE_Actualites_Fiche = "PAGE_Actualites_Fiche";

// Catalogue and basket.
inline constexpr const char* PAGE_Catalogue_C = "PAGE_Catalogue_C";
inline constexpr const char* PAGE_Catalogue_SC = "PAGE_Catalogue_SC";
inline constexpr const char* PAGE_Catalogue_Listing = "PAGE_Catalogue_Listing";
inline constexpr const char* PAGE_Catalogue_Fiche = "PAGE_Catalogue_Fiche";
inline constexpr const char* PAGE_WebviewPanier = "PAGE_WebviewPanier";

// Feeds.
inline constexpr const char* PAGE_AgendaTouristiqueOrvel_Listing = "PAGE_AgendaTouristiqueOrvel_Listing";
inline constexpr const char* PAGE_AgendaTouristiqueOrvel_Fiche = "PAGE_AgendaTouristiqueOrvel_Fiche";
inline constexpr const char* PAGE_FluxCine_Listing = "PAGE_FluxCine_Listing";
inline constexpr const char* PAGE_FluxCine_Fiche = "PAGE_FluxCine_Fiche";
inline constexpr const char* PAGE_FluxSpectacle_Listing = "PAGE_FluxSpectacle_Listing";
inline constexpr const char* PAGE_FluxSpectacle_Fiche = "PAGE_FluxSpectacle_Fiche";

// Passes and loyalty.
inline constexpr const char* PAGE_Congres = "PAGE_Congres";
inline constexpr const char* PAGE_Congressiste_Fiche = "PAGE_Congressiste_Fiche";
inline constexpr const char* PAGE_Tourisme = "PAGE_Tourisme";
inline constexpr const char* PAGE_Adherent = "PAGE_Adherent";
inline constexpr const char* PAGE_Fidelite = "PAGE_Fidelite";

// The app account: the login and sign-up overlays, the account screen and the themes screen.
inline constexpr const char* PAGE_Login = "PAGE_Login";
inline constexpr const char* PAGE_Inscription = "PAGE_Inscription";
inline constexpr const char* PAGE_UserOptions = "PAGE_UserOptions";
inline constexpr const char* PAGE_UserOptions2 = "PAGE_UserOptions2";

// Push messages and settings.
inline constexpr const char* PAGE_Push = "PAGE_Push";
inline constexpr const char* PAGE_Parametres = "PAGE_Parametres";

// The shell's overlays, the blank hop and the legal notice.
inline constexpr const char* PAGE_ExternWebsite = "PAGE_ExternWebsite";
inline constexpr const char* PAGE_LocalWebsite = "PAGE_LocalWebsite";
inline constexpr const char* PAGE_Blank = "PAGE_Blank";
inline constexpr const char* slideView = "slideView";
inline constexpr const char* PAGEINFO_Mentionslegales = "PAGEINFO_Mentionslegales";

// Targets of home tiles and menu entries that are not screens: the "Plus" tile toggles the side
// menu, an app-link tile opens another app, the merchants' entry offers their web space.
inline constexpr const char* kMenuTile = "menu";
inline constexpr const char* PAGE_LinkApp = "PAGE_LinkApp";
inline constexpr const char* LOGIN_commercant = "LOGIN_commercant";

// The deal screens, as the menu, the home tiles and the start-up tell them: every name that holds
// "PAGE_BonsPlans" (the list by slot, the list by category, the detail).
inline bool isDealScreen(std::string_view name) {
    return name.find(PAGE_BonsPlans) != std::string_view::npos;
}

}  // namespace app::scene
