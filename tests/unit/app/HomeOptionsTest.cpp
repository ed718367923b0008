// Server-defined home tiles and the six-image folders they and the extra slots are drawn from.
#include <gtest/gtest.h>

#include "app/SixImages.h"
#include "shell/myfunctions.h"
#include "tests/unit/app/StartupHarness.h"

using platform::Dir;
using replies::Json;

namespace {

// Builds one item of accueilOptions with the fields the kinds share; the caller adds its own, such
// as lien or cat1. Passing false for go makes an item that is switched off.
Json option(const std::string& kind, const std::string& titre, const std::string& images, bool go = true) {
    Json o = {{"go", go}, {"titre", titre}, {"actu", kind}, {"color", {{"r", 200}, {"g", 30}, {"b", 60}}}};
    replies::addImages(o, images);
    return o;
}

// Gives the local name under which the picto4x image is stored, made with the app's own
// extractImageName, so that the tests compare names and not addresses.
std::string picto4x(const std::string& images) {
    return app::extractImageName("https://www.tavelo-app.fr/imgs/" + images + "_picto4x.png");
}

// Returns the first tile with this text, or null. The pointer goes into btnaccueil itself, so it
// is good only as long as that vector doesn't change.
const app::HomeTile* tileOf(const app::EditionConfig& g, const std::string& text) {
    for (const auto& t : g.btnaccueil) {
        if (t.text == text) return &t;
    }
    return nullptr;
}

}  // namespace

TEST(HomeOptions, EachUsedItemBecomesATileOnceItsImagesAreIn) {
    StartupHarness app;
    int reloads = 0;
    app.watchMenu().reload = [&] { ++reloads; };
    Json options = replies::options();
    options["nouvHorairesTuile"]["go"] = true;
    Json linkApp = option("linkappoption", "Mon appli", "l1");
    // Both store links are given, and the tile is expected to carry the lienandroid one.
    linkApp["lienandroid"] = "https://play.example/autre";
    linkApp["lienios"] = "https://apps.example/autre";
    Json page = option("pageoption", "Marché de Noël", "l2");
    page["lien"] = "https://selbrine.example/noel";
    Json fashion = option("catoption", "Mode", "l3");
    fashion["cat1"] = 1;
    fashion["catNom"] = "Mode";
    Json food = option("catoption", "Épicerie", "l4");
    // The category number is a text here and a number in the item above, so both ways of writing
    // it are covered.
    food["cat1"] = "2";
    food["catNom"] = "Alimentation";
    // The position in this array gives an item its number: the switched-off page is 0, then the
    // app link 1, the web page 2, Mode 3, Épicerie 4 and the video 5. Those numbers come back in
    // link2, linkcolor1 and the folder imgs_link2, so reordering the items breaks the
    // expectations.
    options["accueilOptions"] = {option("pageoption", "Ancienne page", "l0", false),
                                 linkApp,
                                 page,
                                 fashion,
                                 food,
                                 option("videooption", "Vidéo", "l5")};
    app.serveStartup(options);
    // l0 is left out because its item is off, and l2 because its files are put on disk just below.
    for (const char* images : {"l1", "l3", "l4", "l5"}) app.serveImages(images, 400);
    // The page's six images are already in its folder from an earlier launch.
    for (const auto& name : replies::imageNames("l2")) {
        // The folder carries the item's number and each file the name extractImageName gives its
        // address. Both must match what the app looks for, or it would fetch the images and the
        // zero count for l2 would fail. The files have to be there before launch.
        app.host.files.write(Dir::Temporary,
                             "imgs_link2/" + app::extractImageName("https://www.tavelo-app.fr/imgs/" + name),
                             "png");
    }
    app.launch();
    app.advance(3100);
    ASSERT_EQ(app.asked("PAGE_Accueil"), 1);
    const auto& g = app.ctx.config;

    EXPECT_FALSE(app.ctx.options.linkexist.count("link0"))
        << "an item that is off keeps its number but adds nothing";
    // The page keeps number 2 although item 0 is off, so switched-off items don't shift the ones
    // after them.
    EXPECT_EQ(app.ctx.options.linkinfosbtn.at("link2").titre, "Marché de Noël");
    EXPECT_EQ(app.net().countTo("l2_accueil1x.png"), 0u);
    // Five of the six items are on. The video counts here although it gets no tile, as the last
    // check of this test shows.
    EXPECT_EQ(reloads, 1 + 5) << "after the open-now section, then for every used item, whatever its kind";

    const app::HomeTile* appTile = tileOf(g, "Mon appli");
    ASSERT_NE(appTile, nullptr);
    EXPECT_EQ(appTile->goto_, "PAGE_LinkApp");
    EXPECT_EQ(appTile->lien, std::optional<std::string>("https://play.example/autre"));
    EXPECT_EQ(appTile->id, std::optional<int>(1));
    EXPECT_EQ(appTile->color, "linkcolor1");
    EXPECT_EQ(appTile->picto, picto4x("l1"));

    const app::HomeTile* pageTile = tileOf(g, "Marché de Noël");
    ASSERT_NE(pageTile, nullptr);
    EXPECT_EQ(pageTile->goto_, "PAGE_ExternWebsite");
    // The web page gets a menu entry as well as a tile. It is looked up by name, and the next
    // entry must be PAGE_Commerces, which places it directly before the merchants.
    auto entry =
        std::find_if(g.btnmenu.begin(), g.btnmenu.end(), [](auto& e) { return e.name == "Marché de Noël"; });
    ASSERT_NE(entry, g.btnmenu.end());
    EXPECT_EQ(std::next(entry)->pageAdress, std::optional<std::string>("PAGE_Commerces"));
    EXPECT_EQ(entry->colorbtn, std::optional<std::string>("linkcolor2"));
    EXPECT_EQ(entry->lien, std::optional<std::string>("https://selbrine.example/noel"));
    EXPECT_EQ(entry->picto, std::optional<std::string>(picto4x("l2")));
    EXPECT_EQ(entry->id, std::optional<int>(2));

    // Category tiles come once the categories are in, right after the last merchants tile
    // ("Comm. ouverts"); a category with two sub-categories opens them.
    std::vector<std::string> afterOpenNow;
    // Collects at most the two tiles after "Comm. ouverts": with that tile at index 4 it reads 5
    // and 6, and the size test stops it at the end of the list.
    for (std::size_t i = 0; i < g.btnaccueil.size(); ++i) {
        if (g.btnaccueil[i].text == "Comm. ouverts") {
            for (std::size_t j = i + 1; j < i + 3 && j < g.btnaccueil.size(); ++j) {
                afterOpenNow.push_back(g.btnaccueil[j].text);
            }
        }
    }
    // Épicerie is item 4 and Mode item 3, so this order is not that of the options.
    EXPECT_EQ(afterOpenNow, (std::vector<std::string>{"Épicerie", "Mode"})) << "in the order they completed";
    const app::HomeTile* fashionTile = tileOf(g, "Mode");
    ASSERT_NE(fashionTile, nullptr);
    EXPECT_EQ(fashionTile->goto_, "PAGE_Commerces_SC");
    EXPECT_EQ(fashionTile->catrowid, std::optional<int>(1));
    // cat1 was sent as the number 1 and is kept as text.
    EXPECT_EQ(fashionTile->catnumber, std::optional<std::string>("1"));
    EXPECT_EQ(fashionTile->sscatnumber, std::optional<std::string>("0"));
    const app::HomeTile* foodTile = tileOf(g, "Épicerie");
    ASSERT_NE(foodTile, nullptr);
    EXPECT_EQ(foodTile->goto_, "PAGE_Commerces_List");
    // The category name comes from catNom, while the tile's own text comes from titre.
    EXPECT_EQ(foodTile->catname, std::optional<std::string>("Alimentation"));
    EXPECT_EQ(tileOf(g, "Vidéo"), nullptr);
}

// The first image decides whether the folder is renewed: a file already there is not fetched
// again, a new first address empties the folder and fetches all six.
TEST(SixImages, OnlyMissingImagesAreFetchedAndANewFirstImageRenewsTheFolder) {
    struct Case {
        std::string name;
        std::string changed;  // the image whose address changes after a first load
        std::size_t fetched;
        std::size_t files;  // in the folder afterwards
    };
    // A new picto4x costs one fetch and the old file stays, so 6 + 1 = 7 files. A new accueil1x
    // empties the folder first, so all six are fetched and 6 files remain.
    for (const Case& c : {Case{"unchanged", "", 0, 6}, Case{"a new picto4x", "picto4x", 1, 7},
                          Case{"a new accueil1x", "accueil1x", 6, 6}}) {
        SCOPED_TRACE(c.name);
        StartupHarness app;
        app.serveImages("v1");
        app.serveImages("v2");
        Json o;
        replies::addImages(o, "v1");
        // sixUrls puts accueil1x at index 0 and picto4x at index 5; the index chosen further down
        // relies on that order.
        auto urls = app::sixUrls(app::SlotInfo{"", 0, 0, 0, o["accueil1x"], o["accueil2x"], o["accueil4x"],
                                               o["picto1x"], o["picto2x"], o["picto4x"]});
        int completed = 0;
        app::loadSixImages(app.ctx, "imgs_bp2", urls, [&] { ++completed; });
        app.advance(500);
        // The first load has to be finished before the second one starts, otherwise its fetches
        // would be counted with the second's.
        ASSERT_EQ(completed, 1);
        // Drops the first load's requests, so the log size is the number of fetches made by the
        // second.
        app.net().clearLog();

        // The value 6 is one past the last address and means that nothing changes.
        const std::size_t index = c.changed == "accueil1x" ? 0 : c.changed == "picto4x" ? 5 : 6;
        if (index < 6) urls[index] = "https://www.tavelo-app.fr/imgs/v2_" + c.changed + ".png";
        app::loadSixImages(app.ctx, "imgs_bp2", urls, [&] { ++completed; });
        app.advance(500);
        // The callback runs once per load, also when every file was there and nothing was fetched.
        EXPECT_EQ(completed, 2);
        EXPECT_EQ(app.net().log().size(), c.fetched);
        EXPECT_EQ(app.host.files.list(Dir::Temporary, "imgs_bp2").size(), c.files)
            << "the old set goes only with a new first image";
    }
}
