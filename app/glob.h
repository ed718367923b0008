#pragma once

// EditionSettings: the edition's static settings and the state the screens share while the app
// runs. Members carry the names of the settings keys; keys that the app builds from a family name
// and a slot number ("nb_bp" + "2") are maps keyed by that number ("" for the first slot).

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/EditionRecords.h"
#include "app/feeds/FeedSettings.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Text.h"

namespace platform {
class TextField;
class WebView;
class MapView;
class TableView;
class NativeView;
}  // namespace platform

namespace app {

// Base addresses of the edition's hosts, each ending in "/". Built from the settings, or set by the
// desktop host to point the app at another server (the demo server on loopback).
struct ServerHosts {
    std::string www;      // request and push folders
    std::string city;     // the edition's web site (CitySite)
    std::string bare;     // the bare hosting domain
    std::string site;     // the folder of the XML feeds (SiteFolder)
    std::string loyalty;  // the outside loyalty service
};

// The colour and pictogram keys of one section of the app (its word + "color" / + "picto").
struct SectionStyle {
    std::string color;
    std::string picto;
};

// A latitude and longitude, shared so that every holder sees the latest fix.
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

struct EditionSettings {
    // With hosts, every server address points there instead of the edition's own hosts.
    explicit EditionSettings(std::optional<ServerHosts> hosts = std::nullopt);

    // ---- Identity and server addresses
    std::string hostingDomain = "tavelo-app.fr";
    std::string citycode = "selbrine";
    std::string cityname = "Selbrine";
    std::string versapp = "1.5.0026";
    std::string verscode = "20231019";
    std::string httpsyst = "https://";
    std::string domainesyst = "www.";
    std::string urlsyst;       // hosting domain + "/app/requestbdd/"
    std::string urlpush;       // hosting domain + "/administration/push/"
    std::string urldom;        // hosting domain + "/"
    std::string respeditourl;  // citycode + "." + hosting domain
    int respeditoimgw = 72, respeditoimgh = 72;
    std::string nophotoot;
    // Who made the app, whose idea it is, who hosts it and who runs the loyalty programme.
    LegalNotice legalNotice;
    // The fixed value the options request sends as `no`.
    std::string optionsNo = "bzmayti";
    // The map-tile service's public token, written into the generated map page.
    std::string maptoken =
        "pk.eyJ1IjoidGF2ZWxvLWRlbW8iLCJhIjoic2VsYnJpbmUtZGVtby1lZGl0aW9uLXRva2VuLTAwMC."
        "ZGVtby1tYXAtdGlsZS1rZX";
    std::string cinemaName = "Cinéma Le Calvenne";
    std::optional<ServerHosts> hostOverride;

    std::string RequestFolder() const;
    std::string PushFolder() const;
    std::string CitySite() const;
    std::string SiteFolder() const;
    // The edition site over plain http, for the addresses put into share texts.
    std::string citySiteHttp() const;
    ServerHosts hosts() const;
    // Fills the content-slot tables (start-up does it once, before any download).
    void setSlotTables();

    // ---- Switches (an absent optional switch is neither true nor false)
    bool isnotavelo = false;
    int hasfidelity = 0;
    bool hassmalllogosplash = true;
    std::optional<std::string> nomcatalogue;
    std::optional<bool> isnopartners, islaville, isyaller, forceChoixVille;

    // ---- Look
    std::string maincolor = "ZELKpink";
    std::string secondarycolor = "ZELKaubergine";
    // Section word ("commerces", "bonsplans", ...) to its colour and pictogram keys.
    std::map<std::string, SectionStyle> sections;
    const SectionStyle* section(const std::string& word) const;
    std::vector<double> menuBackgroundColor{0.17}, menuLineColor{0.9}, menuBtnDefaultColor{1},
        menuBtnOverColor{0.9};
    std::vector<double> menuCategoryDefaultColor{107 / 255.0, 63 / 255.0, 87 / 255.0};
    std::string rowTitleFont = platform::kSystemFont;
    double rowTitleFontSize = 11;
    std::string rowTitleFontColor = "ZELKpink";
    std::string rowSsTitleFont = platform::kSystemFontBold;
    double rowSsTitleFontSize = 9;
    double rowSsTitleFontColor = 0.2;
    std::string smallTextFont = platform::kSystemFont;
    double smallTextFontSize = 8;
    double smallTextFontColor = 0.4;
    std::vector<double> tvLineColor{0.9}, tvBgColor{1}, tvBgRowColor{1}, tvBgRowOverColor{0.95};

    // ---- Other static keys
    std::string hintText = "Rechercher une enseigne, un produit, une marque";
    double posxbtnreturn = 40;
    // The user position until a GPS fix; every fix is written into it (shared by every reader).
    std::shared_ptr<GeoPoint> centerPoint;
    std::vector<double> palierDistance{0,    10,   100,  200,   250,   500,   750,   1000,  1500,   2000,
                                       3000, 4000, 5000, 10000, 20000, 30000, 40000, 50000, 100000, 1e18};
    std::vector<double> palierPoints{0, 100, 500, 1000, 1500, 2000, 3000, 4000, 5000, 10000, 1e18};
    FeedOptions agendaFeed, cinemaFeed;
    FeedSettings feeds;
    std::vector<MenuEntry> btnmenu;
    std::vector<HomeTile> btnaccueil;

    // ---- Start-up state
    bool firebaseAnalyticsEnabled = false;
    bool activIDuser = false;
    std::string systInfo;
    bool isSimulator = false;
    double bgImgHeight = 570;
    std::map<std::string, CompletionFlag> testJSON;
    std::optional<bool> canLaunchApp;
    bool showsplashnow = false;
    bool isjeuxconcours = false;
    int isPush = 0;
    PushNotification pushNot;
    int canShowPush = 0;
    std::string device;

    // ---- Town and app options
    std::string maville = "null";
    std::vector<std::string> listevilles;
    InfoApp infoapp;
    InfoVille infoville;
    MultiVilles multivilles;
    Catalog catalog;
    std::string nbcommtot;
    PassTourisme passtourisme;
    GoSwitch passadherent, nouvHorairesTuile;
    Parking parking;
    std::string parkingsCat, parkingsSsCat;
    int onlyOpenComm = 0;
    std::map<std::string, bool> linkexist;         // "link" + index
    std::map<std::string, SlotInfo> linkinfosbtn;  // "link" + index
    int nbliens = 0;

    // ---- Content slots (tables keyed by the slot key "a1", "a2", "a3")
    std::map<std::string, std::string> bpext, bpnumber, bpjson, bpsqlite, bpFROMwhere;
    std::map<std::string, std::string> actuext, actunumber, actujson, actusqlite, actuFROMwhere;
    std::map<std::string, bool> bpexist, actuexist;
    std::map<std::string, SlotInfo> bpinfosbtn, actuinfosbtn;
    std::map<std::string, bool> isbp, isactu;  // keyed by the slot number "2", "3"
    std::string quelbp, quelleactu;
    std::string bpsqlitefile, bptablebdd, actusqlitefile, actutablebdd;
    std::string bptype, actutype;

    // ---- Unread counts and badges, keyed by the slot number ("" for the first slot)
    std::map<std::string, int> nb_bp, nb_actu;
    std::map<std::string, platform::ObjectRef> badgeBpMenu, badgeActuMenu, badgeBpAccueil, badgeActuAccueil;
    std::map<std::string, std::shared_ptr<platform::Text>> badgeBpMenuText, badgeActuMenuText,
        badgeBpAccueilText, badgeActuAccueilText;

    // ---- Categories
    std::vector<MerchantCategory> cat;
    Params catBp = Params::array(), catProd = Params::array(), catOpen = Params::array();

    // ---- Side menu, search and navigation
    bool menuIsOpen = false;
    std::shared_ptr<platform::TextField> searchfieldmenu, searchfieldaccueil;
    platform::ObjectRef hidermenu, invisiblePage;
    std::shared_ptr<platform::TableView> myMenuScrollview, resultslist;
    std::shared_ptr<platform::Group> multivgroup, logingroup;
    platform::ObjectRef buttonCities;
    int test = 0;
    std::string lastrequest;
    bool lastrequestok = false;
    std::string viacat;
    std::shared_ptr<platform::WebView> mywebview, mywebviewExternWebsite;
    std::shared_ptr<platform::NativeView> mapCommerce;

    // ---- User, basket and sharing
    std::optional<UserAccount> user;
    std::string usertri = "0";
    std::set<std::string> userThemes;
    bool isTaveloUserConnected = false;
    bool isUserConnected = false;
    std::string userAdelyaIdAlpha;
    std::optional<std::string> typePanier;
    std::shared_ptr<platform::WebView> webViewDataPanier;
    platform::ObjectRef btnPanier;
    std::shared_ptr<platform::Text> btnPanierBadge;
    struct OrderButton {
        platform::ObjectRef button;
        bool noqtt = false;
    };
    std::optional<OrderButton> cmdLivrBtn, cmdCcBtn;
    std::string imageToShare, imageToShareFACEBOOK, URLToShareFACEBOOK;
    std::vector<std::string> URLToShare;
    std::string messageToShareMAIL, messageToShareSMS, messageToShareFACEBOOK, messageToShareTWITTER,
        titreToShareFACEBOOK;

    // The basket count last read from the edition site (nothing when there is no basket).
    std::optional<int> nbProdPanier;

    // ---- Keys one screen keeps for itself
    bool appisloaded = false;
    std::string triprod;                                 // product list sort: "dist", "prixCr", "prixDecr"
    std::optional<std::string> propulsor, propulsorimg;  // feed provider's name and logo address
    std::shared_ptr<platform::WebView> mywebviewlaville, mywebviewcomptefidelite, mywebviewPanier;
    platform::ObjectRef AdelyaLoginScreen, CongresLoginScreen, monCongresScreen;
    std::shared_ptr<platform::TextField> mainSearchField;

    // ---- Analytics labels
    std::map<std::string, std::string> analyticsLabels;
};

}  // namespace app
