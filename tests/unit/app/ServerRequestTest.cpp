// The one request path: the form it sends, the outcome a caller gets, and the replies it drops (a
// town no longer chosen, a request superseded or cancelled on its channel).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/ServerRequest.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using platform::ScriptedReply;

// The context is built on the host's platform, so host must stay declared before ctx: members are
// constructed in declaration order and destroyed in reverse.
class ServerRequestTest : public ::testing::Test {
  protected:
    ServerRequestTest() : ctx(host.platform()) {}

    // Posts to "test.php" and keeps what the caller is handed.
    void post(app::ContentRequest request) {
        // Overwrites any script the caller set, so that one scripted address serves these tests.
        request.script = "test.php";
        // Replies are delivered as the host's clock moves, so a test calls host.advance before it
        // looks at them.
        ctx.requests.post(std::move(request), [this](const app::ServerReply& r) { replies.push_back(r); });
    }

    platform::HeadlessHost host;
    app::AppContext ctx;
    // In order of arrival, which need not be the order of posting.
    std::vector<app::ServerReply> replies;
};

TEST_F(ServerRequestTest, TheFormHasTheScriptsFieldsAroundTheCommonOnesPercentEncoded) {
    ctx.session.maville = "Saint-Pré";
    host.net().on("test.php", ScriptedReply::ok("{}"));
    // The value holds a space, an ampersand, an equals sign, a percent and a plus, each of which
    // would change the form if sent raw.
    post({.lead = {{"whereFrom", "mainsearchinput"}, {"IDrequest", "pain & vin = 100%+"}},
          .tail = {{"ID", "7"}}});
    // The default sends city code, version and town; CityVersion drops the town, and City keeps
    // the city code alone.
    post({.common = app::CommonFields::CityVersion});
    post({.common = app::CommonFields::City});
    host.advance(100);
    const auto sent = host.net().sentTo("test.php");
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].url, ctx.config.RequestFolder() + "test.php");
    EXPECT_EQ(sent[0].method, "POST");
    // Form encoding writes a space as + and a real plus as %2B; the accented letter goes as its
    // two UTF-8 bytes, %C3%A9.
    EXPECT_EQ(sent[0].body, "whereFrom=mainsearchinput&IDrequest=pain+%26+vin+%3D+100%25%2B&cityCode=" +
                                ctx.config.citycode + "&VERS=" + ctx.config.verscode +
                                "&maVille=Saint-Pr%C3%A9&ID=7");
    EXPECT_EQ(sent[1].fieldKeys(), (std::vector<std::string>{"cityCode", "VERS"}));
    EXPECT_EQ(sent[2].body, "cityCode=" + ctx.config.citycode);
}

TEST_F(ServerRequestTest, TheCallerGetsTheBodyOfASuccessOrWhyThereIsNone) {
    struct Case {
        const char* what;
        ScriptedReply reply;
        // nullopt means no body was handed over, which differs from the empty string of an empty
        // success.
        std::optional<std::string> body;
        std::string failure;
    };
    // The 500 row carries the same body as the success, to show that the text of an error reply is
    // withheld from the caller.
    for (const Case& c :
         {Case{"a success", ScriptedReply::ok("{\"comm1\":[]}"), "{\"comm1\":[]}", ""},
          Case{"an empty success", ScriptedReply::httpStatus(204), "", ""},
          Case{"a server error", ScriptedReply::httpStatus(500, "{\"comm1\":[]}"), std::nullopt,
               "status 500"},
          Case{"a redirect", ScriptedReply::httpStatus(302), std::nullopt, "status 302"},
          Case{"no answer", ScriptedReply::failure("offline"), std::nullopt, "no answer (offline)"}}) {
        SCOPED_TRACE(c.what);
        // Without this the count below would include the replies of earlier rows.
        replies.clear();
        host.net().once("test.php", c.reply);
        post({});
        host.advance(100);
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].body, c.body);
        EXPECT_EQ(replies[0].failure, c.failure);
    }
}

TEST_F(ServerRequestTest, AReplyForATownNoLongerChosenIsDroppedUnlessAnyTownCounts) {
    ctx.session.maville = "Selbrine";
    // The 200 ms delay keeps the first two requests in flight while the town changes.
    host.net().on("test.php", ScriptedReply::ok("{}", 200));
    post({});
    post({.town = app::TownRule::AnyTown});
    ctx.session.maville = "Calvenne";
    post({});
    host.advance(300);
    // The AnyTown request and the one posted under Calvenne are the two that arrive.
    ASSERT_EQ(replies.size(), 2u) << "the first request's reply belongs to the earlier pick";
}

// A newer request on a channel supersedes the older one, whose reply never comes; cancelling the
// channel ends the one pending; other channels and requests without one are left alone.
TEST_F(ServerRequestTest, ANewerRequestOnItsChannelSupersedesTheOlderOne) {
    std::vector<std::string> order;
    host.net().on("test.php", ScriptedReply::ok("{}", 200));
    auto send = [&](const std::string& name, const std::string& channel) {
        // The name is captured by copy because the callback runs after send has returned, when the
        // temporary string is gone.
        ctx.requests.post({.script = "test.php", .lead = {{"n", name}}, .channel = channel},
                          [&order, name](const app::ServerReply&) { order.push_back(name); });
    };
    send("first", "search");
    send("other", "merchants");
    send("free", "");
    host.advance(50);
    // Sent at 50 ms, it takes over from "first", due at 200 ms; "other" and "free" arrive at 200
    // ms and "second" at 250 ms.
    send("second", "search");
    EXPECT_TRUE(ctx.requests.pending("search"));
    host.advance(300);
    EXPECT_EQ(order, (std::vector<std::string>{"other", "free", "second"}));
    EXPECT_FALSE(ctx.requests.pending("search"));

    send("cancelled", "search");
    ctx.requests.cancel("search");
    // Checked before the clock moves: cancelling frees the channel at once.
    EXPECT_FALSE(ctx.requests.pending("search"));
    host.advance(300);
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(host.net().pendingCount(), 0u) << "a superseded or cancelled request is cancelled on the wire";
}

TEST_F(ServerRequestTest, AnAddressedRequestGoesAsItIsAndIsLoggedByItsName) {
    host.net().on("token.php", ScriptedReply::httpStatus(404));
    std::vector<std::string> printed;
    platform::setPrintSink([&](std::string_view line) { printed.emplace_back(line); });
    ctx.requests.send({.name = "push token registration",
                       .address = "https://push.example/php/fcm/token.php?devicetoken=secret-tok",
                       .headers = {{"Content-Type", "application/json"}}},
                      [this](const app::ServerReply& r) { replies.push_back(r); });
    host.advance(100);
    // Reset before the assertions: a fatal one leaves the test, and the sink would go on writing
    // to a vector that no longer exists.
    platform::setPrintSink({});
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, 404);
    const auto sent = host.net().sentTo("token.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
    ASSERT_EQ(printed.size(), 1u);
    // Matching the whole line also shows that the address, with the token in its query, stays out
    // of the log.
    EXPECT_EQ(printed[0], "push token registration: request failed, status 404");
}

}  // namespace
