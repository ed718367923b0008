#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>

#include "platform/display/Shapes.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/unit/platform/TempFolder.h"

using namespace platform;

namespace {

bool shows(const HeadlessHost& host, const std::string& text) {
    auto t = host.visibleTexts();
    return std::find(t.begin(), t.end(), text) != t.end();
}

class AlertTest : public ::testing::Test {
  protected:
    std::function<void(const AlertResult&)> record(std::string tag) {
        return [this, tag](const AlertResult& r) {
            answers.push_back(tag + ":" + (r.dismissed ? "dismissed" : std::to_string(r.index)));
        };
    }
    HeadlessHost host;
    NativeViews& native = host.native;
    std::vector<std::string> answers;
};

TEST_F(AlertTest, AlertsQueueAndShowOneAtATime) {
    native.showAlert("Attention", "Marquer comme lus tous les bons plans", {"Non", "Oui"}, record("mark"));
    native.showAlert("Erreur de recherche", "Votre recherche n'est pas assez précise", {"OK"},
                     record("search"));
    host.advance(20);
    ASSERT_TRUE(native.currentAlert());
    EXPECT_EQ(native.currentAlert()->title, "Attention");
    EXPECT_EQ(native.queuedAlerts(), 1u);
    EXPECT_TRUE(shows(host, "Marquer comme lus tous les bons plans"));
    EXPECT_FALSE(shows(host, "Votre recherche n'est pas assez précise"));

    ASSERT_TRUE(host.pressAlert("Oui"));
    EXPECT_EQ(answers, (std::vector<std::string>{"mark:2"}));
    ASSERT_TRUE(native.currentAlert());
    EXPECT_EQ(native.currentAlert()->title, "Erreur de recherche");
    EXPECT_FALSE(shows(host, "Attention"));
    EXPECT_TRUE(shows(host, "Votre recherche n'est pas assez précise"));

    ASSERT_TRUE(host.dismissAlert());
    EXPECT_EQ(answers, (std::vector<std::string>{"mark:2", "search:dismissed"}));
    EXPECT_FALSE(native.currentAlert());
    EXPECT_FALSE(shows(host, "Erreur de recherche"));
    EXPECT_FALSE(host.pressAlert("OK"));
}

TEST_F(AlertTest, TappingTheDrawnButtonPressesIt) {
    native.showAlert("Application Tavelo", "Vous souhaitez quitter l'application", {"Quitter", "Annuler"},
                     record("quit"));
    host.advance(20);
    ASSERT_TRUE(host.tapText("Annuler"));
    EXPECT_EQ(answers, (std::vector<std::string>{"quit:2"}));
    EXPECT_FALSE(native.currentAlert());
}

TEST_F(AlertTest, AlertTakesTouchesAwayFromTheScreenBeneath) {
    int taps = 0;
    auto under = std::make_shared<Rect>(host.stage.area().width, host.stage.area().height);
    under->anchorX = under->anchorY = 0;
    under->addTapListener([&](const TapEvent&) { return ++taps, true; });
    host.stage.insert(under);
    native.showAlert("Soyez patients", "Veuillez attendre le chargement de toutes les photos", {"OK"});
    host.tap(10, 10);
    EXPECT_EQ(taps, 0);
    host.pressAlert("OK");
    host.tap(10, 10);
    EXPECT_EQ(taps, 1);
}

TEST_F(AlertTest, BackKeyDismissesAndCancelAnswersOnce) {
    AlertId load =
        native.showAlert("Erreur de chargement", "L'application va quitter. ", {"ok"}, record("load"));
    AlertId queued = native.showAlert("Queued", "", {"A"}, record("queued"));
    native.cancelAlert(queued);
    EXPECT_EQ(native.queuedAlerts(), 0u);
    EXPECT_TRUE(host.pressKey("back"));
    native.cancelAlert(load);  // already closed: nothing more
    EXPECT_EQ(answers, (std::vector<std::string>{"queued:dismissed", "load:dismissed"}));
    EXPECT_FALSE(host.pressKey("back"));  // no alert: the key is the app's
}

TEST_F(AlertTest, ActivityIndicatorIsIdempotent) {
    auto indicators = [&] {
        int n = 0;
        std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
            if (o.name == "platform.activityIndicator" && o.isShownOnStage()) ++n;
            if (o.isGroup())
                for (auto& c : static_cast<const Group&>(o).children()) walk(*c);
        };
        walk(host.stage);
        return n;
    };
    native.setActivityIndicator(true);
    native.setActivityIndicator(true);
    EXPECT_EQ(indicators(), 1);
    EXPECT_TRUE(native.activityIndicator());
    native.setActivityIndicator(false);
    native.setActivityIndicator(false);
    EXPECT_EQ(indicators(), 0);
    EXPECT_FALSE(native.activityIndicator());
}

TEST_F(AlertTest, PlatformLayerStaysAboveLayersAddedLater) {
    native.showAlert("Attention", "message", {"ok"});
    auto basket = std::make_shared<Group>();
    host.stage.insert(basket);  // the app adds a layer meant to stay above every scene
    host.advance(20);
    EXPECT_EQ(host.stage.children().back()->name, "platform.top");
}

// ---- Text fields ------------------------------------------------------------------------------

class TextFieldTest : public ::testing::Test {
  protected:
    std::shared_ptr<TextField> field(const std::string& tag) {
        auto f = host.native.newTextField(160, 100, 200, 30);
        f->setListener([this, tag](const TextFieldEvent& e) {
            static const char* names[] = {"began", "editing", "submitted", "ended"};
            events.push_back(tag + ":" + names[static_cast<int>(e.phase)] + ":" + e.text);
        });
        return f;
    }
    HeadlessHost host;
    std::vector<std::string> events;
};

TEST_F(TextFieldTest, TypingSubmittingAndEndingGiveThePhasesWithTheText) {
    auto f = field("search");
    host.typeText(*f, "Caé");
    EXPECT_EQ(events, (std::vector<std::string>{"search:began:", "search:editing:C", "search:editing:Ca",
                                                "search:editing:Caé"}));
    EXPECT_TRUE(f->hasFocus());
    EXPECT_EQ(f->text(), "Caé");
    events.clear();
    host.submit(*f);
    host.native.setKeyboardFocus(nullptr);
    host.advance(20);
    EXPECT_EQ(events, (std::vector<std::string>{"search:submitted:Caé", "search:ended:Caé"}));
    EXPECT_FALSE(f->hasFocus());
}

TEST_F(TextFieldTest, FocusMovesBetweenFieldsAndTheAppsTextIsNoEdit) {
    auto a = field("a");
    auto b = field("b");
    a->setText("preset");
    host.native.setKeyboardFocus(a.get());
    host.native.setKeyboardFocus(a.get());  // already focused: nothing
    host.native.setKeyboardFocus(b.get());
    host.advance(20);
    EXPECT_EQ(events, (std::vector<std::string>{"a:began:preset", "a:ended:preset", "b:began:"}));
    EXPECT_EQ(host.native.keyboardFocus(), b.get());
}

TEST_F(TextFieldTest, RemovedFieldGetsNoEventAndLeavesTheList) {
    auto f = field("gone");
    host.natives.typeText(*f, "ab");  // events are still on their way
    f->removeSelf();
    host.advance(50);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(host.native.textFields().empty());
    EXPECT_EQ(host.native.keyboardFocus(), nullptr);
    f->removeSelf();  // twice is harmless
}

// ---- Web views ------------------------------------------------------------------------------

class WebViewTest : public ::testing::Test {
  protected:
    std::shared_ptr<WebView> view() {
        auto w = host.native.newWebView(-1000, -1000, 100, 100);  // hidden out of sight, as the basket status
        w->setListener([this](const WebEvent& e) {
            events.push_back(e.isError() ? "error:" + std::to_string(e.errorCode) + ":" + e.errorMessage
                                         : e.type + ":" + e.url);
        });
        return w;
    }
    HeadlessHost host;
    std::vector<std::string> events;
};

TEST_F(WebViewTest, EveryAddressIsReportedWithItsType) {
    auto w = view();
    w->request("https://city/ajax/majMiniPanierAppli/?siteV3=1");
    host.advance(50);
    host.natives.emitUrl(*w, "https://city/panier?contenu=eyJjb2RlIjoyMDB9", "other");
    host.natives.navigate(*w, "https://city/commande", "form");
    host.advance(20);
    EXPECT_EQ(events, (std::vector<std::string>{
                          "other:https://city/ajax/majMiniPanierAppli/?siteV3=1",
                          "loaded:https://city/ajax/majMiniPanierAppli/?siteV3=1",
                          "other:https://city/panier?contenu=eyJjb2RlIjoyMDB9",
                          "form:https://city/commande",
                          "loaded:https://city/commande",
                      }));
    EXPECT_EQ(host.natives.loads(*w),
              (std::vector<std::string>{"https://city/ajax/majMiniPanierAppli/?siteV3=1"}));
    EXPECT_EQ(host.native.webViews().size(), 1u);
}

TEST_F(WebViewTest, FilesOnlyFromTheAppsOwnDirectories) {
    auto w = view();
    ASSERT_TRUE(host.files.write(Dir::Temporary, "map.html", "<html></html>"));
    ASSERT_TRUE(host.files.write(Dir::Documents, "app.sqlite", "secret rows"));
    w->requestFile(Dir::Temporary, "map.html");
    w->requestFile(Dir::Documents, "app.sqlite");
    w->requestFile(Dir::Temporary, "missing.html");
    w->request("file://" + host.files.path(Dir::Documents, "app.sqlite"));
    w->request("javascript:alert(1)");
    host.advance(50);
    const std::string map = "file://" + host.files.path(Dir::Temporary, "map.html");
    EXPECT_EQ(host.natives.loads(*w), (std::vector<std::string>{map}));
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](auto& e) { return e.rfind("error:", 0) == 0; }),
              4);
    EXPECT_EQ(events.back(), "loaded:" + map);
}

TEST_F(WebViewTest, LoadErrorsAndRemovedViews) {
    auto w = view();
    w->request("https://city/jeux");
    host.natives.emitLoadError(*w, -1009, "The Internet connection appears to be offline.");
    host.advance(5);
    EXPECT_EQ(events.back(), "error:-1009:The Internet connection appears to be offline.");
    w->removeSelf();
    events.clear();
    host.advance(100);  // the pending "loaded" never arrives
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(host.native.webViews().empty());
    w->request("https://city/again");  // a removed view ignores calls
    EXPECT_EQ(host.natives.loads(*w).size(), 1u);
}

TEST_F(WebViewTest, ScreenshotsShowNativeViewsButNotOverAnAlert) {
    TempFolder out;
    auto w = view();
    w->x = host.stage.area().width / 2;
    w->y = host.stage.area().height / 2;
    w->width = host.stage.area().width;
    w->height = host.stage.area().height;
    const double s = host.options.renderScale;
    auto pixelAt = [&](const std::string& file) {
        QImage img(QString::fromStdString(out / file));
        return img.pixelColor(static_cast<int>(20 * s), static_cast<int>(20 * s));
    };
    ASSERT_TRUE(host.screenshot(out / "web.png"));
    EXPECT_EQ(pixelAt("web.png"), QColor(236, 240, 246));  // the web view's placeholder
    host.native.showAlert("Error!", "page failed", {"OK"});
    ASSERT_TRUE(host.screenshot(out / "alert.png"));
    EXPECT_LT(pixelAt("alert.png").lightness(), 60);  // the alert's dimmed backdrop over the black stage
}

}  // namespace
