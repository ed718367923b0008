#pragma once

// The edition's constant configuration: who it is, where its servers are, its switches, its look,
// its section styles, its static lists and tiers. Members carry the names of the settings keys.
// What the app options said lives in OptionsReply, the deal and news channels in ContentSlots, and
// what the run holds (town, user, basket, share texts, navigation keys) in Session.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/EditionRecords.h"
#include "app/MapSources.h"
#include "app/feeds/FeedSettings.h"
#include "app/loyalty/LoyaltySettings.h"
#include "platform/display/Text.h"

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

// A latitude and longitude (the user's position is shared, so that every holder sees the latest
// fix: Session::centerPoint).
struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
};

struct EditionConfig {
    // With hosts, every server address points there instead of the edition's own hosts.
    explicit EditionConfig(std::optional<ServerHosts> hosts = std::nullopt);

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
    // Where the map page takes Leaflet and the tiles from.
    MapSources mapSources;
    std::string cinemaName = "Cinéma Le Calvenne";
    // The edition's identifier at the social network (the login overlay's plug-in).
    std::string socialAppId = "318675402297165";
    // The outside loyalty service's host and the account the app signs its requests with.
    LoyaltySettings loyalty;
    std::optional<ServerHosts> hostOverride;

    std::string RequestFolder() const;
    std::string PushFolder() const;
    std::string CitySite() const;
    std::string SiteFolder() const;
    // The edition site over plain http, for the addresses put into share texts.
    std::string citySiteHttp() const;
    ServerHosts hosts() const;

    // ---- Switches (an absent optional switch is neither true nor false)
    bool isnotavelo = false;
    int hasfidelity = 0;
    bool hassmalllogosplash = true;
    std::optional<std::string> nomcatalogue;  // "Catalogue" once the options switch the catalogue on
    std::optional<bool> isnopartners, islaville, isyaller, forceChoixVille;
    bool firebaseAnalyticsEnabled = false;
    bool activIDuser = false;  // the account feature

    // ---- Look
    std::string maincolor = "ZELKpink";
    std::string secondarycolor = "ZELKaubergine";
    // Section word ("commerces", "bonsplans", ...) to its colour and pictogram keys.
    std::map<std::string, SectionStyle> sections;
    const SectionStyle* section(const std::string& word) const;
    // The section's colour key; the main colour for a section without a style.
    std::string sectionColor(const std::string& word) const;
    std::vector<double> menuBackgroundColor{0.17}, menuLineColor{0.9}, menuBtnDefaultColor{1},
        menuBtnOverColor{0.9};
    std::vector<double> menuCategoryDefaultColor{107 / 255.0, 63 / 255.0, 87 / 255.0};
    std::string rowTitleFont = platform::kSystemFont;  // the start-up sets the bold system font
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
    // The user's position until a GPS fix.
    GeoPoint defaultCenter{61.10078883158897, 5.712890625};
    // The distance and loyalty-point tiers.
    std::vector<double> palierDistance{0,    10,   100,  200,   250,   500,   750,   1000,  1500,   2000,
                                       3000, 4000, 5000, 10000, 20000, 30000, 40000, 50000, 100000, 1e18};
    std::vector<double> palierPoints{0, 100, 500, 1000, 1500, 2000, 3000, 4000, 5000, 10000, 1e18};
    FeedOptions agendaFeed, cinemaFeed;
    FeedSettings feeds;

    // ---- The side-menu list and the home tiles: the edition's own entries, which the start-up
    // completes once (merchant access, the sections and slots the options switch on, the contest)
    // before any screen shows them.
    std::vector<MenuEntry> btnmenu;
    std::vector<HomeTile> btnaccueil;
    // The tiles of the getting-around page, in display order.
    std::vector<GettingAroundTile> yallerTiles;
};

}  // namespace app
