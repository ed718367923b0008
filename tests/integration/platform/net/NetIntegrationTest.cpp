// The desktop HTTP client against a server on loopback, driven from the headless host.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "platform/qt/QtHttp.h"
#include "tests/integration/platform/LoopbackServer.h"

using namespace platform;

namespace {

// Sends real HTTP requests through a HeadlessHost whose client is replaced by QtHttp, and checks
// what comes back from httplib routes. The fixture registers its routes before it starts the
// server, which answers on a thread of its own. Replies come through the host's run loop, so a
// test sees them only while waitFor pumps it. Single requests go through send, which hands back
// the reply, while downloads report events that the test collects. The handlers leave lastType and
// hits for the test to read once the answer is in.
HeadlessOptions withRealClient() {
    HeadlessOptions o;
    o.realHttp = [](RunLoop& loop, const Files& files) { return std::make_unique<QtHttp>(loop, &files); };
    return o;
}

class NetIntegration : public ::testing::Test {
  protected:
    NetIntegration() : host(withRealClient()) {
        auto& s = server.server;
        s.Post("/app/echo.php", [this](const httplib::Request& req, httplib::Response& res) {
            lastType = req.get_header_value("Content-Type");
            res.set_content(req.body, "application/octet-stream");
        });
        s.Get("/slow.php", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        s.Get("/fail.php", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        s.Get("/moved.php",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/files/a.png"); });
        // The pause keeps the transfer open while a second download of the same address is
        // pending; hits tells whether that one made a request of its own.
        s.Get("/files/a.png", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            // The explicit length of 10 keeps the bytes from the embedded NUL on, where a plain C
            // string would end.
            res.set_content(std::string("\x89PNG\r\n\x1a\n\0\x01", 10), "image/png");
        });
        s.Get("/files/missing.png", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<html>Not found</html>", "text/html");
        });
        server.start();
    }

    // Runs the host's loop on real time until `done` holds (at most 10 s).
    bool waitFor(const std::function<bool()>& done) { return pumpUntil(host.loop, done, 10000); }

    // Returns nothing when no reply came within waitFor's limit, so callers assert on the result
    // before reading it.
    std::optional<HttpResponse> send(HttpRequest request) {
        std::optional<HttpResponse> reply;
        host.http().request(std::move(request), [&](const HttpResponse& r) { reply = r; });
        EXPECT_FALSE(reply) << "a reply must never arrive inside request()";
        waitFor([&] { return reply.has_value(); });
        return reply;
    }

    LoopbackServer server;
    HeadlessHost host;
    std::string lastType;
    std::atomic<int> hits{0};
};

TEST_F(NetIntegration, PostBodyReachesTheServerByteForByte) {
    std::optional<HttpResponse> reply;
    postForm(host.http(), server.url("/app/echo.php"),
             {{"IDrequest", "Bar & Co = 100% été"}, {"cityCode", "42"}, {"VERS", "1.5"}},
             [&](const HttpResponse& r) { reply = r; });
    ASSERT_TRUE(waitFor([&] { return reply.has_value(); }));
    EXPECT_FALSE(reply->isError);
    EXPECT_EQ(reply->status, 200);
    // Spaces become +, the characters &, = and % are escaped, and é goes out as its two UTF-8
    // bytes, C3 A9. The fields keep the order given: sorted by name, VERS would come before
    // cityCode.
    EXPECT_EQ(reply->response, "IDrequest=Bar+%26+Co+%3D+100%25+%C3%A9t%C3%A9&cityCode=42&VERS=1.5");
    EXPECT_EQ(lastType, "application/x-www-form-urlencoded");

    // Fifteen bytes: six that hold a NUL, a byte that is not valid UTF-8 and a line break, then
    // nine of JSON. A client that handled the body as text would cut or change it.
    const std::string raw("a\0b\xff\r\n{\"k\":\"v\"}", 15);
    auto echoed =
        send(HttpRequest{server.url("/app/echo.php"), "POST", {{"Content-Type", "application/json"}}, raw});
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->response, raw);
    EXPECT_EQ(lastType, "application/json");
}

TEST_F(NetIntegration, SlowAnswerTimesOut) {
    // The limit of 300 ms runs out long before the route answers at 1500 ms.
    auto reply = send(HttpRequest{server.url("/slow.php"), "GET", {}, "", 300});
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->isError);
    EXPECT_EQ(reply->errorMessage, "timeout");
    EXPECT_EQ(reply->status, 0);
}

TEST_F(NetIntegration, ServerErrorIsAnAnswerAndRefusalIsAnError) {
    auto failed = send(HttpRequest{server.url("/fail.php"), "GET"});
    ASSERT_TRUE(failed);
    // A 500 still counts as an answer: isError is for requests that got none, such as the refused
    // port and the ftp address below.
    EXPECT_FALSE(failed->isError);
    EXPECT_EQ(failed->status, 500);
    EXPECT_EQ(failed->response, "boom");

    auto refused = send(HttpRequest{"http://127.0.0.1:" + std::to_string(refusedPort()) + "/x.php", "GET"});
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->isError);
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->errorMessage.empty());

    auto bad = send(HttpRequest{"ftp://127.0.0.1/x", "GET"});
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->isError);
}

TEST_F(NetIntegration, RedirectsAreFollowed) {
    auto reply = send(HttpRequest{server.url("/moved.php"), "GET"});
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->response.substr(1, 3), "PNG");
}

TEST_F(NetIntegration, DownloadsRenameOn2xxShareOneTransferAndLeaveNothingOn404) {
    std::vector<DownloadEvent> ended;
    auto track = [&](const DownloadEvent& e) {
        if (e.phase == DownloadEvent::Phase::Ended) ended.push_back(e);
    };
    host.http().download(server.url("/files/a.png"), Dir::Temporary, "imgs/a.png", track);
    host.http().download(server.url("/files/a.png"), Dir::Temporary, "imgs/a.png", track);
    host.http().download(server.url("/files/missing.png"), Dir::Temporary, "imgs/missing.png", track);
    ASSERT_TRUE(waitFor([&] { return ended.size() == 3; }));
    // Two downloads of a.png ended, yet its route ran once: the second shared the first one's
    // transfer.
    EXPECT_EQ(hits.load(), 1);
    int ok = 0;
    for (auto& e : ended) ok += e.isError ? 0 : 1;
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(host.files.read(Dir::Temporary, "imgs/a.png"), std::string("\x89PNG\r\n\x1a\n\0\x01", 10));
    // Neither missing.png nor a partial file is left beside the finished picture.
    EXPECT_EQ(host.files.list(Dir::Temporary, "imgs"), (std::vector<std::string>{"a.png"}));
}

}  // namespace
