// Distances from the user, the three band forms, the band walk with its headings, and the SQL
// functions that order rows the same way the lists band them in memory.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/EditionConfig.h"
#include "platform/core/LocalTime.h"
#include "platform/store/Database.h"
#include "shell/distance/Distance.h"
#include "shell/distance/DistanceSql.h"
#include "tests/unit/platform/TempFolder.h"

namespace {

// The edition's default steps, in metres. The cases below meet 0, 10, 100, 200, 500, 1500, 2000,
// 3000 and 100000, then 1e18 as the last one, which takes in everything beyond 100 km.
const std::vector<double> kTiers = app::EditionConfig().palierDistance;
// Length of one degree along a meridian, about 111,125 m. It is derived from the same radius as
// the code under test, so the expected distances follow if that radius changes.
constexpr double kMetresPerDegree = shell::kEarthRadius * std::numbers::pi / 180;

TEST(Distance, PointsAtKnownDistances) {
    struct Case {
        const char* what;
        app::GeoPoint a, b;
        double metres, tolerance;
    };
    // Going east, a degree shrinks with the cosine of the latitude: at 61.1 degrees it is about
    // 53.7 km, so 10 m is roughly 0.00019 degree. Antipodes lie half a circumference apart, the
    // longest distance there is; a result that is not a number would fail there too.
    const Case cases[] = {
        {"the same point", {61.1, 5.7}, {61.1, 5.7}, 0, 0},
        {"0.001 degree of latitude on one meridian", {45.0, 6.0}, {45.001, 6.0}, 111.125, 0.01},
        {"about 10 m east at 61 degrees north",
         {61.1, 5.7},
         {61.1, 5.7 + 10 / (kMetresPerDegree * std::cos(61.1 * std::numbers::pi / 180))},
         10,
         0.01},
        {"150 km north", {45.0, 6.0}, {45.0 + 150000 / kMetresPerDegree, 6.0}, 150000, 0.01},
        {"antipodes", {10, 20}, {-10, -160}, std::numbers::pi * shell::kEarthRadius, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(shell::distance(c.a, c.b), c.metres, c.tolerance) << c.what;
        // Exact equality, not a tolerance: swapping the two points must not change even the last
        // bit.
        EXPECT_EQ(shell::distance(c.a, c.b), shell::distance(c.b, c.a)) << c.what << ": symmetric";
        EXPECT_GE(shell::distance(c.a, c.b), 0) << c.what;
    }
}

TEST(Distance, BandFormsAndTheirTexts) {
    struct Case {
        double d;
        double lower, ceiling;
        std::optional<double> next;
        const char* headingText;  // the ceiling's heading, as a list shows it
        const char* barText;      // the next step's text, as a detail screen shows it
    };
    // The lower step is the last tier at or below the distance, the ceiling the first at or above
    // it, and the next step the first strictly above it. So 150 gives 100, 200 and 200, while 100,
    // itself a tier, gives 100, 100 and 200. At 1e18 no tier is left above, and the next step is
    // empty.
    const Case cases[] = {
        {0, 0, 0, 10, "A moins de 0 mètres", "A moins de 10 mètres"},
        {10, 10, 10, 100, "A moins de 10 mètres", "A moins de 100 mètres"},
        {100, 100, 100, 200, "A moins de 100 mètres", "A moins de 200 mètres"},  // a band edge
        {150, 100, 200, 200, "A moins de 200 mètres", "A moins de 200 mètres"},
        {1999.5, 1500, 2000, 2000, "A moins de 2 km", "A moins de 2 km"},
        {100000, 100000, 100000, 1e18, "A moins de 100 km", "A plus de 100 km"},
        {150000, 100000, 1e18, 1e18, "A plus de 100 km", "A plus de 100 km"},
        {20002520, 100000, 1e18, 1e18, "A plus de 100 km", "A plus de 100 km"},    // antipodes
        {1e18, 1e18, 1e18, std::nullopt, "A plus de 100 km", "A plus de 100 km"},  // beyond the last tier
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shell::lowerStep(c.d, kTiers), c.lower) << c.d;
        EXPECT_EQ(shell::ceilingStep(c.d, kTiers), c.ceiling) << c.d;
        EXPECT_EQ(shell::nextStep(c.d, kTiers), c.next) << c.d;
        // Texts switch to kilometres for the large steps: 1999.5 has the ceiling 2000 and reads "2
        // km". The 1e18 step is never printed as a number but as "A plus de 100 km".
        EXPECT_EQ(shell::bandText(shell::ceilingStep(c.d, kTiers)), c.headingText) << c.d;
        EXPECT_EQ(shell::bandText(shell::nextStep(c.d, kTiers)), c.barText) << c.d;
    }
    // The text needs no tier: 250 is not one, and is still written out.
    EXPECT_EQ(shell::bandText(250), "A moins de 250 mètres");
    EXPECT_EQ(shell::bandText(std::nullopt), "A plus de 100 km");
}

TEST(Distance, CachedCoordinatesReadAsNumbers) {
    const app::GeoPoint user{45.0, 6.0};
    // The coordinates come as text, and must give the same distance as the numbers they spell.
    EXPECT_DOUBLE_EQ(shell::distanceTo(user, "45.001", "6"), shell::distance(user, {45.001, 6.0}));
    EXPECT_DOUBLE_EQ(shell::readCoordinate(" 61.1030731 "), 61.1030731);
    EXPECT_DOUBLE_EQ(shell::readCoordinate("-5"), -5);
    // Broken coordinates read as 0: the place goes far away and its list still builds.
    for (const char* broken : {"", "abc", "45,001", "nan", "inf", "1e999"})
        EXPECT_EQ(shell::readCoordinate(broken), 0) << broken;
}

// Joins position and text into one string, so that a single comparison checks both and a failure
// prints them together.
std::vector<std::string> texts(const std::vector<shell::BandHeading>& headings) {
    std::vector<std::string> out;
    for (const auto& h : headings) out.push_back(std::to_string(h.position) + ": " + h.text);
    return out;
}

TEST(Distance, BandWalkHeadsEachBandAtItsFirstRow) {
    // Ascending distances: two rows at 0 (no heading), then bands 100, 200, 3 km and beyond 100 km.
    const std::vector<double> d = {0, 0, 50, 100, 150, 180, 2500, 150000};
    const auto walk = shell::walkBands(d, kTiers);
    // Each row carries its ceiling: 50 and 100 share band 100, 150 and 180 share band 200. The two
    // rows at 0 stay in band 0, which gets no heading.
    EXPECT_EQ(walk.bands, (std::vector<double>{0, 0, 100, 100, 200, 200, 3000, 1e18}));
    EXPECT_EQ(texts(walk.headings),
              (std::vector<std::string>{"2: A moins de 100 mètres", "4: A moins de 200 mètres",
                                        "6: A moins de 3 km", "7: A plus de 100 km"}));

    // The list as the screen shows it: each heading right before its first row.
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h"};
    // Heading positions count the rows alone, not the headings already inserted: position 4 is
    // "e", although its heading ends up sixth in the shown list.
    const auto shown = shell::withHeadings<std::string>(
        names, walk.headings, [](const shell::BandHeading& h) { return "[" + h.text + "]"; },
        [](const std::string& n) { return n; });
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "[A moins de 100 mètres]", "c", "d",
                                               "[A moins de 200 mètres]", "e", "f", "[A moins de 3 km]", "g",
                                               "[A plus de 100 km]", "h"}));
}

TEST(Distance, BandWalkNeverMovesBack) {
    // A row nearer than the one before it keeps the earlier band (rows ordered by band, then by
    // membership, can come in this order).
    const auto walk = shell::walkBands({120, 40, 260, 10}, kTiers);
    // 120 opens band 200; 40 alone would be in band 100 but stays in 200. 260 then opens band 500,
    // and 10 stays there. Only the two rows that move forward get a heading.
    EXPECT_EQ(walk.bands, (std::vector<double>{200, 200, 500, 500}));
    EXPECT_EQ(texts(walk.headings),
              (std::vector<std::string>{"0: A moins de 200 mètres", "2: A moins de 500 mètres"}));
    EXPECT_TRUE(shell::walkBands({}, kTiers).headings.empty());
    // Without a fix, every place of the town is far from the edition's default point: one heading.
    const auto far = shell::walkBands({140000, 141000, 152000}, kTiers);
    EXPECT_EQ(texts(far.headings), (std::vector<std::string>{"0: A plus de 100 km"}));
}

TEST(Distance, TridateIsNoonOfTheDay) {
    // The text is day, month, year, and the result is noon in local time.
    EXPECT_EQ(shell::tridate("05 03 2026"), platform::localEpoch(2026, 3, 5, 12, 0, 0));
    // What follows the ten characters of the date is ignored.
    EXPECT_EQ(shell::tridate("05 03 2026"), shell::tridate("05 03 2026 trailing"));
    EXPECT_EQ(shell::tridate("29 02 2024"), platform::localEpoch(2024, 2, 29, 12));
    // Days and months need both digits, and the day must exist: 29 February passes for 2024, a
    // leap year, but not for 2026.
    for (const char* bad : {"", "5 3 2026", "05/03/20", "32 01 2026", "29 02 2026", "00 01 2026",
                            "05 13 2026", "ab cd efgh", "-5 03 2026"})
        EXPECT_EQ(shell::tridate(bad), std::nullopt) << bad;
}

class DistanceSqlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto opened = platform::Database::open(folder / "list.sqlite");
        ASSERT_TRUE(opened.ok) << opened.error;
        db = std::move(opened.value);
        // The columns have no declared type, so SQLite keeps the coordinates and dates as the text
        // that was inserted, and the functions must read them from text.
        ASSERT_TRUE(
            db.exec("CREATE TABLE places (id INTEGER PRIMARY KEY, nom, latitude, longitude, date_dbt)").ok);
    }
    // The assertion inside ends only this helper when it fails; the calling test is marked as
    // failed but runs on.
    void add(const std::string& nom, const std::string& lat, const std::string& lon,
             const std::string& date) {
        ASSERT_TRUE(db.run("INSERT INTO places (nom, latitude, longitude, date_dbt) VALUES (?, ?, ?, ?)",
                           {nom, lat, lon, date})
                        .ok);
    }
    // Binds the user's latitude and longitude, so the statement must hold exactly two
    // placeholders, in that order.
    std::vector<std::string> column(const std::string& sql, const std::string& name) {
        auto rows = db.query(sql, {user.latitude, user.longitude});
        EXPECT_TRUE(rows.ok) << rows.error;
        std::vector<std::string> out;
        for (auto& r : rows.value) out.push_back(r[name]);
        return out;
    }

    // Declared before `db`, so it is destroyed after it: the database is closed before its folder
    // object goes.
    TempFolder folder;
    platform::Database db;
    app::GeoPoint user{45.0, 6.0};
};

TEST_F(DistanceSqlTest, RowsOrderByDistanceThenNewestStart) {
    ASSERT_TRUE(shell::registerDistanceFunctions(db, kTiers).ok);
    add("far", "45.5", "6", "01 01 2026");
    // Both "near" rows lie about 56 m away, an exact tie, so only the date orders them: 15
    // February comes before 1 February.
    add("near-old", "45.0005", "6", "01 02 2026");
    add("near-new", "45.0005", "6", "15 02 2026");
    add("here", "45", "6", "10 01 2026");
    add("broken", "n/a", "", "01 03 2026");  // reads as (0, 0): farthest of all
    add("mid", "45.002", "6.0", "bad date");
    EXPECT_EQ(column("SELECT nom FROM places ORDER BY tridistance(latitude, longitude, ?, ?) ASC, "
                     "tridate(date_dbt) DESC",
                     "nom"),
              (std::vector<std::string>{"here", "near-new", "near-old", "mid", "far", "broken"}));
}

TEST_F(DistanceSqlTest, SqlAndMemoryAgree) {
    ASSERT_TRUE(shell::registerDistanceFunctions(db, kTiers, shell::kTridistance | shell::kTripalier).ok);
    add("a", "45.0005", "6", "");
    add("b", "45.001", "6.001", "");
    add("c", "46", "6.5", "");
    // The user's position is bound twice, once for each function, hence four values.
    auto rows = db.query(
        "SELECT latitude, longitude, tridistance(latitude, longitude, ?, ?) AS d, "
        "tripalier(latitude, longitude, ?, ?) AS p FROM places ORDER BY id",
        {user.latitude, user.longitude, user.latitude, user.longitude});
    ASSERT_TRUE(rows.ok) << rows.error;
    ASSERT_EQ(rows.value.size(), 3u);
    // The rows lie about 56 m, 136 m and over 100 km away. tripalier gives the lower step, not the
    // ceiling that the headings use: 56 gives 10, not 100.
    const std::vector<std::string> lowerSteps = {"10", "100", "100000"};
    for (std::size_t i = 0; i < 3; ++i) {
        auto& r = rows.value[i];
        const double memory = shell::distanceTo(user, r["latitude"], r["longitude"]);
        // Exact equality: the value has to come through SQLite and its text form without losing a
        // digit, or lists sorted in SQL could disagree with the bands computed in memory.
        EXPECT_EQ(std::stod(r["d"]), memory) << i;
        EXPECT_EQ(r["p"], lowerSteps[i]) << i;
    }
    // tridate was not asked for.
    EXPECT_FALSE(db.query("SELECT tridate('05 03 2026')").ok);
}

TEST_F(DistanceSqlTest, TridateInSqlMatchesNoonAndNullForBadDates) {
    ASSERT_TRUE(shell::registerDistanceFunctions(db, kTiers, shell::kTridate).ok);
    // Covers a good date, text that is no date, and a number where text is expected; the last two
    // must give NULL instead of failing the query.
    auto rows = db.query("SELECT tridate('05 03 2026') AS a, tridate('xx') AS b, tridate(12) AS c");
    ASSERT_TRUE(rows.ok) << rows.error;
    EXPECT_EQ(rows.value[0]["a"], std::to_string(platform::localEpoch(2026, 3, 5, 12)));
    // A NULL column is left out of the row altogether, so its absence is what can be checked.
    EXPECT_EQ(rows.value[0].count("b"), 0u);  // NULL
    EXPECT_EQ(rows.value[0].count("c"), 0u);
}

}  // namespace
