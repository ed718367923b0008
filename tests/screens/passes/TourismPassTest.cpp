// The tourism pass as a user drives it: the establishments first, the switch to "Mon pass" after the
// first read, an establishment's code kept alone (no validity window) with one notice to the server,
// the card, the log-out, and its deals stored whole in their named columns (an older table upgraded,
// the deals the server stops sending kept until their end).
#include <gtest/gtest.h>

#include "app/passes/PassCode.h"
#include "platform/core/LocalTime.h"
#include "platform/store/Database.h"
#include "tests/screens/passes/CongressPass.h"

using namespace passtest;

namespace {

constexpr const char* kTourism = "PAGE_Tourisme";
constexpr const char* kNoMatch =
    "Aucun établissement ne correspond à ce code. Veuillez resaisir votre code ou le redemander à votre "
    "établissement";
constexpr const char* kCardText =
    "BRAVO!\n-\nVOUS AVEZ MAINTENANT ACCÈS AUX BONS PLANS QUI VOUS ONT ÉTÉ RÉSERVÉS. VOUS POUVEZ LES "
    "CONSULTER DANS L'ONGLET BONS PLANS CI-DESSUS.\n-\nPRÉSENTEZ CET ÉCRAN EN CAISSE POUR EN PROFITER.";

// Builds one feed item. An empty code leaves the whole code element out rather than writing an
// empty one, and the texts go into the XML unescaped, so they must not hold an ampersand or an
// opening angle bracket.
std::string establishment(const std::string& title, const std::string& code, const std::string& descr) {
    std::string xml = "<evenement><title>" + title + "</title><description>" + descr + "</description>";
    if (!code.empty()) xml += "<code>" + code + "</code>";
    return xml + "<lieu>Selbrine</lieu></evenement>";
}

std::string tourismFeed() {
    // The last title and description overrun the row's limits of 45 and 120 bytes. Accented
    // letters count for two bytes: the title's cut, ending in TEN, is 44 letters and spaces but 45
    // bytes because of the É.
    return feed({
        establishment("Hôtel du Lac", "LAC-SEL", "Au bord du lac, vue sur les montagnes."),
        establishment("Camping Les Mélèzes", "MELEZES", "Sous les mélèzes, au pied du col."),
        // A second item of one code: one card, one notice.
        establishment("Hôtel du Lac, annexe", "LAC-SEL", "L'annexe de l'hôtel."),
        establishment("Une résidence au nom bien trop long pour tenir dans la ligne", "RESIDENCE",
                      "Une description qui dépasse les cent vingt octets, de sorte que la ligne de la liste "
                      "n'en montre que le début et pas la fin."),
    });
}

// A whole DealArray of 19 positions, `metres` north of the user.
platform::Json wholeDeal(int bpnum, const std::string& titre, const std::string& start,
                         const std::string& end) {
    // The array is read by position, so the order of the appended values matters: 3/5 ends up in
    // theme, 2 in section, 104 in cat, 1041 in sscat, and b.png and c.png in photo2 and photo3.
    // The eight values bring the array to its 19 positions.
    platform::Json a =
        reservedDeal(bpnum, titre, 100, start, end, "http://img.test/" + std::to_string(bpnum) + ".png");
    for (const platform::Json& v : platform::Json::array(
             {"Pass", "3/5", 2, 104, 1041, "http://img.test/b.png", "http://img.test/c.png", "0"}))
        a.push_back(v);
    return a;
}

// Turns the congress pass fixture into one for the tourism pass. The constructor sets the scene,
// the pass name and default replies, so a test that serves nothing itself gets the four
// establishments and no deals; a later call to a serve method replaces the default for the
// requests that follow. openRead takes a test past the first read, which is needed before a code
// can match and which moves the selected tab.
class TourismPass : public CongressPass {
  protected:
    TourismPass() {
        scene_ = kTourism;
        ctx.options.passtourisme.passTourismeNom = "Pass Découverte";
        serveTourismFeed(tourismFeed());
        serveTourismDeals("{}");
    }
    void serveTourismFeed(const std::string& xml, double delay = 20) {
        net().on(tourismeXml(), platform::ScriptedReply::ok(xml, delay));
    }
    void serveTourismDeals(const std::string& body) {
        net().on("json_bp_multiV.php", platform::ScriptedReply::ok(body, 20));
    }
    // Opens the pass and lets its first read switch to "Mon pass".
    void openRead() {
        open();
        advance(300);
    }
    // Types and submits a code, whether or not it will be accepted; the caller checks the outcome.
    // The ASSERT returns from this helper only, so the calling test goes on if the form is
    // missing.
    void acceptCode(const std::string& code) {
        ASSERT_TRUE(pass()->codeForm());
        typeCode(code);
        tapValider();
    }
    std::vector<std::string> storedCodes() {
        return column("congres.sqlite", "SELECT code FROM myHotel ORDER BY id", "code");
    }
};

}  // namespace

// ---- The first entry -----------------------------------------------------------------------------

TEST_F(TourismPass, TheEstablishmentsShowWhileTheFeedLoadsThenMonPass) {
    struct Case {
        const char* name;
        bool stored;
    };
    for (const Case c : {Case{"no code stored", false}, Case{"a code stored", true}}) {
        SCOPED_TRACE(c.name);
        // Keeps the code of one case out of the next; it has to come before the optional code is
        // written.
        host.files.remove(platform::Dir::Documents, "congres.sqlite");
        if (c.stored) {
            ASSERT_TRUE(app::PassCodeStore(host.files.path(platform::Dir::Documents, "congres.sqlite"),
                                           app::kTourismPassTable)
                            .append({"LAC-SEL", {}}));
        }
        // Held back so that the screen can be checked while the feed is still loading; the release
        // below lets the first read finish.
        net().on(tourismeXml(), platform::ScriptedReply::ok(tourismFeed()).held());
        open();
        EXPECT_TRUE(sees("PASS DÉCOUVERTE"));
        EXPECT_EQ(selectedTab(), "Etablissements");
        EXPECT_TRUE(sees("LES ÉTABLISSEMENTS PARTICIPANTS"));
        EXPECT_FALSE(pass()->codeForm());
        std::vector<std::string> labels;
        for (std::size_t i = 0; i < pass()->tabBar()->numButtons(); ++i)
            labels.push_back(pass()->tabBar()->label(i).text());
        EXPECT_EQ(labels, (std::vector<std::string>{"Mon pass", "Bons plans", "Etablissements"}));

        ASSERT_TRUE(net().release(tourismeXml()));
        advance(300);
        EXPECT_EQ(selectedTab(), "Mon pass");
        EXPECT_TRUE(eventLines().empty());
        // The stored code decides what the switch lands on: the card with one, the form without.
        // Exactly one of the two is there in each case.
        EXPECT_EQ(static_cast<bool>(pass()->passCard()), c.stored);
        EXPECT_EQ(static_cast<bool>(pass()->codeForm()), !c.stored);
        EXPECT_FALSE(alert());

        // A later press lists the establishments, and stays there.
        net().on(tourismeXml(), platform::ScriptedReply::ok(tourismFeed(), 20));
        tapTab("Etablissements");
        advance(300);
        EXPECT_EQ(selectedTab(), "Etablissements");
        EXPECT_EQ(
            eventLines(),
            (std::vector<std::string>{
                "HÔTEL DU LAC | Au bord du lac, vue sur les montagnes.",
                "CAMPING LES MÉLÈZES | Sous les mélèzes, au pied du col.",
                "HÔTEL DU LAC, ANNEXE | L'annexe de l'hôtel.",
                // The title cut at 45 bytes, the description at 120, its case kept.
                "UNE RÉSIDENCE AU NOM BIEN TROP LONG POUR TEN... | Une description qui dépasse les cent "
                "vingt octets, de sorte que la ligne de la liste n'en montre que le début et pas l...",
            }));
        // The rows lead nowhere.
        tapRow(*pass()->listTable(), 0);
        EXPECT_EQ(current(), kTourism);
    }
}

TEST_F(TourismPass, TheFirstReadSwitchesEvenFromAnotherTab) {
    // The hold leaves time to pick another tab before the first read ends, which shows that the
    // switch does not depend on the tab selected.
    net().on(tourismeXml(), platform::ScriptedReply::ok(tourismFeed()).held());
    open();
    tapTab("Bons plans");
    EXPECT_EQ(selectedTab(), "Bons plans");
    ASSERT_TRUE(net().release(tourismeXml()));
    advance(300);
    EXPECT_EQ(selectedTab(), "Mon pass");
    EXPECT_TRUE(pass()->codeForm());
    // Back from the deal detail the screen is as it was left: no second switch.
    tapTab("Bons plans");
    // The detail is entered and left without removing the pass scene, so coming back is not a new
    // entry. A second switch would take the user away from the list they came from.
    host.scenes.gotoScene(kDeal, {platform::Effect::None, 0});
    advance(300);
    host.scenes.gotoScene(kTourism, {platform::Effect::None, 0});
    advance(300);
    EXPECT_EQ(selectedTab(), "Bons plans");
}

TEST_F(TourismPass, AFeedThatCannotBeHadRefusesEveryCode) {
    net().on(tourismeXml(), platform::ScriptedReply::httpStatus(503));
    open();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Connexion impossible");
    ASSERT_TRUE(pressAlert("OK"));
    advance(50);
    // The switch comes with a feed that was read; after a 503 the first tab stays selected, with
    // no rows.
    EXPECT_EQ(selectedTab(), "Etablissements");
    EXPECT_TRUE(eventLines().empty());
    tapTab("Mon pass");
    // The first two codes are valid in the usual feed. They are refused here because codes are
    // matched against the feed that was read, and there is none.
    for (const char* code : {"LAC-SEL", "MELEZES", "selbpa"}) {
        SCOPED_TRACE(code);
        acceptCode(code);
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Désolé");
        EXPECT_EQ(alert()->message, kNoMatch);
        ASSERT_TRUE(pressAlert("OK"));
    }
    EXPECT_TRUE(storedCodes().empty());
    EXPECT_EQ(net().countTo("json_tourisme.php"), 0u);
}

// ---- The code ------------------------------------------------------------------------------------

TEST_F(TourismPass, CodesAreMatchedExactly) {
    struct Case {
        std::string code;
        bool accepted;
    };
    // Against LAC-SEL and MELEZES these try the wrong case, a trailing space and a code no
    // establishment has, followed by one exact match. Trimming or folding the input would make one
    // of the first three pass.
    const std::vector<Case> cases = {
        {"lac-sel", false}, {"LAC-SEL ", false}, {"Melezes", false}, {"selbpa", false}, {"MELEZES", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code '" + c.code + "'");
        // A stored code would open the card instead of the form, so the store is cleared before
        // each case.
        host.files.remove(platform::Dir::Documents, "congres.sqlite");
        openRead();
        acceptCode(c.code);
        if (c.accepted) {
            EXPECT_FALSE(alert());
            EXPECT_TRUE(pass()->passCard());
            EXPECT_EQ(storedCodes(), (std::vector<std::string>{c.code}));
            continue;
        }
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->message, kNoMatch);
        ASSERT_TRUE(pressAlert("OK"));
        EXPECT_TRUE(pass()->codeForm());
        // The refused text stays in the field exactly as typed, trailing space included, for the
        // user to correct.
        EXPECT_EQ(pass()->codeForm()->typed(), c.code);
        EXPECT_TRUE(storedCodes().empty());
    }
}

TEST_F(TourismPass, ACodeOfSeveralItemsGivesOneCardAndOneNotice) {
    openRead();
    // Two items of the feed, the hotel and its annexe, carry this code; accepting it once per
    // matching item would give two rows and two notices.
    acceptCode("LAC-SEL");
    EXPECT_FALSE(alert());
    ASSERT_TRUE(pass()->passCard());
    EXPECT_TRUE(sees("Mon \"Pass Découverte\""));
    EXPECT_TRUE(sees(kCardText));
    bool emblem = false;
    for (const auto& child : pass()->passCard()->children()) emblem = emblem || child->name == "passEmblem";
    EXPECT_TRUE(emblem);
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"LAC-SEL"}));
    // The table holds the code alone.
    const auto columns = column("congres.sqlite", "PRAGMA table_info(myHotel)", "name");
    EXPECT_EQ(columns, (std::vector<std::string>{"id", "code"}));
    advance(300);
    ASSERT_EQ(net().countTo("json_tourisme.php"), 1u);
    const platform::SentRequest* notice = net().last("json_tourisme.php");
    EXPECT_EQ(notice->fieldKeys(), (std::vector<std::string>{"cityCode", "code"}));
    EXPECT_EQ(notice->field("code"), "LAC-SEL");
}

TEST_F(TourismPass, TheCodeStaysThePassUntilLogOutWhateverLaterFeedsHold) {
    openRead();
    acceptCode("MELEZES");
    ASSERT_EQ(storedCodes().size(), 1u);
    // A later feed without the establishment: the card all the same, on every new entry.
    serveTourismFeed(feed({establishment("Hôtel du Lac", "LAC-SEL", "Au bord du lac.")}));
    // A new entry finds the stored code and shows the card without matching it against the feed.
    // The notice count below stays at 1 because the notice goes with entering a code, not with
    // opening the pass.
    openRead();
    EXPECT_EQ(selectedTab(), "Mon pass");
    ASSERT_TRUE(pass()->passCard());
    EXPECT_EQ(net().countTo("json_tourisme.php"), 1u);

    tapButton("btn_logout");
    EXPECT_TRUE(pass()->codeForm());
    EXPECT_FALSE(pass()->passCard());
    // Logging out drops the table, not just its row: sqlite_master no longer lists it.
    EXPECT_TRUE(rows("congres.sqlite", "SELECT name FROM sqlite_master WHERE name = 'myHotel'").empty());
    // Opening again shows that the form comes from the missing code and is not just what the
    // log-out drew.
    openRead();
    EXPECT_TRUE(pass()->codeForm());
}

// ---- The deals -----------------------------------------------------------------------------------

TEST_F(TourismPass, TheDealsAreAskedForAndStoredWhole) {
    serveTourismDeals(dealsReply({wholeDeal(8101, "Bienvenue", "20 12 2026", "31 12 2026")}));
    openRead();
    tapTab("Bons plans");
    EXPECT_TRUE(sees("BONS PLANS DÉDIÉS AU PORTEUR DU PASS DÉCOUVERTE"));
    const platform::SentRequest* sent = net().last("json_bp_multiV.php");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"FROMwhere", "cityCode", "VERS", "type"}));
    EXPECT_EQ(sent->field("FROMwhere"), "PAGE_BonsPlans");
    EXPECT_EQ(sent->field("type"), "tourisme");
    EXPECT_EQ(dealLines(), (std::vector<std::string>{"[A moins de 200 mètres]",
                                                     "BIENVENUE | CHEZ BIENVENUE | Validité du 20 décembre "
                                                     "2026\nau 31 décembre 2026 inclus"}));
    // In a new table timestampdbt stands right after timestampfin. An upgraded table gets it after
    // section, so the two layouts differ and columns have to be addressed by name, not by
    // position.
    const auto columns = column("bptourisme.sqlite", "PRAGMA table_info(mybonsplanstourisme)", "name");
    EXPECT_EQ(columns,
              (std::vector<std::string>{
                  "id",           "bpnum", "titre",   "texte",    "asnumber", "nom",    "latitude",
                  "longitude",    "photo", "ext",     "date_dbt", "date_fin", "read",   "timestampfin",
                  "timestampdbt", "theme", "section", "cat",      "sscat",    "photo2", "photo3"}));

    // Row 0 is the distance heading, so the deal is row 1. The detail is told through fromwhere
    // that the deal comes from the tourism pass.
    tapRow(*pass()->dealsTab().table(), 1);
    EXPECT_EQ(current(), kDeal);
    EXPECT_EQ(visits.lastBuild(kDeal)->params.value("fromwhere", ""), "tourisme");
}

TEST_F(TourismPass, AnOlderDealsTableIsUpgradedAndEachValueLandsInItsColumn) {
    {
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, "bptourisme.sqlite"));
        ASSERT_TRUE(db);
        ASSERT_TRUE(db.value.run(
            "CREATE TABLE mybonsplanstourisme (id INTEGER PRIMARY KEY, bpnum, titre, texte, asnumber, nom, "
            "latitude, longitude, photo, ext, date_dbt, date_fin, read, timestampfin)"));
        // The old row shares its bpnum with a deal of the reply but has another title and is
        // already read, which tells an update from a delete and insert: the title must change and
        // the read flag must stay.
        ASSERT_TRUE(db.value.run(
            "INSERT INTO mybonsplanstourisme (bpnum, titre, read, date_fin, timestampfin) VALUES "
            "('8101', 'Ancien titre', '1', '31 12 2026', '1798757999')"));
        db.value.close();
    }
    serveTourismDeals(dealsReply({wholeDeal(8101, "Bienvenue", "20 12 2026", "31 12 2026"),
                                  wholeDeal(8102, "Dégustation", "27 12 2026", "02 01 2027")}));
    openRead();
    tapTab("Bons plans");

    const auto types = rows("bptourisme.sqlite", "PRAGMA table_info(mybonsplanstourisme)");
    std::vector<std::string> added;
    // The old table has 14 columns, positions 0 to 13, so what the upgrade appended starts at 14.
    // A column declared without a type leaves its name followed by a bare space, as in the first
    // entry expected.
    for (std::size_t i = 14; i < types.size(); ++i)
        added.push_back(types[i].at("name") + " " + types[i].at("type"));
    EXPECT_EQ(added, (std::vector<std::string>{"theme ", "section INTEGER", "timestampdbt INTEGER",
                                               "cat INTEGER", "sscat INTEGER", "photo2 ", "photo3 "}));

    const auto stored =
        rows("bptourisme.sqlite",
             "SELECT bpnum, titre, texte, asnumber, nom, photo, ext, date_dbt, date_fin, read, "
             "timestampfin, timestampdbt, theme, section, cat, sscat, photo2, photo3 FROM "
             "mybonsplanstourisme ORDER BY bpnum");
    ASSERT_EQ(stored.size(), 2u);
    const platform::DbRow& upgraded = stored[0];
    EXPECT_EQ(upgraded.at("titre"), "Bienvenue");
    EXPECT_EQ(upgraded.at("texte"), "texte");
    EXPECT_EQ(upgraded.at("asnumber"), "as8101");
    EXPECT_EQ(upgraded.at("nom"), "Chez Bienvenue");
    EXPECT_EQ(upgraded.at("photo"), "http://img.test/8101.png");
    EXPECT_EQ(upgraded.at("ext"), "0");
    EXPECT_EQ(upgraded.at("date_dbt"), "20 12 2026");
    EXPECT_EQ(upgraded.at("date_fin"), "31 12 2026");
    EXPECT_EQ(upgraded.at("read"), "1") << "an update keeps the read state";
    // 86399 is 24 hours less one second, so the end stamp is the last second of the end day; the
    // start stamp is built the same way from the start day.
    EXPECT_EQ(upgraded.at("timestampfin"), std::to_string(platform::localEpoch(2026, 12, 31) + 86399));
    EXPECT_EQ(upgraded.at("timestampdbt"), std::to_string(platform::localEpoch(2026, 12, 20) + 86399));
    EXPECT_EQ(upgraded.at("theme"), "3/5");
    EXPECT_EQ(upgraded.at("section"), "2");
    EXPECT_EQ(upgraded.at("cat"), "104");
    EXPECT_EQ(upgraded.at("sscat"), "1041");
    EXPECT_EQ(upgraded.at("photo2"), "http://img.test/b.png");
    EXPECT_EQ(upgraded.at("photo3"), "http://img.test/c.png");
    EXPECT_EQ(stored[1].at("read"), "0");
    EXPECT_EQ(stored[1].at("timestampdbt"), std::to_string(platform::localEpoch(2026, 12, 27) + 86399));
}

TEST_F(TourismPass, ADealTheServerStopsSendingIsKeptUntilItsEnd) {
    serveTourismDeals(dealsReply({wholeDeal(8101, "Bienvenue", "20 12 2026", "31 12 2026"),
                                  wholeDeal(8102, "Dégustation", "20 12 2026", "27 12 2026")}));
    openRead();
    tapTab("Bons plans");
    ASSERT_EQ(
        column("bptourisme.sqlite", "SELECT bpnum FROM mybonsplanstourisme ORDER BY bpnum", "bpnum").size(),
        2u);
    // Neither comes back: both stay while their end has not passed; the one ending today goes the day
    // after.
    serveTourismDeals("{}");
    tapTab("Etablissements");
    tapTab("Bons plans");
    EXPECT_EQ(column("bptourisme.sqlite", "SELECT bpnum FROM mybonsplanstourisme ORDER BY bpnum", "bpnum"),
              (std::vector<std::string>{"8101", "8102"}));
    // Two deals in one distance band, plus their heading.
    EXPECT_EQ(dealLines().size(), 3u);
    // Moves the clock past the 27th. The server still sends nothing, so 8102 goes because its end
    // has passed, not because it is missing from the reply; 8101 ends on the 31st and stays.
    nextDay();
    tapTab("Etablissements");
    tapTab("Bons plans");
    EXPECT_EQ(column("bptourisme.sqlite", "SELECT bpnum FROM mybonsplanstourisme ORDER BY bpnum", "bpnum"),
              (std::vector<std::string>{"8101"}));
}
