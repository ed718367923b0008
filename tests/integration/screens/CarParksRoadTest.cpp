// The car parks screen against the demo content server over loopback with the real HTTP client:
// the demo's car parks listed by distance with the figures the server counts, "-" for the car park
// without a counter and for the one that answers a word, and the map page written from them; and,
// after the real start-up, the "Parking" tile and menu row that lead there.
#include <gtest/gtest.h>

#include <httplib.h>

#include <map>
#include <string>
#include <vector>

#include "app/kit/TextCleaning.h"
#include "app/main.h"
#include "app/merchants/ParkingPlaces.h"
#include "platform/display/Text.h"
#include "screens/merchants/PAGE_Parking.h"
#include "shell/overlays/MapPage.h"
#include "tests/support/AppParts.h"
#include "tests/support/DemoApp.h"

namespace {

template <class T>
T* findIn(platform::DisplayObject& object) {
    if (auto* t = dynamic_cast<T*>(&object)) return t;
    if (auto* g = dynamic_cast<platform::Group*>(&object)) {
        for (const auto& child : g->children())
            if (auto* t = findIn<T>(*child)) return t;
    }
    return nullptr;
}

class CarParksRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    CarParksRoad() {
        ctx.session.maville = "Toutes";
        assemble();
    }
    std::string common() const { return "cityCode=" + ctx.config.citycode + "&VERS=" + ctx.config.verscode; }
    screens::merchants::PAGE_Parking* screen() const {
        return dynamic_cast<screens::merchants::PAGE_Parking*>(host.scenes.getScene("PAGE_Parking"));
    }
    // The server's own answer for the free places of a car park.
    std::string figureAnswer(const std::string& comnum) {
        auto r = httplib::Client(addresses.www.substr(0, addresses.www.size() - 1))
                     .Post("/app/requestbdd/json_parking.php", common() + "&id=" + comnum,
                           "application/x-www-form-urlencoded");
        return r && r->status == 200 ? r->body : std::string();
    }
    // Name and figure of every car park row of the list, top to bottom.
    std::vector<std::pair<std::string, std::string>> rowsShown() {
        std::vector<std::pair<std::string, std::string>> out;
        auto* table = screen() ? screen()->table().get() : nullptr;
        if (!table) return out;
        table->scrollToY({.y = 0, .time = 0});
        for (std::size_t i = 0; i < table->getNumRows(); ++i) {
            table->scrollToY({.y = -table->rowTop(i), .time = 0});
            auto* row = table->getRowAtIndex(i);
            if (!row || row->isCategory) continue;
            std::string figure = "?";
            for (const auto& child : row->children())
                if (child && child->name == "placesFigure")
                    figure = static_cast<platform::Text&>(*child).text();
            out.emplace_back(findIn<platform::Text>(*row)->text(), figure);
        }
        return out;
    }
};

TEST_F(CarParksRoad, TheDemosCarParksShowTheFiguresTheServerCounts) {
    const auto parks = reply("json.php", "IDcat=915&IDsscat=0&" + common());
    ASSERT_EQ(parks.size(), 11u);
    goTo("PAGE_Parking");
    ASSERT_TRUE(until([&] { return screen() && screen()->mapView() != nullptr; })) << "the map page waits";
    ASSERT_TRUE(until([&] { return idle(); }));

    // What each car park should show, by its name as listed.
    std::map<std::string, std::string> expected;
    std::size_t erreurs = 0, words = 0, counts = 0;
    for (const auto& p : parks) {
        const std::string body = figureAnswer(platform::jsonText(p[0]));
        const auto places = app::readParkingPlaces(body);
        erreurs += places.answer == app::ParkingAnswer::NoCounter;
        words += places.answer == app::ParkingAnswer::NotCounted;
        counts += places.answer == app::ParkingAnswer::Figure;
        expected[app::gsubs(platform::jsonText(p[1]), "up", 26)] = places.figure;
    }
    EXPECT_EQ(erreurs, 1u);
    EXPECT_EQ(words, 1u);
    EXPECT_EQ(counts, 9u);

    const auto shown = rowsShown();
    ASSERT_EQ(shown.size(), parks.size());
    std::size_t dashes = 0;
    for (const auto& [name, figure] : shown) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(expected.count(name));
        EXPECT_EQ(figure, expected[name]);
        dashes += figure == "-";
    }
    EXPECT_EQ(dashes, 2u);
    EXPECT_TRUE(expected.count("PARKING \"LE BELVÉDÈRE\""));
    // The page lists them in the same order.
    const auto page = host.files.read(platform::Dir::Temporary, "mapparkings.html");
    ASSERT_TRUE(page);
    std::size_t at = 0;
    for (const auto& [name, figure] : shown) {
        const auto found = page->find(shell::jsString(name) + ", ", at);
        ASSERT_NE(found, std::string::npos) << name;
        at = found;
    }
    std::size_t lookups = 0;
    for (const auto& r : server.requestLog()) lookups += r.script == "json.php";
    EXPECT_EQ(lookups, 2u) << "the screen's request and this test's own";
}

// After the real start-up, the home tile "Parking" and the menu row lead to the car parks.
TEST_F(CarParksRoad, TheParkingTileAndMenuRowOpenTheCarParks) {
    app::runMain(ctx);
    ASSERT_TRUE(until([&] { return ctx.session.appisloaded && host.scenes.overlayName().empty(); }, 20000));
    ASSERT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");
    const double bar = host.device.systemInfo().statusBarHeight;
    auto shownText = [&](const std::string& text) {
        for (auto* t : host.texts())
            if (t->text() == text) return t;
        return static_cast<platform::Text*>(nullptr);
    };
    auto reaches = [&](const std::string& scene) {
        const bool reached = until([&] { return host.scenes.currentSceneName() == scene; }, 5000);
        host.advance(800);
        return reached;
    };

    for (int i = 0; i < 5 && !shownText("Parking"); ++i) {
        host.drag(160, ctx.globals.H - 60, 160, ctx.globals.H - 300, 400, 10);
        host.advance(1500);
    }
    auto* tile = shownText("Parking");
    ASSERT_NE(tile, nullptr);
    const auto b = tile->contentBounds();
    host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 - 40);
    ASSERT_TRUE(reaches("PAGE_Parking")) << host.scenes.currentSceneName();
    EXPECT_TRUE(until([&] { return screen()->table() && screen()->table()->getNumRows() > 0; }));
    EXPECT_NE(host.findText("PARKINGS"), nullptr);
    host.tap(22.5 + ctx.config.posxbtnreturn, 25 + bar);  // the back arrow
    ASSERT_TRUE(reaches("PAGE_Accueil"));

    host.tap(22.5, 25 + bar);  // the menu button
    ASSERT_TRUE(until([&] { return ctx.ports.sideMenu->isOpen(); }, 3000));
    host.advance(600);
    for (int i = 0; i < 5 && !shownText("PARKING"); ++i) {
        host.drag(100, ctx.globals.H - 60, 100, ctx.globals.H - 300, 400, 10);
        host.advance(1500);
    }
    ASSERT_TRUE(host.tapText("PARKING"));
    EXPECT_TRUE(reaches("PAGE_Parking")) << host.scenes.currentSceneName();
}

}  // namespace
