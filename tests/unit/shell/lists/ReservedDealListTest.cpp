// The reserved deals list's order: by distance band from the user, newest start first within a
// band, a heading before each band but the one at distance 0; the default position of the edition
// puts far deals under the last band.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/EditionConfig.h"
#include "shell/distance/DistanceSql.h"
#include "shell/lists/ReservedDealList.h"

using shell::ReservedDeal;

namespace {

constexpr double kLat = 45.0, kLon = 6.0;

std::string northOf(double metres) {
    return std::to_string(kLat + metres / (6367000.0 * std::numbers::pi / 180.0));
}

ReservedDeal deal(const std::string& titre, double metres, const std::string& start) {
    ReservedDeal d;
    d.titre = titre;
    d.latitude = northOf(metres);
    d.longitude = std::to_string(kLon);
    d.date_dbt = start;
    d.startDay = shell::tridate(start);
    return d;
}

// The list as the user reads it: "[heading]" or the deal's title.
std::vector<std::string> lines(const shell::ReservedDealRows& rows) {
    std::vector<std::string> out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < rows.deals.size(); ++i) {
        while (next < rows.headings.size() && rows.headings[next].position == i)
            out.push_back("[" + rows.headings[next++].text + "]");
        out.push_back(rows.deals[i].titre);
    }
    return out;
}

}  // namespace

TEST(ReservedDealList, DealsComeByBandThenNewestStartUnderTheirHeadings) {
    const app::EditionConfig config;
    struct Case {
        const char* name;
        std::vector<ReservedDeal> deals;  // in the query's order (ascending distance)
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"later start first within a band",
         {deal("A", 150, "01 05 2027"), deal("B", 180, "09 05 2027"), deal("C", 2500, "03 05 2027")},
         {"[A moins de 200 mètres]", "B", "A", "[A moins de 3 km]", "C"}},
        {"distance 0 has no heading",
         {deal("ICI", 0, "01 05 2027"), deal("PRES", 50, "02 05 2027")},
         {"ICI", "[A moins de 100 mètres]", "PRES"}},
        {"a start that does not read comes last in its band",
         {deal("SANS DATE", 120, "bientôt"), deal("DATE", 130, "01 01 2020")},
         {"[A moins de 200 mètres]", "DATE", "SANS DATE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lines(shell::buildReservedDealList(c.deals, {kLat, kLon}, config.palierDistance)), c.lines);
    }
}

TEST(ReservedDealList, FromTheDefaultPositionFarDealsFallUnderTheLastBand) {
    const app::EditionConfig config;
    // No fix: the edition's default position, far in the north from the shops.
    const shell::ReservedDealRows rows =
        shell::buildReservedDealList({deal("A", 0, "01 05 2027"), deal("B", 300, "02 05 2027")},
                                     config.defaultCenter, config.palierDistance);
    ASSERT_EQ(rows.headings.size(), 1u);
    EXPECT_EQ(rows.headings[0].position, 0u);
    EXPECT_EQ(rows.headings[0].band, config.palierDistance.back());
    EXPECT_EQ(lines(rows), (std::vector<std::string>{"[" + rows.headings[0].text + "]", "B", "A"}));
}

TEST(ReservedDealList, TheReadFlagReadsAsTheNumberOne) {
    const std::pair<const char*, bool> cases[] = {{"1", true}, {" 1 ", true}, {"1.0", true}, {"0", false},
                                                  {"", false}, {"1a", false}, {"01", true},  {"2", false}};
    for (const auto& [flag, read] : cases) {
        ReservedDeal d;
        d.read = flag;
        EXPECT_EQ(d.isRead(), read) << "'" << flag << "'";
    }
}
