#pragma once

// What the app options (`json_options_multiV.php`, the first request of every launch) said: the
// update block, the town and association block, the feature switches and the server-defined home
// options. Written once by the start-up (AppOptions); read by the screens. The extra deal and news
// slots it switches on are rows of ContentSlots.

#include <map>
#include <string>
#include <vector>

#include "app/EditionRecords.h"

namespace app {

struct OptionsReply {
    InfoApp infoapp;      // "maj"
    InfoVille infoville;  // "infoville"
    MultiVilles multivilles;
    Catalog catalog;
    std::string nbcommtot;  // "commerces" / "nb"
    PassTourisme passtourisme;
    GoSwitch passadherent;  // "passadh"
    GoSwitch nouvHorairesTuile;
    Parking parking;
    std::string parkingsCat, parkingsSsCat;  // the parking section's category ("0": none)
    // The towns of a multi-town edition, for the city choice (empty in a single-town edition).
    std::vector<std::string> listevilles;

    // ---- The server-defined home options ("accueilOptions"), keyed "link" + their position.
    std::map<std::string, bool> linkexist;
    std::map<std::string, SlotInfo> linkinfosbtn;
    int nbliens = 0;
};

}  // namespace app
