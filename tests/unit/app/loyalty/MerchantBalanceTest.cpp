// The loyalty balance on the merchant page: the conditions in their order, the request as it
// leaves, what each answer shows, and the sign-out that only "OK" of the alert brings.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/loyalty/AdelyaUsers.h"
#include "app/loyalty/LoyaltyRequest.h"
#include "app/loyalty/MerchantBalance.h"
#include "platform/data/Encoding.h"
#include "platform/data/Xml.h"
#include "tests/support/AppHarness.h"

namespace {

using platform::ScriptedReply;

// Drives the balance request through the app harness: a member is stored, a scripted reply is
// registered, the request is asked for, and the clock is advanced so that the reply arrives. The
// outcome is then read from the collected badges, the alert, the session and the sent request. A
// request leaves when the configuration flag, a stored member and the merchant's own programme are
// all present. The replies spell the shop AS20005 in capitals, and a badge still comes for this
// lower-case key.
constexpr const char* kShop = "as20005";

// The amounts are passed as text so that a case can send an empty element or a decimal such as
// "2.5".
std::string member(const std::string& nbPoint, const std::string& nbCredit) {
    return "<FidelityMember><idAlpha>ADL1</idAlpha><nbPoint>" + nbPoint + "</nbPoint><nbCredit>" + nbCredit +
           "</nbCredit><group><id>1201</id><idExternal>AS20005</idExternal></group></FidelityMember>";
}
// `code` comes first among three children. The cases below vary that shape, since both the place
// of the code and the errorCode decide whether an alert appears.
std::string error(const std::string& code) {
    return "<result><code>ERROR</code><message>x</message><errorCode>" + code + "</errorCode></result>";
}

class MerchantBalance : public apptest::AppTest {
  protected:
    // Tests start with the loyalty flag on; the one about the conditions turns it off itself.
    MerchantBalance() { ctx.config.hasfidelity = 1; }
    // A failed ASSERT returns from this helper alone, and the calling test goes on.
    void signIn(const std::string& idAlpha = "ADL1") { ASSERT_TRUE(app::saveAdelyaUser(ctx, idAlpha)); }
    // Asks for the shop's balance against `reply`; whether the request left.
    bool ask(const ScriptedReply& reply, const std::string& fidind = "1") {
        net().on("webapi.do", reply);
        // The return value is taken before the clock moves, so it tells whether a request was
        // sent, not whether it was answered: a network failure still gives true.
        const bool left = app::askMerchantBalance(
            ctx, fidind, kShop, [this](const app::BalanceBadge& b) { badges.push_back(b); }, life.watch());
        advance(100);
        return left;
    }
    std::vector<app::BalanceBadge> badges;
    // Declared last and so destroyed first, before the vector that the callback writes to.
    platform::LifeToken life;
};

// Each step lifts one obstacle and leaves the next in place: flag off, then no member stored, then
// a merchant whose programme is "--", then nothing in the way. The side effects on the session
// show how far the check went.
TEST_F(MerchantBalance, TheConditionsComeInOrderAndTheStoreIsReadOnlyWithTheFlag) {
    ctx.config.hasfidelity = 0;
    EXPECT_FALSE(ask(ScriptedReply::ok(member("3", "0"))));
    EXPECT_FALSE(documentExists(app::kAdelyaUsersFile)) << "the member store is not even opened";

    ctx.config.hasfidelity = 1;
    // Set to true by hand so that the reset caused by the missing member can be seen.
    ctx.session.isUserConnected = true;
    EXPECT_FALSE(ask(ScriptedReply::ok(member("3", "0"))));
    EXPECT_FALSE(ctx.session.isUserConnected) << "no member stored";

    signIn();
    EXPECT_FALSE(ask(ScriptedReply::ok(member("3", "0")), "--"));
    EXPECT_TRUE(ctx.session.isUserConnected) << "the member was read before the merchant's programme";
    EXPECT_EQ(ctx.session.userAdelyaIdAlpha, "ADL1");
    // Three refused calls have each registered a reply, yet none of them sent anything.
    EXPECT_EQ(net().countTo("webapi.do"), 0u);

    EXPECT_TRUE(ask(ScriptedReply::ok(member("3", "0"))));
    EXPECT_EQ(net().countTo("webapi.do"), 1u);
}

TEST_F(MerchantBalance, AnIdAlphaWithMarkupReachesTheServiceAsItsTextAndAddsNoKey) {
    const std::string idAlpha = "ab&c<d'e";
    signIn(idAlpha);
    ASSERT_TRUE(ask(ScriptedReply::ok(member("1", "0"))));
    const platform::SentRequest* sent = net().last("webapi.do");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "POST");
    // The parameters travel in the address although the method is POST.
    EXPECT_TRUE(sent->body.empty());
    EXPECT_EQ(sent->url, app::fetchMerchantBalanceUrl(ctx.config.loyalty, idAlpha, kShop));
    EXPECT_EQ(sent->header("Authorization"), app::loyaltyAuthorization(ctx.config.loyalty));
    const std::string query = sent->url.substr(sent->url.find('?') + 1);
    // Two separators for three keys: format, d and details. An "&" of the idAlpha left bare would
    // make a third and cut the details short.
    EXPECT_EQ(std::count(query.begin(), query.end(), '&'), 2) << query;
    EXPECT_EQ(query.find_first_of("<>' "), std::string::npos) << query;
    // 9 is the length of "&details=". Percent-decoding undoes the outer layer and the XML parser
    // the inner one, so the value compared below has made the full round trip.
    const std::string details = platform::percentDecode(query.substr(query.find("&details=") + 9));
    const auto xml = platform::parseXml(details);
    ASSERT_TRUE(xml.ok) << details;
    ASSERT_TRUE(xml.root.child("idAlpha"));
    EXPECT_EQ(xml.root.child("idAlpha")->value, idAlpha);
    ASSERT_TRUE(xml.root.child("group") && xml.root.child("group")->child("idExternal"));
    EXPECT_EQ(xml.root.child("group")->child("idExternal")->value, kShop);
    EXPECT_EQ(sent->url.find(idAlpha), std::string::npos);
}

// A count of 1 takes the singular words, 2.5 the plural. An empty nbPoint counts as no stamps, so
// the euros show, and with 4 stamps and 12 euros the stamps win. An ERROR code that is not the
// first child gives neither badge nor alert, and so does errorCode 3008.
TEST_F(MerchantBalance, EachAnswerShowsItsBadgeOrNothing) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        std::vector<app::BalanceBadge> badges;
    };
    const Case cases[] = {
        {"one stamp", ScriptedReply::ok(member("1", "0")), {{"1", "tampon", "CUMULÉ CHEZ", "CE COMMERÇANT"}}},
        {"2.5 euros",
         ScriptedReply::ok(member("0", "2.5")),
         {{"2.5", "euros", "CUMULÉS CHEZ", "CE COMMERÇANT"}}},
        {"one euro", ScriptedReply::ok(member("", "1")), {{"1", "euro", "CUMULÉ CHEZ", "CE COMMERÇANT"}}},
        {"both: the stamps",
         ScriptedReply::ok(member("4", "12")),
         {{"4", "tampons", "CUMULÉS CHEZ", "CE COMMERÇANT"}}},
        {"neither", ScriptedReply::ok(member("0", "0")), {}},
        {"3008", ScriptedReply::ok(error("3008")), {}},
        {"no network", ScriptedReply::failure(), {}},
        {"not XML", ScriptedReply::ok("Service indisponible"), {}},
        {"a root without child", ScriptedReply::ok("<result/>"), {}},
        {"a code ERROR further down",
         ScriptedReply::ok("<result><nbPoint>5</nbPoint><code>ERROR</code></result>"),
         {}},
    };
    // One sign-in serves the whole table because no answer in it may sign the member out, which
    // the last check of the loop confirms.
    signIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        badges.clear();
        // Drops the rule of the preceding case so that this case's reply is the one registered.
        net().clearRules();
        ASSERT_TRUE(ask(c.reply));
        EXPECT_EQ(badges, c.badges);
        EXPECT_FALSE(alert());
        EXPECT_TRUE(ctx.session.isUserConnected) << "nobody signed out";
    }
}

TEST_F(MerchantBalance, AnotherErrorAsksAndOnlyOkSignsTheMemberOut) {
    struct Case {
        const char* name;
        std::string answer;
        bool pressOk;
    };
    const Case cases[] = {
        {"another code, OK", error("3004"), true},
        {"two children, OK", "<result><code>ERROR</code><message>x</message></result>", true},
        {"another code, dismissed", error("1001"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated in each pass, because a case that presses OK removes the stored member.
        signIn();
        net().clearRules();
        ASSERT_TRUE(ask(ScriptedReply::ok(c.answer)));
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Erreur");
        EXPECT_EQ(alert()->message,
                  "Une erreur s'est produite. Vous avez été déconnecté du programme fidelité.");
        EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"OK"}));
        EXPECT_TRUE(badges.empty());
        // Turned on by hand: the sign-out has to switch it off, while a dismissed alert must leave
        // it on.
        host.native.setActivityIndicator(true);
        if (c.pressOk) {
            ASSERT_TRUE(pressAlert("OK"));
        } else {
            ASSERT_TRUE(host.native.dismissAlert());
        }
        // Sign-out has three effects, checked together: the session flag falls, the stored member
        // is gone and the indicator stops. With a dismissal none of them happens.
        EXPECT_EQ(ctx.session.isUserConnected, !c.pressOk);
        EXPECT_EQ(app::loadAdelyaUser(ctx), !c.pressOk);
        EXPECT_EQ(host.native.activityIndicator(), !c.pressOk);
    }
}

TEST_F(MerchantBalance, TheSignOutRemovesTheLoyaltyCardSceneSoThatItIsBuiltSignedOut) {
    standIns({"PAGE_Fidelite", "PAGE_Commerces_Fiche"});
    // The card page is visited first and left behind, so there is an existing scene to remove
    // while the merchant page stays current.
    goTo("PAGE_Fidelite");
    goTo("PAGE_Commerces_Fiche");
    signIn();
    ASSERT_TRUE(ask(ScriptedReply::ok(error("3004"))));
    // The alert alone removes nothing; the scene goes once OK is pressed.
    EXPECT_TRUE(visits.destroyed.empty());
    ASSERT_TRUE(pressAlert("OK"));
    EXPECT_EQ(visits.destroyed, (std::vector<std::string>{"PAGE_Fidelite"}));
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
}

}  // namespace
