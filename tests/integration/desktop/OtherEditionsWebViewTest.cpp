// The other editions page on the desktop host: the demo server's page in the real web view (Qt
// WebEngine, offscreen), its app links followed as a user or the page's script follows them, and the
// store address reaching the desktop (a stand-in browser) exactly as the page wrote it.
#include <gtest/gtest.h>

#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/city/AppLinks.h"
#include "demo/DemoServer.h"
#include "platform/qt/DesktopHost.h"
#include "platform/qt/QtHttp.h"
#include "screens/AppAssembly.h"
#include "tests/integration/desktop/StandInBrowser.h"
#include "tests/support/DemoPeer.h"
#include "tests/support/DesktopWebEngine.h"
#include "tests/unit/platform/TempFolder.h"

namespace {

class OtherEditionsWebView : public ::testing::Test {
  protected:
    void SetUp() override {
        addresses = server.start();
        platform::DesktopOptions options;
        options.dataDir = dataDir.path().string();
        options.scale = 1;
        host = std::make_unique<platform::DesktopHost>(options);
        ctx = std::make_unique<app::AppContext>(host->platform(),
                                                app::EditionConfig(demopeer::hostsOf(addresses)));
        screens::assembleApp(*ctx);
        host->window()->show();
        host->scenes.gotoScene("PAGE_AutresVilles", {platform::Effect::None, 0});
    }
    void TearDown() override {
        ctx.reset();
        host.reset();
        server.stop();
    }

    bool waitFor(const std::function<bool()>& done, double ms = 20000) {
        return webengine::waitOnDesktop(*host, done, ms);
    }

    QWebEngineView* view() const {
        for (auto* v : host->window()->findChildren<QWebEngineView*>())
            if (v->isVisible()) return v;
        return nullptr;
    }
    std::optional<std::string> evaluate(const QString& script) {
        auto* v = view();
        if (!v) return std::nullopt;
        std::optional<std::string> result;
        v->page()->runJavaScript(script,
                                 [&](const QVariant& value) { result = value.toString().toStdString(); });
        waitFor([&] { return result.has_value(); }, 10000);
        return result;
    }
    // The page's app links: those whose address starts with the prefix.
    static QString appLinks() {
        return QStringLiteral("document.querySelectorAll('a[href^=\"%1\"]')")
            .arg(QString::fromUtf8(app::kAppLinkPrefix.data(), static_cast<int>(app::kAppLinkPrefix.size())));
    }
    // The addresses of the page's app links, once the page has loaded.
    std::vector<std::string> links() {
        std::vector<std::string> out;
        waitFor([&] {
            auto n = evaluate(appLinks() + QStringLiteral(".length"));
            return n && *n != "0";
        });
        for (int i = 0;; ++i) {
            auto href = evaluate(QStringLiteral("(%1[%2] || {}).href || ''").arg(appLinks()).arg(i));
            if (!href || href->empty()) break;
            out.push_back(*href);
        }
        return out;
    }

    demo::DemoServer server{demopeer::demoAt()};
    demo::DemoAddresses addresses;
    TempFolder dataDir;
    std::unique_ptr<platform::DesktopHost> host;
    std::unique_ptr<app::AppContext> ctx;
    StandInBrowser browser;
};

TEST_F(OtherEditionsWebView, AppLinksReachTheAppAsThePageWroteThem) {
    const auto hrefs = links();
    ASSERT_GE(hrefs.size(), 2u) << "the other editions page did not load";
    const std::string prefix(app::kAppLinkPrefix);
    const std::string page = *evaluate(QStringLiteral("location.href"));

    // A tap on the first link: the store address behind the prefix goes to the desktop, whole.
    ASSERT_TRUE(evaluate(appLinks() + QStringLiteral("[0].click(), 'clicked'")));
    ASSERT_TRUE(waitFor([&] { return !browser.opened.empty(); })) << "the app link did not reach the app";
    EXPECT_EQ(browser.opened, std::vector<std::string>{hrefs[0].substr(prefix.size())});

    // The page's own script going to the second one.
    ASSERT_TRUE(evaluate(QStringLiteral("location.href = %1[1].href, 'went'").arg(appLinks())));
    ASSERT_TRUE(waitFor([&] { return browser.opened.size() == 2; }));
    EXPECT_EQ(browser.opened[1], hrefs[1].substr(prefix.size()));

    // The view stays on the page, with no error alert over it.
    waitFor([] { return false; }, 500);
    EXPECT_EQ(evaluate(QStringLiteral("location.href")), page);
    EXPECT_FALSE(host->native.currentAlert().has_value());
}

}  // namespace
