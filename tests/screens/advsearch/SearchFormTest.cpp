// The advanced search form as a shopper fills it: the committed texts and their alerts, VALIDER's
// rule, the clear buttons, the native fields kept out of the way, the way back from a merchant page
// and the ways out.
#include <gtest/gtest.h>

#include "app/merchants/AdvancedQuery.h"
#include "tests/screens/advsearch/AdvancedSearchApp.h"
#include "tests/support/ScreenshotCheck.h"

namespace {

using namespace advsearchtest;

class SearchForm : public AdvancedSearchApp {};

// All cases run in one app, so each pass has to start from a rebuilt form and an empty request
// log. A case goes through three stages: the texts are entered one by one, one field may be
// cleared, then VALIDER is tapped and either the alert or the request is checked.
TEST_F(SearchForm, WhatVALIDERSendsOrRefuses) {
    struct Case {
        const char* what;
        std::array<std::string, 3> texts;  // name, brand, product words, "" left empty
        int fieldAlerts;                   // "Veuillez entrer plus de 2 caractères" as fields end
        int cleared;                       // the field whose clear button is touched after, or -1
        bool sent;
    };
    // Length is counted in UTF-8 bytes and 3 is the least accepted: "vin" passes and "ab" fails,
    // while "é" fails at 2 bytes and "éé" passes at 4. A query goes out when at least one field is
    // used and no used field is short, so "ab" beside "Lulu" holds back the whole search until it
    // is cleared.
    const std::vector<Case> cases = {
        {"three empty fields", {"", "", ""}, 0, -1, false},
        {"a brand of 2 letters beside a name of 4", {"Lulu", "ab", ""}, 1, -1, false},
        {"a product of 3 letters only", {"", "", "vin"}, 0, -1, true},
        {"two accented letters are 4 bytes", {"éé", "", ""}, 0, -1, true},
        {"one accented letter is 2 bytes", {"é", "", ""}, 1, -1, false},
        {"three blanks are a text of 3 bytes", {"", "   ", ""}, 0, -1, true},
        {"clearing the short field makes the query valid", {"Lulu", "ab", ""}, 1, kBrand, true},
        {"clearing the only field leaves nothing to send", {"", "", "vin"}, 0, kProduct, false},
    };
    serve({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also hides the results overlay that a sent case leaves open, and drops the old scene so
        // that no text carries over into this case.
        openForm();
        net().clearLog();
        int alerts = 0;
        for (int i = 0; i < 3; ++i) {
            // A field marked "" is never touched, so no editing ends in it and it can raise no
            // alert.
            if (c.texts[i].empty()) continue;
            fill(i, c.texts[i]);
            // The alert is looked for after each field, since it comes as editing ends. Pressing
            // OK before the next field keeps one alert from being counted twice.
            if (alert() && alert()->message == kShort) {
                ++alerts;
                EXPECT_EQ(alert()->title, "Erreur de saisie");
                EXPECT_EQ(alert()->buttons, std::vector<std::string>{"OK"});
                pressAlert("OK");
            }
            EXPECT_EQ(field(i).text(), c.texts[i]) << "the text stays in the field";
        }
        EXPECT_EQ(alerts, c.fieldAlerts);
        if (c.cleared >= 0) {
            // The button shows only while its field holds text, so a hidden one here would make
            // the tap below meaningless.
            ASSERT_TRUE(form()->fields()->clearButton(c.cleared).isVisible);
            const auto r = form()->fields()->clearButton(c.cleared).contentBounds();
            tap((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
            advance(10);
            EXPECT_EQ(field(c.cleared).text(), "");
            EXPECT_FALSE(form()->fields()->clearButton(c.cleared).isVisible);
        }
        // The wait inside validate() is 500 ms, longer than the 100 ms delay of the scripted
        // reply, so a sent search has been answered by the time the checks run.
        ASSERT_TRUE(validate());
        if (!c.sent) {
            EXPECT_EQ(alertMessage(), kInvalid);
            EXPECT_EQ(alert()->title, "Erreur de saisie");
            pressAlert("OK");
            EXPECT_EQ(overlay(), "");
            EXPECT_EQ(net().countTo("json_search.php"), 0u);
            continue;
        }
        EXPECT_FALSE(alert());
        EXPECT_EQ(overlay(), "PAGE_Commerces_Search");
        ASSERT_EQ(net().countTo("json_search.php"), 1u);
        const auto* sent = net().last("json_search.php");
        for (int i : {kName, kBrand, kProduct}) {
            // The texts go out as typed, without trimming: the three blanks are expected back as
            // three blanks. A cleared field is sent empty.
            const std::string expected = i == c.cleared ? "" : c.texts[i];
            EXPECT_EQ(sent->field(i == kName ? "nom" : i == kBrand ? "marque" : "motcle"), expected);
        }
    }
}

TEST_F(SearchForm, TheClearButtonShowsFaintlyWhileTypingAndEmptiesOnlyItsField) {
    openForm();
    auto& fields = *form()->fields();
    EXPECT_FALSE(fields.clearButton(kName).isVisible) << "hidden at first";
    type(field(kName), "Boulangerie");
    advance(10);
    EXPECT_TRUE(fields.clearButton(kName).isVisible);
    EXPECT_DOUBLE_EQ(fields.clearButton(kName).alpha, 0.2);
    host.submit(field(kName));
    advance(20);
    fill(kBrand, "Selbrine Bio");
    // Both texts are committed by now, the name by its submit and the brand by the end of its
    // editing.
    EXPECT_EQ(fields.query(), (app::AdvancedQuery{"Boulangerie", "Selbrine Bio", ""}));
    const auto r = fields.clearButton(kName).contentBounds();
    tap((r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2);
    advance(10);
    EXPECT_EQ(fields.query(), (app::AdvancedQuery{"", "Selbrine Bio", ""}));
    EXPECT_EQ(field(kBrand).text(), "Selbrine Bio");
    EXPECT_FALSE(fields.clearButton(kName).isVisible);
    EXPECT_TRUE(fields.clearButton(kBrand).isVisible);
}

TEST_F(SearchForm, ASubmittedShortTextAlertsOnceAndClosesTheKeyboard) {
    openForm();
    type(field(kName), "ab");
    advance(10);
    host.submit(field(kName));
    advance(50);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alertMessage(), kShort);
    pressAlert("OK");
    advance(50);
    EXPECT_FALSE(alert()) << "the end of editing that follows the submit alerts no more";
    EXPECT_EQ(host.native.keyboardFocus(), nullptr);
    // The short text is committed in spite of the alert, which is why VALIDER has to check the
    // lengths again.
    EXPECT_EQ(form()->fields()->query().nom, "ab");
}

TEST_F(SearchForm, ATapOnTheFormClosesTheKeyboard) {
    openForm();
    type(field(kProduct), "chaussures");
    advance(10);
    ASSERT_EQ(host.native.keyboardFocus(), &field(kProduct));
    tap(100, ctx.globals.H - 40);
    advance(20);
    EXPECT_EQ(host.native.keyboardFocus(), nullptr);
    EXPECT_EQ(form()->fields()->query().motcle, "chaussures") << "committed as its editing ended";
}

bool inSight(const platform::TextField& f, const app::AppContext& ctx) {
    return f.isOnScreen(ctx.globals.W, ctx.globals.H);
}

TEST_F(SearchForm, TheNativeFieldsLeaveTheScreenWhileTheStageMovesOrAnOverlayCovers) {
    serve({});
    openForm();
    for (int i : {kName, kBrand, kProduct}) EXPECT_TRUE(inSight(field(i), ctx)) << i;
    // Noted before anything moves, to prove later that the field returns to its exact place.
    const double placedX = field(kName).x;
    auto& stage = host.scenes.stageGroup();
    // One point off 0 is enough to send the fields away.
    stage.x = 1;
    advance(20);
    for (int i : {kName, kBrand, kProduct}) {
        EXPECT_FALSE(inSight(field(i), ctx)) << i;
        EXPECT_DOUBLE_EQ(field(i).x, -1000);
    }
    stage.x = 0;
    advance(20);
    EXPECT_DOUBLE_EQ(field(kName).x, placedX);
    for (int i : {kName, kBrand, kProduct}) EXPECT_TRUE(inSight(field(i), ctx)) << i;

    fill(kName, "Lulu");
    ASSERT_TRUE(validate());
    ASSERT_EQ(overlay(), "PAGE_Commerces_Search");
    // With the overlay open, a stage back at 0 must not bring the fields back, although it did so
    // above without one. The middle value makes the stage move and settle again under the overlay.
    for (double x : {0.0, 5.0, 0.0}) {
        stage.x = x;
        advance(20);
        for (int i : {kName, kBrand, kProduct}) EXPECT_FALSE(inSight(field(i), ctx)) << "stage at " << x;
    }
    ASSERT_TRUE(tapButton("btn_close", true));
    advance(20);
    EXPECT_EQ(overlay(), "") << "closed at once";
    for (int i : {kName, kBrand, kProduct}) EXPECT_TRUE(inSight(field(i), ctx)) << "back after the overlay";
}

TEST_F(SearchForm, NoNativeFieldStaysOverTheNextScreen) {
    openForm();
    fill(kName, "Lulu");
    // The slide lasts 400 ms; the checks below fall at its start, halfway through and after its
    // end.
    host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::SlideRight, 400});
    for (double t : {10.0, 200.0, 500.0}) {
        advance(t == 10.0 ? 10 : t - 10);
        for (int i : {kName, kBrand, kProduct}) EXPECT_FALSE(inSight(field(i), ctx)) << "at " << t << " ms";
    }
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(SearchForm, TheBackButtonAndTheBackKeyLeadHome) {
    openForm();
    ASSERT_TRUE(tapButton("btn_return"));
    advance(600);
    EXPECT_EQ(current(), "PAGE_Accueil");
    openForm();
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");
    pressKey("back");
    advance(700);
    EXPECT_EQ(current(), "PAGE_Accueil");
}

TEST_F(SearchForm, BackFromAMerchantPageTheResultsReopenWithTheSameTextsOnce) {
    serve({replies::merchant({.as = "as1", .nom = "Lulu Mode"})});
    openForm();
    fill(kName, "Lulu");
    fill(kProduct, "robe & co");
    ASSERT_TRUE(validate());
    ASSERT_EQ(rowTitles(), std::vector<std::string>{"LULU MODE"});
    tapRow(0);
    advance(600);
    ASSERT_EQ(current(), "PAGE_Commerces_Fiche");
    // The tapped row hands over the merchant's number together with the three texts of the search,
    // so that the merchant page can give them back on return.
    const platform::Params params = visits.lastBuild("PAGE_Commerces_Fiche")->params;
    EXPECT_EQ(params.value("asnumber", ""), "as1");
    EXPECT_EQ(params.value("name", ""), "Lulu");
    // The default "-" tells a brand passed as empty from one not passed at all.
    EXPECT_EQ(params.value("brand", "-"), "");
    EXPECT_EQ(params.value("keywords", ""), "robe & co");

    // The merchant page's back button: it keeps the query and leaves the word that it led back.
    ctx.session.maRecherche = {params.value("name", ""), params.value("brand", ""),
                               params.value("keywords", "")};
    ctx.session.backfromfiche = "toto";
    // The scene is not removed first, unlike in openForm(), so the form comes back with its fields
    // still filled.
    host.scenes.gotoScene("PAGE_RechercheAvancee", {platform::Effect::SlideRight, 400});
    advance(1200);
    EXPECT_EQ(current(), "PAGE_RechercheAvancee");
    EXPECT_EQ(overlay(), "PAGE_Commerces_Search");
    EXPECT_EQ(field(kName).text(), "Lulu") << "the fields as they were left";
    // The log is not cleared in this test, so the count includes the first search.
    ASSERT_EQ(net().countTo("json_search.php"), 2u) << "asked again";
    EXPECT_EQ(net().last("json_search.php")->field("motcle"), "robe & co");
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"LULU MODE"});
    // Both values are used up by the reopening; left in place, they would open the results again
    // on the next arrival.
    EXPECT_EQ(ctx.session.backfromfiche, "");
    EXPECT_TRUE(ctx.session.maRecherche.empty());

    // Another arrival shows the form alone.
    ASSERT_TRUE(tapButton("btn_close", true));
    goTo("PAGE_Accueil");
    goTo("PAGE_RechercheAvancee");
    advance(600);
    EXPECT_EQ(overlay(), "");
    // Still 2: this arrival sent no search.
    EXPECT_EQ(net().countTo("json_search.php"), 2u);
}

TEST_F(SearchForm, TheFormAndItsAlertLookAsDesigned) {
    openForm();
    fill(kName, "Boulangerie");
    // Editing is left open here, so the first picture shows the short text before its alert.
    type(field(kBrand), "ab");
    advance(10);
    EXPECT_TRUE(testsupport::matchesReference(host, "advsearch/form"));
    // Ending the editing is what raises the alert for the second picture.
    host.endEditing(field(kBrand));
    advance(20);
    ASSERT_EQ(alertMessage(), kShort);
    EXPECT_TRUE(testsupport::matchesReference(host, "advsearch/form-alert"));
}

}  // namespace
