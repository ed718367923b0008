// The free places of one car park: the request as the server receives it, and what each kind of
// answer shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/merchants/ParkingPlaces.h"
#include "platform/headless/HeadlessHost.h"

namespace {

// The builder supplies the merchant number as id, and formOf puts the city and version in front of
// it. Comparing the whole key list also proves that the town set in the session is not sent.
TEST(ParkingPlaces, TheRequestSendsTheCityTheVersionThenTheMerchantNumber) {
    platform::HeadlessHost host;
    app::AppContext ctx(host.platform());
    ctx.session.maville = "Selbrine";
    const auto fields = ctx.requests.formOf(app::parkingPlacesRequest("1312"));
    std::vector<std::string> keys;
    for (const auto& f : fields) keys.push_back(f.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"cityCode", "VERS", "id"}));
    EXPECT_EQ(fields.back().value, "1312");
    EXPECT_EQ(app::parkingPlacesRequest("1312").script, "json_parking.php");
}

// A figure is shown for a whole number from zero up, given as a number or as text; every other
// answer shows "-".
TEST(ParkingPlaces, OnlyAWholeNumberOfPlacesIsAFigure) {
    using app::ParkingAnswer;
    struct Case {
        const char* body;
        ParkingAnswer answer;
        const char* figure;
    };
    // Text is trimmed and loses its leading zeros, so " 007 " gives 7, and 12.0 gives 12. A
    // Display that is present but unusable, null included, is NotCounted, whereas an object with
    // neither member is Unreadable. When erreur and Display come together, erreur wins. The list
    // around the object is optional, but a bare number or string is not accepted.
    const Case cases[] = {
        {R"([{"Display": 42}])", ParkingAnswer::Figure, "42"},
        {R"([{"Display": 0}])", ParkingAnswer::Figure, "0"},
        {R"([{"Display": "17"}])", ParkingAnswer::Figure, "17"},
        {R"([{"Display": " 007 "}])", ParkingAnswer::Figure, "7"},
        {R"([{"Display": 12.0}])", ParkingAnswer::Figure, "12"},
        {R"({"Display": 8})", ParkingAnswer::Figure, "8"},
        {R"([{"Display": "Complet"}])", ParkingAnswer::NotCounted, "-"},
        {R"([{"Display": 12.5}])", ParkingAnswer::NotCounted, "-"},
        {R"([{"Display": -3}])", ParkingAnswer::NotCounted, "-"},
        {R"([{"Display": "12 places"}])", ParkingAnswer::NotCounted, "-"},
        {R"([{"Display": "<b>9</b>"}])", ParkingAnswer::NotCounted, "-"},
        {R"([{"Display": null}])", ParkingAnswer::NotCounted, "-"},
        {R"([{"Display": "99999999999"}])", ParkingAnswer::NotCounted, "-"},
        {R"([{"erreur": "Pas de comptage pour ce parking"}])", ParkingAnswer::NoCounter, "-"},
        {R"([{"erreur": "x", "Display": 5}])", ParkingAnswer::NoCounter, "-"},
        {R"([])", ParkingAnswer::Unreadable, "-"},
        {R"([{}])", ParkingAnswer::Unreadable, "-"},
        {R"([7])", ParkingAnswer::Unreadable, "-"},
        {R"("42")", ParkingAnswer::Unreadable, "-"},
        {R"([{"Display": 4)", ParkingAnswer::Unreadable, "-"},
        {"", ParkingAnswer::Unreadable, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const app::ParkingPlaces places = app::readParkingPlaces(c.body);
        EXPECT_EQ(places.answer, c.answer);
        EXPECT_EQ(places.figure, c.figure);
    }
}

}  // namespace
