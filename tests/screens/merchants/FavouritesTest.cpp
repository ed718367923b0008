// The favourites screen as a shopper meets it: the request for the favourites of `myFavs`, the list
// from the merchant cache in the order of the cut names, thumbnails and badges, the empty state, the
// offline alert and its retry, and the ways out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/TownStore.h"
#include "app/kit/ImageNames.h"
#include "platform/display/Image.h"
#include "platform/store/Database.h"
#include "platform/widget/Button.h"
#include "platform/widget/Spinner.h"
#include "platform/widget/TableView.h"
#include "tests/support/AppHarness.h"
#include "tests/support/Replies.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

namespace {

using platform::Json;
using platform::ScriptedReply;
using replies::Merchant;

// The line break and the space after it belong to the text looked up on the screen.
constexpr const char* kEmpty = "Vous n'avez ajouté aucun\n favoris pour le moment";
// Expected both when the connection is lost and when an answer arrives that holds no list.
constexpr const char* kOffline =
    "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne seront pas "
    "géolocalisées";

// The fields not named here keep the defaults of `Merchant`, such as the postcode 73420 seen in
// the address test. With `cheq` "1" the row gets a `voucherBadge`, once its picture is there.
Merchant shop(const std::string& as, const std::string& nom, const std::string& cheq = "0") {
    return {.as = as, .nom = nom, .cheq = cheq};
}

// A merchant whose thumbnail is at http://img.test/<as>.png.
Merchant pictured(const std::string& as, const std::string& nom, const std::string& cheq = "0") {
    // The file name repeats the merchant number, and it is by this name that `servePicture`
    // scripts the image and `downloads` counts it.
    Merchant m = shop(as, nom, cheq);
    m.photo = "0";
    m.ext = "http://img.test/" + as + ".png";
    return m;
}

// Opened in binary mode so that picture bytes come through unchanged. A file that can't be opened
// gives an empty string.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Tests the object itself, then its children in order, depth first. On a row this finds the title
// before the other texts, and on a screen the first table; null when there is none.
template <class T>
T* findIn(platform::DisplayObject& object) {
    if (auto* t = dynamic_cast<T*>(&object)) return t;
    if (auto* g = dynamic_cast<platform::Group*>(&object)) {
        for (const auto& child : g->children())
            if (auto* t = findIn<T>(*child)) return t;
    }
    return nullptr;
}

// A button with another id doesn't stop the search; its children and the objects after it are
// still tried.
platform::Button* buttonWithId(platform::DisplayObject& object, const std::string& id) {
    if (auto* b = dynamic_cast<platform::Button*>(&object); b && b->id() == id) return b;
    if (auto* g = dynamic_cast<platform::Group*>(&object)) {
        for (const auto& child : g->children())
            if (auto* b = buttonWithId(*child, id)) return b;
    }
    return nullptr;
}

// Looks at the row's direct children only. The row keeps ownership, so the pointer is good only
// while that child stays in it; null is the expected answer for a picture or badge not yet added.
platform::DisplayObject* childNamed(platform::Row& row, const std::string& name) {
    for (const auto& child : row.children())
        if (child && child->name == name) return child.get();
    return nullptr;
}

// The favourites live in a database of their own and hold only merchant numbers; names, addresses
// and pictures come from the scripted answer through the merchant cache. A test therefore sets up
// both sides, `favourite` and `serve`, before it opens the screen.
class Favourites : public apptest::AppTest {
  protected:
    Favourites() {
        assemble();
        standIn("PAGE_Commerces_Fiche", {.lines = [](const platform::Params& p) {
                    return std::vector<std::string>{p.value("asnumber", std::string())};
                }});
        standIn("PAGE_Accueil");
        app::installBackKey(ctx);
        // Needed before `favourite`, which inserts into this table without creating it.
        app::createFavouritesTable(host.files);
    }

    // The user's favourites, in the order the merchant page added them.
    void favourite(const std::vector<std::string>& keys) {
        // Only the numbers go in; the order of the list shown comes from the names. A failed
        // insert is a fatal failure, but `ASSERT_TRUE` leaves only this helper, not the test that
        // called it.
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, "fav.sqlite"));
        for (const auto& k : keys) ASSERT_TRUE(db.value.run("INSERT INTO myFavs (asnumber) VALUES (?)", {k}));
    }
    // The server's answer to the favourites request.
    int serve(const std::vector<Merchant>& merchants, double delayMs = 100) {
        // The answer is the same whatever the request asks for, so a favourite that isn't among
        // `merchants` stands for one the server doesn't know.
        std::vector<Json> items;
        for (const auto& m : merchants) items.push_back(replies::merchant(m));
        return net().on("json.php", ScriptedReply::ok(replies::text(replies::commList(items)), delayMs));
    }
    // The picture of a merchant from `pictured`, as the image server answers it.
    void servePicture(const std::string& as, int r = 40, int g = 120, int b = 200) {
        // The colour is a parameter so that pictures can be told apart in the reference image.
        net().serveFile(as + ".png", fileBytes(testsupport::writeTestImage(as + ".png", 90, 66, r, g, b)),
                        300);
    }
    // The favourites opened as every opener does: the screen removed first, built anew.
    void open() {
        // The screen is left before its scene is removed. Building it anew is what sends a new
        // request, so each `open` with favourites adds one to the count.
        if (current() == "PAGE_Favoris") goTo("PAGE_Accueil");
        host.scenes.removeScene("PAGE_Favoris", true);
        goTo("PAGE_Favoris");
        // Enough for the default answer at 100 ms, and far short of the 2000 ms a thumbnail waits.
        advance(200);
    }

    platform::TableView* table() const {
        // Null before the first answer and in the empty state, where no list is made.
        auto* scene = host.scenes.currentScene();
        return scene && scene->view() ? findIn<platform::TableView>(*scene->view()) : nullptr;
    }
    platform::Row* row(std::size_t i) const {
        // Also null for a row that exists in the list but is out of sight.
        auto* t = table();
        return t ? t->getRowAtIndex(i) : nullptr;
    }
    // The names the list shows, top to bottom (of the rows drawn).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        auto* t = table();
        if (!t) return out;
        // Rows without a drawn object are left out, so a long list gives only the part in sight.
        for (std::size_t i = 0; i < t->getNumRows(); ++i)
            if (auto* r = t->getRowAtIndex(i))
                if (auto* title = findIn<platform::Text>(*r)) out.push_back(title->text());
        return out;
    }
    // Taps the middle of the current screen's button.
    bool tapButton(const std::string& id) {
        auto* b = buttonWithId(*host.scenes.currentScene()->view(), id);
        // False leaves it to the caller's assertion to report a missing button.
        if (!b) return false;
        const auto r = b->contentBounds();
        tap((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
        return true;
    }
    std::size_t downloads(const std::string& as) { return net().countTo(as + ".png"); }
};

TEST_F(Favourites, WithoutFavouritesNothingIsAskedAndTheBagShows) {
    // An answer is ready, so the zero count below means that nothing was asked and not that a
    // request found no rule.
    serve({shop("as1", "Un")});
    goTo("PAGE_Favoris");
    // Looked at right after the opening and again 500 ms later, so that neither a brief nor a
    // lasting indicator goes unseen.
    EXPECT_FALSE(host.native.activityIndicator());
    advance(500);
    EXPECT_EQ(net().countTo("json.php"), 0u);
    EXPECT_FALSE(host.native.activityIndicator());
    EXPECT_TRUE(sees(kEmpty));
    EXPECT_TRUE(sees("MES FAVORIS"));
    EXPECT_TRUE(sees("VOICI VOS FAVORIS PAR ORDRE ALPHABÉTIQUE"));
    EXPECT_NE(apptest::findImage(*host.scenes.currentScene()->view(), "bag.png"), nullptr);
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(testsupport::matchesReference(host, "favoris/empty"));
}

TEST_F(Favourites, TheFavouritesAreAskedAtOnceThenListedByTheirCutNamesAsBytes) {
    struct Case {
        const char* what;
        std::vector<Merchant> merchants;
        std::vector<std::string> shown;
    };
    // Names are put in capitals, cut to 26 bytes, then compared byte by byte. "Atelier des Arts de
    // Selbré" has 27 bytes as its é takes two, and a cut at 26 would split that letter, so it ends
    // after 25, at "SELBR...". The dot (0x2E) sorts before S (0x53), which puts it ahead of
    // "SELBRS". É begins with 0xC3, above Z (0x5A), so it comes last.
    const std::vector<Case> cases = {
        {"three in alphabetical order",
         {shop("as1", "Zinc Bar"), shop("as2", "boulangerie Martin"), shop("as3", "Pharmacie Lopez")},
         {"BOULANGERIE MARTIN", "PHARMACIE LOPEZ", "ZINC BAR"}},
        {"a name of 27 bytes cut at 26",
         {shop("as1", "Maison de la Presse du Pont"), shop("as2", "Librairie")},
         {"LIBRAIRIE", "MAISON DE LA PRESSE DU PON..."}},
        // Cut before its accented letter, the first name sorts by "SELBR..." ahead of "SELBRS".
        {"sorted by the cut form",
         {shop("as1", "Atelier des Arts de Selbrs"), shop("as2", "Atelier des Arts de Selbré")},
         {"ATELIER DES ARTS DE SELBR...", "ATELIER DES ARTS DE SELBRS"}},
        {"an accented capital after every plain letter",
         {shop("as1", "Éclat de Verre"), shop("as2", "Zinc Bar"), shop("as3", "Atelier Rose")},
         {"ATELIER ROSE", "ZINC BAR", "ÉCLAT DE VERRE"}},
        {"two equal names both shown",
         {shop("as1", "Café du Lac"), shop("as2", "Café du Lac"), shop("as3", "Bar")},
         {"BAR", "CAFÉ DU LAC", "CAFÉ DU LAC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net().clearRules();
        net().clearLog();
        // The favourites file is deleted and made again, since those of one case would otherwise
        // be added to the next and change the number asked for.
        std::filesystem::remove(host.files.path(platform::Dir::Documents, "fav.sqlite"));
        app::createFavouritesTable(host.files);
        std::vector<std::string> keys;
        for (const auto& m : c.merchants) keys.push_back(m.as);
        keys.push_back("as404");  // a favourite the server no longer knows
        favourite(keys);
        serve(c.merchants);
        // The steps of `open` are written out because it moves the clock by 200 ms, and the
        // indicator has to be seen before the answer at 100 ms.
        goTo("PAGE_Accueil");
        host.scenes.removeScene("PAGE_Favoris", true);
        goTo("PAGE_Favoris");
        EXPECT_TRUE(host.native.activityIndicator()) << "while the request is out";
        advance(200);
        EXPECT_FALSE(host.native.activityIndicator());
        ASSERT_EQ(net().countTo("json.php"), 1u);
        // The number of favourites sent includes "as404": three merchants served make `nb` 4,
        // while three rows are shown.
        EXPECT_EQ(net().last("json.php")->field("nb"), std::to_string(keys.size()));
        EXPECT_EQ(names(), c.shown);
        EXPECT_FALSE(sees(kEmpty));
    }
}

TEST_F(Favourites, TheAddressTakesTwoLinesWithThePostcodeAndTheTownInCapitals) {
    Merchant m = shop("as1", "Librairie");
    // The line break is removed without a space in its place, so "4 place" and "de la Halle" run
    // together in the expected text. The town's é becomes É.
    m.adresse = "4 place\nde la Halle";
    m.ville = "Saint-Pré";
    favourite({"as1"});
    serve({m});
    open();
    EXPECT_TRUE(sees("4 placede la Halle\n73420 - SAINT-PRÉ"));
}

TEST_F(Favourites, ACachedThumbnailShowsAtOnceAnotherAfter2000msWithItsBadge) {
    favourite({"as1", "as2"});
    serve({pictured("as1", "Alpha", "1"), pictured("as2", "Beta", "1")});
    // as1's picture is in the image cache already.
    const std::string cached = app::extractImageName("http://img.test/as1.png");
    // Stored in the temporary folder under the name derived from the picture's address, which is
    // where the row finds it without a download.
    host.files.write(platform::Dir::Temporary, cached,
                     fileBytes(testsupport::writeTestImage("as1.png", 90, 66, 200, 60, 60)));
    // Only the second picture is served. The first has no rule, and the zero count below shows
    // that it isn't asked for.
    servePicture("as2");
    open();
    ASSERT_EQ(names(), (std::vector<std::string>{"ALPHA", "BETA"}));
    EXPECT_NE(childNamed(*row(0), "thumbnail"), nullptr);
    EXPECT_NE(childNamed(*row(0), "voucherBadge"), nullptr);
    EXPECT_EQ(downloads("as1"), 0u);
    // The other waits 2000 ms, its badge with it.
    EXPECT_EQ(childNamed(*row(1), "thumbnail"), nullptr);
    EXPECT_EQ(childNamed(*row(1), "voucherBadge"), nullptr);
    // The row was drawn about 100 ms into `open`, so its request is due at about 2100 ms. The
    // checks stand on either side, at 1900 and 2300 ms.
    advance(1700);
    EXPECT_EQ(downloads("as2"), 0u);
    advance(400);
    EXPECT_EQ(downloads("as2"), 1u);
    EXPECT_EQ(childNamed(*row(1), "voucherBadge"), nullptr) << "not before the picture";
    // The picture takes 300 ms to arrive, and the badge is added with it and not with the request.
    advance(600);
    EXPECT_NE(childNamed(*row(1), "thumbnail"), nullptr);
    EXPECT_NE(childNamed(*row(1), "voucherBadge"), nullptr);
    EXPECT_FALSE(childNamed(*row(1), "rowSpinner")->isVisible);
    EXPECT_TRUE(testsupport::matchesReference(host, "favoris/list"));
}

TEST_F(Favourites, AFailedDownloadStopsItsSpinnerAndLeavesTheFrameWithoutBadge) {
    favourite({"as1"});
    serve({pictured("as1", "Alpha", "1")});
    // The merchant has `cheq` "1", so the missing badge further down is due to the failed picture
    // and not to the merchant.
    net().on("as1.png", ScriptedReply::httpStatus(404, "", 100));
    open();
    auto* spinner = dynamic_cast<platform::Spinner*>(childNamed(*row(0), "rowSpinner"));
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isRunning());
    // Covers the wait of 2000 ms and the 100 ms of the error answer. The count of 1 shows that the
    // failure isn't followed at once by a second attempt.
    advance(2500);
    EXPECT_EQ(downloads("as1"), 1u);
    EXPECT_FALSE(spinner->isRunning());
    EXPECT_EQ(childNamed(*row(0), "thumbnail"), nullptr);
    EXPECT_EQ(childNamed(*row(0), "voucherBadge"), nullptr);
    EXPECT_NE(childNamed(*row(0), "thumbnailFrame"), nullptr);
}

TEST_F(Favourites, ARowScrolledAwayBeforeItsDelayFetchesNothing) {
    std::vector<std::string> keys;
    std::vector<Merchant> merchants;
    // Numbers from 10 to 23 have two digits each, so the byte order of the names is also the order
    // of the loop: "as10" is the first row and "as23" the last.
    for (int i = 0; i < 14; ++i) {
        const std::string as = "as" + std::to_string(10 + i);
        keys.push_back(as);
        merchants.push_back(pictured(as, "Boutique " + std::to_string(10 + i)));
        servePicture(as);
    }
    favourite(keys);
    serve(merchants);
    open();
    // Makes sure the first row was drawn, and so had its wait begun, before it is scrolled away;
    // without this the zero count below would prove nothing.
    ASSERT_NE(row(0), nullptr);
    // Flicked to the end at once: the first rows leave the table before their 2000 ms.
    drag(ctx.globals.W / 2, ctx.globals.H - 40, ctx.globals.W / 2, 120, 200, 8);
    // Longer than the 2000 ms wait, so a fetch still pending for a row that has left would have
    // gone out by now.
    advance(3000);
    EXPECT_EQ(row(0), nullptr) << "the first row is out of sight";
    EXPECT_EQ(downloads("as10"), 0u);
    EXPECT_EQ(downloads("as23"), 1u) << "a row in sight fetches its picture";
}

TEST_F(Favourites, OfflineTheAlertShowsOverTheCachedList) {
    // The third favourite is missing from the answer, so it appears neither online nor in the list
    // from the cache.
    favourite({"as1", "as2", "as3"});
    serve({shop("as1", "Un"), shop("as2", "Deux")});
    open();
    ASSERT_EQ(names(), (std::vector<std::string>{"DEUX", "UN"}));

    // The first visit has filled the cache. The second builds the screen again, and its two rows
    // can come only from there.
    net().clearRules();
    net().setOffline(true);
    open();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Attention");
    EXPECT_EQ(alert()->message, kOffline);
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Reéssayer", "ok"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"DEUX", "UN"}));
    EXPECT_FALSE(host.native.activityIndicator());
    EXPECT_TRUE(pressAlert("ok"));
    advance(100);
    EXPECT_FALSE(alert());
    // One request for each visit. Pressing "ok" adds none, unlike the other button, which the
    // retry test follows.
    EXPECT_EQ(net().countTo("json.php"), 2u) << "ok only closes";
}

TEST_F(Favourites, AnAnswerThatIsNoListIsAFailureOverTheCache) {
    favourite({"as1"});
    serve({shop("as1", "Un")});
    open();
    net().clearRules();
    // The request itself succeeds; it is the content that makes it a failure.
    net().on("json.php", ScriptedReply::ok("<html>Erreur 500</html>"));
    open();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, kOffline);
    EXPECT_EQ(names(), (std::vector<std::string>{"UN"}));
    // The answer is refused before the cache is touched, so the merchant stored by the first visit
    // is still there.
    EXPECT_EQ(column("app.sqlite", "SELECT nom FROM mycommerces", "nom"), (std::vector<std::string>{"Un"}));
}

TEST_F(Favourites, NeverFetchedFavouritesOfflineGiveTheAlertOverAnEmptyList) {
    favourite({"as1", "as2"});
    net().setOffline(true);
    open();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Attention");
    // There are favourites, only no data for them: the list is made with no rows, and the message
    // for a user without favourites must not appear.
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->getNumRows(), 0u);
    EXPECT_FALSE(sees(kEmpty));
}

TEST_F(Favourites, RetryAsksAgainAndTheLatestAnswerBuildsTheList) {
    favourite({"as1", "as2"});
    net().setOffline(true);
    open();
    ASSERT_TRUE(alert());
    net().setOffline(false);
    // Slow enough to look at the screen between the press and the answer.
    serve({shop("as1", "Un"), shop("as2", "Deux")}, 300);
    ASSERT_TRUE(pressAlert("Reéssayer"));
    advance(100);
    // The failed request of the opening and the one sent by the button.
    EXPECT_EQ(net().countTo("json.php"), 2u);
    EXPECT_EQ(table()->getNumRows(), 0u) << "the list shown stays until the answer";
    // Now 500 ms after the press, past the answer at 300 ms.
    advance(400);
    EXPECT_EQ(names(), (std::vector<std::string>{"DEUX", "UN"}));
    EXPECT_FALSE(alert());
}

// The first visit's answer comes once the user has left and opened the favourites again: it is
// stored, and the list of the second visit stays as its own answer built it.
TEST_F(Favourites, TheAnswerOfAnEarlierVisitIsStoredAndDrawsNothing) {
    favourite({"as1"});
    // Used for one request only and held until it is released, so the first visit stays without
    // its answer while the second falls through to the rule set by `serve` below.
    net().once("json.php",
               ScriptedReply::ok(replies::text(replies::commList({replies::merchant(shop("as1", "Ancien"))})))
                   .held());
    open();
    EXPECT_EQ(table(), nullptr) << "no list before the answer";
    serve({shop("as1", "Nouveau")});
    // Removes the first visit's screen while its request is still out, then gets its own answer.
    open();
    ASSERT_EQ(names(), (std::vector<std::string>{"NOUVEAU"}));
    // The older answer now arrives last. It replaces the stored name with "Ancien", while the list
    // on screen keeps "NOUVEAU".
    ASSERT_TRUE(net().release("json.php"));
    advance(300);
    EXPECT_EQ(column("app.sqlite", "SELECT nom FROM mycommerces", "nom"),
              (std::vector<std::string>{"Ancien"}));
    EXPECT_EQ(names(), (std::vector<std::string>{"NOUVEAU"}));
}

TEST_F(Favourites, AnAnswerAfterLeavingIsStoredAndDrawsNothing) {
    favourite({"as1"});
    net().on(
        "json.php",
        ScriptedReply::ok(replies::text(replies::commList({replies::merchant(shop("as1", "Un"))}))).held());
    open();
    EXPECT_TRUE(host.native.activityIndicator());
    // Left while the request is still held, so the answer will find neither the screen showing
    // nor, after the removal below, its scene.
    ASSERT_TRUE(pressKey("back"));
    advance(700);
    ASSERT_EQ(current(), "PAGE_Accueil");
    host.scenes.removeScene("PAGE_Favoris");
    ASSERT_TRUE(net().release("json.php"));
    advance(200);
    EXPECT_EQ(column("app.sqlite", "SELECT nom FROM mycommerces", "nom"), (std::vector<std::string>{"Un"}));
    // The indicator was on when the user left and must not stay on over the home screen.
    EXPECT_FALSE(host.native.activityIndicator());
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(Favourites, ATapOpensTheMerchantPageAnewAndBothWaysBackLeadHome) {
    favourite({"as1", "as2"});
    serve({shop("as1", "Un"), shop("as2", "Deux")});
    // A merchant the menu search left pending does not take the row's place.
    ctx.session.testg = "as77";
    open();
    // Cleared by opening the favourites, before any row is tapped; left in place it could decide
    // which merchant the page shows.
    EXPECT_FALSE(ctx.session.testg.has_value());
    ASSERT_TRUE(tapText("UN"));
    advance(500);
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_Fiche")->params.value("asnumber", ""), "as1");

    // Another visit: the merchant page is built again for the other merchant.
    open();
    ASSERT_TRUE(tapText("DEUX"));
    advance(500);
    // Two taps make two builds. A page kept from the first visit would still carry "as1".
    EXPECT_EQ(visits.builds("PAGE_Commerces_Fiche"), 2);
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_Fiche")->params.value("asnumber", ""), "as2");

    open();
    // The screen's own button first, then the back key after another opening, as the first way out
    // has already left the screen.
    ASSERT_TRUE(tapButton("btn_return"));
    advance(500);
    EXPECT_EQ(current(), "PAGE_Accueil");

    open();
    ASSERT_TRUE(pressKey("back"));
    advance(700);
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(Favourites, RowSpinnersTurnWhileTheScreenIsShownAndStopAsItHides) {
    favourite({"as1"});
    serve({pictured("as1", "Moulin")});
    servePicture("as1");
    open();
    auto* found = dynamic_cast<platform::Spinner*>(childNamed(*row(0), "rowSpinner"));
    // The raw pointer belongs to the row, so it is checked here and turned into a shared one below
    // before the row can go away.
    ASSERT_NE(found, nullptr);
    // Kept alive past the list's removal, to read its state once the screen has gone.
    auto spinner = std::static_pointer_cast<platform::Spinner>(found->shared_from_this());
    EXPECT_TRUE(spinner->isRunning());
    ASSERT_TRUE(tapText("MOULIN"));
    // Only about 700 ms have passed since the opening, so the picture's 2000 ms wait isn't over:
    // the spinner stopped because the screen was hidden, not because the picture came.
    advance(500);
    ASSERT_EQ(current(), "PAGE_Commerces_Fiche");
    EXPECT_FALSE(spinner->isRunning()) << "stopped as the hide began";
}

}  // namespace
