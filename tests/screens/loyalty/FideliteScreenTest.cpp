// The loyalty card driven as a user would: the sign-in form, the sign-in and its alerts, the member
// list and its rows, the sign-out, the tab labels, and the fields that follow the side menu and the
// screen.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <functional>

#include "tests/screens/loyalty/LoyaltyScreen.h"
#include "tests/support/ScreenshotCheck.h"

using namespace loyaltytest;

namespace {

// Adds nothing to LoyaltyScreen. It gives the plain tests their own suite name, apart from the
// parameterized FideliteAlerts suite that shares the same base.
class FideliteScreen : public LoyaltyScreen {};

// The two lists differ in the second label alone: signing in turns "Inscription" into "Mes infos".
// Tests compare the whole vector, so the order and number of tabs are checked along with the
// wording.
const std::vector<std::string> kSignedOutTabs = {"Ma fidelité", "Inscription", "Magasins"};
const std::vector<std::string> kSignedInTabs = {"Ma fidelité", "Mes infos", "Magasins"};

}  // namespace

TEST_F(FideliteScreen, WithoutAMemberItShowsTheSignInForm) {
    open();
    EXPECT_EQ(current(), "PAGE_Fidelite");
    EXPECT_TRUE(sees("FIDELITÉ"));
    EXPECT_EQ(tabLabels(), kSignedOutTabs);
    EXPECT_EQ(screen()->tabBar()->selectedIndex(), 0u);
    for (const char* text : {"Votre identifiant", "Votre numéro de carte", "VALIDER"})
        EXPECT_TRUE(sees(text)) << text;
    ASSERT_TRUE(form());
    EXPECT_FALSE(form()->loginInput().isSecure);
    EXPECT_TRUE(form()->passwordInput().isSecure) << "the card number is masked";
    EXPECT_EQ(form()->loginInput().placeholder, "");
    const double w = ctx.globals.W, h = ctx.globals.H;
    EXPECT_TRUE(form()->loginInput().isOnScreen(w, h));
    EXPECT_TRUE(form()->passwordInput().isOnScreen(w, h));
    EXPECT_GT(form()->loginInput().y, screen()->contentTop());
    EXPECT_LT(form()->loginInput().y, form()->passwordInput().y);
    EXPECT_TRUE(net().log().empty()) << "nothing is asked before the user signs in";
    EXPECT_EQ(host.scenes.returnTo, "PAGE_Accueil");
}

TEST_F(FideliteScreen, SignInListsTheMemberAndSignOutBringsTheFormBack) {
    // The fourth and fifth values of an entry are its stamps and its euros: "3", "0" becomes "3
    // tampons" in the row. The description comes from the merchant cache filled below, so this
    // sign-in needs no merchant request.
    serveSignIn({collectiveCard("120"), {"1201", "as20005", "Le Bistrot du Lac", "3", "0"}});
    cacheMerchant("as20005", "Le Bistrot du Lac", "1", "Un café offert au dixième");
    open();
    signIn();

    // Search, then the idAlpha, then the list: in that order, once each.
    std::vector<std::string> order;
    // Requests that match none of the three predicates are skipped, while a repeated one would add
    // an entry and make the comparison fail. One comparison therefore checks both the order and
    // the absence of repeats.
    for (const auto& r : net().log()) {
        if (isSearch(r)) order.push_back("search");
        if (isIdAlphaShow(r)) order.push_back("idAlpha");
        if (isCardsShow(r)) order.push_back("cards");
    }
    EXPECT_EQ(order, (std::vector<std::string>{"search", "idAlpha", "cards"}));
    EXPECT_EQ(storedMembers(), std::vector<std::string>{kIdAlpha});
    EXPECT_TRUE(ctx.session.isUserConnected);
    EXPECT_FALSE(host.native.activityIndicator());
    EXPECT_EQ(form(), nullptr) << "the form goes once the member is stored";
    EXPECT_EQ(tabLabels(), kSignedInTabs);
    // rowTexts() gives one string per row, its texts joined with " | ". The collective card
    // supplies the points in the header row and gets no row of its own, so two entries make two
    // rows. Merchant titles are drawn in upper case.
    EXPECT_EQ(rowTexts(),
              (std::vector<std::string>{
                  "Bonjour | Mme. Camille Roux | Titulaire de la carte n° 4848000123 | 120 points "
                  "collectifs | Se déconnecter",
                  "LE BISTROT DU LAC | 3 tampons | Un café offert au dixième"}));
    EXPECT_FALSE(alert().has_value());

    ASSERT_TRUE(tapText("Se déconnecter"));
    advance(100);
    // Being signed in is held in the stored members, in the session flag and in the session's
    // identifier. Sign-out has to clear all three, since a member left in storage would bring the
    // list back at the next opening.
    EXPECT_TRUE(storedMembers().empty());
    EXPECT_FALSE(ctx.session.isUserConnected);
    EXPECT_EQ(ctx.session.userAdelyaIdAlpha, "");
    EXPECT_EQ(list(), nullptr);
    ASSERT_TRUE(form());
    EXPECT_TRUE(sees("Votre identifiant"));
    EXPECT_EQ(tabLabels(), kSignedOutTabs);
    EXPECT_EQ(screen()->tabBar()->selectedIndex(), 0u);
    // signIn() had typed an address in the earlier form, so an empty value here shows that nothing
    // was carried over through the sign-in and the sign-out.
    EXPECT_EQ(form()->email(), "") << "a new form";
}

TEST_F(FideliteScreen, AStoredMemberSeesTheListAtOnceAndAtEachPressOfTheFirstTab) {
    storeMember();
    // The list answer is the one reply scripted, because a stored member goes straight to the list
    // request without the search. The member must be stored before open(), which is when the
    // screen chooses between form and list.
    serveCards(ScriptedReply::ok(memberAnswer({collectiveCard("35")})));
    open();
    EXPECT_EQ(form(), nullptr);
    EXPECT_EQ(tabLabels(), kSignedInTabs);
    EXPECT_EQ(sent(isCardsShow), 1u);
    EXPECT_EQ(sent(isSearch), 0u);
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->getNumRows(), 1u) << "the collective card alone: the header row";
    EXPECT_TRUE(sees("35 points collectifs"));

    tapTab("Ma fidelité");
    advance(200);
    EXPECT_EQ(sent(isCardsShow), 2u) << "the list loads afresh at each press";
    EXPECT_TRUE(sees("35 points collectifs"));
}

TEST_F(FideliteScreen, OneFidelityMemberElementIsAListOfOne) {
    storeMember();
    serveCards(ScriptedReply::ok(memberAnswer({collectiveCard("0")}, false, true)));
    open();
    ASSERT_TRUE(list());
    EXPECT_EQ(list()->getNumRows(), 1u);
    // A collective balance of zero is still drawn. That differs from a merchant entry with zero
    // stamps and zero euros, which gets no row at all.
    EXPECT_TRUE(sees("0 points collectifs"));
    EXPECT_TRUE(sees("Titulaire de la carte n° 4848000123"));
}

TEST_F(FideliteScreen, TheBalancesAndTheEntriesDropped) {
    storeMember();
    // A second collective card with its own description, so it can be told from the first. The
    // first one fills the header even though it is second in the answer; this one becomes an
    // ordinary row, "40 tampons", with no description.
    Programme second = collectiveCard("40");
    second.salesDescr = "Carte collective bis";
    serveCards(ScriptedReply::ok(memberAnswer({
        {"1201", "as10001", "Un tampon", "1", "0"},
        collectiveCard("120"),
        {"1202", "AS10002", "Trois tampons", "3", "0"},
        {"1203", "as10003", "Un euro", "0", "1"},
        {"1204", "as10004", "Deux euros et demi", "0", "2.5"},
        {"1205", "as10005", "Tampons et euros", "2", "5"},
        {"1206", "as10006", "Négatif", "-1", "0"},
        {"1207", "as10007", "Rien du tout", "0", "0"},
        second,
        {"1208", std::nullopt, "Marché de Noël", "4", "0"},
        {"1209", "as19990", "Inconnue du serveur", "6", "0"},
        {"1210", "as10009", "Plus de programme", "0", "8"},
        {"1211", "as10010", "Réponse illisible", "1", "0"},
    })));
    cacheMerchant("as10001", "Un tampon", "1", "Le café offert");
    cacheMerchant("as10003", "Un euro", "1", "Un euro par visite");
    cacheMerchant("as10004", "Deux euros", "1", "Deux euros de remise");
    cacheMerchant("as10005", "Mixte", "1", "Les deux");
    // This merchant is cached like the others but with "--" where they have "1". That is enough to
    // drop its entry despite a balance of 8 euros, and since the cache knows it, no request is
    // made.
    cacheMerchant("as10009", "Plus de programme", "--", "Ancien programme");
    serveMerchant("as10002", "Trois tampons", "1", "Une baguette offerte");
    // This answer and the unreadable one below do arrive, so their entries are dropped silently. A
    // request that fails outright is handled differently: the row stays and an alert offers to
    // retry.
    serveMerchant("as19990", ScriptedReply::ok("{}"));
    serveMerchant("as10010", ScriptedReply::ok("<html>erreur"));
    open();

    // Thirteen entries give eight rows. Five are dropped: the negative balance, the zero balance,
    // the merchant answered with "{}", the one cached with "--" and the unreadable answer. With 2
    // stamps and 5 euros the stamps win, and a balance of exactly 1 takes the singular. Titles
    // come from the entry, not the cache: "TAMPONS ET EUROS" is cached as "Mixte".
    EXPECT_EQ(
        rowTexts(),
        (std::vector<std::string>{
            "Bonjour | Mme. Camille Roux | Titulaire de la carte n° 4848000123 | 120 points collectifs | "
            "Se déconnecter",
            "UN TAMPON | 1 tampon | Le café offert",
            "TROIS TAMPONS | 3 tampons | Une baguette offerte",
            "UN EURO | 1 euro | Un euro par visite",
            "DEUX EUROS ET DEMI | 2.5 euros | Deux euros de remise",
            "TAMPONS ET EUROS | 2 tampons | Les deux",
            "CARTE COLLECTIVE BIS | 40 tampons",
            "MARCHÉ DE NOËL | 4 tampons",
        }));
    // Only the merchants missing from the cache were asked for; the one found is cached now.
    std::vector<std::string> asked;
    for (const auto& r : net().sentTo("json.php")) asked.push_back(r.field("as").value_or(""));
    // The requests follow the order of the entries, and "AS10002" is asked for in lower case.
    // as10006 and as10007 are not cached either, yet they are absent here: an entry without a
    // positive balance is discarded before its merchant is looked up.
    EXPECT_EQ(asked, (std::vector<std::string>{"as10002", "as19990", "as10010"}));
    EXPECT_EQ(net().last("json.php")->fieldKeys(),
              (std::vector<std::string>{"whereFrom", "as", "cityCode", "VERS"}));
    // Reads the database itself, to show that the description was saved under the lower-case
    // number and not just kept in memory for the row.
    EXPECT_EQ(column("app.sqlite", "SELECT fidcom FROM mycommerces WHERE asnumber = 'as10002'", "fidcom"),
              std::vector<std::string>{"Une baguette offerte"});
    EXPECT_FALSE(alert().has_value()) << "dropped entries go without a message";
    EXPECT_FALSE(host.native.activityIndicator());

    // A second load asks the server for nothing it has cached already.
    net().clearLog();
    tapTab("Ma fidelité");
    advance(300);
    asked.clear();
    for (const auto& r : net().sentTo("json.php")) asked.push_back(r.field("as").value_or(""));
    // as10002 has left the list because its answer was stored by the first load. The two answers
    // without usable data were not stored, so those merchants are asked for again at each load.
    EXPECT_EQ(asked, (std::vector<std::string>{"as19990", "as10010"}));
}

TEST_F(FideliteScreen, ARowOpensItsMerchantOrSaysItCannot) {
    storeMember();
    serveCards(ScriptedReply::ok(memberAnswer({
        collectiveCard("10"),
        {"1201", "AS20005", "Le Bistrot du Lac", "3", "0"},
        {"1205", std::nullopt, "Marché de Noël", "4", "0"},
    })));
    cacheMerchant("as20005", "Le Bistrot du Lac", "1", "Un café offert");
    open();
    ASSERT_TRUE(list());
    ASSERT_EQ(list()->getNumRows(), 3u);
    EXPECT_DOUBLE_EQ(list()->getRowAtIndex(1)->alpha, 1);
    EXPECT_DOUBLE_EQ(list()->getRowAtIndex(2)->alpha, 0.8) << "an entry of no merchant is dimmed";

    ASSERT_TRUE(tapRow("MARCHÉ DE NOËL"));
    EXPECT_EQ(alertText(),
              "Action non possible / Désolé, cette fiche commerçant n'est à ce jour pas consultable.");
    EXPECT_EQ(alert()->buttons, std::vector<std::string>{"OK"});
    pressAlert("OK");
    EXPECT_EQ(current(), "PAGE_Fidelite");

    // The header row opens nothing.
    const platform::Point header = list()->getRowAtIndex(0)->localToContent(150, 100);
    // The point was converted from the header row's own coordinates to those of the content, so
    // the tap lands on that row wherever the list is placed.
    tap(header.x, header.y);
    advance(600);
    EXPECT_EQ(current(), "PAGE_Fidelite");
    EXPECT_FALSE(alert().has_value());

    ASSERT_TRUE(tapRow("LE BISTROT DU LAC"));
    advance(600);
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    ASSERT_TRUE(visits.lastBuild("PAGE_Commerces_Fiche"));
    // The entry says "AS20005" but the merchant page receives the lower-case form, the same one
    // used as the key in the cache.
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_Fiche")->params.value("asnumber", ""), "as20005");
}

// ---- The alerts of the sign-in and of a load

struct AlertCase {
    const char* what;
    // Scripts the network for the case. It is a function because the table is built apart from any
    // fixture; it runs inside the test, once there is a fixture to script.
    std::function<void(LoyaltyScreen&)> serve;
    bool memberStored;                     // a member is stored before the screen opens
    std::string email, card;               // typed before VALIDER (with no member stored)
    std::string alert;                     // title / message; "" for none
    std::string button;                    // pressed
    std::string sceneAfter;                // the scene once the alert is closed
    std::vector<std::string> storedAfter;  // myUsers afterwards
    // Compared only when sceneAfter is PAGE_Fidelite. In the rows that end on PAGE_Accueil the
    // value is not checked.
    bool formAfter;                        // the sign-in form is shown afterwards
};

// WithParamInterface supplies GetParam(), which is valid only inside TEST_P tests, hence a suite
// separate from FideliteScreen.
class FideliteAlerts : public LoyaltyScreen, public ::testing::WithParamInterface<AlertCase> {};

const std::string kOfflineAlert =
    "Erreur / Impossible de se connecter à Internet. Vos données n'ont pu être récupérées. Retour à "
    "l'accueil";

TEST_P(FideliteAlerts, EachFailureHasItsAlertAndItsOutcome) {
    const AlertCase& c = GetParam();
    // Storing the member and scripting the replies both come before open(), because with a stored
    // member the list request leaves as soon as the screen opens.
    if (c.memberStored) storeMember();
    c.serve(*this);
    open();
    // With a stored member there is no form to fill: the load has already run during open() and
    // its alert is awaiting the checks below. An empty email or card leaves that field untouched.
    if (!c.memberStored) {
        ASSERT_TRUE(form());
        if (!c.email.empty()) fill(form()->loginInput(), c.email);
        if (!c.card.empty()) fill(form()->passwordInput(), c.card);
        tapValider();
        advance(500);
    }
    // Checked while the alert is still up, so the indicator has to stop when the failure is known
    // and not when the user closes the message.
    EXPECT_FALSE(host.native.activityIndicator()) << c.what;
    EXPECT_EQ(alertText(), c.alert) << c.what;
    if (!c.button.empty()) {
        EXPECT_TRUE(pressAlert(c.button)) << c.what;
        advance(600);
    }
    // Also runs when no button was pressed. It catches a second alert raised behind the first, and
    // any alert in the silent case.
    EXPECT_FALSE(alert().has_value()) << c.what;
    EXPECT_EQ(current(), c.sceneAfter) << c.what;
    EXPECT_EQ(storedMembers(), c.storedAfter) << c.what;
    if (c.sceneAfter == "PAGE_Fidelite") {
        EXPECT_EQ(form() != nullptr, c.formAfter) << c.what;
    }
}

// The outcomes fall into groups. Wrong input or an unknown member keeps the user on the form; a
// failed or unreadable exchange leads back to PAGE_Accueil. A member already stored survives a
// failed list request, but is removed when the service refuses it with "3004", and the form
// returns.
INSTANTIATE_TEST_SUITE_P(
    Matrix, FideliteAlerts,
    ::testing::Values(
        AlertCase{"an empty card number",
                  [](LoyaltyScreen&) {},
                  false,
                  kEmail,
                  "",
                  "Erreur de saisie / Veuillez entrer plus de 2 caractères dans un champ utilisé",
                  "OK",
                  "PAGE_Fidelite",
                  {},
                  true},
        AlertCase{"a member the service does not know",
                  [](LoyaltyScreen& t) {
                      t.net().on("webapi.do", isSearch, ScriptedReply::ok(errorAnswer("3002")));
                  },
                  false,
                  kEmail,
                  "4848000000",
                  "Utilisateur non trouvé / Identifiant ou mot de passe incorrect",
                  "ok",
                  "PAGE_Fidelite",
                  {},
                  true},
        AlertCase{"a service down at the search",
                  [](LoyaltyScreen& t) { t.net().on("webapi.do", ScriptedReply::httpStatus(503)); },
                  false,
                  kEmail,
                  kCard,
                  kOfflineAlert,
                  "OK",
                  "PAGE_Accueil",
                  {},
                  false},
        AlertCase{"no answer to the identifier request",
                  [](LoyaltyScreen& t) {
                      t.net().on("webapi.do", isSearch, ScriptedReply::ok(kSearchOk));
                      t.net().on("webapi.do", isIdAlphaShow, ScriptedReply::failure());
                  },
                  false,
                  kEmail,
                  kCard,
                  kOfflineAlert,
                  "OK",
                  "PAGE_Accueil",
                  {},
                  false},
        AlertCase{"an identifier answer naming no member",
                  [](LoyaltyScreen& t) {
                      t.net().on("webapi.do", isSearch, ScriptedReply::ok(kSearchOk));
                      // The same error code as for an unknown member, but at the second step. Here
                      // it raises no alert: the form simply stays, and no member is stored.
                      t.net().on("webapi.do", isIdAlphaShow, ScriptedReply::ok(errorAnswer("3002")));
                  },
                  false,
                  kEmail,
                  kCard,
                  "",
                  "",
                  "PAGE_Fidelite",
                  {},
                  true},
        AlertCase{"a list request failing after the sign-in",
                  [](LoyaltyScreen& t) {
                      t.serveSignIn({collectiveCard("1")});
                      // Scripted after serveSignIn(), whose list answer it has to override. The
                      // member is stored between the identifier answer and the list request, so it
                      // is still there after this failure.
                      t.serveCards(ScriptedReply::httpStatus(500));
                  },
                  false,
                  kEmail,
                  kCard,
                  kOfflineAlert,
                  "OK",
                  "PAGE_Accueil",
                  {kIdAlpha},
                  false},
        AlertCase{"a list answer that is not XML",
                  [](LoyaltyScreen& t) { t.serveCards(ScriptedReply::ok("<html><body>Maintenance")); },
                  true,
                  "",
                  "",
                  kOfflineAlert,
                  "OK",
                  "PAGE_Accueil",
                  {kIdAlpha},
                  false},
        AlertCase{"the stored member refused",
                  [](LoyaltyScreen& t) { t.serveCards(ScriptedReply::ok(errorAnswer("3004"))); },
                  true,
                  "",
                  "",
                  "Erreur / Une erreur s'est produite. Merci de vous reconnecter.",
                  "OK",
                  "PAGE_Fidelite",
                  {},
                  true}));

TEST_F(FideliteScreen, AnUnknownMemberEmptiesTheCardNumberOnly) {
    net().on("webapi.do", isSearch, ScriptedReply::ok(errorAnswer("3002")));
    open();
    signIn(kEmail, "4848000000");
    ASSERT_EQ(alertText(), "Utilisateur non trouvé / Identifiant ou mot de passe incorrect");
    pressAlert("ok");
    // The field's text and the form's own value are checked separately. If only the text were
    // emptied, the old number could still be sent at the next press of VALIDER.
    EXPECT_EQ(form()->passwordInput().text(), "");
    EXPECT_EQ(form()->cardNumber(), "");
    EXPECT_EQ(form()->loginInput().text(), kEmail);
    EXPECT_EQ(form()->email(), kEmail);
    // VALIDER without a new card number: the empty-field alert, and nothing sent.
    const std::size_t searches = sent(isSearch);
    tapValider();
    EXPECT_EQ(alertText(), "Erreur de saisie / Veuillez entrer plus de 2 caractères dans un champ utilisé");
    EXPECT_EQ(sent(isSearch), searches);
}

TEST_F(FideliteScreen, AShortEmailRaisesItsAlertOnceAndIsSentAllTheSame) {
    net().on("webapi.do", isSearch, ScriptedReply::ok(errorAnswer("3002")));
    open();
    platform::TextField& email = form()->loginInput();
    // Two characters is the longest text that still raises the alert, which asks for more than 2.
    host.natives.replaceText(email, "ab");
    submit(email);
    advance(50);
    // Submitting hands the keyboard to the card number (which ends the e-mail's editing): one alert.
    EXPECT_EQ(host.native.keyboardFocus(), &form()->passwordInput());
    EXPECT_EQ(alertText(), "Erreur de saisie / Veuillez entrer plus de 2 caractères");
    pressAlert("OK");
    EXPECT_FALSE(alert().has_value());
    EXPECT_EQ(form()->email(), "ab") << "the short text is kept";

    // The card number has to be filled in here: an empty one would stop VALIDER with its own
    // alert, and the short e-mail would never reach the request.
    host.natives.replaceText(form()->passwordInput(), "4848000123");
    submit(form()->passwordInput());
    EXPECT_EQ(host.native.keyboardFocus(), nullptr);
    tapValider();
    advance(300);
    ASSERT_EQ(sent(isSearch), 1u);
    // The XML travels percent-encoded in the URL. Decoded, the text searched for is
    // <email>ab</email>, so the short address was sent exactly as typed.
    EXPECT_NE(net().last("webapi.do")->url.find("%3cemail%3eab%3c%2femail%3e"), std::string::npos);
}

TEST_F(FideliteScreen, AMerchantThatCouldNotBeAskedForIsAskedAgainOnRetry) {
    storeMember();
    serveCards(ScriptedReply::ok(memberAnswer({collectiveCard("5"),
                                               {"1201", "as20005", "Le Bistrot du Lac", "3", "0"},
                                               {"1202", "as20012", "L'Atelier", "0", "2"}})));
    // This merchant is cached, so every json.php request counted below belongs to as20005.
    cacheMerchant("as20012", "L'Atelier", "1", "Deux euros de remise");
    serveMerchant("as20005", ScriptedReply::failure());
    open();
    // The list is drawn, the merchant without its description, and one alert offers to try again.
    EXPECT_EQ(rowTexts().at(1), "LE BISTROT DU LAC | 3 tampons");
    ASSERT_EQ(
        alertText(),
        "Attention / Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et ne "
        "seront pas géolocalisées");
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Reéssayer", "ok"}));
    // The new answer must be in place before the button is pressed, since the press sends the
    // request again.
    serveMerchant("as20005", "Le Bistrot du Lac", "1", "Un café offert");
    pressAlert("Reéssayer");
    advance(300);
    // Two requests: the one that failed and its retry.
    EXPECT_EQ(net().countTo("json.php"), 2u);
    EXPECT_FALSE(alert().has_value());
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{
                              "Bonjour | Mme. Camille Roux | Titulaire de la carte n° 4848000123 | 5 points "
                              "collectifs | Se déconnecter",
                              "LE BISTROT DU LAC | 3 tampons | Un café offert",
                              "L'ATELIER | 2 euros | Deux euros de remise"}));
}

TEST_F(FideliteScreen, OkKeepsTheListWithoutTheDescription) {
    storeMember();
    serveCards(
        ScriptedReply::ok(memberAnswer({collectiveCard("5"), {"1201", "as20005", "Le Bistrot", "3", "0"}})));
    // An HTTP error from the merchant request raises the same kind of alert as no answer at all.
    serveMerchant("as20005", ScriptedReply::httpStatus(500));
    open();
    ASSERT_TRUE(alert().has_value());
    pressAlert("ok");
    advance(300);
    EXPECT_EQ(net().countTo("json.php"), 1u);
    EXPECT_EQ(rowTexts().at(1), "LE BISTROT | 3 tampons");
    // Dimming depends on whether the entry names a merchant, not on whether its description could
    // be fetched.
    EXPECT_EQ(list()->getRowAtIndex(1)->alpha, 1) << "it still names its merchant";
}

TEST_F(FideliteScreen, OnlyTheLatestLoadDraws) {
    storeMember();
    // held() keeps the answer back until the test releases it, so two loads can be under way at
    // once. Each once() is set before the action that sends its request: this one before open(),
    // the next before the press on the tab.
    net().once(
        "webapi.do", isCardsShow,
        ScriptedReply::ok(memberAnswer({collectiveCard("1"), {"1201", "", "Ancienne", "1", "0"}})).held());
    open();
    net().once(
        "webapi.do", isCardsShow,
        ScriptedReply::ok(memberAnswer({collectiveCard("2"), {"1202", "", "Nouvelle", "1", "0"}})).held());
    tapTab("Ma fidelité");
    EXPECT_TRUE(host.native.activityIndicator());
    // The answers are released in reverse order. The second load's answer draws "NOUVELLE"; the
    // first load's answer then arrives late and must change neither the rows nor the points in the
    // header.
    ASSERT_TRUE(net().releaseNewest());
    advance(200);
    EXPECT_TRUE(sees("NOUVELLE"));
    ASSERT_TRUE(net().release());
    advance(200);
    EXPECT_TRUE(sees("NOUVELLE"));
    EXPECT_FALSE(sees("ANCIENNE"));
    EXPECT_TRUE(sees("2 points collectifs"));
    EXPECT_FALSE(host.native.activityIndicator());
}

TEST_F(FideliteScreen, TheFieldsFollowTheMenuAndTheScreen) {
    open();
    // These references are used up to the end of the test, so it relies on the same field objects
    // living on through the menu and the trip to PAGE_Accueil and back.
    platform::TextField& email = form()->loginInput();
    platform::TextField& card = form()->passwordInput();
    const double w = ctx.globals.W, h = ctx.globals.H;
    const double x = email.x, y = email.y;

    // The side menu dragged open: the fields go out of sight, and come back when it closes.
    drag(20, h / 2, 270, h / 2);
    advance(600);
    ASSERT_GT(stageX(), 200);
    EXPECT_FALSE(email.isOnScreen(w, h));
    EXPECT_FALSE(card.isOnScreen(w, h));
    // The fields are moved far to the right rather than shifted along with the menu, so their
    // original position has to be restored exactly when it closes.
    EXPECT_GE(email.x, 3000);
    drag(260, h / 2, 20, h / 2);
    advance(600);
    ASSERT_EQ(stageX(), 0);
    EXPECT_TRUE(email.isOnScreen(w, h));
    EXPECT_DOUBLE_EQ(email.x, x);
    EXPECT_DOUBLE_EQ(email.y, y);

    // Under the next screen they are hidden; back on the card they show again, with what was typed.
    fill(email, kEmail);
    tapBack();
    advance(600);
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_FALSE(email.isOnScreen(w, h));
    EXPECT_FALSE(card.isOnScreen(w, h));
    host.scenes.gotoScene("PAGE_Fidelite", {platform::Effect::SlideLeft, 400});
    // The wait of 600 outlasts the 400 given to the slide, so the fields are checked once the
    // scene has settled.
    advance(600);
    EXPECT_TRUE(email.isOnScreen(w, h));
    EXPECT_EQ(email.text(), kEmail);
}

// ---- The pictures

namespace {

// The colour of the frame at a point of the content.
QColor pixelAt(const QImage& shot, const platform::HeadlessHost& host, double x, double y) {
    // Content coordinates are multiplied by the render scale to find the pixel: at a scale of 2,
    // the point (10, 30) is read at pixel (20, 60). The casts drop any fraction.
    const double k = host.options.renderScale;
    return shot.pixelColor(static_cast<int>(x * k), static_cast<int>(y * k));
}

// Channels run from 0 to 1, so the tolerance of 0.03 is about 7 levels out of 255. It absorbs
// rounding in the drawing while still telling pink from white.
void expectColour(const QColor& got, const app::Rgb& want, const char* where) {
    EXPECT_NEAR(got.redF(), want.r, 0.03) << where;
    EXPECT_NEAR(got.greenF(), want.g, 0.03) << where;
    EXPECT_NEAR(got.blueF(), want.b, 0.03) << where;
}

const app::Rgb kWhite{1, 1, 1};

}  // namespace

TEST_F(FideliteScreen, TheSignInFormAsDrawn) {
    open();
    fill(form()->loginInput(), kEmail);
    const std::string file = std::string(TAVELO_BUILD_DIR) + "/screenshots/loyalty/sign-in.png";
    EXPECT_TRUE(testsupport::matchesReference(host, "loyalty/sign-in"));
    QImage shot(QString::fromStdString(file));
    // Stops the test if the picture could not be read, before any pixel is taken from an empty
    // image.
    ASSERT_FALSE(shot.isNull());
    const auto pink = ctx.palette.RGB("ZELKpink");
    const double w = ctx.globals.W, top = screen()->contentTop();
    // Four points down the left edge, clear of the centred fields, bracket the band: its upper
    // edge lies between 10 and 30 below the content's top, its lower edge between 210 and 230.
    expectColour(pixelAt(shot, host, 10, top + 10), kWhite, "above the band");
    expectColour(pixelAt(shot, host, 10, top + 30), pink, "the band");
    expectColour(pixelAt(shot, host, 10, top + 210), pink, "the band's foot");
    expectColour(pixelAt(shot, host, 10, top + 230), kWhite, "under the band");
    // The fields' white boxes, and the e-mail's text in its box.
    expectColour(pixelAt(shot, host, w / 2 + 100, form()->passwordInput().y), kWhite,
                 "the card number's box");
    const auto box = form()->loginInput().bounds();
    // The drawn text must stay within 120 on either side of the centre, so an address that spilled
    // out of its box would fail here.
    EXPECT_GT(box.xMin, w / 2 - 120);
    EXPECT_LT(box.xMax, w / 2 + 120);
    // VALIDER: the pink disc under the band.
    expectColour(pixelAt(shot, host, w / 2 - 15, top + 280), pink, "the disc of VALIDER");
}

TEST_F(FideliteScreen, TheMemberListAsDrawn) {
    storeMember();
    serveCards(
        ScriptedReply::ok(memberAnswer({collectiveCard("120"),
                                        {"1201", "AS20005", "Le Bistrot du Lac", "3", "0"},
                                        {"1202", "as20012", "L'Atelier de Chloé", "0", "2.5"},
                                        {"1203", std::nullopt, "Marché de Noël de Selbrine", "4", "0"}})));
    cacheMerchant("as20005", "Le Bistrot du Lac", "1",
                  "Un café offert au dixième passage, valable sur toute la carte du midi.");
    cacheMerchant("as20012", "L'Atelier", "1", "2 euros de remise");
    open();
    const std::string file = std::string(TAVELO_BUILD_DIR) + "/screenshots/loyalty/member-list.png";
    EXPECT_TRUE(testsupport::matchesReference(host, "loyalty/member-list"));
    QImage shot(QString::fromStdString(file));
    ASSERT_FALSE(shot.isNull());
    const auto pink = ctx.palette.RGB("ZELKpink");
    const double w = ctx.globals.W;
    platform::TableView& table = *list();
    const double top = screen()->contentTop();
    expectColour(pixelAt(shot, host, 10, top + 20), app::Rgb{0.92f, 0.92f, 0.92f}, "the header's grey band");
    // Each member row's square at the right, in pink; the dimmed row's a lighter pink.
    for (std::size_t i = 1; i <= 3; ++i) {
        // Row 0 is the header, so the merchant rows are 1 to 3. The point is 40 in from the right
        // edge and 9 down from the row's top, converted to content coordinates because each row
        // sits at a different height.
        const platform::Point corner = table.getRowAtIndex(i)->localToContent(w - 10 - 30, 9);
        const QColor got = pixelAt(shot, host, corner.x, corner.y);
        if (i < 3) {
            expectColour(got, pink, "a square");
        } else {
            // The last row has an alpha of 0.8 over white, so each channel becomes 0.8 times the
            // pink plus 0.2: a channel of 0.5 would read 0.6.
            expectColour(got, app::Rgb{0.8f * pink.r + 0.2f, 0.8f * pink.g + 0.2f, 0.8f * pink.b + 0.2f},
                         "the dimmed square");
        }
    }
    // The balance and the description are drawn where the row says.
    EXPECT_TRUE(sees("3 tampons"));
    EXPECT_TRUE(sees("2.5 euros"));
    // The 26-character name is cut to its first 24 characters followed by three dots, and its
    // accents are kept in upper case.
    EXPECT_TRUE(sees("MARCHÉ DE NOËL DE SELBRI..."));
}
