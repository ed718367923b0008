/*
 * Checks requests and downloads against scripted replies on a headless host whose clock moves only
 * when a test advances it, so delays and timeouts take no real time. A test first registers rules
 * by script name, then sends through postForm, httpGet, request or download, and advances the host
 * to let the replies come. The callbacks append to vectors held by the fixture, and the tests read
 * results and order from there. The download fixture adds the began and ended phases, and its
 * tests also look at the host's files.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"

using namespace platform;

namespace {

// A headless host with its scripted transport, and the replies each test collects.
class HttpTest : public ::testing::Test {
  protected:
    HttpTest() : http(host.net()) {}

    // The tag is captured by value because the callback runs long after this call has returned.
    // Both vectors grow together, so order[i] names the request that replies[i] answers.
    HttpCallback collect(std::string tag) {
        return [this, tag](const HttpResponse& r) {
            order.push_back(tag);
            replies.push_back(r);
        };
    }

    // Must stay declared before http: members are initialised in declaration order, and http is
    // bound to what host.net() returns.
    HeadlessHost host;
    ScriptedHttp& http;
    std::vector<std::string> order;
    std::vector<HttpResponse> replies;
};

TEST_F(HttpTest, RepliesComeThroughTheRunLoopNeverInsideRequest) {
    http.on("json_bp_multiV.php", ScriptedReply::ok(R"({"comm1":{}})", 40));
    postForm(http, "https://srv/app/json_bp_multiV.php", {{"cityCode", "42"}}, collect("bp"));
    EXPECT_TRUE(order.empty());
    // The reply is due at 40 ms: nothing may have come at 30, and it must be there at 50.
    host.advance(30);
    EXPECT_TRUE(order.empty());
    host.advance(20);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_FALSE(replies[0].isError);
    EXPECT_EQ(replies[0].status, 200);
    EXPECT_EQ(replies[0].response, R"({"comm1":{}})");
    EXPECT_EQ(replies[0].url, "https://srv/app/json_bp_multiV.php");
}

TEST_F(HttpTest, HeldRepliesArriveInTheOrderTheyAreReleased) {
    http.on("json_cat_multiV.php", ScriptedReply::ok("cat").held());
    http.on("json_actu_v2_multiV.php", ScriptedReply::ok("actu").held());
    postForm(http, "https://srv/app/json_cat_multiV.php", {}, collect("cat"));
    postForm(http, "https://srv/app/json_actu_v2_multiV.php", {}, collect("actu"));
    // A held reply waits for release(), not for time, so even a full second brings nothing.
    host.advance(1000);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(http.heldCount(), 2u);
    // Released by name, the second request is answered first; the release() without a name then
    // lets go the one that is left.
    ASSERT_TRUE(http.release("json_actu_v2_multiV.php"));
    host.advance(50);
    ASSERT_TRUE(http.release());
    host.advance(50);
    EXPECT_EQ(order, (std::vector<std::string>{"actu", "cat"}));
    EXPECT_EQ(replies[1].response, "cat");
}

TEST_F(HttpTest, ReplyAfterItsScreenIsGoneIsDropped) {
    http.on("json_multiV.php", ScriptedReply::ok("{}", 100));
    LifeToken screen;
    // Only this request is tied to the token. The second, to the same script but without an owner,
    // shows that the rule does answer and that just the owned callback is dropped.
    postForm(http, "https://srv/app/json_multiV.php", {}, collect("gone"), screen.watch());
    postForm(http, "https://srv/app/json_multiV.php", {}, collect("kept"));
    screen.end();
    host.advance(200);
    EXPECT_EQ(order, (std::vector<std::string>{"kept"}));
}

TEST_F(HttpTest, FailuresAsTheAppSeesThem) {
    http.on("down.php", ScriptedReply::failure("The network connection was lost."));
    http.on("error.php", ScriptedReply::httpStatus(500, "Internal Server Error"));
    http.on("broken.php", ScriptedReply::broken());
    httpGet(http, "https://srv/down.php", collect("down"));
    httpGet(http, "https://srv/error.php", collect("error"));
    httpGet(http, "https://srv/broken.php", collect("broken"));
    httpGet(http, "https://srv/unscripted.php", collect("offline"));
    // The request without a rule fails only after offlineDelayMs, so this step must stay shorter
    // than that delay for the three scripted replies to be seen alone.
    host.advance(40);
    EXPECT_EQ(order, (std::vector<std::string>{"down", "error", "broken"}));
    host.advance(http.offlineDelayMs);
    ASSERT_EQ(order.size(), 4u);
    // No answer at all: an error without status.
    EXPECT_TRUE(replies[0].isError);
    EXPECT_EQ(replies[0].status, 0);
    EXPECT_EQ(replies[0].errorMessage, "The network connection was lost.");
    // An answer with a failing status is not a transport error.
    EXPECT_FALSE(replies[1].isError);
    EXPECT_EQ(replies[1].status, 500);
    EXPECT_EQ(replies[1].response, "Internal Server Error");
    // A broken reply still counts as an answer: status 200 and no error flag, so these two fields
    // don't tell a caller that something went wrong.
    EXPECT_FALSE(replies[2].isError);
    EXPECT_EQ(replies[2].status, 200);
    EXPECT_TRUE(replies[3].isError);
    EXPECT_EQ(replies[3].errorMessage, "offline");
}

TEST_F(HttpTest, EveryRequestTimesOutOnce) {
    http.on("silent.php", ScriptedReply::noAnswer());
    http.on("slow.php", ScriptedReply::ok("late", 5000));
    // The last value is the time limit in milliseconds. The slow script would answer at 5000, well
    // after its request's limit of 2000.
    HttpRequest silent{"https://srv/silent.php", "GET", {}, "", 1500};
    HttpRequest slow{"https://srv/slow.php", "GET", {}, "", 2000};
    http.request(silent, collect("silent"));
    http.request(slow, collect("slow"));
    // One millisecond short of the first limit.
    host.advance(1499);
    EXPECT_TRUE(order.empty());
    // Goes past 5000 ms as well, so a late answer delivered after the timeout would show up as a
    // third entry.
    host.advance(10000);
    EXPECT_EQ(order, (std::vector<std::string>{"silent", "slow"}));
    for (auto& r : replies) {
        EXPECT_TRUE(r.isError);
        EXPECT_EQ(r.errorMessage, "timeout");
    }
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpTest, CancelledRequestNeverAnswers) {
    http.on("json_search_v2_multiV.php", ScriptedReply::ok("{}", 100));
    RequestId id = postForm(http, "https://srv/json_search_v2_multiV.php", {}, collect("search"));
    http.cancel(id);
    http.cancel(id);  // twice is harmless
    // Well past the 100 ms at which the reply was due.
    host.advance(500);
    EXPECT_TRUE(order.empty());
}

TEST_F(HttpTest, LatestMatchingRuleAnswersAndOnceRulesAreUsedUp) {
    http.on("json_bp_multiV.php", ScriptedReply::ok("any slot"));
    http.on("json_bp_multiV.php", ScriptedHttp::fieldIs("FROMwhere", "PAGE_Push"),
            ScriptedReply::ok("pushed"));
    http.once("json_bp_multiV.php", ScriptedReply::ok("first only"));
    // The one-time rule, registered last, takes the first request whatever its field says. With it
    // used up, the second matches the PAGE_Push rule, and the third fails that condition and falls
    // back to the oldest rule. The query in the address doesn't hinder the match on the script
    // name.
    for (const char* from : {"PAGE_BonsPlans", "PAGE_Push", "PAGE_BonsPlans"})
        postForm(http, "https://srv/app/json_bp_multiV.php?x=1", {{"FROMwhere", from}}, collect(from));
    host.advance(50);
    ASSERT_EQ(replies.size(), 3u);
    EXPECT_EQ(replies[0].response, "first only");
    EXPECT_EQ(replies[1].response, "pushed");
    EXPECT_EQ(replies[2].response, "any slot");
}

TEST_F(HttpTest, FormBodyIsPercentEncodedAndLoggedAsFields) {
    http.on("*", ScriptedReply::ok(""));
    postForm(http, "https://srv/app/json_search_v2_multiV.php",
             {{"whereFrom", "mainsearchinput"}, {"IDrequest", "Bar & Co = 100% été"}, {"cityCode", "42"}},
             collect("search"));
    const SentRequest* sent = http.last("json_search_v2_multiV.php");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->method, "POST");
    // Fields keep the order they were given in. A space becomes +, the separators & and = and the
    // percent sign are escaped, and é gives two escapes, one for each of its UTF-8 bytes.
    EXPECT_EQ(sent->body,
              "whereFrom=mainsearchinput&IDrequest=Bar+%26+Co+%3D+100%25+%C3%A9t%C3%A9&cityCode=42");
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"whereFrom", "IDrequest", "cityCode"}));
    EXPECT_EQ(sent->field("IDrequest"), "Bar & Co = 100% été");
    EXPECT_EQ(sent->header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(http.countTo("json_search_v2_multiV.php"), 1u);
}

TEST(ScriptName, IsTheLastPathSegmentWithoutQuery) {
    EXPECT_EQ(scriptName("https://h/app/json_bp.php?x=1#f"), "json_bp.php");
    EXPECT_EQ(scriptName("https://h/php/fcm/token.php?task=register"), "token.php");
    EXPECT_EQ(scriptName("https://h/"), "");
    // Without a path the result is empty, not the host name.
    EXPECT_EQ(scriptName("https://h"), "");
    EXPECT_EQ(scriptName("photo.jpg"), "photo.jpg");
}

// ---- Downloads --------------------------------------------------------------------------------

class DownloadTest : public HttpTest {
  protected:
    // Both phases are recorded in phases, but only the final events go into ended, so ended[i] is
    // the i-th download to finish.
    DownloadCallback track(std::string tag) {
        return [this, tag](const DownloadEvent& e) {
            phases.push_back(tag + (e.phase == DownloadEvent::Phase::Began ? ":began" : ":ended"));
            if (e.phase == DownloadEvent::Phase::Ended) ended.push_back(e);
        };
    }
    std::vector<std::string> phases;
    std::vector<DownloadEvent> ended;
};

TEST_F(DownloadTest, SuccessStoresTheFileUnderItsNameOnly) {
    // The length is given because the data ends in two zero bytes: built from the literal alone,
    // the string would stop at 8 bytes instead of 10.
    const std::string png("\x89PNG\r\n\x1a\n\0\0", 10);
    http.serveFile("photo1.png", png, 30);
    http.download("https://srv/img/photo1.png", Dir::Temporary, "imgs_bp1/photo1.png", track("a"));
    host.advance(10);
    EXPECT_EQ(phases, (std::vector<std::string>{"a:began"}));
    // At 10 ms of 30 the download has begun, but nothing may be visible under the final name yet.
    EXPECT_FALSE(host.files.exists(Dir::Temporary, "imgs_bp1/photo1.png"));
    host.advance(50);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_FALSE(ended[0].isError);
    EXPECT_EQ(ended[0].status, 200);
    EXPECT_EQ(ended[0].relativePath, "imgs_bp1/photo1.png");
    EXPECT_EQ(ended[0].path, host.files.path(Dir::Temporary, "imgs_bp1/photo1.png"));
    EXPECT_EQ(host.files.read(Dir::Temporary, "imgs_bp1/photo1.png"), png);
    // The folder holds the finished file alone, with no partial one left beside it.
    EXPECT_EQ(host.files.list(Dir::Temporary, "imgs_bp1"), (std::vector<std::string>{"photo1.png"}));
    EXPECT_EQ(http.last()->method, "GET");
}

TEST_F(DownloadTest, FailuresLeaveNoFileAndKeepAnEarlierOne) {
    http.on("missing.jpg", ScriptedReply::httpStatus(404, "<html>Not found</html>"));
    http.on("cut.jpg", ScriptedReply::failure("The network connection was lost."));
    ASSERT_TRUE(host.files.write(Dir::Caches, "feeds/cut.jpg", "old"));
    http.download("https://srv/missing.jpg", Dir::Temporary, "MesPhotosVille/missing.jpg", track("404"));
    http.download("https://srv/cut.jpg", Dir::Caches, "feeds/cut.jpg", track("cut"));
    host.advance(100);
    ASSERT_EQ(ended.size(), 2u);
    // Unlike a plain request, where a failing status leaves isError false, a download treats 404
    // as an error, and the page sent with it is not stored.
    EXPECT_TRUE(ended[0].isError);
    EXPECT_EQ(ended[0].status, 404);
    EXPECT_TRUE(ended[1].isError);
    EXPECT_TRUE(host.files.list(Dir::Temporary, "MesPhotosVille").empty());
    EXPECT_EQ(host.files.read(Dir::Caches, "feeds/cut.jpg"), "old");
    EXPECT_EQ(host.files.list(Dir::Caches, "feeds"), (std::vector<std::string>{"cut.jpg"}));
}

TEST_F(DownloadTest, TwoDownloadsOfOneFileShareOneTransfer) {
    http.serveFile("logo.png", "bytes", 100);
    http.download("https://srv/logo.png", Dir::Temporary, "logo.png", track("first"));
    // Halfway through the 100 ms transfer, so the second call finds it still running and joins it.
    // Each caller still gets its own began and ended.
    host.advance(50);
    http.download("https://srv/logo.png", Dir::Temporary, "logo.png", track("second"));
    EXPECT_EQ(http.downloadsInFlight(), 1u);
    host.advance(100);
    EXPECT_EQ(http.countTo("logo.png"), 1u);
    EXPECT_EQ(phases,
              (std::vector<std::string>{"first:began", "second:began", "first:ended", "second:ended"}));
    for (auto& e : ended) EXPECT_FALSE(e.isError);
    // Once finished, a new download of the same file makes a new transfer.
    http.download("https://srv/logo.png", Dir::Temporary, "logo.png", track("third"));
    host.advance(200);
    EXPECT_EQ(http.countTo("logo.png"), 2u);
}

TEST_F(DownloadTest, DeadOwnerIsSilencedButTheFileIsStored) {
    http.serveFile("p.jpg", "jpeg", 30);
    LifeToken gallery;
    http.download("https://srv/p.jpg", Dir::Temporary, "MesPhotosVille/p.jpg", track("gallery"),
                  gallery.watch());
    // Ended before time advances, so even the began event is withheld. The transfer itself goes on
    // and stores the file.
    gallery.end();
    host.advance(100);
    EXPECT_TRUE(phases.empty());
    EXPECT_TRUE(host.files.exists(Dir::Temporary, "MesPhotosVille/p.jpg"));
}

TEST_F(DownloadTest, RefusedTargetsEndInErrorWithoutARequest) {
    http.serveFile("x.png", "x");
    // Three targets that can't be written: a path that climbs out of its directory, the resource
    // directory, and an empty name. Each still reports an end, so a caller waiting for one isn't
    // left hanging.
    http.download("https://srv/x.png", Dir::Temporary, "../x.png", track("escape"));
    http.download("https://srv/x.png", Dir::Resource, "x.png", track("resource"));
    http.download("https://srv/x.png", Dir::Temporary, "", track("empty"));
    host.advance(50);
    ASSERT_EQ(ended.size(), 3u);
    for (auto& e : ended) EXPECT_TRUE(e.isError);
    // The script would have served x.png, so the empty log shows that the targets were refused
    // before anything was sent.
    EXPECT_TRUE(http.log().empty());
}

}  // namespace
