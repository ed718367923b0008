// The city page's Photos tab: the photo list asked for with the city code alone, cached photos
// shown without a download, the others downloaded under a spinner, the grid filled in placing
// order, the folder cleaned after a good list only, the viewer opened once every photo is placed,
// and nothing of a discarded gallery reaching the next one.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/scene/PhotoParams.h"
#include "tests/screens/town/TownPages.h"
#include "tests/support/ScreenshotCheck.h"

using namespace towntest;

namespace {

class CityPhotos : public TownTest {
  protected:
    CityPhotos() { standIn("slideView", {.drawn = false}); }

    // Serves the list, held until the test lets it go.
    void serveList(const std::vector<std::string>& addresses) {
        net().on(app::kCityPhotoScript, ScriptedReply::ok(photoList(addresses)).held());
    }
    // Opens the page, presses Photos and lets the held list arrive.
    void openPhotos() {
        openCity();
        pressTab("Photos");
        ASSERT_TRUE(net().release(app::kCityPhotoScript));
        advance(10);
    }
    int placed() const { return gallery() ? gallery()->placedCount() : -1; }
    // The thumbnails and spinners the grid shows, in drawing order.
    std::size_t gridObjects() const { return gallery() ? gallery()->grid().numChildren() : 0; }
    void expectAt(const std::shared_ptr<platform::DisplayObject>& o, int c, int r) const {
        ASSERT_TRUE(o);
        EXPECT_DOUBLE_EQ(o->x, cell(c, r).x);
        EXPECT_DOUBLE_EQ(o->y, cell(c, r).y);
    }
    void tapThumbnail(int index) {
        auto t = gallery()->thumbnail(index);
        ASSERT_TRUE(t);
        tap(t->x, t->y);
        advance(300);
    }

    const std::string a = photoUrl("remparts.png"), b = photoUrl("halle.png"), c = photoUrl("chateau.png"),
                      d = photoUrl("marche.png");
};

TEST_F(CityPhotos, TheListIsAskedForWithTheCityCodeAlone) {
    serveList({});
    openPhotos();
    const auto sent = net().sentTo(app::kCityPhotoScript);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].url, ctx.config.RequestFolder() + "json_photos_ville.php");
    EXPECT_EQ(sent[0].body, "cityCode=selbrine");
    EXPECT_TRUE(std::filesystem::is_directory(ctx.sys.files.path(Dir::Temporary, app::kCityPhotoFolder)));
}

TEST_F(CityPhotos, CachedPhotosArePlaced150MsApartWithoutADownload) {
    for (const auto& p : {a, b, c}) cache(p);
    servePhoto(a);  // served, but never to be asked for
    serveList({a, b, c});
    openPhotos();
    for (int i = 1; i <= 3; ++i) {
        advance(140);
        EXPECT_EQ(placed(), i - 1) << "before photo " << i;
        advance(10);
        EXPECT_EQ(placed(), i) << "photo " << i;
    }
    for (const auto& p : {a, b, c}) EXPECT_EQ(downloads(p), 0u);
    for (int i = 1; i <= 3; ++i) expectAt(gallery()->thumbnail(i), i - 1, 0);
    EXPECT_EQ(gallery()->spinner(1), nullptr);
    // Each grows from nothing after 75 ms per list index, to its full size.
    auto third = gallery()->thumbnail(3);
    EXPECT_DOUBLE_EQ(third->xScale, 0);
    advance(225 + 700);
    EXPECT_DOUBLE_EQ(third->xScale, 1);
    // The shorter side measures one cell.
    EXPECT_DOUBLE_EQ(third->height(), 80);
    EXPECT_DOUBLE_EQ(third->width(), 80.0 * 120 / 90);
}

TEST_F(CityPhotos, CachedAndDownloadedPhotosFillTheGridEachInItsSequence) {
    // 1 and 3 cached; 2 and 4 downloaded, 4 before 2.
    cache(a);
    cache(c);
    servePhoto(b, 700);
    servePhoto(d, 50);
    serveList({a, b, c, d});
    openPhotos();
    advance(1);
    // Two spinners, in the spinners' first cells, in the order the downloads began.
    expectAt(gallery()->spinner(2), 0, 0);
    expectAt(gallery()->spinner(4), 1, 0);
    EXPECT_TRUE(gallery()->spinner(2)->isRunning());
    EXPECT_EQ(downloads(a), 0u);
    EXPECT_EQ(downloads(c), 0u);

    advance(60);  // photo 4 arrives first
    EXPECT_FALSE(gallery()->spinner(4)->isRunning());
    expectAt(gallery()->thumbnail(4), 0, 0);
    advance(100);  // photo 1 from the cache at 150 ms
    expectAt(gallery()->thumbnail(1), 1, 0);
    advance(300);  // photo 3 at 450 ms
    expectAt(gallery()->thumbnail(3), 2, 0);
    EXPECT_EQ(placed(), 3);
    advance(500);  // photo 2
    expectAt(gallery()->thumbnail(2), 3, 0);
    EXPECT_EQ(placed(), 4);
    // The stopped spinners stay in their cells, under the thumbnails drawn after them.
    EXPECT_FALSE(gallery()->spinner(2)->isRunning());
    EXPECT_EQ(gridObjects(), 6u);
    EXPECT_EQ(folder().size(), 4u);
    EXPECT_TRUE(ctx.sys.files.exists(Dir::Temporary, cacheFile(b)));
}

TEST_F(CityPhotos, AddressesThatEndAlikeKeepTwoFilesAndOnlyWebAddressesAreFetched) {
    const std::string other = "https://autre.example/photos/remparts.png";
    servePhoto(a);
    serveList({a, other, "file:///etc/passwd", "ftp://www.tavelo-app.fr/medias/ville/halle.png"});
    openPhotos();
    advance(500);
    EXPECT_EQ(downloads(a), 1u);
    EXPECT_EQ(downloads(other), 1u);
    EXPECT_EQ(downloads("file:///etc/passwd"), 0u);
    EXPECT_EQ(net().countTo("halle.png"), 0u);
    EXPECT_NE(cacheFile(a), cacheFile(other));
    EXPECT_EQ(folder().size(), 2u);
    // The other addresses are no photos of the gallery: the viewer waits for none of them.
    EXPECT_EQ(gallery()->viewerList(), (std::vector<std::string>{cacheFile(a), cacheFile(other)}));
    EXPECT_EQ(placed(), 2);
}

TEST_F(CityPhotos, AGoodListCleansTheFolderOfWhatItNoLongerNames) {
    cache(a);
    cache(photoUrl("ancienne.png"));
    ctx.sys.files.makeFolder(Dir::Temporary, std::string(app::kCityPhotoFolder) + "/sous-dossier");
    ctx.sys.files.write(Dir::Temporary, std::string(app::kCityPhotoFolder) + "/sous-dossier/x.png", "x");
    serveList({a});
    openPhotos();
    EXPECT_EQ(folder(), (std::vector<std::string>{app::extractImageName(a), "sous-dossier"}));

    // An empty list empties the folder of its photos, and shows nothing.
    net().clearRules();
    serveList({});
    pressTab("Photos");
    ASSERT_TRUE(net().release(app::kCityPhotoScript));
    advance(1000);
    EXPECT_EQ(folder(), std::vector<std::string>{"sous-dossier"});
    EXPECT_EQ(gridObjects(), 0u);
    EXPECT_FALSE(alert());
}

struct FailedListCase {
    std::string name;
    ScriptedReply reply;
};

class CityPhotosFailedList : public CityPhotos, public ::testing::WithParamInterface<FailedListCase> {};

TEST_P(CityPhotosFailedList, TheAlertShowsAndTheFolderStays) {
    cache(a);
    cache(b);
    net().on(app::kCityPhotoScript, GetParam().reply);
    openCity();
    pressTab("Photos");
    advance(200);
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Attention");
    EXPECT_EQ(shown->message,
              "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
              "géolocalisées");
    EXPECT_EQ(shown->buttons, std::vector<std::string>{"ok"});
    EXPECT_TRUE(pressAlert("ok"));
    advance(1000);
    EXPECT_EQ(folder().size(), 2u);
    EXPECT_EQ(gridObjects(), 0u);
    // Photos again asks again.
    pressTab("Photos");
    advance(200);
    EXPECT_EQ(net().countTo(app::kCityPhotoScript), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CityPhotosFailedList,
    ::testing::Values(FailedListCase{"network", ScriptedReply::failure("offline")},
                      FailedListCase{"error page", ScriptedReply::ok("<html><body>Erreur 500</body></html>")},
                      FailedListCase{"json array", ScriptedReply::ok("[]")},
                      FailedListCase{"status", ScriptedReply::httpStatus(500, "{}")}),
    [](const auto& info) {
        std::string n = info.param.name;
        std::replace(n.begin(), n.end(), ' ', '_');
        return n;
    });

TEST_F(CityPhotos, TheViewerOpensOnlyOnceEveryPhotoIsPlaced) {
    for (const auto& p : {a, b, c}) cache(p);
    serveList({a, b, c});
    openPhotos();
    advance(300);  // two placed
    ASSERT_EQ(placed(), 2);
    tapThumbnail(1);
    auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->title, "Soyez patients");
    EXPECT_EQ(shown->message, "Veuillez attendre le chargement de toutes les photos");
    EXPECT_EQ(shown->buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(pressAlert("OK"));
    EXPECT_EQ(overlay(), "");

    advance(1000);
    ASSERT_EQ(placed(), 3);
    tapThumbnail(2);
    EXPECT_FALSE(alert());
    EXPECT_EQ(overlay(), "slideView");
    const auto params = app::SlideViewParams::fromParams(visits.lastBuild("slideView")->params);
    EXPECT_EQ(params.images, (std::vector<std::string>{cacheFile(a), cacheFile(b), cacheFile(c)}));
    EXPECT_EQ(params.start, 2);
}

TEST_F(CityPhotos, OneFailedPhotoKeepsTheViewerWaitingUntilPhotosIsPressedAgain) {
    cache(a);
    net().on(segment(b), ScriptedReply::httpStatus(404, "not found"));
    serveList({a, b});
    openPhotos();
    advance(500);
    EXPECT_EQ(placed(), 1);
    EXPECT_FALSE(gallery()->spinner(2)->isRunning());
    EXPECT_EQ(gallery()->thumbnail(2), nullptr);
    for (int i = 0; i < 2; ++i) {
        tapThumbnail(1);
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Soyez patients");
        pressAlert("OK");
    }
    EXPECT_EQ(overlay(), "");

    // Pressed again: only the missing photo is fetched.
    servePhoto(b);
    net().clearLog();
    pressTab("Photos");
    ASSERT_TRUE(net().release(app::kCityPhotoScript));
    advance(600);
    EXPECT_EQ(downloads(a), 0u);
    EXPECT_EQ(downloads(b), 1u);
    EXPECT_EQ(placed(), 2);
    tapThumbnail(1);
    EXPECT_EQ(overlay(), "slideView");
}

TEST_F(CityPhotos, PressingPhotosTwiceShowsNothingOfTheFirstGallery) {
    cache(a);
    servePhoto(b, 400);
    serveList({a, b});
    openPhotos();
    advance(50);  // b downloading, a about to be placed
    ASSERT_TRUE(gallery()->spinner(2));

    net().clearRules();
    serveList({c});
    cache(c);
    pressTab("Photos");
    // The first gallery's timer and download come while the new list is awaited.
    advance(600);
    EXPECT_EQ(gridObjects(), 0u);
    EXPECT_EQ(placed(), 0);
    ASSERT_TRUE(net().release(app::kCityPhotoScript));
    advance(400);
    EXPECT_EQ(placed(), 1);
    EXPECT_EQ(gridObjects(), 1u);
    expectAt(gallery()->thumbnail(1), 0, 0);
    // The first gallery's download still stored its file, which the clean-up of the second list
    // then removed; a and b are no longer listed.
    EXPECT_EQ(folder(), std::vector<std::string>{app::extractImageName(c)});
}

TEST_F(CityPhotos, Screenshot) {
    const QColor colours[] = {QColor(224, 76, 116), QColor(76, 175, 80),  QColor(255, 152, 0),
                              QColor(3, 169, 244),  QColor(103, 58, 183), QColor(0, 150, 136)};
    std::vector<std::string> list;
    for (int i = 0; i < 6; ++i) {
        list.push_back(photoUrl("photo" + std::to_string(i) + ".png"));
        cache(list.back(), colours[i]);
    }
    serveList(list);
    openPhotos();
    advance(3000);
    ASSERT_EQ(placed(), 6);
    EXPECT_TRUE(testsupport::matchesReference(host, "town/city-photos"));
}

}  // namespace
