// The favourites screen against the demo content server over loopback with
// the real HTTP client: five of the fixture's merchants and one key the server does not know as
// favourites, and the screen built from the server's answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/TownStore.h"
#include "app/kit/TextCleaning.h"
#include "app/main.h"
#include "app/merchants/MerchantCache.h"
#include "platform/store/Database.h"
#include "platform/widget/TableView.h"
#include "tests/support/AppParts.h"
#include "tests/support/DemoApp.h"

namespace {

// A merchant key absent from the server's content; the first test depends on it staying so.
constexpr const char* kUnknown = "as29999";

class FavouritesRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    FavouritesRoad() {
        assemble();
        // Set after assemble and before either test opens a screen.
        ctx.session.maville = "Selbrine";
    }

    std::string common() const { return "cityCode=" + ctx.config.citycode + "&VERS=" + ctx.config.verscode; }
    // Five merchants of the bakeries' category, as the server lists them.
    std::vector<platform::Json> fiveMerchants() {
        auto list = reply("json.php", "IDcat=101&IDsscat=0&" + common());
        EXPECT_GE(list.size(), 5u);
        // The EXPECT above does not stop the function, so the minimum keeps the end iterator
        // inside a list shorter than five. The test then stops on its own size check.
        return {list.begin(), list.begin() + std::min<std::size_t>(5, list.size())};
    }
};

TEST_F(FavouritesRoad, TheScreenListsTheFavouritesTheServerKnows) {
    const auto five = fiveMerchants();
    ASSERT_EQ(five.size(), 5u);
    // The table must exist before the inserts below.
    app::createFavouritesTable(host.files);
    // Holds the names as the rows show them. Being a set, it ignores order, which is checked
    // separately.
    std::set<std::string> expected;
    {
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, "fav.sqlite"));
        for (std::size_t i = 0; i < five.size(); ++i) {
            ASSERT_TRUE(
                db.value.run("INSERT INTO myFavs (asnumber) VALUES (?)", {platform::jsonText(five[i][13])}));
            // The unknown key goes in third, after the second merchant, so known favourites stand
            // on both sides of it. A screen that gave up at the unknown one would lose the last
            // three.
            if (i == 1) {
                ASSERT_TRUE(
                    db.value.run("INSERT INTO myFavs (asnumber) VALUES (?)", {std::string(kUnknown)}));
            }
            expected.insert(app::gsubs(platform::jsonText(five[i][1]), "up", 26));
        }
    }
    goTo("PAGE_Favoris");
    platform::TableView* table = nullptr;
    // The view is searched afresh on each poll, since the table appears only once the server has
    // answered. The lambda is held in a std::function so that it can call itself.
    ASSERT_TRUE(until([&] {
        auto* view = host.scenes.currentScene()->view();
        std::function<platform::TableView*(platform::DisplayObject&)> find =
            [&](platform::DisplayObject& o) -> platform::TableView* {
            if (auto* t = dynamic_cast<platform::TableView*>(&o)) return t;
            if (auto* g = dynamic_cast<platform::Group*>(&o))
                for (const auto& c : g->children())
                    if (auto* t = find(*c)) return t;
            return nullptr;
        };
        table = view ? find(*view) : nullptr;
        return table != nullptr;
    })) << "the list was not built";
    EXPECT_FALSE(alert()) << "the request succeeded";
    // Six favourites are stored and five are listed: the unknown one gets no row, not even an
    // empty one.
    ASSERT_EQ(table->getNumRows(), 5u);
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < table->getNumRows(); ++i) {
        auto* row = table->getRowAtIndex(i);
        ASSERT_NE(row, nullptr);
        // The first text among a row's direct children is taken as its name, and the break keeps
        // later texts out of the list.
        for (const auto& child : row->children())
            if (auto* t = dynamic_cast<platform::Text*>(child.get())) {
                shown.push_back(t->text());
                break;
            }
    }
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()), expected);
    // Plain string comparison, so the order checked is by bytes and not by French alphabetical
    // rules.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // The unknown key has left no entry in the merchant cache either.
    EXPECT_EQ(app::readCommercesOf(host.files, {kUnknown}).size(), 0u);
}

// After the real start-up, the home tile "Favoris" and the menu row lead to the favourites.
TEST_F(FavouritesRoad, TheFavorisTileAndMenuRowOpenTheFavourites) {
    app::runMain(ctx);
    ASSERT_TRUE(until([&] { return ctx.session.appisloaded && host.scenes.overlayName().empty(); }, 20000));
    ASSERT_EQ(host.scenes.currentSceneName(), "PAGE_Accueil");
    const double bar = host.device.systemInfo().statusBarHeight;
    // Matches the whole text, case included, which keeps the tile's "Favoris" apart from the
    // menu's "FAVORIS".
    auto shown = [&](const std::string& text) {
        for (auto* t : host.texts())
            if (t->text() == text) return t;
        return static_cast<platform::Text*>(nullptr);
    };
    // The extra 800 ms let the change of screen finish before the next tap, which is made by
    // coordinates.
    auto reaches = [&](const std::string& scene) {
        const bool reached = until([&] { return host.scenes.currentSceneName() == scene; }, 5000);
        host.advance(800);
        return reached;
    };

    auto* tile = shown("Favoris");
    ASSERT_NE(tile, nullptr);
    const auto b = tile->contentBounds();
    // Taps 40 above the middle of the caption, on the body of the tile.
    host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 - 40);
    ASSERT_TRUE(reaches("PAGE_Favoris")) << host.scenes.currentSceneName();
    // This test stores no favourites, so the screen shows its empty message.
    EXPECT_NE(host.findText("Vous n'avez ajouté aucun\n favoris pour le moment"), nullptr);
    host.tap(22.5 + ctx.config.posxbtnreturn, 25 + bar);  // the back arrow
    ASSERT_TRUE(reaches("PAGE_Accueil"));

    host.tap(22.5, 25 + bar);  // the menu button
    ASSERT_TRUE(until([&] { return ctx.ports.sideMenu->isOpen(); }, 3000));
    host.advance(600);
    // Drags up by 240 at most five times, pausing after each for the menu to come to rest, and
    // stops as soon as the row is there. If it never appears, the tap below fails the test.
    for (int i = 0; i < 5 && !shown("FAVORIS"); ++i) {
        host.drag(100, ctx.globals.H - 60, 100, ctx.globals.H - 300, 400, 10);
        host.advance(1500);
    }
    ASSERT_TRUE(host.tapText("FAVORIS"));
    EXPECT_TRUE(reaches("PAGE_Favoris")) << host.scenes.currentSceneName();
}

}  // namespace
