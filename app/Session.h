#pragma once

// What the run holds, apart from the edition's configuration, the options reply and the content
// slots: the chosen town, the start-up's flags, the user, the basket, the share texts and the
// navigation keys screens hand each other. Nothing of it is stored: each launch starts afresh.
// Members carry the names of the settings keys.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/EditionConfig.h"
#include "app/EditionRecords.h"
#include "app/merchants/AdvancedQuery.h"

namespace app {

// The launch gate's download flags that are not a content slot's (`testJSON`); the slots' own
// (`JSON_bp`, `JSON_actu2`, ...) are ContentSlot::reported.
struct DownloadFlags {
    bool JSON_jc = false;   // the contest check answered or failed
    bool JSON_cat = false;  // the categories were stored
    // Reset with the others at each town change; there is no third deal slot to set it, and
    // nothing waits for it.
    bool JSON_bp3 = false;
};

struct Session {
    explicit Session(const EditionConfig& config)
        : centerPoint(std::make_shared<GeoPoint>(config.defaultCenter)) {}

    // ---- The town
    std::string maville = "null";  // the chosen town; "null" before the first pick

    // ---- The start-up
    std::string systInfo;  // "Android" or "iOS"
    bool isSimulator = false;
    double bgImgHeight = 570;  // the height of the full-screen backgrounds
    DownloadFlags testJSON;
    std::optional<bool> canLaunchApp;  // unset until the options reply is handled; false: update
    bool showsplashnow = false;        // the splash has been up long enough
    bool isjeuxconcours = false;       // the contest check answered "oui"
    std::string device;                // "Android" or "Ios", as the other editions page sends it
    bool appisloaded = false;          // the home screen's cover is gone

    // ---- Push messages
    int isPush = 0;  // 1 while a message waits or its overlay is shown
    PushNotification pushNot;
    int canShowPush = 0;  // 1 once the home screen has been built

    // ---- The user's position: every GPS fix is written into it (shared by every reader).
    std::shared_ptr<GeoPoint> centerPoint;

    // ---- The chosen town's categories
    std::vector<MerchantCategory> cat;
    Params catBp = Params::array(), catProd = Params::array(), catOpen = Params::array();

    // ---- Navigation keys the screens hand each other
    // 1 while the menu search's results list is up; the home screen clears it when it is built.
    int test = 0;
    std::string viacat;
    int onlyOpenComm = 0;            // the merchants list shows the open ones only
    std::string quelbp, quelleactu;  // the slot suffix of the deal and news channel shown
    std::string bpsqlitefile, bptablebdd, actusqlitefile, actutablebdd;  // the file and table it reads
    std::string bptype, actutype;
    std::string triprod;                                 // product list sort: "dist", "prixCr", "prixDecr"
    std::optional<std::string> propulsor, propulsorimg;  // feed provider's name and logo address
    // The feed list shown last (its page title) and the feed record shown last (its title): they
    // name the feed screens in analytics events.
    std::optional<std::string> fluxlistetitle, fluxFicheNom;
    // The congress pass: whether a stored pass was read last and its code (nothing reads them),
    // and the title of the pass event shown last (its analytics name).
    bool isCongresSaved = false;
    std::optional<std::string> savedCongresCode, congresNom;
    std::string backfromfiche;
    // The query of the advanced-search results a merchant page was opened from: the merchant page
    // keeps it, and the search form reopens those results with it (then empties it).
    AdvancedQuery maRecherche;
    // The way back from a detail page to the menu search's results: a touched search hit sets
    // `previous` to "search" and `requete` to the search text, and the detail page that opens takes
    // both (and clears them) when it is created. `testg` is the touched hit's merchant number, which
    // the merchant page shows instead of its parameter while it is set.
    std::optional<std::string> previous, requete, testg;

    // ---- The user
    std::optional<UserAccount> user;
    std::string usertri = "0";
    std::set<std::string> userThemes;
    bool isTaveloUserConnected = false;
    bool isUserConnected = false;
    std::string userAdelyaIdAlpha;

    // ---- The basket as the edition site last reported it (nothing when there is no basket)
    std::optional<std::string> typePanier;
    std::optional<int> nbProdPanier;

    // ---- Sharing: what the sharing panel of the detail screen shown last shares
    std::string imageToShare, imageToShareFACEBOOK, URLToShareFACEBOOK;
    std::vector<std::string> URLToShare;
    std::string messageToShareMAIL, messageToShareSMS, messageToShareFACEBOOK, messageToShareTWITTER,
        titreToShareFACEBOOK;

    // ---- Analytics labels ("pushNom": the push message shown)
    std::map<std::string, std::string> analyticsLabels;
};

}  // namespace app
