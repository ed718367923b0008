// The car parks screen as a shopper meets it: the request for category 915, the car parks by
// distance band with their headings and free places, the refresh every 10 s while the screen is
// shown, the "Carte" tab and its page, the offline alert, and the ways out.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/merchants/MerchantCache.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "platform/widget/TableView.h"
#include "screens/merchants/PAGE_Parking.h"
#include "screens/merchants/ParkingMapPage.h"
#include "shell/distance/Distance.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Replies.h"
#include "tests/support/ScreenshotCheck.h"

namespace {

using platform::Json;
using platform::ScriptedHttp;
using platform::ScriptedReply;

// Compared whole with the alert's message, so wording, missing accents and line joins must match
// the screen's own text to the byte.
constexpr const char* kOffline =
    "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
    "géolocalisées";
// Every distance in these tests is measured from this point, which the fixture copies into the
// session. Its two numbers are also written out in the "Infini" and "Sans lieu" cases and in the
// expected map link, so changing them here means changing them there too.
const app::GeoPoint kUser{61.1, 5.71};

// Without a precision, `to_chars` writes the shortest text that reads back as the very same
// double. A latitude stored as text, parsed by the app and parsed again here with `std::stod`
// therefore compares equal. The longest such text has 24 characters, so 32 bytes are enough.
std::string exactText(double value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// The latitude `metres` north of the user, as stored text, at that distance or just under it.
std::string northOf(double metres) {
    // Going due north, the arc divided by the radius is the angle in radians, turned here into
    // degrees: 100 m add about 0.0009 degrees. Longitude stays the user's, so the whole distance
    // lies in the latitude.
    double latitude = kUser.latitude + metres / shell::kEarthRadius * 180 / std::numbers::pi;
    // Rounding may put the result a hair beyond `metres`, and a car park meant for "A moins de 100
    // mètres" would then fall into the 200 m band. Each turn moves one representable double
    // towards zero, which from a northern latitude is towards the user, until the distance is no
    // longer above the figure. For 0 metres the loop isn't entered.
    while (shell::distance(latitude, kUser.longitude, kUser.latitude, kUser.longitude) > metres)
        latitude = std::nextafter(latitude, 0.0);
    return exactText(latitude);
}

// The tests fill this by position, as in {"as1", "Lac", 100, "0", 1001}, so the order of the
// fields is part of its use. `adh` "1" marks a member, which is listed first in its band; `comnum`
// is the number the free places are asked for; a `cat1` other than "915" keeps the entry out of
// the list.
struct CarPark {
    std::string as, nom;
    double metres = 0;
    std::string adh = "0";
    int comnum = 1000;
    std::string latitude = "", longitude = "";  // instead of `metres` north of the user
    std::string cat1 = "915";
};

// A MerchantArray of 30 positions.
Json carPark(const CarPark& p) {
    // A given latitude wins and `metres` is then ignored, which is how the broken coordinates of
    // the "Sans lieu" and "Infini" cases get in.
    const std::string latitude = p.latitude.empty() ? northOf(p.metres) : p.latitude;
    const std::string longitude = p.longitude.empty() ? exactText(kUser.longitude) : p.longitude;
    // The meaning of each value lies in its position, counted from 0: category at 6, latitude and
    // longitude at 8 and 9, member flag at 10, merchant number at 13. Inserting or dropping one
    // shifts the rest. The line break in the street and the small letters of the town are
    // deliberate input for the address check, which expects "4 rue de la Gare" and "SELBRINE".
    return Json::array({p.comnum,  p.nom,      "4 rue de la\n Gare",
                        "73420",   "selbrine", "04 79 00 00 00",
                        p.cat1,    "9151",     latitude,
                        longitude, p.adh,      "0",
                        "1",       p.as,       "0",
                        "0",       "0",        "Description",
                        "0",       "0",        "0",
                        "0",       "0",        "0",
                        "--",      "--",       "--",
                        "--",      "--",       "--"});
}

// Serves both as the server's answer and as the text handed to `refillCommerces` when a test fills
// the cache without a request.
std::string listOf(const std::vector<CarPark>& parks) {
    std::vector<Json> items;
    for (const auto& p : parks) items.push_back(carPark(p));
    return replies::text(replies::commList(items));
}

// Depth first, the object itself before its children and the children in order, so the first match
// wins. The row readers below depend on that: the first `Text` met in a row is its heading or its
// car park's name, not the address or the figure.
template <class T>
T* findIn(platform::DisplayObject& object) {
    if (auto* t = dynamic_cast<T*>(&object)) return t;
    if (auto* g = dynamic_cast<platform::Group*>(&object)) {
        for (const auto& child : g->children())
            if (auto* t = findIn<T>(*child)) return t;
    }
    return nullptr;
}

// The same walk as `findIn`, but a button with another id doesn't end it: the search goes on
// through its children and the objects after it.
platform::Button* buttonWithId(platform::DisplayObject& object, const std::string& id) {
    if (auto* b = dynamic_cast<platform::Button*>(&object); b && b->id() == id) return b;
    if (auto* g = dynamic_cast<platform::Group*>(&object)) {
        for (const auto& child : g->children())
            if (auto* b = buttonWithId(*child, id)) return b;
    }
    return nullptr;
}

// Each test scripts the answers with `serve` and `figure`, shows the screen, then moves the clock
// with `advance`; the delays given to the answers decide what has arrived at each check.
class CarParks : public apptest::AppTest {
  protected:
    CarParks() {
        assemble();
        standIn("PAGE_Commerces_Fiche", {.lines = [](const platform::Params& p) {
                    return std::vector<std::string>{p.value("asnumber", std::string())};
                }});
        standIn("PAGE_Accueil");
        app::installBackKey(ctx);
        *ctx.session.centerPoint = kUser;
    }

    int serve(const std::vector<CarPark>& parks, double delayMs = 100) {
        // The returned number identifies the rule for `removeRule`; tests that replace every
        // answer use `clearRules` instead.
        return net().on("json.php", ScriptedReply::ok(listOf(parks), delayMs));
    }
    // The free places of a car park, by its number.
    int figure(int comnum, const std::string& body, double delayMs = 50) {
        // Matched on the `id` field, so each car park gets its own answer from the one address. A
        // car park without a rule gets a failed request, which still counts in `figureRequests`.
        return net().on("json_parking.php", ScriptedHttp::fieldIs("id", std::to_string(comnum)),
                        ScriptedReply::ok(body, delayMs));
    }
    void open() {
        // The 500 ms take in the list's answer (100 ms by default) and the quick figures after it.
        // The refresh starts with that fill, so an `advance(10000)` right after `open` reaches
        // 10500 ms and crosses exactly one tick, at about 10100 ms.
        goTo("PAGE_Parking");
        advance(500);
    }

    screens::merchants::PAGE_Parking* screen() const {
        // Looked up at each call and not kept, because some tests remove the scene and have it
        // built anew. Null when there is no such scene.
        return dynamic_cast<screens::merchants::PAGE_Parking*>(host.scenes.getScene("PAGE_Parking"));
    }
    // Also null while the screen exists but its list hasn't been made yet, as before the first
    // answer.
    platform::TableView* table() const { return screen() ? screen()->table().get() : nullptr; }
    // The rows drawn, top to bottom: a heading's text, or a car park's name.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        auto* t = table();
        if (!t) return out;
        // Rows out of sight have no row object and are skipped, so this can be shorter than the
        // list; `allRows` reads the whole of it.
        for (std::size_t i = 0; i < t->getNumRows(); ++i)
            if (auto* r = t->getRowAtIndex(i))
                if (auto* text = findIn<platform::Text>(*r)) out.push_back(text->text());
        return out;
    }
    // Every row of the list, each scrolled to and read, the scroll position put back.
    std::vector<std::string> allRows() const {
        std::vector<std::string> out;
        auto* t = table();
        if (!t) return out;
        // Reading moves the real list, although the method is const, so the position is noted here
        // and restored at the end for the tests that compare it.
        const double y = t->getContentPosition().y;
        for (std::size_t i = 0; i < t->getNumRows(); ++i) {
            // The content position becomes negative as the list goes down, hence the minus sign: a
            // row whose top is at 300 is reached at y = -300. With time 0 the jump is immediate
            // and the row can be read on the next line.
            t->scrollToY({.y = -t->rowTop(i), .time = 0});
            auto* r = t->getRowAtIndex(i);
            auto* text = r ? findIn<platform::Text>(*r) : nullptr;
            // A row that can't be read still takes its place as "?", so the size of the result
            // stays the number of rows.
            out.push_back(text ? text->text() : "?");
        }
        t->scrollToY({.y = y, .time = 0});
        return out;
    }
    // The figure of the drawn row of that name; "?" when there is none.
    std::string figureOf(const std::string& name) const {
        // Compares with the name as drawn, so callers pass it in capitals. Like `shown`, it sees
        // only rows in sight; a car park scrolled away gives "?", which differs from the "-" of a
        // row without a known figure.
        auto* t = table();
        if (!t) return "?";
        for (std::size_t i = 0; i < t->getNumRows(); ++i) {
            auto* r = t->getRowAtIndex(i);
            if (!r) continue;
            auto* title = findIn<platform::Text>(*r);
            if (!title || title->text() != name) continue;
            // The figure is found by its object name among the row's direct children, since a
            // search by type would stop at the title. The cast relies on that name being given to
            // a `Text`.
            for (const auto& child : r->children())
                if (child && child->name == "placesFigure")
                    return static_cast<platform::Text&>(*child).text();
        }
        return "?";
    }
    bool tapButton(const std::string& id) {
        // Searches the current screen only and taps the middle of the button. A missing button
        // gives false, so the caller's assertion reports it.
        auto* b = buttonWithId(*host.scenes.currentScene()->view(), id);
        if (!b) return false;
        const auto r = b->contentBounds();
        tap((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
        return true;
    }
    // Counts requests since the log was last cleared. `clearRules` doesn't reset it, so within a
    // test the expected numbers add up from one step to the next.
    std::size_t figureRequests() { return net().countTo("json_parking.php"); }
    std::optional<std::string> page() const {
        return host.files.read(platform::Dir::Temporary, "mapparkings.html");
    }
};

TEST_F(CarParks, AsksForCategory915WhateverTheOptionsSay) {
    // Both options are set to values that differ from the expected ones, so a request built from
    // them would show up as "916" and "12".
    ctx.options.parkingsCat = "916";
    ctx.options.parkingsSsCat = "12";
    serve({});
    open();
    ASSERT_EQ(net().countTo("json.php"), 1u);
    const auto* sent = net().last("json.php");
    // The complete list of keys is compared, so an added or missing field fails the test as well.
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"IDcat", "IDsscat", "cityCode", "VERS"}));
    EXPECT_EQ(sent->field("IDcat"), "915");
    EXPECT_EQ(sent->field("IDsscat"), "0");
    EXPECT_TRUE(sees("PARKINGS"));
    EXPECT_TRUE(sees("Listing"));
    EXPECT_TRUE(sees("Carte"));
}

// Each case gives the answer in one order and the rows expected from it in another. Headings come
// from the band, not from each car park: in the third case the member at 2900 m opens "A moins de
// 3 km", the one at 2100 m follows under the same heading, and only 4500 m brings a new one. At
// distance 0 there is no heading.
TEST_F(CarParks, CarParksComeByBandMembersFirstUnderHeadingsThatNeverMoveBack) {
    struct Case {
        const char* what;
        std::vector<CarPark> parks;
        std::vector<std::string> shown;
    };
    // The distances of the cache are as close to the round figures as its coordinates give, on the
    // near side (the exact steps are ParkingEntriesTest's).
    const std::vector<Case> cases = {
        {"at the user (no heading), 100 m, 150 m, 2500 m",
         {{"as4", "Gare", 2500}, {"as3", "Halle", 150}, {"as1", "Ici", 0}, {"as2", "Cent", 100}},
         {"ICI", "A moins de 100 mètres", "CENT", "A moins de 200 mètres", "HALLE", "A moins de 3 km",
          "GARE"}},
        {"a member at 190 m before a car park at 120 m of the same band",
         {{"as2", "Pres", 120}, {"as3", "Membre", 190, "1"}},
         {"A moins de 200 mètres", "MEMBRE", "PRES"}},
        {"a farther member first in its band, the nearer one under its heading",
         {{"as5", "Pres", 2100}, {"as6", "Loin", 2900, "1"}, {"as7", "Lac", 4500}},
         {"A moins de 3 km", "LOIN", "PRES", "A moins de 5 km", "LAC"}},
        {"a name of 27 bytes cut at 26; another category and broken coordinates left out",
         {{"as1", "Parking de la Grande Portes", 10},
          {"as2", "Boulangerie", 20, "0", 1000, "", "", "101"},
          {"as3", "Sans lieu", 0, "0", 1000, "inconnue", "5.71"},
          {"as4", "Infini", 0, "0", 1000, "61.1", "inf"}},
         {"A moins de 10 mètres", "PARKING DE LA GRANDE PORTE..."}},
        {"no car park", {}, {}},
    };
    // The screen asks for its list once and keeps it, so each turn leaves it and removes the
    // scene; otherwise the next case would show the former list. The old rule goes first, so that
    // only this case's answer can match.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net().clearRules();
        serve(c.parks);
        goTo("PAGE_Accueil");
        advance(500);
        host.scenes.removeScene("PAGE_Parking", true);
        open();
        EXPECT_EQ(shown(), c.shown);
        // Filtering belongs to the list, not to the cache: in the fourth case four entries are
        // stored and one is shown. That one has a name of 27 bytes, cut to "PARKING DE LA GRANDE
        // PORTE" (26) and three dots.
        EXPECT_EQ(column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber").size(), c.parks.size())
            << "every car park of the answer is in the cache";
    }
}

TEST_F(CarParks, EachRowShowsItsAddressOnTwoLinesAndItsFreePlaces) {
    // The four car parks cover a number, a text that is no number, an answer without `Display` and
    // a failed request. Only the first ends with a figure, and the other three keep the dash.
    serve({{"as1", "Lac", 100, "0", 1001},
           {"as2", "Halle", 200, "0", 1002},
           {"as3", "Gare", 300, "0", 1003},
           {"as4", "Remparts", 400, "0", 1004}});
    // Slower than the rest on purpose: the list arrives at 100 ms and this figure at about 500 ms,
    // so the check at 300 ms finds the row drawn with its dash and the one at 800 ms finds 42.
    figure(1001, R"([{"Display": 42}])", 400);
    figure(1002, R"([{"Display": "Complet"}])");
    figure(1003, R"([{"erreur": "Pas de comptage pour ce parking"}])");
    // 1004: no rule, the request fails.
    goTo("PAGE_Parking");
    advance(300);
    EXPECT_EQ(figureOf("LAC"), "-") << "before its answer";
    advance(500);
    EXPECT_EQ(figureOf("LAC"), "42");
    EXPECT_EQ(figureOf("HALLE"), "-");
    EXPECT_EQ(figureOf("GARE"), "-");
    EXPECT_EQ(figureOf("REMPARTS"), "-");
    EXPECT_TRUE(sees("4 rue de la Gare\n73420 - SELBRINE"));
    EXPECT_EQ(figureRequests(), 4u);
    const auto* sent = net().last("json_parking.php");
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"cityCode", "VERS", "id"}));
    EXPECT_FALSE(host.native.activityIndicator());
    // Taken after the last figure has landed, because the picture includes the figures.
    EXPECT_TRUE(testsupport::matchesReference(host, "parkings/list"));
}

TEST_F(CarParks, OnlyTheLatestAnswerOfACarParkCountsAndEachRefreshAsksAgain) {
    serve({{"as1", "Lac", 100, "0", 1001}});
    // Asked at about 100 ms, this answer lands at about 15100 ms, after the tick at 10100 ms has
    // sent a second request for the same car park.
    const int slow = figure(1001, R"([{"Display": 99}])", 15000);
    open();
    EXPECT_EQ(figureOf("LAC"), "-");
    // Only later requests are affected: the one already sent still gets its 99, which is the late
    // answer the test waits for.
    net().removeRule(slow);
    figure(1001, R"([{"Display": 7}])");
    advance(10000);  // the refresh asks again; its answer comes first
    EXPECT_EQ(figureRequests(), 2u);
    EXPECT_EQ(figureOf("LAC"), "7");
    advance(5000);  // the first request's answer, late
    EXPECT_EQ(figureOf("LAC"), "7");

    // The next answer carries its number as a string. It counts like the plain number before it,
    // whereas "Complet" in the test above gives a dash.
    net().clearRules();
    figure(1001, R"([{"Display": "12"}])");
    advance(10000);
    EXPECT_EQ(figureRequests(), 3u);
    EXPECT_EQ(figureOf("LAC"), "12");
    // A refresh whose request fails keeps the figure.
    net().clearRules();
    // No rule is left, so the tick's request fails. It is counted, yet the figure from the last
    // good answer stays.
    advance(10000);
    EXPECT_EQ(figureRequests(), 4u);
    EXPECT_EQ(figureOf("LAC"), "12");
}

TEST_F(CarParks, TheRefreshTicksOnlyWhileTheScreenIsShown) {
    serve({{"as1", "Lac", 100, "0", 1001}, {"as2", "Halle", 200, "0", 1002}});
    open();
    // Two car parks make two requests for the fill, and two more for each tick.
    EXPECT_EQ(figureRequests(), 2u);
    advance(10000);
    EXPECT_EQ(figureRequests(), 4u);
    ASSERT_TRUE(tapText("HALLE"));
    advance(500);
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    // Long enough for four ticks, had the refresh gone on behind the merchant page.
    advance(40000);
    EXPECT_EQ(figureRequests(), 4u) << "no refresh while another screen shows";
    goTo("PAGE_Parking");  // as the merchant page's back button does
    advance(600);
    ASSERT_EQ(current(), "PAGE_Parking");
    EXPECT_EQ(net().countTo("json.php"), 1u) << "a reopening sends no request";
    advance(10000);
    // One tick since the return: 4 + 2 = 6. The reopening by itself asks for no figures, or there
    // would be 8.
    EXPECT_EQ(figureRequests(), 6u) << "the refresh runs again within 10 s";
}

TEST_F(CarParks, AnAnswerLandingWhileHiddenCreatesTheRefreshPaused) {
    // With a delay of 2000 ms the answer finds the home screen showing, so the list is filled and
    // the refresh created on a hidden screen.
    serve({{"as1", "Lac", 100, "0", 1001}}, 2000);
    goTo("PAGE_Parking");
    advance(100);
    goTo("PAGE_Accueil");
    advance(3000);  // the answer lands while the screen is hidden
    EXPECT_EQ(figureRequests(), 1u) << "the fill asks for the figures all the same";
    // Three ticks would fit in here. The count staying at 1 shows that the refresh waits for the
    // screen to be shown.
    advance(30000);
    EXPECT_EQ(figureRequests(), 1u);
    goTo("PAGE_Parking");
    advance(500);
    EXPECT_EQ(shown(), (std::vector<std::string>{"A moins de 100 mètres", "LAC"}));
    advance(10000);
    // The second request is the first tick, so showing the screen set the waiting refresh going.
    EXPECT_EQ(figureRequests(), 2u);
}

TEST_F(CarParks, AFailureAlertsFillsFromTheCacheStartsNoRefreshAndTheNextShowingAsksAgain) {
    // The car parks a former run left in the cache.
    ASSERT_TRUE(app::refillCommerces(host.files, listOf({{"as1", "Lac", 100, "0", 1001}})).ok);
    struct Case {
        const char* what;
        ScriptedReply reply;
    };
    // A failed connection, an error status and two answers that arrive well but hold no usable
    // list must all end the same way.
    const std::vector<Case> cases = {
        {"no answer", ScriptedReply::failure()},
        {"a server error", ScriptedReply::httpStatus(500, "oops")},
        {"an answer that is no JSON object", ScriptedReply::ok("<html>Erreur</html>")},
        {"a JSON array", ScriptedReply::ok("[1, 2]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rules and log are both cleared, so the request counts below belong to this case alone.
        // No figures are scripted: those requests fail, but they are counted.
        net().clearRules();
        net().clearLog();
        net().on("json.php", c.reply);
        goTo("PAGE_Accueil");
        advance(500);
        host.scenes.removeScene("PAGE_Parking", true);
        open();
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Attention");
        EXPECT_EQ(alert()->message, kOffline);
        EXPECT_EQ(alert()->buttons, std::vector<std::string>{"ok"});
        // Closed before the next turn, so that the alert found there is a new one.
        ASSERT_TRUE(pressAlert("ok"));
        EXPECT_EQ(shown(), (std::vector<std::string>{"A moins de 100 mètres", "LAC"})) << "the cache kept";
        // The stored name is still "Lac" as it was written: the failed answer neither emptied nor
        // replaced the cache. The capitals are made for the screen and the page.
        EXPECT_EQ(column("app.sqlite", "SELECT nom FROM mycommerces", "nom"),
                  std::vector<std::string>{"Lac"});
        ASSERT_TRUE(page());
        EXPECT_NE(page()->find("\"LAC\""), std::string::npos) << "the page from the cache";
        advance(30000);
        // The one request comes from the fill out of the cache; 30 s of refresh would have added
        // three.
        EXPECT_EQ(figureRequests(), 1u) << "no refresh after a failure";
    }

    // The next showing asks again; its answer rewrites the page once, and the refresh starts.
    net().clearRules();
    serve({{"as2", "Halle", 150, "0", 1002}});
    // The scene isn't removed this time: the same screen, left after a failure, has to ask again
    // by itself when it is shown.
    goTo("PAGE_Accueil");
    advance(500);
    goTo("PAGE_Parking");
    advance(500);
    // The failure of the last case and this new request, as the log was last cleared at the start
    // of that case.
    EXPECT_EQ(net().countTo("json.php"), 2u);
    EXPECT_EQ(shown(), (std::vector<std::string>{"A moins de 200 mètres", "HALLE"}));
    ASSERT_TRUE(page());
    EXPECT_NE(page()->find("\"HALLE\""), std::string::npos);
    EXPECT_EQ(page()->find("\"LAC\""), std::string::npos);
    // Noted after the page was rewritten and before the tick, so any later load could only come
    // from the refresh.
    const auto loads = host.natives.loads(*screen()->mapView()).size();
    advance(10000);
    // One from the cached fill, one from the new fill and one from the tick.
    EXPECT_EQ(figureRequests(), 3u);
    EXPECT_EQ(host.natives.loads(*screen()->mapView()).size(), loads) << "a refresh does not reload the map";
    goTo("PAGE_Accueil");
    advance(500);
    goTo("PAGE_Parking");
    advance(500);
    // Once an answer has succeeded, a further showing sends nothing.
    EXPECT_EQ(net().countTo("json.php"), 2u);
}

TEST_F(CarParks, TheRefreshReordersTheLastFillFromTheNewPositionAndKeepsTheScroll) {
    std::vector<CarPark> parks;
    // Distances run from 20 m for "Parking A" to 20 + 60 * 19 = 1160 m for "Parking T", enough to
    // fill several bands and to make the list scroll.
    for (int i = 0; i < 20; ++i)
        parks.push_back({"as" + std::to_string(i), "Parking " + std::string(1, char('A' + i)), 20.0 + 60 * i,
                         "0", 1000 + i});
    serve(parks);
    open();
    ASSERT_EQ(shown().front(), "A moins de 100 mètres");
    // A product page refills the merchant cache with its one merchant between two ticks.
    ASSERT_TRUE(app::refillOneCommerce(host.files, replies::text(replies::commList({replies::merchant(
                                                       {.as = "as900", .nom = "Fromagerie"})})))
                    .ok);
    // An upward drag of 250 in 300 ms, which scrolls the list down. The position may be noted only
    // once the glide is over, or the later comparison would measure the glide and not the tick.
    drag(160, 400, 160, 150, 300);
    advance(5000);  // the glide has ended
    const double scrolled = table()->getContentPosition().y;
    ASSERT_LT(scrolled, -100);
    const auto before = allRows();
    ASSERT_EQ(before.size(), 20u + 6u) << "twenty car parks under six headings";
    advance(4500);  // the tick
    // Twenty requests for the fill and twenty for the tick: the refresh works from the last fill,
    // not from the cache, which by now holds a single merchant.
    EXPECT_EQ(net().countTo("json_parking.php"), 40u);
    // Compared exactly, since the refresh must put the list back where it was and `allRows`
    // restores the position it found.
    EXPECT_EQ(table()->getContentPosition().y, scrolled);
    EXPECT_EQ(allRows(), before) << "the list stays whole";

    // The user walks 1200 m north: the farthest car parks come first.
    ctx.session.centerPoint->latitude = kUser.latitude + 1200 / shell::kEarthRadius * 180 / std::numbers::pi;
    // Back to the top, because `shown` begins with the first row in sight. The new position takes
    // effect at the next tick.
    table()->scrollToY({.y = 0, .time = 0});
    advance(10000);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown()[0], "A moins de 100 mètres");
    EXPECT_EQ(shown()[1], "PARKING T");  // 1160 m from the start, 40 m from the user now
}

TEST_F(CarParks, ATapOpensTheCarParkAfreshAndTheBackArrowLeadsHome) {
    serve({{"as7", "Lac", 100, "0", 1001}});
    open();
    ASSERT_TRUE(tapText("LAC"));
    advance(500);
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    // The tapped row hands its own merchant number to the page, not the `comnum` used for the
    // figures.
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_Fiche")->params.value("asnumber", ""), "as7");
    goTo("PAGE_Parking");
    advance(500);
    ASSERT_TRUE(tapText("LAC"));
    advance(500);
    EXPECT_EQ(visits.builds("PAGE_Commerces_Fiche"), 2) << "built anew at each opening";
    goTo("PAGE_Parking");
    advance(600);
    // Both ways out are tried, the back key here and the screen's own button below; each needs the
    // car parks shown again first.
    pressKey("back");
    advance(600);
    EXPECT_EQ(current(), "PAGE_Accueil");
    goTo("PAGE_Parking");
    advance(500);
    ASSERT_TRUE(tapButton("btn_return"));
    advance(600);
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(CarParks, CartePressedBeforeTheAnswerShowsTheMapOnceItIsMade) {
    // The list arrives at 1000 ms and the slower figure 400 ms later, which leaves time to look
    // between the two.
    serve({{"as1", "Lac", 100, "0", 1001}, {"as2", "Gare", 300, "0", 1002}}, 1000);
    figure(1001, R"([{"Display": 25}])");
    figure(1002, R"([{"Display": 3}])", 400);
    goTo("PAGE_Parking");
    advance(100);
    // Pressed at 100 ms, when there is neither list nor page, so the choice of tab has to be
    // remembered until the answer comes.
    ASSERT_TRUE(tapText("Carte"));
    advance(100);
    EXPECT_TRUE(webViews().empty());
    EXPECT_EQ(table(), nullptr);
    advance(1000);  // the answer: the list is made hidden, the page waits for the figures
    ASSERT_TRUE(table());
    // At 1200 ms the list exists, hidden because "Carte" is chosen. The first figure is in and the
    // second is due at about 1400 ms, so there is no map yet.
    EXPECT_FALSE(table()->isVisible);
    EXPECT_TRUE(webViews().empty());
    advance(500);
    ASSERT_EQ(webViews().size(), 1u);
    const auto& map = *webViews().front();
    EXPECT_TRUE(map.isOnScreen(ctx.globals.W, ctx.globals.H));
    // The map takes the space from the foot of the tab bar to the bottom of the screen, leaving
    // the tabs free to be tapped.
    EXPECT_NEAR(map.bounds().yMin, screen()->headerBottom() + screens::merchants::PAGE_Parking::kTabBarHeight,
                0.5);
    EXPECT_NEAR(map.bounds().yMax, ctx.globals.H, 0.5);
    EXPECT_EQ(
        host.natives.loads(map),
        std::vector<std::string>{"file://" + host.files.path(platform::Dir::Temporary, "mapparkings.html")});
    // The page holds the first fill's car parks in list order, with their figures.
    EXPECT_EQ(page(), screens::merchants::parkingMapPageHtml(
                          {{"LAC", std::stod(northOf(100)), kUser.longitude, "25"},
                           {"GARE", std::stod(northOf(300)), kUser.longitude, "3"}},
                          ctx.config.mapSources));

    // The tabs only hide and show: the same `map` object is checked before and after, so a map
    // built anew for each press would fail here.
    ASSERT_TRUE(tapText("Listing"));
    advance(100);
    EXPECT_TRUE(table()->isVisible);
    EXPECT_FALSE(map.isOnScreen(ctx.globals.W, ctx.globals.H));
    ASSERT_TRUE(tapText("Carte"));
    advance(100);
    EXPECT_TRUE(map.isOnScreen(ctx.globals.W, ctx.globals.H));
    // Another screen: the map leaves the sight with this one.
    goTo("PAGE_Accueil");
    advance(600);
    EXPECT_FALSE(map.isOnScreen(ctx.globals.W, ctx.globals.H));
    goTo("PAGE_Parking");
    advance(600);
    // The "Carte" tab is still the chosen one after the visit elsewhere, so the map comes back
    // without another press.
    EXPECT_TRUE(map.isOnScreen(ctx.globals.W, ctx.globals.H));
}

TEST_F(CarParks, MapLinksOpenOutsideWithThePositionAndTheRestStaysInTheView) {
    serve({{"as1", "Lac", 100, "0", 1001}});
    open();
    // No figure is scripted here, so its request fails; the map is made all the same.
    ASSERT_EQ(webViews().size(), 1u);
    auto& map = *webViews().front();
    const std::string pageUrl = "file://" + host.files.path(platform::Dir::Temporary, "mapparkings.html");
    // Emptied so that only addresses opened by the navigation below are counted.
    host.device.openedUrls.clear();
    host.natives.navigate(map, pageUrl + "#http://maps.google.com/maps?saddr=XXXXXXX&daddr=1,2&dirflg=d",
                          "link");
    advance(10);
    EXPECT_EQ(host.device.openedUrls,
              std::vector<std::string>{"http://maps.google.com/maps?saddr=61.1,5.71&daddr=1,2&dirflg=d"})
        << "opened once, though the view reports the address and its load";
    // One link is reported twice, as an address and as a load. Both are stopped, but only one
    // opening follows.
    EXPECT_EQ(host.natives.stops(map), 2);
    host.device.openedUrls.clear();
    // This address carries the mark but no usable scheme: it is stopped twice like the first,
    // bringing the total to 4, and nothing is opened. The reload and the map tile lack the mark
    // and go through.
    host.natives.navigate(map, pageUrl + "#httpx://example.org", "link");
    host.natives.navigate(map, pageUrl, "reload");
    host.natives.navigate(map, "https://a.tile.openstreetmap.org/1/0/0.png", "other");
    advance(10);
    EXPECT_TRUE(host.device.openedUrls.empty());
    EXPECT_EQ(host.natives.stops(map), 4) << "only the links of the mark are stopped";
}

}  // namespace
