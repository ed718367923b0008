// The run-time switches (slow and failing scripts), the request log, push registration and the push
// queue, and the server's lifecycle.

#include <set>
#include <thread>

#include "tests/integration/demo/DemoClient.h"

using namespace demotest;

namespace {

// Each test sends real HTTP requests to a running demo server, then checks the answers and the
// state the server object exposes. The switches are set by script name, and each failure or delay
// lasts until it is reset, so the tests call the same script before and after clearing it. Log and
// push tests read back what earlier requests left behind, which makes their order of calls matter.
// The lifecycle tests create their own server, because they check starting and stopping
// themselves.
const std::string kCategories = "cityCode=selbrine&VERS=20231019&maVille=Toutes";

class Switches : public DemoServerTest {};

TEST_F(Switches, FailingScriptAnswersAServerErrorOrABrokenBodyUntilCleared) {
    server_->setFailure("json_cat_multiV.php", demo::Failure::ServerError);
    EXPECT_EQ(script("json_cat_multiV.php", kCategories).status, 500);
    // Called while the failure is still set, to show that the switch acts on the named script and
    // not on the whole server.
    EXPECT_EQ(script("jsonjc.php", "whereFrom=tavelojc&jcconcours=1&" + common()).status, 200)
        << "other scripts answer";

    server_->setFailure("json_cat_multiV.php", demo::Failure::BrokenBody);
    // The status stays 200 here, so a caller notices this failure only when parsing: the body has
    // text, but json() yields no value.
    Answer broken = script("json_cat_multiV.php", kCategories);
    EXPECT_EQ(broken.status, 200);
    EXPECT_FALSE(broken.body.empty());
    EXPECT_FALSE(broken.json().has_value());

    server_->setFailure("json_cat_multiV.php", demo::Failure::None);
    EXPECT_TRUE(script("json_cat_multiV.php", kCategories).json().has_value());
}

TEST_F(Switches, SlowScriptOutlastsAShortClientTimeoutUntilCleared) {
    server_->setSlowReply("json_cat_multiV.php", 5000);
    // The delay of 5000 ms far exceeds this 150 ms limit, so the client gives up first and reports
    // status 0. The limit is not restored, so the call after clearing must also be answered within
    // it.
    www_->setReadTimeout(150);
    EXPECT_EQ(script("json_cat_multiV.php", kCategories).status, 0)
        << "no answer within the client's time-out";
    server_->setSlowReply("json_cat_multiV.php", 0);
    EXPECT_EQ(script("json_cat_multiV.php", kCategories).status, 200);
}

TEST_F(Switches, StopEndsAWaitingSlowReply) {
    // Longer than the test's own time-out: a stop that waited for the reply would fail the test.
    server_->setSlowReply("json_cat_multiV.php", 600000);
    // The request blocks while the reply is delayed, so it runs on its own thread and leaves this
    // one free to call stop().
    std::thread caller([&] { script("json_cat_multiV.php", kCategories); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // let the request reach its wait
    server_->stop();
    // Joining is required before the thread object goes out of scope: destroying a joinable
    // std::thread terminates the program.
    caller.join();
    EXPECT_FALSE(server_->running());
    server_->stop();  // a second stop does nothing
}

TEST_F(Switches, LogKeepsHostFieldsAndHeadersButNoCookies) {
    script("json_cat_multiV.php", kCategories + "&nom=Caf%C3%A9+du+Pont");
    city_->get("/panier/?appli=true&siteV3=1");  // opens a session
    city_->get("/panier/?appli=true&siteV3=1");  // sends its cookie
    auto log = server_->requestLog();
    ASSERT_EQ(log.size(), 3u);

    EXPECT_EQ(log[0].host, demo::HostRole::Www);
    EXPECT_EQ(log[0].method, "POST");
    EXPECT_EQ(log[0].path, "/app/requestbdd/json_cat_multiV.php");
    EXPECT_EQ(log[0].script, "json_cat_multiV.php");
    // Fields are logged decoded and in the order sent: %C3%A9 is the two UTF-8 bytes of é, and
    // each plus becomes a space.
    EXPECT_EQ(
        log[0].form,
        (demo::Fields{
            {"cityCode", "selbrine"}, {"VERS", "20231019"}, {"maVille", "Toutes"}, {"nom", "Café du Pont"}}));
    EXPECT_EQ(log[0].field("maVille"), "Toutes");
    EXPECT_EQ(log[0].status, 200);

    EXPECT_EQ(log[2].host, demo::HostRole::City);
    EXPECT_EQ(log[2].query, (demo::Fields{{"appli", "true"}, {"siteV3", "1"}}));
    // Entry 2 is the one to check: entry 1 was sent before the client had a cookie, so finding
    // none there would prove nothing.
    for (const auto& [k, v] : log[2].headers) EXPECT_NE(k, "Cookie");
    // An empty header list would also pass the cookie check, so this confirms that other headers
    // are kept.
    bool hasHost = false;
    for (const auto& [k, v] : log[2].headers) hasHost |= k == "Host";
    EXPECT_TRUE(hasHost);

    server_->clearLog();
    EXPECT_TRUE(server_->requestLog().empty());
}

TEST_F(Switches, PushRegistrationKeepsTokensAndTheQueueHandsOutMessagesInOrder) {
    const std::string folder = "/administration/push/php/fcm/token.php?task=register&citycode=selbrine";
    EXPECT_EQ(www_->get(folder + "&devicetoken=tok:A1").json().value()["success"], true);
    EXPECT_EQ(www_->get(folder).status, 200) << "a registration without a token yet";
    // The registration without a token was answered with 200 but added no entry, so the list still
    // holds one token.
    EXPECT_EQ(server_->pushTokens(), std::vector<std::string>{"tok:A1"});
    www_->get(folder + "&action=del&devicetoken=tok:A1");
    EXPECT_TRUE(server_->pushTokens().empty());
    EXPECT_EQ(www_->get("/administration/push/php/fcm/token.php?task=register&citycode=montclar").status,
              400);

    // An empty queue answers 204. Each poll removes the message it returns, so two queued messages
    // give two answers and then 204 again.
    EXPECT_EQ(www_->get("/demo/push/next").status, 204);
    server_->queuePush({"Nouveau bon plan", "default", "-20%", "Chez Léa", "5003", "bp", "1"});
    server_->queuePush({"Actualité", "default", "Travaux", "Grande Rue", "7030", "act", "3"});
    Json first = www_->get("/demo/push/next").json().value();
    // The last five queued values fill the custom object in order, from "-20%" as titre to "1" as
    // actnumber; the first two are not part of it.
    EXPECT_EQ(
        first["custom"],
        Json::parse(R"({"titre":"-20%","message":"Chez Léa","id":"5003","typebp":"bp","actnumber":"1"})"));
    EXPECT_EQ(www_->get("/demo/push/next").json().value()["custom"]["typebp"], "act");
    EXPECT_EQ(www_->get("/demo/push/next").status, 204);
    for (const auto& r : server_->requestLog())
        EXPECT_FALSE(r.path.starts_with("/demo/")) << "polling is not logged";
}

TEST(DemoServerLifecycle, UnreadableFixturesFailTheStartWithTheirReason) {
    demo::DemoServer server({.fixturesDir = "/nonexistent/fixtures"});
    // A try block lets the test read the exception's text, which must name the fixture file.
    try {
        server.start();
        FAIL() << "started without fixtures";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("edition.json"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(server.running());
}

TEST(DemoServerLifecycle, StopRightAfterStartEndsEveryListener) {
    // A stop that reached a listener before its accept loop ran was lost, and the join then never ended.
    demo::DemoServer server;
    // The outcome depends on thread timing, so one round could pass by luck. The rounds also show
    // that a stopped server can start again.
    for (int i = 0; i < 20; ++i) {
        server.start();
        server.stop();
    }
    EXPECT_FALSE(server.running());
}

TEST(DemoServerLifecycle, ListenersHaveTheirOwnPorts) {
    demo::DemoServer server;
    demo::DemoAddresses a = server.start();
    // A set drops duplicates, so its size is 4 only when all four addresses differ.
    std::set<std::string> bases{a.www, a.city, a.bare, a.loyalty};
    EXPECT_EQ(bases.size(), 4u);
    for (const auto& base : bases)
        EXPECT_TRUE(base.starts_with("http://127.0.0.1:") && base.ends_with("/")) << base;
    HostClient loyalty(a.loyalty);
    EXPECT_EQ(loyalty.get("/").status, 404) << "the loyalty host serves its web API alone";
    // A request answered with 404 is logged too, under the host that received it.
    EXPECT_EQ(server.requestLog().at(0).host, demo::HostRole::Loyalty);
}

}  // namespace
