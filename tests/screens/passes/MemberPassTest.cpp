// The member pass as a user drives it: no tab bar, the feed view while the member feed loads, then
// the code form or the member deals; a member code kept for good and told to the server after the
// deals' request; the deals merged with the purge of the rows the server no longer sends.
#include <gtest/gtest.h>

#include "app/passes/PassCode.h"
#include "tests/screens/passes/CongressPass.h"

using namespace passtest;

namespace {

constexpr const char* kMember = "PAGE_Adherent";
constexpr const char* kRefused = "Ce code n'est pas valide. Veuillez le resaisir";
constexpr const char* kEmptyText =
    "Très prochainement,\n\n retrouvez tous\n les bons plans\nréservés aux adherents!";

// An empty code leaves the <code> element out altogether, which makes an item without a code and
// not one with a blank code. The default code depends on that difference.
std::string card(const std::string& title, const std::string& code) {
    std::string xml = "<evenement><title>" + title + "</title>";
    if (!code.empty()) xml += "<code>" + code + "</code>";
    return xml + "<image>http://img.test/a.b.c.d.png</image></evenement>";
}

// Four items carry two distinct codes: UCS-ADH on the first, third and fourth, UCS-PART on the
// second. A code matching three items must still be stored once.
std::string memberFeed() {
    return feed({card("Adhérents", "UCS-ADH"), card("Partenaires", "UCS-PART"), card("Bureau", "UCS-ADH"),
                 card("Conseil", "UCS-ADH")});
}

class MemberPass : public CongressPass {
  protected:
    MemberPass() {
        scene_ = kMember;
        serveMemberFeed(memberFeed());
        serveDeals(dealsReply({reservedDeal(9001, "Tarif adhérent", 120, "20 12 2026", "31 12 2026"),
                               reservedDeal(9002, "Vitrine partagée", 150, "21 12 2026", "15 01 2027")}));
    }
    void serveMemberFeed(const std::string& xml) {
        net().on(memberXml(), platform::ScriptedReply::ok(xml, 20));
    }
    // Goes by row id, so a code stored twice would show up as a second entry.
    std::vector<std::string> storedCodes() {
        return column("adh.sqlite", "SELECT code FROM myAdh ORDER BY id", "code");
    }
    // Sorted by number, so the expected lists depend neither on the order of the reply nor on that
    // of the screen.
    std::vector<std::string> storedDeals() {
        return column("bpadherent.sqlite", "SELECT bpnum FROM mybonsplansadherent ORDER BY bpnum", "bpnum");
    }
    // Plants a code as if it had been accepted on an earlier visit, which makes the next open()
    // skip the form. The dates stay empty, as a member code is given none. A failed ASSERT here
    // leaves this helper but not the calling test.
    void storeCode(const std::string& code) {
        ASSERT_TRUE(
            app::PassCodeStore(host.files.path(platform::Dir::Documents, "adh.sqlite"), app::kMemberPassTable)
                .append({code, {}}));
    }
    // The scripts the pass asked, in order, from the deals and notice scripts.
    std::vector<std::string> passRequests() {
        std::vector<std::string> out;
        for (const platform::SentRequest& r : net().log())
            for (const char* script : {"json_bonplan.php", "json_adh.php"})
                if (r.url.find(script) != std::string::npos) out.push_back(script);
        return out;
    }
};

}  // namespace

TEST_F(MemberPass, AFirstVisitStoresOneCodeThenAsksForTheDealsThenTellsTheServer) {
    // Holding the feed makes the loading view observable; with an immediate reply the form would
    // already be there.
    net().on(memberXml(), platform::ScriptedReply::ok(memberFeed()).held());
    open();
    EXPECT_TRUE(sees("PASS ADHERENT"));
    EXPECT_FALSE(pass()->tabBar());
    EXPECT_TRUE(sees("LES ÉTABLISSEMENTS PARTICIPANTS"));
    // No form while the feed loads: nothing can be typed yet.
    EXPECT_FALSE(pass()->codeForm());
    ASSERT_TRUE(pass()->listTable());
    ASSERT_TRUE(net().release(memberXml()));
    advance(300);
    // The list serves as a loading view: it may be gone or empty, but must hold no rows. The items
    // are kept all the same, since the typed code is matched against them.
    EXPECT_TRUE(!pass()->listTable() || pass()->listTable()->getNumRows() == 0)
        << "the items are never listed";
    EXPECT_EQ(pass()->items().size(), 4u);
    ASSERT_TRUE(pass()->codeForm());
    EXPECT_TRUE(sees("Veuillez vous identifier \nen entrant le code Adhérent.\n"));

    typeCode("UCS-ADH");
    tapValider();
    advance(300);
    EXPECT_FALSE(alert());
    EXPECT_FALSE(pass()->codeForm());
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"UCS-ADH"}));
    // The deals come first and the notice second; swapping them, or sending either twice, fails
    // here.
    EXPECT_EQ(passRequests(), (std::vector<std::string>{"json_bonplan.php", "json_adh.php"}));
    const platform::SentRequest* deals = net().last("json_bonplan.php");
    // The keys are compared in the order they are sent.
    EXPECT_EQ(deals->fieldKeys(), (std::vector<std::string>{"FROMwhere", "cityCode", "VERS", "type"}));
    EXPECT_EQ(deals->field("type"), "adh");
    const platform::SentRequest* notice = net().last("json_adh.php");
    EXPECT_EQ(notice->fieldKeys(), (std::vector<std::string>{"cityCode", "code"}));
    EXPECT_EQ(notice->field("code"), "UCS-ADH");
    EXPECT_TRUE(sees("BONS PLANS RÉSERVÉS AUX ADHÉRENTS"));
    // Two deals give three lines: the distance heading, then 9002, then 9001. This order is the
    // reverse of the reply's, and the tests that tap row 2 rely on it.
    EXPECT_EQ(
        dealLines(),
        (std::vector<std::string>{
            "[A moins de 200 mètres]",
            "VITRINE PARTAGÉE | CHEZ VITRINE PARTAGÉE | Validité du 21 décembre 2026\nau 15 janvier 2027 "
            "inclus",
            "TARIF ADHÉRENT | CHEZ TARIF ADHÉRENT | Validité du 20 décembre 2026\nau 31 décembre 2026 inclus",
        }));
    EXPECT_EQ(storedDeals(), (std::vector<std::string>{"9001", "9002"}));
}

TEST_F(MemberPass, CodesAreMatchedExactlyAndARefusalKeepsTheTypedText) {
    struct Case {
        const char* name;
        std::string feed, code;
        bool accepted;
    };
    // The default code "selbpa" counts solely when no item of the feed carries a code. With
    // UCS-ADH in the feed it is refused, and without codes in the feed it is UCS-ADH that is
    // refused.
    const std::vector<Case> cases = {
        {"small letters", memberFeed(), "ucs-adh", false},
        {"a trailing blank", memberFeed(), "UCS-ADH ", false},
        {"the default code with codes in the feed", memberFeed(), "selbpa", false},
        {"a feed without codes: another code", feed({card("Adhérents", ""), card("Bureau", "")}), "UCS-ADH",
         false},
        {"a feed without codes: the default code", feed({card("Adhérents", ""), card("Bureau", "")}),
         "selbpa", true},
        {"a second item's code", memberFeed(), "UCS-PART", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A code stored by an earlier accepted case would lead straight to the deals, and the form
        // checked below would not appear.
        host.files.remove(platform::Dir::Documents, "adh.sqlite");
        serveMemberFeed(c.feed);
        open();
        ASSERT_TRUE(pass()->codeForm());
        typeCode(c.code);
        tapValider();
        if (c.accepted) {
            EXPECT_FALSE(alert());
            EXPECT_EQ(storedCodes(), (std::vector<std::string>{c.code}));
            EXPECT_TRUE(pass()->dealsTab().isOpen());
            continue;
        }
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Désolé");
        EXPECT_EQ(alert()->message, kRefused);
        ASSERT_TRUE(pressAlert("OK"));
        ASSERT_TRUE(pass()->codeForm());
        // The refused text stays as typed, trailing blank included: "UCS-ADH " must not come back
        // as "UCS-ADH".
        EXPECT_EQ(pass()->codeForm()->typed(), c.code);
        EXPECT_TRUE(storedCodes().empty());
    }
}

TEST_F(MemberPass, ASecondOpeningReadsTheFeedThenGoesStraightToTheDeals) {
    storeCode("UCS-ADH");
    open();
    EXPECT_EQ(net().countTo(memberXml()), 1u);
    EXPECT_FALSE(pass()->codeForm());
    EXPECT_TRUE(pass()->dealsTab().isOpen());
    EXPECT_EQ(dealLines().size(), 3u);
    // The code is never told again, and never compared with the feed again.
    EXPECT_EQ(net().countTo("json_adh.php"), 0u);
    // The new feed no longer contains the stored UCS-ADH. The deals must open regardless, since a
    // kept code is not judged again.
    serveMemberFeed(feed({card("Partenaires", "UCS-PART")}));
    open();
    EXPECT_EQ(net().countTo(memberXml()), 2u);
    EXPECT_TRUE(pass()->dealsTab().isOpen());
}

TEST_F(MemberPass, OfflineTheCachedFeedLeadsOnAndWithoutItNothingFollows) {
    storeCode("UCS-ADH");
    // This first opening, still online, fills both stores that the offline cases draw on: the
    // cached feed and the deals table.
    open();
    ASSERT_EQ(storedDeals().size(), 2u);
    host.reach().reachable = false;
    net().on("json_bonplan.php", platform::ScriptedReply::failure());
    struct Case {
        const char* name;
        bool cached;
    };
    // The order of the cases matters: the second deletes the cached feed, which the first needs.
    for (const Case c : {Case{"with the cached feed", true}, Case{"without it", false}}) {
        SCOPED_TRACE(c.name);
        if (!c.cached) host.files.remove(platform::Dir::Caches, "adherent.rss");
        open();
        ASSERT_TRUE(alert());
        if (c.cached) {
            // The deals from the table, after the offline alert.
            EXPECT_EQ(alert()->title, "Attention");
            EXPECT_EQ(dealLines().size(), 3u);
            ASSERT_TRUE(pressAlert("ok"));
        } else {
            EXPECT_EQ(alert()->title, "Connexion impossible");
            ASSERT_TRUE(pressAlert("OK"));
            advance(300);
            // Without a feed the pass goes no further, even with a code stored and deals in the
            // table; it stays on the loading view, with neither form nor deals.
            EXPECT_FALSE(pass()->dealsTab().isOpen());
            EXPECT_FALSE(pass()->codeForm());
            EXPECT_TRUE(sees("LES ÉTABLISSEMENTS PARTICIPANTS"));
        }
        // Being offline must not count as a reply without deals, which would purge both rows.
        EXPECT_EQ(storedDeals().size(), 2u);
    }
}

TEST_F(MemberPass, RepliesPurgeTheDealsTheyNoLongerCarryAndFailuresKeepTheTable) {
    storeCode("UCS-ADH");
    open();
    ASSERT_EQ(storedDeals(), (std::vector<std::string>{"9001", "9002"}));

    // Yesterday's deal missing from today's reply goes, though its end lies ahead.
    nextDay();
    serveDeals(dealsReply({reservedDeal(9002, "Vitrine partagée", 150, "21 12 2026", "15 01 2027")}));
    open();
    EXPECT_EQ(storedDeals(), (std::vector<std::string>{"9002"}));
    EXPECT_EQ(dealLines().size(), 2u);

    // A 500 and a reply that is no list keep the table, and "Reéssayer" asks again.
    for (const platform::ScriptedReply& failed : {platform::ScriptedReply::httpStatus(500, "{}"),
                                                  platform::ScriptedReply::ok("<html>Erreur</html>")}) {
        net().on("json_bonplan.php", failed);
        // Counted before open(), so the expected difference of 2 is one request from the opening
        // and one from "Reéssayer".
        const std::size_t before = net().countTo("json_bonplan.php");
        open();
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Attention");
        EXPECT_EQ(storedDeals(), (std::vector<std::string>{"9002"}));
        EXPECT_EQ(dealLines().size(), 2u);
        ASSERT_TRUE(pressAlert("Reéssayer"));
        advance(300);
        EXPECT_EQ(net().countTo("json_bonplan.php"), before + 2);
        // The retry meets the same failing reply, so a second alert comes up; it is closed before
        // the next turn opens the pass again.
        ASSERT_TRUE(alert());
        ASSERT_TRUE(pressAlert("ok"));
    }

    // A reply without items empties the table: the empty state.
    serveDeals("{}");
    open();
    EXPECT_TRUE(storedDeals().empty());
    EXPECT_TRUE(pass()->dealsTab().showsEmptyState());
    EXPECT_TRUE(sees(kEmptyText));
}

TEST_F(MemberPass, BackFromTheDealDetailShowsTheRowDimmedWithoutARequest) {
    storeCode("UCS-ADH");
    open();
    ASSERT_EQ(dealLines().size(), 3u);
    tapRow(*pass()->dealsTab().table(), 2);
    EXPECT_EQ(current(), kDeal);
    EXPECT_EQ(visits.lastBuild(kDeal)->params.value("fromwhere", ""), "adherent");
    EXPECT_EQ(visits.lastBuild(kDeal)->params.value("bpnum", ""), "9001");
    // Taken once the detail is open, so that its own requests are left out and the comparison
    // covers the way back alone.
    const std::size_t requests = net().log().size();
    host.scenes.gotoScene(kMember, {platform::Effect::SlideRight, 400});
    advance(600);
    EXPECT_EQ(net().log().size(), requests);
    // Row 2 is deal 9001, the one just opened: row 0 is the heading and row 1 is 9002.
    const platform::Row* row = pass()->dealsTab().table()->getRowAtIndex(2);
    ASSERT_NE(row, nullptr);
    bool dimmed = false;
    for (const auto& child : row->children())
        if (auto* t = dynamic_cast<const platform::Text*>(child.get()); t && t->text() == "TARIF ADHÉRENT")
            dimmed = t->alpha < 1;
    EXPECT_TRUE(dimmed);
}
