// The four loyalty requests on the scripted transport: each an empty POST carrying the account's
// header alone, each result from its answer, every status other than 2xx and every missing answer a
// network failure, and nothing of the member or the account in the console.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "app/AppContext.h"
#include "app/loyalty/LoyaltyClient.h"
#include "app/loyalty/LoyaltyRequest.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessHost.h"

using platform::ScriptedReply;

namespace {

const std::string kMail = "o'neil+fid&co=2#50%<b@exemple.fr";
const std::string kCard = "4848000789";
const std::string kIdAlpha = "ADL9X5R1T3";
const std::string kAsnumber = "as20005";

const std::string kMember =
    "<FidelityMember><idAlpha>ADL9X5R1T3</idAlpha><cardnumber>4848000789</cardnumber><nbPoint>3</nbPoint>"
    "<nbCredit>0</nbCredit><group><id>1201</id><idExternal>AS20005</idExternal></group></FidelityMember>";

// What one request gave, in a short form.
using Outcome = std::string;

std::string kindOf(const app::SearchResult& r) {
    switch (r) {
        case app::SearchResult::Found:
            return "found";
        case app::SearchResult::NotFound:
            return "not found";
        case app::SearchResult::NetworkFailure:
            return "network failure";
    }
    return "?";
}
template <typename Variant>
std::string kindOf(const Variant& r) {
    if (std::holds_alternative<app::NetworkFailure>(r)) return "network failure";
    if constexpr (std::is_same_v<Variant, app::IdAlphaResult>) {
        if (auto* id = std::get_if<app::IdAlpha>(&r)) return "idAlpha " + id->value;
        return "none";
    } else if constexpr (std::is_same_v<Variant, app::MemberCardsResult>) {
        if (auto* e = std::get_if<app::ServiceError>(&r))
            return "service error " + e->errorCode.value_or("-");
        return std::to_string(std::get<app::MemberList>(r).entries.size()) + " entries";
    } else {
        if (std::holds_alternative<app::NoBalance>(r)) return "no balance";
        if (auto* e = std::get_if<app::ServiceError>(&r))
            return "service error " + e->errorCode.value_or("-");
        return "balance " + std::to_string(static_cast<int>(std::get<app::MerchantBalance>(r).nbPoint));
    }
}

class LoyaltyClient : public ::testing::Test {
  protected:
    LoyaltyClient() : ctx(host.platform()) {
        platform::setPrintSink([this](std::string_view line) { printed += std::string(line) + "\n"; });
    }
    ~LoyaltyClient() override { platform::setPrintSink({}); }

    // Sends request n (1 to 4) and returns what its callback got once the reply is in.
    Outcome send(int n, platform::Watch owner = {}) {
        Outcome out = "no callback";
        auto keep = [&out](const auto& r) { out = kindOf(r); };
        switch (n) {
            case 1:
                app::searchMember(ctx, kMail, kCard, keep, owner);
                break;
            case 2:
                app::fetchIdAlpha(ctx, kMail, kCard, keep, owner);
                break;
            case 3:
                app::fetchMemberCards(ctx, kIdAlpha, keep, owner);
                break;
            default:
                app::fetchMerchantBalance(ctx, kIdAlpha, kAsnumber, keep, owner);
        }
        host.advance(100);
        return out;
    }
    void answer(ScriptedReply reply) { host.net().on("webapi.do", std::move(reply)); }

    platform::HeadlessHost host;
    app::AppContext ctx;
    std::string printed;
};

TEST_F(LoyaltyClient, EachRequestIsAnEmptyPostWithTheAccountsHeaderAlone) {
    answer(ScriptedReply::ok(kMember));
    const std::vector<std::string> urls = {
        app::searchMemberUrl(ctx.config.loyalty, kMail, kCard),
        app::fetchIdAlphaUrl(ctx.config.loyalty, kMail, kCard),
        app::fetchMemberCardsUrl(ctx.config.loyalty, kIdAlpha),
        app::fetchMerchantBalanceUrl(ctx.config.loyalty, kIdAlpha, kAsnumber)};
    for (int n = 1; n <= 4; ++n) {
        send(n);
        const platform::SentRequest* sent = host.net().last("webapi.do");
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->url, urls[static_cast<std::size_t>(n - 1)]) << n;
        EXPECT_TRUE(
            sent->url.starts_with("https://api.loyalty-service.example/apiv1/webapi.do?format=xml&d="));
        EXPECT_EQ(sent->method, "POST");
        EXPECT_EQ(sent->body, "");
        using Headers = std::vector<std::pair<std::string, std::string>>;
        EXPECT_EQ(sent->headers, (Headers{{"Authorization", "Basic U0VMQlJJTkVBNzM0MjA7c2VsYXBwOmt2bXpx"}}))
            << n;
    }
    EXPECT_EQ(host.net().countTo("webapi.do"), 4u) << "no request is repeated";
}

struct ReplyCase {
    const char* what;
    ScriptedReply reply;
    std::vector<Outcome> expected;  // requests 1 to 4
};

class LoyaltyClientReplies : public LoyaltyClient, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(LoyaltyClientReplies, GiveEachRequestItsResult) {
    answer(GetParam().reply);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(send(n), GetParam().expected[static_cast<std::size_t>(n - 1)])
            << GetParam().what << ", request " << n;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LoyaltyClientReplies,
    ::testing::Values(
        ReplyCase{"a member entry",
                  ScriptedReply::ok(kMember),
                  {"not found", "idAlpha ADL9X5R1T3", "1 entries", "balance 3"}},
        ReplyCase{"search OK",
                  ScriptedReply::ok("<result><code>OK</code></result>"),
                  {"found", "none", "0 entries", "balance 0"}},
        ReplyCase{"an error 3008",
                  ScriptedReply::ok(
                      "<result><code>ERROR</code><message>m</message><errorCode>3008</errorCode></result>"),
                  {"not found", "none", "service error 3008", "no balance"}},
        ReplyCase{"status 500 with a search OK body",
                  ScriptedReply::httpStatus(500, "<result><code>OK</code></result>"),
                  {"network failure", "network failure", "network failure", "network failure"}},
        ReplyCase{"status 404",
                  ScriptedReply::httpStatus(404, kMember),
                  {"network failure", "network failure", "network failure", "network failure"}},
        ReplyCase{"status 302",
                  ScriptedReply::httpStatus(302),
                  {"network failure", "network failure", "network failure", "network failure"}},
        ReplyCase{"status 204 without body",
                  ScriptedReply::httpStatus(204),
                  {"not found", "none", "network failure", "network failure"}},
        ReplyCase{"no answer",
                  ScriptedReply::failure("offline"),
                  {"network failure", "network failure", "network failure", "network failure"}},
        ReplyCase{"a page that is not XML",
                  ScriptedReply::ok("<html><body>Maintenance"),
                  {"not found", "none", "network failure", "network failure"}}));

TEST_F(LoyaltyClient, AReplyForAnOwnerThatIsGoneIsDropped) {
    answer(ScriptedReply::ok(kMember));
    platform::LifeToken screen;
    const platform::Watch owner = screen.watch();
    screen.end();
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(send(n, owner), "no callback") << n;
    EXPECT_EQ(host.net().countTo("webapi.do"), 4u);
}

TEST_F(LoyaltyClient, TheConsoleNeverShowsTheMemberTheAccountOrTheAddress) {
    for (auto reply : {ScriptedReply::httpStatus(500), ScriptedReply::failure("offline"),
                       ScriptedReply::ok("not xml"), ScriptedReply::ok(kMember)}) {
        answer(reply);
        for (int n = 1; n <= 4; ++n) send(n);
    }
    EXPECT_NE(printed.find("loyalty service: fetchMemberCards failed (status 500)"), std::string::npos)
        << printed;
    EXPECT_NE(printed.find("loyalty service: searchMember failed (no answer)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("loyalty service: fetchMerchantBalance answered no XML"), std::string::npos)
        << printed;
    const auto& s = ctx.config.loyalty;
    for (const std::string& secret :
         {kMail, std::string("neil"), kCard, kIdAlpha, s.accountCode, s.login, s.password,
          app::loyaltyAuthorization(s).substr(6), std::string("webapi.do"), std::string("FidelityMember")})
        EXPECT_EQ(printed.find(secret), std::string::npos) << secret << " in\n" << printed;
}

}  // namespace
