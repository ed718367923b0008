#pragma once

// The records the edition state is made of: menu entries, home tiles, feed options, the blocks of
// the app options and what they tell of a content slot.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace app {

using platform::Params;

// The options record of a feed's menu entry and home tile, passed to the feed's list screen.
struct FeedOptions {
    std::string feedName;
    std::string feedURL;
    std::string icons;
    std::string displayMode;
    std::string pageTitle;
    Params toParams() const;
    static FeedOptions fromParams(const Params& params);
};

// One entry of the side-menu list `btnmenu`.
struct MenuEntry {
    std::string name;
    std::optional<std::string> pageAdress;  // absent on the header row
    Params options = "";                    // "" for none, or a FeedOptions record
    std::string purge;
    std::optional<int> ouvert;
    std::optional<std::string> bpnumber, actunumber;
    std::optional<std::string> lien, picto, colorbtn, pictobtn;
    std::optional<int> id;
};

// One tile of the home grid `btnaccueil`.
struct HomeTile {
    std::string text;
    std::string color;
    std::string goto_;  // the scene to open, "menu" or "PAGE_LinkApp" (`goto` is a C++ keyword)
    std::string picto;
    std::string purge = "y";
    int visible = 1;
    Params options = "";
    std::optional<int> ouvert;
    std::optional<std::string> actunumber, bpnumber, lien, scheme;
    std::optional<int> id;
    std::optional<std::string> catnumber, catname, sscatnumber, sscatnom;
    std::optional<int> catrowid;
    std::optional<bool> pictospe;
};

// One tile of the getting-around page `PAGE_YAller`, edition data in display order.
struct GettingAroundTile {
    std::string text;   // the title, also the title of the page the tile opens
    std::string color;  // a palette name
    std::string icon;   // a picture of "graphics/", drawn 50 by 50
    std::string type;   // "localweb", "web", "tel" or "app"; any other value: a tile without action
    std::string goto_;  // a page of the app's resources, a web address, or the store page of the app
    std::optional<std::string> gotoandr;  // the target on Android devices instead of `goto`
    std::string sitename;                 // the detail line of "localweb" and "web" tiles
    std::string tel;                      // the number of a "tel" tile, as shown
    std::optional<std::string> scheme;    // the address that opens the other app of an "app" tile
    std::string appname;                  // the detail line of "app" tiles
};

// The update block of the app options.
struct InfoApp {
    int needMaj = 0;
    std::string urlPlayStore, urlAppleStore;
};

// The town and association block of the app options.
struct InfoVille {
    bool affCheqKdo = false;
    std::string cheqKdo, ville, telephone, nom_resp, nom_fede, nom_cont, mail, adresse;
};

struct GoSwitch {
    bool go = false;
};
struct MultiVilles {
    bool go = false;
    std::vector<std::string> villes;
};
struct Catalog {
    bool go = false;
    std::string devise;
};
struct PassTourisme {
    bool go = false;
    std::string passTourismeNom;
};
struct Parking {
    bool go = false;
    std::string cat, sscat;
};

// What the app options tell of an extra content slot, or of a server-defined home option.
struct SlotInfo {
    std::string titre;
    int colorr = 0, colorg = 0, colorb = 0;
    std::string urlaccueil1x, urlaccueil2x, urlaccueil4x, urlpicto1x, urlpicto2x, urlpicto4x;
    std::string bpbiscat;  // deal slots: "on" opens the deal categories
    // home options only
    std::string lien, lienios, lienandroid, type;
};

// A merchant category of `cat`.
struct MerchantCategory {
    int id = 0;  // position in `cat`, from 1
    std::string catnumber;
    std::string nom;
    std::string nbcomm;
    Params sscat = Params::object();  // the SubCategoryMap as received
};

// The signed-in app account.
struct UserAccount {
    std::string nom, prenom, nomcomplet, email, fbid;
};

// A push notification as received: its custom data is a PushPayload.
struct PushNotification {
    Params custom = Params::object();
    std::string alert;
};

// One party named on the legal notice: the maker of the app, the federation whose idea it is, the
// host, the loyalty service. Fixed texts of the edition.
struct LegalParty {
    std::string linkText;  // the name or brand line shown as a link (maker and federation)
    std::string text;      // the identity block, its lines separated by line breaks
    std::string url;       // the party's web site, opened outside the app
    std::string urlText;   // the web address as written out on the page
};

struct LegalNotice {
    LegalParty maker, federation, host, loyalty;
};

}  // namespace app
