// The advanced search's results as a shopper meets them: the request and its body, the list in
// reply order with its headings, the rows' names, addresses and thumbnails, the stored hits, the
// offline alert and its retry, closing early, and a tap that opens the merchant with the query.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/kit/ImageNames.h"
#include "platform/display/Image.h"
#include "platform/widget/Spinner.h"
#include "tests/screens/advsearch/AdvancedSearchApp.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

namespace {

using namespace advsearchtest;
using platform::Json;
using platform::ScriptedReply;
using replies::Merchant;

// Opened in binary so that the image bytes come through unchanged. A path that cannot be opened
// gives an empty string and no failure, so a wrong path shows up only in what is served or cached
// from it.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Looks at the row's direct children only and gives the first of that name, or null. The tests use
// the null to show that a part is absent. The row still owns the child, so the pointer must not
// outlive it.
platform::DisplayObject* childNamed(platform::Row& row, const std::string& name) {
    for (const auto& child : row.children())
        if (child && child->name == name) return child.get();
    return nullptr;
}

class SearchResults : public AdvancedSearchApp {
  protected:
    // The form is opened before each test body, so it is the screen under the overlay and the one
    // left when the overlay closes.
    SearchResults() { openForm(); }

    // The results of a query, as the form opens them.
    void search(const app::AdvancedQuery& q, double wait = 600) {
        // The query goes straight into the overlay's parameters without typing in the form. The
        // default wait of 600 ms outlasts the 400 ms fade; a shorter wait leaves a slow reply
        // still on its way.
        openOverlay("PAGE_Commerces_Search",
                    {{"rq_name", q.nom}, {"rq_brand", q.marque}, {"rq_keywords", q.motcle}},
                    platform::Effect::Fade, 400);
        advance(wait);
    }
    // Null as long as no list is built, so a test that dereferences it needs the reply to be in
    // first.
    platform::Row* row(std::size_t i) const { return results() ? results()->getRowAtIndex(i) : nullptr; }
    std::size_t downloads(const std::string& file) { return net().countTo(file); }
};

TEST_F(SearchResults, TheBodyCarriesTheTextsAsTypedThenTheTownCodeAndVersion) {
    struct Case {
        const char* what;
        app::AdvancedQuery query;
    };
    const std::vector<Case> cases = {
        {"empty values kept in their places", {"", "", "vin"}},
        {"the form's own signs reach the server as typed", {"a&b=c", "+ 100%", " Éte "}},
    };
    serve({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case counts exactly one request, which holds only if the previous case's request is
        // out of the log.
        net().clearLog();
        search(c.query);
        ASSERT_EQ(net().countTo("json_search.php"), 1u);
        const auto* sent = net().last("json_search.php");
        // Comparing whole vectors checks the order of the fields too, and that an empty text still
        // sends its key.
        EXPECT_EQ(sent->fieldKeys(),
                  (std::vector<std::string>{"nom", "marque", "motcle", "cityCode", "VERS"}));
        EXPECT_EQ(sent->field("nom"), c.query.nom);
        EXPECT_EQ(sent->field("marque"), c.query.marque);
        EXPECT_EQ(sent->field("motcle"), c.query.motcle);
        EXPECT_EQ(sent->field("cityCode"), ctx.config.citycode);
        EXPECT_EQ(sent->field("VERS"), ctx.config.verscode);
        // The overlay is taken down so that the next case opens it anew and sends its own request.
        host.scenes.hideOverlay();
        advance(10);
    }
    net().clearLog();
    search({"a&b", "", ""});
    // field() gives the decoded value, so the encoding is checked on the raw body: the & of "a&b"
    // travels as %26, or it would end the value of nom there.
    EXPECT_NE(net().last("json_search.php")->body.find("nom=a%26b&marque=&motcle=&"), std::string::npos);
}

TEST_F(SearchResults, TheListFollowsTheReplyAndItsHeadingsDoNothing) {
    // The é takes two bytes, so the 20-byte cut falls just before it and the row ends in
    // "MARCH...".
    Merchant longName{.as = "as2", .nom = "Boulangerie du Marché"};  // 22 bytes
    Merchant apostrophe{
        .as = "as3", .nom = "L@$@Atelier", .adresse = "4 place\nde la Halle", .ville = "Saint-Pré"};
    serve({heading("Alimentation"), replies::merchant({.as = "as1", .nom = "Zinc Bar"}),
           replies::merchant(longName), heading("Mode"), replies::merchant(apostrophe)});
    search({"", "", "pain"});
    // Headings keep their case while merchant names are put in capitals, and the @$@ in a name is
    // shown as an apostrophe.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Alimentation", "ZINC BAR", "BOULANGERIE DU MARCH...",
                                                     "Mode", "L'ATELIER"}));
    EXPECT_TRUE(results()->getRowAtIndex(0)->isCategory);
    // The line break inside the address is dropped with nothing in its place, hence "placede". The
    // break that remains separates the address from the postcode and town.
    EXPECT_TRUE(sees("4 placede la Halle\n73420 - SAINT-PRÉ"));
    EXPECT_FALSE(host.native.activityIndicator());
    // The hits are stored as the reply spells them: capitals, cut and apostrophe belong to the
    // display only. Headings are not stored.
    EXPECT_EQ(column("app.sqlite", "SELECT nom FROM mycommerces ORDER BY id", "nom"),
              (std::vector<std::string>{"Zinc Bar", "Boulangerie du Marché", "L@$@Atelier"}));

    // Row indexes count the headings as well, so 3 is "Mode" and not the third merchant.
    tapRow(3);
    advance(600);
    EXPECT_EQ(overlay(), "PAGE_Commerces_Search") << "a heading does nothing";
    EXPECT_EQ(current(), "PAGE_RechercheAvancee");
    EXPECT_EQ(visits.builds("PAGE_Commerces_Fiche"), 0);
}

TEST_F(SearchResults, ANameOf21BytesIsCutAt20) {
    // The two names differ by one byte around the limit: 20 bytes stay whole, while 21 lose the
    // last "!" and gain three dots, which makes the shown text longer than the name.
    serve({replies::merchant({.as = "as1", .nom = "Maison de la Presse!"}),     // 20 bytes
           replies::merchant({.as = "as2", .nom = "Maison de la Presse!!"})});  // 21 bytes
    search({"Maison", "", ""});
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"MAISON DE LA PRESSE!", "MAISON DE LA PRESSE!..."}));
}

TEST_F(SearchResults, ThumbnailsFromExtOrPhotoCachedAtOnceElseAfter2000msOnScreen) {
    Merchant fromExt{.as = "as1",
                     .nom = "Alpha",
                     .photo = "http://img.test/p1.png",
                     .ext = "http://img.test/e1.png",
                     .cheq = "1"};
    Merchant fromPhoto{
        .as = "as2", .nom = "Beta", .photo = "http://img.test/p2.png", .ext = "0", .cheq = "1"};
    Merchant cached{.as = "as3", .nom = "Gamma", .photo = "http://img.test/p3.png"};
    // Written before the search under the name extractImageName gives for the address, since that
    // is where the list finds a cached picture.
    host.files.write(platform::Dir::Temporary, app::extractImageName(cached.photo),
                     fileBytes(testsupport::writeTestImage("p3.png", 90, 66, 200, 60, 60)));
    // p1.png gets no file because the first merchant's ext wins over its photo. The second
    // merchant's ext of "0" is no http address, so its photo is used.
    for (const char* f : {"e1.png", "p2.png"})
        net().serveFile(f, fileBytes(testsupport::writeTestImage(f, 90, 66, 40, 120, 200)), 300);
    serve({replies::merchant(fromExt), replies::merchant(fromPhoto), replies::merchant(cached)});
    search({"", "", "pain"}, 500);
    ASSERT_EQ(rowTitles(), (std::vector<std::string>{"ALPHA", "BETA", "GAMMA"}));
    EXPECT_NE(childNamed(*row(2), "thumbnail"), nullptr) << "from the cache at once";
    EXPECT_EQ(childNamed(*row(0), "thumbnail"), nullptr);
    auto* turning = dynamic_cast<platform::Spinner*>(childNamed(*row(0), "rowSpinner"));
    ASSERT_NE(turning, nullptr);
    EXPECT_TRUE(turning->isRunning());
    // Held past the overlay's view, to read it once the overlay is closed.
    auto spinner = std::static_pointer_cast<platform::Spinner>(turning->shared_from_this());
    // 500 + 1500 ms reaches 2000 ms from the opening, but the rows came on screen later than that,
    // so their own wait is not over. The next 600 ms passes it, and the 600 ms after that covers
    // the 300 ms each file takes.
    advance(1500);
    EXPECT_EQ(downloads("e1.png"), 0u) << "not before 2000 ms";
    advance(600);
    EXPECT_EQ(downloads("e1.png"), 1u);
    EXPECT_EQ(downloads("p1.png"), 0u) << "ext holds http: the photo is not used";
    EXPECT_EQ(downloads("p2.png"), 1u);
    advance(600);
    EXPECT_NE(childNamed(*row(0), "thumbnail"), nullptr);
    // The badge follows cheq, which only the first two merchants set to 1.
    EXPECT_NE(childNamed(*row(0), "voucherBadge"), nullptr);
    EXPECT_NE(childNamed(*row(1), "voucherBadge"), nullptr);
    EXPECT_EQ(childNamed(*row(2), "voucherBadge"), nullptr);
    EXPECT_TRUE(testsupport::matchesReference(host, "advsearch/results"));

    // Closing stops and removes every spinner.
    ASSERT_TRUE(tapButton("btn_close", true));
    advance(10);
    EXPECT_FALSE(spinner->isRunning());
}

TEST_F(SearchResults, APhotoThatCannotComeStopsItsSpinnerAndLeavesTheGreyFrame) {
    net().on("p1.png", ScriptedReply::httpStatus(404, "", 100));
    serve({replies::merchant({.as = "as1", .nom = "Alpha", .photo = "http://img.test/p1.png", .cheq = "1"})});
    search({"Alpha", "", ""});
    auto* spinner = dynamic_cast<platform::Spinner*>(childNamed(*row(0), "rowSpinner"));
    ASSERT_NE(spinner, nullptr);
    // Enough for the 2000 ms wait on screen and the 100 ms the 404 takes.
    advance(2500);
    EXPECT_EQ(downloads("p1.png"), 1u);
    EXPECT_FALSE(spinner->isRunning());
    EXPECT_NE(childNamed(*row(0), "thumbnailFrame"), nullptr);
    // This merchant has cheq at 1, yet no badge appears without its picture.
    EXPECT_EQ(childNamed(*row(0), "voucherBadge"), nullptr);
}

TEST_F(SearchResults, ANetworkErrorOrAPageThatIsNoListAlertsAndStoresNothing) {
    struct Case {
        const char* what;
        ScriptedReply reply;
    };
    // The last two replies arrive as successes and must be turned down for their content: one is
    // not JSON, the other is valid JSON but an array.
    const std::vector<Case> cases = {
        {"no connection", ScriptedReply::failure()},
        {"a server error", ScriptedReply::httpStatus(500, "oops")},
        {"an error page", ScriptedReply::ok("<html>Erreur</html>")},
        {"a JSON array", ScriptedReply::ok("[\"comm1\"]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the rule of the previous case would still be there beside the new one.
        net().clearRules();
        net().on("json_search.php", c.reply);
        search({"Alpha", "", ""});
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Attention");
        EXPECT_EQ(alert()->message, kOffline);
        EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Reéssayer", "ok"}));
        EXPECT_FALSE(host.native.activityIndicator());
        EXPECT_EQ(results(), nullptr);
        // The file is checked first so that the query runs only if it exists. A missing file and
        // an empty table both count as nothing stored.
        EXPECT_FALSE(documentExists("app.sqlite") &&
                     !column("app.sqlite", "SELECT nom FROM mycommerces", "nom").empty());
        // Alert and overlay both go before the next case, or its check for an alert could be met
        // by this one.
        pressAlert("ok");
        host.scenes.hideOverlay();
        advance(10);
    }
}

TEST_F(SearchResults, RetryAsksAgainAndOnlyTheLatestAnswerBuildsTheList) {
    net().on("json_search.php", ScriptedReply::failure());
    search({"Alpha", "", ""});
    ASSERT_TRUE(alert());
    net().clearRules();
    // The 300 ms delay leaves the retry pending at 50 ms, when the indicator is checked, and
    // answered at 450 ms.
    serve({replies::merchant({.as = "as1", .nom = "Alpha"})}, 300);
    ASSERT_TRUE(pressAlert("Reéssayer"));
    advance(50);
    EXPECT_TRUE(host.native.activityIndicator());
    advance(400);
    // The log is not cleared in between: one request failed and the other is the retry.
    EXPECT_EQ(net().countTo("json_search.php"), 2u);
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"ALPHA"});
    EXPECT_FALSE(host.native.activityIndicator());
}

TEST_F(SearchResults, ClosedDuringTheRequestTheCacheIsUpdatedAndNoListDrawn) {
    serve({replies::merchant({.as = "as1", .nom = "Alpha"})}, 1000);
    // At 450 ms the fade is over and the reply, due 1000 ms after the request, is still out, so
    // the close falls in the middle of the request.
    search({"Alpha", "", ""}, 450);
    EXPECT_TRUE(host.native.activityIndicator());
    ASSERT_TRUE(tapButton("btn_close", true));
    advance(10);
    EXPECT_EQ(overlay(), "");
    EXPECT_FALSE(host.native.activityIndicator());
    advance(1000);
    // Closing does not cancel the request: its answer still reaches the store, but draws nothing
    // and raises no alert.
    EXPECT_EQ(column("app.sqlite", "SELECT nom FROM mycommerces", "nom"), std::vector<std::string>{"Alpha"});
    EXPECT_FALSE(alert());
    EXPECT_FALSE(sees("ALPHA"));
    EXPECT_EQ(current(), "PAGE_RechercheAvancee");
}

TEST_F(SearchResults, ATapOpensTheTappedMerchantWithTheQueryWhateverTheMenuSearchLeft) {
    serve(
        {replies::merchant({.as = "as1", .nom = "Alpha"}), replies::merchant({.as = "as2", .nom = "Beta"})});
    ctx.session.testg = "as999";  // a pick of the side menu's search
    search({"", "Bio", "pain complet"});
    // Opening the results already clears the old pick, before any row is tapped.
    EXPECT_FALSE(ctx.session.testg);
    tapRow(1);
    advance(600);
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    EXPECT_EQ(overlay(), "");
    const platform::Params p = visits.lastBuild("PAGE_Commerces_Fiche")->params;
    EXPECT_EQ(p.value("asnumber", ""), "as2");
    // The default "-" tells an empty name from a missing one: the parameter must be passed even
    // though nothing was typed.
    EXPECT_EQ(p.value("name", "-"), "");
    EXPECT_EQ(p.value("brand", ""), "Bio");
    EXPECT_EQ(p.value("keywords", ""), "pain complet");
    EXPECT_FALSE(ctx.session.testg);
}

TEST_F(SearchResults, TheBackKeyLeadsHome) {
    serve({});
    search({"Alpha", "", ""});
    // The way back is the home screen although the form lies under the overlay, so the key skips
    // the form and takes the overlay down too.
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");
    pressKey("back");
    advance(700);
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_EQ(overlay(), "");
}

}  // namespace
