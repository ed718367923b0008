// The congress pass's three tabs as a user drives them: the events of the feed, a typed code judged
// and kept (the card, the three "Désolé" alerts, the log-out), the code field kept out of the side
// menu's and the next screen's way, and the way back from the details to the tab left.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/kit/ImageNames.h"
#include "app/passes/PassCode.h"
#include "desktop/FullEdition.h"
#include "platform/core/LocalTime.h"
#include "tests/screens/passes/CongressPass.h"

using namespace passtest;

namespace {

// Sits in the unnamed namespace so that this file's suite gets its own name and cannot clash with
// other files built on the same base. Its tests share a pattern: replies and stored files are put
// in place before open(), because opening the pass is what requests the feed and reads the saved
// pass. Then the tabs, the code form and the alerts are driven, and the outcome is read from the
// screen, the session and the rows of congres.sqlite.
class CongressPassScreen : public CongressPass {};

}  // namespace

// ---- The events tab ------------------------------------------------------------------------------

TEST_F(CongressPassScreen, TheEventsTabListsTheFeedItemsInFeedOrder) {
    open();
    EXPECT_EQ(current(), kPass);
    EXPECT_EQ(selectedTab(), "Évènements");
    EXPECT_TRUE(sees("CONGRÈS & ÉVÈNEMENTS"));
    EXPECT_TRUE(sees("LES CONGRÈS ET ÉVÈNEMENTS À VENIR"));
    // The expected starts run 26/12, 27/12, 08/01, 28/11, 28/12, so a list sorted by day would
    // fail here as surely as one that loses an item.
    EXPECT_EQ(eventLines(),
              (std::vector<std::string>{
                  "CONGRÈS DE KINÉSITHÉRAPIE | PALAIS DES CONGRÈS | Du 26/12/2026 au 29/12/2026",
                  // Its two times differ: the line names both days.
                  "RENCONTRES DES ENTREPRISES | PALAIS DES CONGRÈS | Du 27/12/2026 au 27/12/2026",
                  "SALON DE L'HABITAT | PALAIS DES CONGRÈS | Du 08/01/2027 au 10/01/2027",
                  "FÊTE DES VINS | PALAIS DES CONGRÈS | Du 28/11/2026 au 30/11/2026",
                  "KINÉSITHÉRAPIE, ATELIER | PALAIS DES CONGRÈS | Du 28/12/2026 au 29/12/2026",
              }));
    // Building the three tabs must cost one download of the feed, not one for each tab.
    EXPECT_EQ(net().countTo("congres.xml"), 1u);
}

TEST_F(CongressPassScreen, AFeedThatCannotBeHadGivesTheFeedAlertAndNoItems) {
    // The failing reply has to be in place before open(), which sends the request.
    net().on("congres.xml", platform::ScriptedReply::httpStatus(500));
    open();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Connexion impossible");
    ASSERT_TRUE(pressAlert("OK"));
    advance(50);
    EXPECT_TRUE(eventLines().empty());
    tapTab("Mon pass");
    // KINESEL is accepted when the feed arrives. With no items in memory it gets the same refusal
    // as an unknown code, not a second connection alert.
    typeCode("KINESEL");
    tapValider();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "Aucun congrès ne correspond à ce code. Le congrès est peut être terminé.");
}

// ---- The code form and the check -----------------------------------------------------------------

TEST_F(CongressPassScreen, TypedCodesGiveTheCardOrTheirAlert) {
    // An empty title marks a code that must open the card; otherwise title and message are those
    // of the expected alert.
    struct Case {
        std::string code;
        std::string title, message;  // the alert, none for the card
    };
    // Codes are compared exactly: small letters or a trailing blank are enough for a refusal, and
    // the text is not trimmed first. The other verdicts come from the item's days set against the
    // fixture's clock, so moving the clock or the feed's days can shift a code from one outcome to
    // another. The empty code has an alert of its own, separate from the refusals.
    const std::vector<Case> cases = {
        {"kinesel", "Désolé", "Aucun congrès ne correspond à ce code. Le congrès est peut être terminé."},
        {"KINESEL ", "Désolé", "Aucun congrès ne correspond à ce code. Le congrès est peut être terminé."},
        {"HABITAT", "Désolé", "Le congres demandé n'est pas encore activé"},
        {"OENO", "Désolé", "Le congres demandé est terminé"},
        {"", "Erreur de saisie", "Veuillez entrer plus de 0 caractères dans un champ utilisé"},
        {"KINESEL", "", ""},
        {"ENTREPRISES", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code '" + c.code + "'");
        // A pass kept by an earlier turn would open on its card. ENTREPRISES follows the accepted
        // KINESEL, so without this removal the form expected below would be missing.
        host.files.remove(platform::Dir::Documents, "congres.sqlite");
        open();
        tapTab("Mon pass");
        ASSERT_TRUE(pass()->codeForm());
        typeCode(c.code);
        tapValider();
        if (c.title.empty()) {
            EXPECT_FALSE(alert());
            EXPECT_TRUE(pass()->passCard());
            EXPECT_FALSE(pass()->codeForm());
            EXPECT_TRUE(sees("Je participe à un évènement"));
            EXPECT_TRUE(sees("MON PASS\n-\nGRAND ORVEL CONGRÈS & ÉVÈNEMENTS"));
            ASSERT_EQ(passRows().size(), 1u);
            // The row holds the code as typed, which equals the feed's code since no change of
            // case or trimming is accepted.
            EXPECT_EQ(passRows()[0]["code"], c.code);
            continue;
        }
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, c.title);
        EXPECT_EQ(alert()->message, c.message);
        ASSERT_TRUE(pressAlert("OK"));
        EXPECT_TRUE(pass()->codeForm());
        EXPECT_FALSE(pass()->passCard());
        // A refused code must leave no row, or the next opening would take it for a pass.
        EXPECT_TRUE(passRows().empty());
    }
}

TEST_F(CongressPassScreen, AOneDayPassIsStoredUntilTheMidnightOfTheNextDay) {
    open();
    tapTab("Mon pass");
    typeCode("ENTREPRISES");
    tapValider();
    ASSERT_EQ(passRows().size(), 1u);
    // The feed gives 27/12/2026 as both first and last day. The start is stored as the midnight
    // that opens the 27th and the end as the one that opens the 28th, so the last day counts in
    // full; storing the 27th twice would give a pass of no length. The columns come back as text,
    // hence to_string, and localEpoch keeps the expectation right in whatever time zone the test
    // runs.
    EXPECT_EQ(passRows()[0]["ostimedatedebut"], std::to_string(platform::localEpoch(2026, 12, 27)));
    EXPECT_EQ(passRows()[0]["ostimedatefin"], std::to_string(platform::localEpoch(2026, 12, 28)));
}

TEST_F(CongressPassScreen, ACodeTypedWhileTheFeedLoadsFindsNoItem) {
    // A held reply leaves the request pending until release(), which lets the code be judged while
    // the item list is still empty. The check answers at once with a refusal; it does not wait for
    // the feed.
    net().on("congres.xml", platform::ScriptedReply::ok(congressFeed()).held());
    open();
    tapTab("Mon pass");
    typeCode("KINESEL");
    tapValider();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "Aucun congrès ne correspond à ce code. Le congrès est peut être terminé.");
    ASSERT_TRUE(pressAlert("OK"));
    // Once the feed has come (the list tab left meanwhile), the same code opens the card.
    ASSERT_TRUE(net().release("congres.xml"));
    advance(300);
    // The items are taken in although "Mon pass" is the tab on show, so their arrival must not
    // depend on the events list being visible.
    EXPECT_EQ(pass()->items().size(), 5u);
    // Nothing is typed again: the refusal left KINESEL in the form, and the second press judges
    // that same text against the five items.
    tapValider();
    EXPECT_FALSE(alert());
    EXPECT_TRUE(pass()->passCard());
}

TEST_F(CongressPassScreen, TheReturnKeyOnlyRecordsTheCode) {
    open();
    tapTab("Mon pass");
    platform::TextField& field = pass()->codeForm()->loginInput();
    // The text is set and submitted directly, without the Valider button, to separate recording a
    // code from judging it. A check tied to the return key would open the card here, as KINESEL is
    // a valid code.
    host.natives.replaceText(field, "KINESEL");
    submit(field);
    advance(300);
    EXPECT_FALSE(alert());
    EXPECT_FALSE(pass()->passCard());
    EXPECT_EQ(pass()->codeForm()->typed(), "KINESEL");
    EXPECT_TRUE(passRows().empty());
}

TEST_F(CongressPassScreen, TheClearButtonEmptiesTheFieldAndTheTypedCode) {
    open();
    tapTab("Mon pass");
    platform::TextField& field = pass()->codeForm()->loginInput();
    // The clear button follows the content of the field: hidden when empty, shown after "KIN",
    // hidden again once cleared.
    EXPECT_FALSE(pass()->codeForm()->clearButton()->isVisible);
    type(field, "KIN");
    advance(50);
    EXPECT_TRUE(pass()->codeForm()->clearButton()->isVisible);
    tapButton("btn_clear_code");
    EXPECT_EQ(field.text(), "");
    EXPECT_FALSE(pass()->codeForm()->clearButton()->isVisible);
    // The form keeps its own copy of the typed text, and this press shows that the copy was
    // emptied too. Had "KIN" survived there, it would be judged as an unknown code and the title
    // would be "Désolé".
    tapValider();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Erreur de saisie");
}

TEST_F(CongressPassScreen, TwoAcceptancesAppendTwoRowsAndTheLastIsRead) {
    open();
    tapTab("Mon pass");
    typeCode("KINESEL");
    tapValider();
    ASSERT_TRUE(pass()->passCard());
    // A second acceptance on the same screen (its form shown again).
    pass()->showLoginPage();
    advance(50);
    typeCode("ENTREPRISES");
    tapValider();
    // Acceptance appends and does not replace, so the order of the rows matters: the reading side
    // must take the last one.
    ASSERT_EQ(passRows().size(), 2u);
    EXPECT_EQ(passRows()[0]["code"], "KINESEL");
    EXPECT_EQ(passRows()[1]["code"], "ENTREPRISES");

    // A new opening reads the last row: its card, and the session keys.
    open();
    tapTab("Mon pass");
    EXPECT_TRUE(pass()->passCard());
    // Reading the first row instead would give KINESEL here. The session keys are filled from the
    // table on opening, without the code being typed again.
    EXPECT_EQ(ctx.session.savedCongresCode, std::optional<std::string>("ENTREPRISES"));
    EXPECT_TRUE(ctx.session.isCongresSaved);
}

TEST_F(CongressPassScreen, TheCardShowsThePictureOfTheFirstItemOfItsCode) {
    // Both pictures in the ImageCache; the card reads no other.
    const std::string kinesel = app::extractImageName("http://img.test/kinesel.png");
    const std::string atelier = app::extractImageName("http://img.test/atelier.png");
    host.files.write(platform::Dir::Temporary, kinesel, pngBytes("kinesel.png", 80, 120));
    host.files.write(platform::Dir::Temporary, atelier, pngBytes("atelier.png", 120, 80));
    open();
    tapTab("Mon pass");
    typeCode("KINESEL");
    tapValider();
    const platform::Image* shown = apptest::findImage(*pass()->passCard(), kinesel);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(apptest::findImage(*pass()->passCard(), atelier), nullptr);
    // And later, read back from the table.
    open();
    tapTab("Mon pass");
    ASSERT_TRUE(pass()->passCard());
    EXPECT_NE(apptest::findImage(*pass()->passCard(), kinesel), nullptr);
    // A picture that cannot be had: the card shows all the same, without it.
    host.files.remove(platform::Dir::Temporary, kinesel);
    net().on("kinesel.png", platform::ScriptedReply::httpStatus(404));
    open();
    tapTab("Mon pass");
    ASSERT_TRUE(pass()->passCard());
    EXPECT_EQ(apptest::findImage(*pass()->passCard(), kinesel), nullptr);
    // The log-out must stay within reach without a picture, as it is the user's way out of the
    // kept pass.
    EXPECT_TRUE(sees("se deconnecter"));
}

TEST_F(CongressPassScreen, AFailedWriteKeepsTheFormWithAnAlert) {
    // A folder where the file should be: nothing can be stored.
    std::filesystem::create_directories(host.files.path(platform::Dir::Documents, "congres.sqlite"));
    open();
    tapTab("Mon pass");
    typeCode("KINESEL");
    tapValider();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Erreur");
    ASSERT_TRUE(pressAlert("OK"));
    EXPECT_TRUE(pass()->codeForm());
    EXPECT_FALSE(pass()->passCard());
}

TEST_F(CongressPassScreen, LogOutDropsThePassAndShowsTheFormUnderTheSameTab) {
    open();
    tapTab("Mon pass");
    typeCode("KINESEL");
    tapValider();
    ASSERT_TRUE(pass()->passCard());
    tapButton("btn_logout");
    EXPECT_FALSE(pass()->passCard());
    ASSERT_TRUE(pass()->codeForm());
    EXPECT_EQ(pass()->codeForm()->loginInput().text(), "");
    EXPECT_EQ(selectedTab(), "Mon pass");
    // sqlite_master lists the tables, so an empty result means that myCongres itself was dropped;
    // a table merely emptied would still be found.
    EXPECT_TRUE(rows("congres.sqlite", "SELECT name FROM sqlite_master WHERE name = 'myCongres'").empty());
    EXPECT_FALSE(ctx.session.isCongresSaved);
}

TEST_F(CongressPassScreen, AnExpiredPassIsForgottenWithoutAnAlert) {
    // The row is written through the store because the form refuses OENO as ended. Both of its
    // bounds lie in November, before the fixture's clock, so the pass is already over when the
    // screen reads it.
    app::PassCodeStore(host.files.path(platform::Dir::Documents, "congres.sqlite"))
        .append({"OENO", {platform::localEpoch(2026, 11, 28), platform::localEpoch(2026, 11, 30)}});
    open();
    tapTab("Mon pass");
    // Typing OENO brings the "terminé" alert, but a kept pass that has run out gives way to the
    // form in silence, and its table is dropped.
    EXPECT_FALSE(alert());
    EXPECT_FALSE(pass()->passCard());
    EXPECT_TRUE(pass()->codeForm());
    EXPECT_TRUE(rows("congres.sqlite", "SELECT name FROM sqlite_master WHERE name = 'myCongres'").empty());
}

TEST_F(CongressPassScreen, TheCodeFieldStaysOutOfTheMenusAndTheNextScreensWay) {
    open();
    tapTab("Mon pass");
    // The reference is used until the end of the test, across a change of scene. It stays valid
    // because leaving the pass hides the form and does not destroy it.
    platform::TextField& field = pass()->codeForm()->loginInput();
    const double w = ctx.globals.W, h = ctx.globals.H;
    EXPECT_TRUE(field.isOnScreen(w, h));
    // The resting place is noted before the menu opens, so that the field can be checked to return
    // to exactly this point.
    const double x = field.x, y = field.y;

    drag(20, h / 2, 270, h / 2);
    advance(600);
    ASSERT_GT(stageX(), 200);
    // Native fields are drawn above the canvas and do not move with the stage, so an open menu
    // would have the field lying over it. It is parked far to the right, beyond any screen width
    // used here, and brought back when the stage is at 0 again.
    EXPECT_GE(field.x, 3000);
    EXPECT_FALSE(field.isOnScreen(w, h));
    drag(260, h / 2, 20, h / 2);
    advance(600);
    ASSERT_EQ(stageX(), 0);
    EXPECT_DOUBLE_EQ(field.x, x);
    EXPECT_DOUBLE_EQ(field.y, y);

    // Hidden under the next screen, back with what was typed.
    typeCode("KIN");
    tapBackArrow();
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_FALSE(field.isOnScreen(w, h));
    host.scenes.gotoScene(kPass, {platform::Effect::SlideLeft, 400});
    advance(600);
    EXPECT_TRUE(field.isOnScreen(w, h));
    EXPECT_EQ(field.text(), "KIN");
}

// ---- Back from the details -----------------------------------------------------------------------

TEST_F(CongressPassScreen, BackFromAnEventShowsTheTabLeftWithoutANewDownload) {
    open();
    // Row indexes start at 0 and this list has no heading, so 1 is the second event.
    tapRow(*pass()->listTable(), 1);
    EXPECT_EQ(current(), kEvent);
    EXPECT_TRUE(sees("RENCONTRES DES ENTREPRISES"));
    tapBackArrow();
    advance(400);
    EXPECT_EQ(current(), kPass);
    EXPECT_EQ(selectedTab(), "Évènements");
    EXPECT_EQ(eventLines().size(), 5u);
    // Still one request: the way back shows the scene as it was left and does not load the feed
    // again.
    EXPECT_EQ(net().countTo("congres.xml"), 1u);
}

TEST_F(CongressPassScreen, BackFromADealShowsTheDealsTabWithTheDealDimmed) {
    serveDeals(dealsReply({reservedDeal(7001, "Remise", 120, "20 12 2026", "31 12 2026"),
                           reservedDeal(7002, "Apéritif", 150, "21 12 2026", "31 12 2026")}));
    open();
    tapTab("Bons plans");
    // Two deals make three lines, because a distance heading takes row 0.
    ASSERT_EQ(dealLines().size(), 3u);
    // The list does not follow the reply's order: row 2, after the heading and the other deal, is
    // 7001, although the reply sends it first.
    tapRow(*pass()->dealsTab().table(), 2);
    EXPECT_EQ(current(), kDeal);
    const auto* build = visits.lastBuild(kDeal);
    ASSERT_NE(build, nullptr);
    EXPECT_EQ(build->params.value("bpnum", ""), "7001");
    EXPECT_EQ(build->params.value("asnumber", ""), "as7001");
    // The detail is told which pass it came from; the member pass sends "adherent" in the same
    // parameter.
    EXPECT_EQ(build->params.value("fromwhere", ""), "congres");
    // The detail goes back as its back button does.
    host.scenes.gotoScene(kPass, {platform::Effect::SlideRight, 400});
    advance(600);
    EXPECT_EQ(selectedTab(), "Bons plans");
    const platform::Row* row = pass()->dealsTab().table()->getRowAtIndex(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(joined(textsOf(*row)).substr(0, 6), "REMISE");
    // Opening a deal marks it as seen by lowering the opacity of its title. The title is found by
    // its exact displayed text, in capitals, so a change in that text leaves the flag false and
    // fails the test.
    bool dimmed = false;
    for (const auto& child : row->children())
        if (auto* t = dynamic_cast<const platform::Text*>(child.get()); t && t->text() == "REMISE")
            dimmed = t->alpha < 1;
    EXPECT_TRUE(dimmed);
}

// ---- Reaching it ---------------------------------------------------------------------------------

TEST(CongressPassListing, TheDemoEditionListsItNowhereAndTheFullEditionInItsMenu) {
    // True when a menu row or a home tile leads to the pass. A menu row's address is optional, so
    // a row without one never matches.
    const auto lists = [](const app::EditionConfig& e) {
        for (const app::MenuEntry& m : e.btnmenu)
            if (m.pageAdress == std::optional<std::string>(kPass)) return true;
        for (const app::HomeTile& t : e.btnaccueil)
            if (t.goto_ == kPass) return true;
        return false;
    };
    EXPECT_FALSE(lists(app::EditionConfig()));
    app::EditionConfig full;
    desktop::applyFullEdition(full);
    EXPECT_TRUE(lists(full));
    // This guard must stop the test: with fewer than two rows, size() - 2 would wrap around, as
    // the size is unsigned, and index far outside the menu.
    ASSERT_GE(full.btnmenu.size(), 2u);
    EXPECT_EQ(full.btnmenu[full.btnmenu.size() - 2].name, "Congres");
    EXPECT_EQ(full.btnmenu.back().name, "Autres villes") << "the last row stays last";
}

TEST_F(CongressPassScreen, ACardPictureNotYetCachedIsDownloaded) {
    // Nothing is written to the cache beforehand, so the card has to fetch the picture itself. One
    // request is expected, and the picture must be fully opaque once the wait is over.
    net().on("kinesel.png", platform::ScriptedReply::ok(pngBytes("kinesel.png", 80, 120)));
    open();
    tapTab("Mon pass");
    typeCode("KINESEL");
    tapValider();
    advance(700);
    ASSERT_TRUE(pass()->passCard());
    EXPECT_EQ(net().countTo("kinesel.png"), 1u);
    const platform::Image* picture =
        apptest::findImage(*pass()->passCard(), app::extractImageName("http://img.test/kinesel.png"));
    ASSERT_NE(picture, nullptr);
    EXPECT_DOUBLE_EQ(picture->alpha, 1);
}
