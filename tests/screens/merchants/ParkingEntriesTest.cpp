// The order and the headings of the car parks list on exact distances: members first within an
// ordering band (the step below the distance), the heading of the step at or above it, and a
// heading pointer that never moves back, so that a car park after a farther member stays under the
// member's heading.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EditionConfig.h"
#include "screens/merchants/ParkingEntries.h"

namespace {

using screens::merchants::ParkingEntry;

ParkingEntry at(const std::string& name, double metres, const std::string& adh = "0") {
    ParkingEntry e;
    e.asnumber = name;
    e.name = name;
    e.adh = adh;
    e.distance = metres;
    return e;
}

// The list as shown: each heading's text before its first car park.
std::vector<std::string> listed(std::vector<ParkingEntry> entries) {
    const auto tiers = app::EditionConfig().palierDistance;
    screens::merchants::orderParkings(entries, tiers);
    const auto headings = screens::merchants::parkingHeadings(entries, tiers);
    std::vector<std::string> out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        while (next < headings.size() && headings[next].position == i) out.push_back(headings[next++].text);
        out.push_back(entries[i].name);
    }
    return out;
}

TEST(ParkingEntries, BandsMembersFirstAndHeadingsThatNeverMoveBack) {
    struct Case {
        const char* what;
        std::vector<ParkingEntry> entries;
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases = {
        {"0 m first without heading; 100 m and 150 m under 100 and 200; 2500 m under 3 km",
         {at("GARE", 2500), at("HALLE", 150), at("CENT", 100), at("ICI", 0)},
         {"ICI", "A moins de 100 mètres", "CENT", "A moins de 200 mètres", "HALLE", "A moins de 3 km",
          "GARE"}},
        {"a member at 150 m first in the band of 100: the car park at 100 m stays under its heading",
         {at("CENT", 100), at("HALLE", 150, "1"), at("ICI", 0)},
         {"ICI", "A moins de 200 mètres", "HALLE", "CENT"}},
        {"a farther member of the band of 2000 first, the nearer ones under its heading",
         {at("DEUXKM", 2000), at("PRES", 2100), at("LOIN", 2900, "1")},
         {"A moins de 3 km", "LOIN", "DEUXKM", "PRES"}},
        {"equal distances keep their order",
         {at("B", 300), at("A", 300), at("C", 300)},
         {"A moins de 500 mètres", "B", "A", "C"}},
        {"beyond 100 km",
         {at("LOIN", 150000), at("PRES", 10)},
         {"A moins de 10 mètres", "PRES", "A plus de 100 km", "LOIN"}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.entries), c.shown);
    }
}

}  // namespace
