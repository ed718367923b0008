// The free-places badge of a car park's page without its drawing: when the page has one, what each
// answer shows, the poll every 10 s, the latest reply only, and the end of the poll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/merchants/ParkingBadge.h"
#include "tests/support/AppHarness.h"

namespace {

using app::ParkingBadgeLook;
using platform::ScriptedReply;

std::string places(const std::string& display) {
    // The argument goes into the JSON as it stands, so the caller picks the type: places("20")
    // gives the number 20, places("\"250\"") gives a string in quotes.
    return "[{\"Display\": " + display + "}]";
}

// Replies that answer the next requests in this order (the transport's latest rule answers first).
void inTurn(platform::ScriptedHttp& net, const std::vector<ScriptedReply>& replies) {
    // Added from the back so that replies[0] is the newest rule and answers the first request.
    // Added from the front, the list would be served in reverse.
    for (auto it = replies.rbegin(); it != replies.rend(); ++it) net.once("json_parking.php", *it);
}

TEST(ParkingBadgeRules, OnlyACarParkOfTheSectionWithCarParksOnHasABadge) {
    app::OptionsReply o;
    o.parking.go = true;
    o.parkingsCat = "12";
    o.parkingsSsCat = "0";
    // The accepted call comes first. The refusals then change one input at a time: the subsection,
    // the section, and last the `go` flag.
    EXPECT_TRUE(app::showsParkingBadge(o, "12", "0"));
    EXPECT_FALSE(app::showsParkingBadge(o, "12", "3"));
    EXPECT_FALSE(app::showsParkingBadge(o, "1", "0"));
    o.parking.go = false;
    EXPECT_FALSE(app::showsParkingBadge(o, "12", "0"));
}

TEST(ParkingBadgeRules, TheFigureGivesTheColourAndAWordIsUnavailable) {
    struct Case {
        std::string body;
        ParkingBadgeLook look;
    };
    // The pairs 20/19 and 10/9 stand on the two borders: green from 20, orange from 10 to 19, red
    // below 10. A text that is no number keeps its place as the figure and changes the caption,
    // while `erreur` sets `gone`.
    const Case cases[] = {
        {places("20"), {false, "20", "places disponibles", "green"}},
        {places("19"), {false, "19", "places disponibles", "orange"}},
        {places("10"), {false, "10", "places disponibles", "orange"}},
        {places("9"), {false, "9", "places disponibles", "red"}},
        {places("0"), {false, "0", "places disponibles", "red"}},
        {places("\"250\""), {false, "250", "places disponibles", "green"}},
        {places("\"Complet\""), {false, "Complet", "Indisponible", "red"}},
        {"[{\"erreur\": \"Pas de comptage\"}]", {true, "-", "places disponibles", "white"}},
        {"<html>", {false, "-", "places disponibles", "white"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The second argument is the look shown before the answer. Here it is a default one, so
        // the unreadable `<html>` gives its "-" in white.
        EXPECT_EQ(app::parkingBadgeLook(app::readParkingPlaces(c.body), {}), c.look);
    }
    // An answer that does not read keeps what was shown.
    const ParkingBadgeLook shown{false, "12", "places disponibles", "orange"};
    // An empty list is valid JSON but has no item to read, so it counts as unreadable too.
    EXPECT_EQ(app::parkingBadgeLook(app::readParkingPlaces("[]"), shown), shown);
}

class ParkingPoll : public apptest::AppTest {
  protected:
    // The callback writes to `looks`, which is declared before `poll`: it exists before the poll
    // can report and is destroyed after it. Keep that order of the two members.
    ParkingPoll() : poll(ctx, "1312", [this](const ParkingBadgeLook& l) { looks.push_back(l); }) {}
    std::vector<std::string> figures() const {
        std::vector<std::string> out;
        for (const auto& l : looks) out.push_back(l.gone ? "gone" : l.figure + " " + l.colour);
        return out;
    }
    std::vector<ParkingBadgeLook> looks;
    app::ParkingBadgePoll poll;
};

TEST_F(ParkingPoll, AsksAtOnceThenEveryTenSecondsUntilStopped) {
    // The answer takes 50 ms of the test's clock, which matters for the last count below.
    net().on("json_parking.php", ScriptedReply::ok(places("25"), 50));
    poll.start();
    // No time has passed yet: the first request leaves inside start().
    EXPECT_EQ(net().countTo("json_parking.php"), 1u);
    EXPECT_EQ(net().last("json_parking.php")->field("id"), "1312");
    // The clock stands at 9990 ms, just short of the second poll, and the next step of 20 ms takes
    // it past 10000.
    advance(9990);
    EXPECT_EQ(net().countTo("json_parking.php"), 1u);
    advance(20);
    EXPECT_EQ(net().countTo("json_parking.php"), 2u);
    // At 30010 ms the polls of 20 s and 30 s have left too. The fourth answer is due at 30050 ms,
    // so three looks are in.
    advance(20000);
    EXPECT_EQ(net().countTo("json_parking.php"), 4u);
    EXPECT_EQ(figures(), (std::vector<std::string>(3, "25 green"))) << "the fourth reply is still out";
    poll.stop();
    EXPECT_FALSE(poll.polling());
    advance(30000);
    EXPECT_EQ(net().countTo("json_parking.php"), 4u) << "hide stops the poll";
}

TEST_F(ParkingPoll, AFailureChangesNothingAndTheNextPollFollows) {
    inTurn(net(), {ScriptedReply::ok(places("12")), ScriptedReply::failure(), ScriptedReply::httpStatus(500),
                   ScriptedReply::ok(places("\"Complet\""))});
    poll.start();
    // The polls leave at 0, 10, 20 and 30 s, and the last 100 ms let the fourth answer come in.
    // The two failures between add no look, so four requests give two entries.
    advance(30100);
    EXPECT_EQ(figures(), (std::vector<std::string>{"12 orange", "Complet red"}));
    EXPECT_EQ(poll.look().caption, "Indisponible");
    EXPECT_FALSE(alert()) << "silent";
    EXPECT_TRUE(poll.polling());
}

TEST_F(ParkingPoll, ErreurEndsTheBadgeAndThePollForGood) {
    net().on("json_parking.php", ScriptedReply::ok("[{\"erreur\": \"x\"}]"));
    // Added after the lasting `erreur` rule, this single reply goes first: the poll at 0 s shows
    // 30 and the one at 10 s gets `erreur`.
    net().once("json_parking.php", ScriptedReply::ok(places("30")));
    poll.start();
    advance(10100);
    EXPECT_EQ(figures(), (std::vector<std::string>{"30 green", "gone"}));
    EXPECT_FALSE(poll.polling());
    poll.start();
    advance(30000);
    EXPECT_EQ(net().countTo("json_parking.php"), 2u) << "no request after erreur, not even on a new start";
}

TEST_F(ParkingPoll, OnlyTheLatestPollsReplyCounts) {
    // The first reply is late: it comes after the next poll.
    inTurn(net(), {ScriptedReply::ok(places("3"), 15000), ScriptedReply::ok(places("40"), 100)});
    poll.start();
    // The second poll leaves at 10000 ms and is answered at 10100, while the first is still
    // waiting for its answer due at 15000.
    advance(10200);
    EXPECT_EQ(figures(), (std::vector<std::string>{"40 green"}));
    // The clock reaches 16200 ms, past the late answer. Had it counted, a red 3 would have
    // replaced the newer 40.
    advance(6000);
    EXPECT_EQ(figures(), (std::vector<std::string>{"40 green"})) << "the late reply is dropped";
}

}  // namespace
