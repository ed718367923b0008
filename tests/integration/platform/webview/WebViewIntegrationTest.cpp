// The desktop web view (Qt WebEngine, offscreen) loading pages served on loopback.
#include <gtest/gtest.h>

#include <QWidget>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/native/NativeViews.h"
#include "platform/qt/QtHttp.h"
#include "platform/qt/QtNatives.h"
#include "tests/integration/platform/LoopbackServer.h"
#include "tests/support/DesktopWebEngine.h"

using namespace platform;

namespace {

using webengine::webEngineProblem;

// Loads pages from a loopback server, and one from a file, in Qt WebEngine views, and checks the
// events the views report, the cookies they share and the file access they refuse. SetUp builds
// the chain from Files to NativeViews to QtNatives over a temporary folder, then adds the routes
// and starts the server. A test makes a view with a vector that gathers its events, requests an
// address and pumps with waitFor until the event it expects is there. Page handlers run on the
// server's thread, so the cookie they record is kept under a mutex.
class WebViewIntegration : public ::testing::Test {
  protected:
    void SetUp() override {
        // Comes first, as the skip leaves SetUp at once and nothing below is built. TearDown still
        // runs then, which is why it checks for an empty root.
        if (auto problem = webEngineProblem()) GTEST_SKIP() << "Qt WebEngine cannot start here: " << *problem;
        std::string pattern = (std::filesystem::temp_directory_path() / "tavelo-web-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs the string's own
        // buffer; root is set only once the folder exists.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root = pattern;
        for (const char* d : {"res", "doc", "tmp", "caches"})
            std::filesystem::create_directories(root + "/" + d);
        files = std::make_unique<Files>(Roots{root + "/res", root + "/doc", root + "/tmp", root + "/caches"});
        native = std::make_unique<NativeViews>(loop, stage, keys, *files);
        window.resize(320, 480);
        qt = std::make_unique<QtNatives>(*native, &window, 1.0, "");
        window.show();

        auto& s = server.server;
        s.Get("/start", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "<html><body><form id='f' action='/sent' method='post'><input name='q' value='x'></form>"
                "<script>setTimeout(function(){document.getElementById('f').submit();}, 100);</script>"
                "</body></html>",
                "text/html");
        });
        s.Post("/sent", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/landing?contenu=eyJ9");
        });
        s.Get("/landing", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>landed</body></html>", "text/html");
        });
        s.Get("/setcookie", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "panier=42; Path=/");
            res.set_content("<html><body>basket</body></html>", "text/html");
        });
        s.Get("/readcookie", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            cookieSeen = req.get_header_value("Cookie");
            res.set_content("<html><body>status</body></html>", "text/html");
        });
        server.start();
    }

    void TearDown() override {
        // QtNatives works on the NativeViews object, so it goes first; the folder is removed after
        // both.
        qt.reset();
        native.reset();
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }

    std::shared_ptr<WebView> view(std::vector<WebEvent>& events) {
        // Out of sight, as the hidden basket-status view is.
        auto w = native->newWebView(-1000, -1000, 100, 100);
        // The listener holds a reference to the vector, which must therefore outlive the delivery
        // of events; the tests declare it before the view.
        w->setListener([&events](const WebEvent& e) { events.push_back(e); });
        return w;
    }

    // Counts finished loads only: an address that was merely announced, or whose load failed, does
    // not match.
    static bool hasLoaded(const std::vector<WebEvent>& events, const std::string& piece) {
        for (auto& e : events)
            if (e.type == "loaded" && e.url.find(piece) != std::string::npos) return true;
        return false;
    }

    bool waitFor(const std::function<bool()>& done) {
        return pumpUntil(
            loop,
            [&] {
                // Synced before each check, so that what the test or the page changed in the
                // native views reaches the widgets while the loop runs.
                qt->sync();
                return done();
            },
            20000);
    }

    RunLoop loop;
    Stage stage;
    Keys keys;
    std::string root;
    std::unique_ptr<Files> files;
    std::unique_ptr<NativeViews> native;
    QWidget window;
    std::unique_ptr<QtNatives> qt;
    LoopbackServer server;
    std::mutex mutex;
    std::string cookieSeen;
};

TEST_F(WebViewIntegration, ReportsEveryAddressItIsAboutToLoad) {
    std::vector<WebEvent> events;
    auto w = view(events);
    w->request(server.url("/start"));
    ASSERT_TRUE(waitFor([&] { return hasLoaded(events, "/landing"); }));
    std::vector<std::string> seen;
    for (auto& e : events) {
        EXPECT_FALSE(e.isError()) << e.errorCode << " " << e.errorMessage;
        seen.push_back(e.type + " " + e.url.substr(e.url.find('/', 8)));
    }
    // The first load, the form it submits, the redirect that answers, and each finished page.
    const std::vector<std::string> expected = {"other /start", "loaded /start", "form /sent",
                                               "other /landing?contenu=eyJ9", "loaded /landing?contenu=eyJ9"};
    // The whole list is compared, so a missing, doubled or reordered event fails too. The page
    // waits 100 ms before it submits its form, and its own "loaded" is expected ahead of that.
    EXPECT_EQ(seen, expected);
}

TEST_F(WebViewIntegration, TheWebEngineLoadsWithTheFirstWebView) {
    // A text field needs no web engine: the app's start-up makes fields long before any web view.
    auto field = native->newTextField(0, 0, 100, 30);
    qt->sync();
    EXPECT_FALSE(qt->hasWebEngine());
    std::vector<WebEvent> events;
    auto w = view(events);
    // No sync in between: making the web view is itself what loads the engine, even for a view out
    // of sight.
    EXPECT_TRUE(qt->hasWebEngine());
    w->request(server.url("/landing"));
    ASSERT_TRUE(waitFor([&] { return hasLoaded(events, "/landing"); }));
}

TEST_F(WebViewIntegration, AllViewsShareOneCookieStore) {
    std::vector<WebEvent> basket, status;
    auto a = view(basket);
    a->request(server.url("/setcookie"));
    ASSERT_TRUE(waitFor([&] { return hasLoaded(basket, "/setcookie"); }));
    auto b = view(status);
    b->request(server.url("/readcookie"));
    ASSERT_TRUE(waitFor([&] { return hasLoaded(status, "/readcookie"); }));
    std::lock_guard lock(mutex);
    // The second view sent the cookie that the first one was given. Only the name and value travel
    // back, without the Path attribute.
    EXPECT_EQ(cookieSeen, "panier=42");
}

TEST_F(WebViewIntegration, LoadErrorsAndFileAccess) {
    std::vector<WebEvent> events;
    auto w = view(events);
    w->request("http://127.0.0.1:" + std::to_string(refusedPort()) + "/jeux");
    ASSERT_TRUE(waitFor([&] {
        for (auto& e : events)
            if (e.isError()) return true;
        return false;
    }));
    EXPECT_FALSE(events.back().errorMessage.empty());

    // A page the app wrote into its temporary directory loads; from it, a file elsewhere is refused.
    const std::string secret = files->path(Dir::Documents, "app.sqlite");
    // The file really exists, so the error expected below cannot come from a missing one.
    ASSERT_TRUE(files->write(Dir::Documents, "app.sqlite", "rows"));
    ASSERT_TRUE(files->write(Dir::Temporary, "map.html",
                             "<html><body>map<script>setTimeout(function(){location.href='file://" + secret +
                                 "';}, 100);</script></body></html>"));
    // The refused connection's error is still in the list and would end the next wait at once.
    events.clear();
    w->requestFile(Dir::Temporary, "map.html");
    ASSERT_TRUE(waitFor([&] {
        for (auto& e : events)
            if (e.isError()) return true;
        return false;
    }));
    EXPECT_TRUE(hasLoaded(events, "map.html"));
    // The error names the document the script tried to open, while the page itself had loaded; the
    // last check makes sure that no load of the document was reported either.
    EXPECT_EQ(events.back().url, "file://" + secret);
    EXPECT_FALSE(hasLoaded(events, "app.sqlite"));
}

}  // namespace
