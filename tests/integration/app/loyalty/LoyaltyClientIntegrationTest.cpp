// The loyalty client against the demo loyalty service over loopback, with the Qt client: a sign-in
// (search, idAlpha, store, member list), the balances at shops, the answers to an unknown member and
// a service that is down; the console holds nothing of the member or the account meanwhile.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "app/AppContext.h"
#include "app/loyalty/AdelyaUsers.h"
#include "app/loyalty/LoyaltyClient.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/qt/QtHttp.h"
#include "tests/support/DemoPeer.h"

namespace {

class LoyaltyClientIntegration : public ::testing::Test {
  protected:
    LoyaltyClientIntegration()
        : server(demopeer::demoAt()),
          addresses(server.start()),
          host(demopeer::realClient()),
          ctx(host.platform(), app::EditionConfig(demopeer::hostsOf(addresses))) {
        platform::setPrintSink([this](std::string_view line) { console += std::string(line) + "\n"; });
    }
    ~LoyaltyClientIntegration() override { platform::setPrintSink({}); }

    // Runs one request and waits for its result.
    template <typename Result, typename Send>
    Result await(Send send) {
        std::optional<Result> got;
        send([&got](Result r) { got = std::move(r); });
        EXPECT_TRUE(platform::pumpUntil(
            host.loop, [&] { return got.has_value(); }, 15000));
        return got.value_or(Result{});
    }
    app::SearchResult search(const std::string& email, const std::string& card) {
        return await<app::SearchResult>([&](auto done) { app::searchMember(ctx, email, card, done); });
    }
    app::IdAlphaResult idAlpha(const std::string& email, const std::string& card) {
        return await<app::IdAlphaResult>([&](auto done) { app::fetchIdAlpha(ctx, email, card, done); });
    }
    app::MemberCardsResult cards(const std::string& idAlpha) {
        return await<app::MemberCardsResult>([&](auto done) { app::fetchMemberCards(ctx, idAlpha, done); });
    }
    app::MerchantBalanceResult balance(const std::string& idAlpha, const std::string& asnumber) {
        return await<app::MerchantBalanceResult>(
            [&](auto done) { app::fetchMerchantBalance(ctx, idAlpha, asnumber, done); });
    }
    void expectEveryRequestUnderstood() {
        for (const auto& r : server.requestLog()) {
            EXPECT_EQ(r.host, demo::HostRole::Loyalty);
            EXPECT_EQ(r.method, "POST");
            EXPECT_EQ(r.path, "/apiv1/webapi.do");
            EXPECT_TRUE(r.error.empty()) << r.error;
            // The account's header, and no header of a form: the data travel in the query.
            std::map<std::string, std::string> headers(r.headers.begin(), r.headers.end());
            EXPECT_EQ(headers["Authorization"], "Basic U0VMQlJJTkVBNzM0MjA7c2VsYXBwOmt2bXpx");
            EXPECT_EQ(headers.count("Content-Type"), 0u);
            EXPECT_EQ(headers["Content-Length"], "0");
        }
    }

    demo::DemoServer server;
    demo::DemoAddresses addresses;
    platform::HeadlessHost host;
    app::AppContext ctx;
    std::string console;
};

TEST_F(LoyaltyClientIntegration, SignInListAndSignOut) {
    const std::string email = "camille.roux@exemple.fr", card = "4848000123";
    ASSERT_EQ(search(email, card), app::SearchResult::Found);
    const auto id = idAlpha(email, card);
    ASSERT_TRUE(std::holds_alternative<app::IdAlpha>(id));
    const std::string idAlphaValue = std::get<app::IdAlpha>(id).value;
    EXPECT_EQ(idAlphaValue, "ADL7F3K2M9");
    ASSERT_TRUE(app::saveAdelyaUser(ctx, idAlphaValue));
    ASSERT_TRUE(app::loadAdelyaUser(ctx));

    const auto list = cards(ctx.session.userAdelyaIdAlpha);
    ASSERT_TRUE(std::holds_alternative<app::MemberList>(list));
    const auto& entries = std::get<app::MemberList>(list).entries;
    ASSERT_EQ(entries.size(), 8u);
    EXPECT_EQ(entries[0].group->id, "4848");
    EXPECT_EQ(entries[0].nbPoint, "120");
    EXPECT_EQ(entries[0].group->idExternal, std::nullopt) << "the collective card names no shop";
    EXPECT_EQ(entries[0].firstname, "Camille");
    EXPECT_EQ(entries[0].cardnumber, "4848000123");
    EXPECT_EQ(entries[1].group->idExternal, "AS20005");
    EXPECT_EQ(entries[2].group->salesDescr, "L'Atelier de Chloé");
    EXPECT_EQ(app::balanceNumber(entries[2].nbCredit), 2.5);
    EXPECT_EQ(entries[5].group->idExternal, std::nullopt);

    // The balance at the shops, as the merchant page asks for it.
    const auto bistro = balance(idAlphaValue, "as20005");
    ASSERT_TRUE(std::holds_alternative<app::MerchantBalance>(bistro));
    EXPECT_EQ(std::get<app::MerchantBalance>(bistro).nbPoint, 3);
    EXPECT_EQ(std::get<app::MerchantBalance>(bistro).nbCredit, 0);
    EXPECT_TRUE(std::holds_alternative<app::NoBalance>(balance(idAlphaValue, "as20024")));

    EXPECT_TRUE(app::removeUserID(ctx));
    EXPECT_FALSE(app::loadAdelyaUser(ctx));
    EXPECT_EQ(server.requestLog().size(), 5u);
    expectEveryRequestUnderstood();
}

TEST_F(LoyaltyClientIntegration, TheEmailReachesTheServiceAsTyped) {
    // A member whose address holds "&", "=", "+", "#", "%", "<" and an apostrophe: the service finds
    // it only when every byte arrives as typed.
    const std::string email = "o'neil+fid&co=2#50%<b@exemple.fr";
    EXPECT_EQ(search(email, "4848000789"), app::SearchResult::Found);
    const auto id = idAlpha(email, "4848000789");
    ASSERT_TRUE(std::holds_alternative<app::IdAlpha>(id));
    EXPECT_EQ(std::get<app::IdAlpha>(id).value, "ADL9X5R1T3");
    // Its answers are one FidelityMember element: a list of one.
    const auto list = cards("ADL9X5R1T3");
    ASSERT_TRUE(std::holds_alternative<app::MemberList>(list));
    EXPECT_EQ(std::get<app::MemberList>(list).entries.size(), 1u);

    // A near miss is another address.
    EXPECT_EQ(search("o'neil fid&co=2#50%<b@exemple.fr", "4848000789"), app::SearchResult::NotFound);
    EXPECT_EQ(search(email, "4848000788"), app::SearchResult::NotFound);
    expectEveryRequestUnderstood();
}

TEST_F(LoyaltyClientIntegration, AnUnknownMemberIsAServiceErrorAndAWrongAccountIsRefused) {
    const auto list = cards("ADL0000000");
    ASSERT_TRUE(std::holds_alternative<app::ServiceError>(list));
    EXPECT_EQ(std::get<app::ServiceError>(list).errorCode, "3004");
    const auto b = balance("ADL0000000", "as20005");
    ASSERT_TRUE(std::holds_alternative<app::ServiceError>(b));
    EXPECT_EQ(std::get<app::ServiceError>(b).errorCode, "3004");

    ctx.config.loyalty.password = "xxxxx";
    EXPECT_EQ(search("camille.roux@exemple.fr", "4848000123"), app::SearchResult::NotFound);
    const auto refused = cards("ADL7F3K2M9");
    ASSERT_TRUE(std::holds_alternative<app::ServiceError>(refused));
    EXPECT_EQ(std::get<app::ServiceError>(refused).errorCode, "1001");
    EXPECT_EQ(server.requestLog().back().error, "wrong credential");
}

TEST_F(LoyaltyClientIntegration, AServiceThatIsDownIsANetworkFailure) {
    server.setFailure("webapi.do", demo::Failure::ServerError);
    EXPECT_EQ(search("camille.roux@exemple.fr", "4848000123"), app::SearchResult::NetworkFailure);
    EXPECT_TRUE(std::holds_alternative<app::NetworkFailure>(cards("ADL7F3K2M9")));
    server.setFailure("webapi.do", demo::Failure::BrokenBody);
    EXPECT_TRUE(std::holds_alternative<app::NetworkFailure>(cards("ADL7F3K2M9")));
    EXPECT_TRUE(std::holds_alternative<app::NetworkFailure>(balance("ADL7F3K2M9", "as20005")));
    ctx.config.loyalty.host = "http://127.0.0.1:1/";  // nothing listens there
    EXPECT_TRUE(
        std::holds_alternative<app::NetworkFailure>(idAlpha("camille.roux@exemple.fr", "4848000123")));
}

TEST_F(LoyaltyClientIntegration, TheConsoleHoldsNoPasswordCredentialEmailOrCardNumber) {
    // A sign-in, a load and a balance, then the same with the service down.
    for (bool down : {false, true}) {
        server.setFailure("webapi.do", down ? demo::Failure::ServerError : demo::Failure::None);
        search("camille.roux@exemple.fr", "4848000123");
        idAlpha("camille.roux@exemple.fr", "4848000123");
        cards("ADL7F3K2M9");
        balance("ADL7F3K2M9", "as20005");
    }
    ASSERT_NE(console.find("loyalty service: searchMember failed (status 500)"), std::string::npos)
        << console;
    const auto& s = ctx.config.loyalty;
    const std::string credential = "U0VMQlJJTkVBNzM0MjA7c2VsYXBwOmt2bXpx";
    for (const std::string& secret :
         {s.password, s.login, s.accountCode, credential, std::string("camille"), std::string("4848000123"),
          std::string("ADL7F3K2M9"), std::string("webapi")})
        EXPECT_EQ(console.find(secret), std::string::npos) << secret << " in\n" << console;
}

}  // namespace
