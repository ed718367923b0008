// The sharing panel and the share button of a detail screen, driven as a user does: tap the share
// button, then a row; what each composer, dialog or share sheet receives is what the screen put in
// the share keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/AppContext.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"
#include "shell/widgets/SharingPanel.h"
#include "tests/support/ScreenshotCheck.h"

namespace {

// Checks sharing from the tap to what the headless device records, over one screen that puts the
// fixed texts below in the session's share keys. The fixture's constructor registers that screen,
// writes its picture and goes to it, so a test body starts with the panel built and out of view.
// Tests then tap, advance the host's clock so that slides and dialogs take effect, and read the
// device's lists of mails, messages, posts, dialogs and share sheets. The platform name splits the
// paths: on Android the share button slides the panel in and rows open composers, while on iOS the
// button and the rows tested open a share sheet.
constexpr const char* kMail =
    "J'ai découvert ce Produit grâce à l'application Tavelo Selbrine :  \nLampe de chevet en noyer \n Chez "
    "Atelier Brunel \n\nUne lampe tournée à la main. \n\nhttp://selbrine.tavelo-app.fr/p/3012/";
constexpr const char* kSms =
    "Lampe de chevet en noyer chez Atelier Brunel : http://selbrine.tavelo-app.fr/p/3012/";
// Carries no link, unlike the mail and SMS texts; the tests expect the link beside it, in the
// post's or the sheet's own URL field.
constexpr const char* kTweet =
    "Trouvé via #Tavelo Selbrine :  \nLampe de chevet en noyer \n Chez Atelier Brunel";
constexpr const char* kFacebookText =
    "J'ai découvert ce Produit grâce à l'application Tavelo Selbrine :  \nLampe de chevet en noyer \n Chez "
    "Atelier Brunel \n\nUne lampe tournée à la main.";
constexpr const char* kLink = "http://selbrine.tavelo-app.fr/p/3012/";

// A product page as far as sharing goes: it fills the share keys, builds its panel and share button,
// and hides the panel as it hides.
struct DetailScreen : platform::Scene {
    explicit DetailScreen(app::AppContext& c) : ctx(c) {}
    // Fills every share key before the button and the panel are built, so neither can meet an
    // empty key.
    void create(platform::Group& view, const platform::Params&) override {
        view.insert(shell::createbackground(ctx));
        app::Session& g = ctx.session;
        // A bare file name: what the device receives is the full path in the temporary directory,
        // as picture() builds it.
        g.imageToShare = "3012.png";
        g.imageToShareFACEBOOK = "https://www.tavelo-app.fr/images/produits/3012.png";
        g.URLToShareFACEBOOK = kLink;
        // A list, where the Facebook key just above is a single string; the Twitter post is
        // expected to carry it as a list of one link.
        g.URLToShare = {kLink};
        g.messageToShareMAIL = kMail;
        g.messageToShareSMS = kSms;
        g.messageToShareTWITTER = kTweet;
        g.messageToShareFACEBOOK = kFacebookText;
        g.titreToShareFACEBOOK = "Lampe de chevet en noyer";
        view.insert(shell::createShareButton(ctx));
        panel = shell::newSharingPanel(ctx);
        // hideSharingPanel() is handed only the context, so the panel has to be reachable from
        // there as well as from the view.
        ctx.globals.sharingPanel = panel;
        view.insert(panel);
    }
    // Acts on the Will phase alone, so the panel starts to slide away as the screen begins to
    // leave and a later phase does not hide it again.
    void hide(platform::ScenePhase phase) override {
        if (phase == platform::ScenePhase::Will) shell::hideSharingPanel(ctx);
    }
    app::AppContext& ctx;
    // Kept so that tests can compare the panel's position with its rest and shown positions, even
    // after the host has moved to another scene.
    std::shared_ptr<shell::SharingPanel> panel;
};

platform::HeadlessOptions on(const std::string& platformName) {
    platform::HeadlessOptions o;
    o.platformName = platformName;
    // The API level has a meaning on Android alone; on("iOS") leaves it at 0.
    o.apiLevel = platformName == "Android" ? 30 : 0;
    return o;
}

class SharingPanel : public ::testing::Test {
  protected:
    // The platform is fixed here, before the context and the screen exist, so a test for another
    // platform needs a derived fixture rather than a setting in its body.
    explicit SharingPanel(const std::string& platformName = "Android")
        : host(on(platformName)), ctx(host.platform()) {
        host.scenes.registerScene("PAGE_Catalogue_Fiche", [this] {
            auto s = std::make_unique<DetailScreen>(ctx);
            // The scene manager owns the screen; this is a plain observer, set when the factory
            // runs, so it stays null until the scene has been visited.
            screen = s.get();
            return s;
        });
        // An empty scene to leave for, used by the tests that change screen while sharing.
        host.scenes.registerScene("PAGE_Accueil", [] { return std::make_unique<platform::Scene>(); });
        // The product picture, as the image cache keeps it.
        host.files.write(platform::Dir::Temporary, "3012.png", "png");
        host.scenes.gotoScene("PAGE_Catalogue_Fiche", {platform::Effect::None, 0});
        host.advance(50);
    }
    // Taps 25 units in from the right edge and 25 below the status bar: with a width of 320, x is
    // 295. The 300 ms that follow let the slide finish, as panelShown() needs.
    void tapShare() {
        host.tap(ctx.globals.W - 25, shell::statusBarHeight(ctx) + 25);
        host.advance(300);
    }
    // The comparison is exact, so a panel still sliding counts as not shown; callers advance the
    // clock before asking.
    bool panelShown() const {
        return screen->panel->y == screen->panel->shownPosition().y && host.isOnScreen(*screen->panel);
    }
    std::string picture() const { return host.files.path(platform::Dir::Temporary, "3012.png"); }
    // The rows' labels as the user sees them, top to bottom (the glyphs left out).
    std::vector<std::string> rowLabels() const {
        // Pairs each label with its top edge, since the host's order of texts need not be the
        // order on screen. Tops of 300 and 260 come out as 260, then 300; labels at equal heights
        // keep the host's order.
        std::vector<std::pair<double, std::string>> found;
        for (auto* t : host.texts())
            if (t->options().font != "FontAwesome" && !t->text().empty())
                found.emplace_back(t->contentBounds().yMin, t->text());
        std::stable_sort(found.begin(), found.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (auto& [y, text] : found) out.push_back(text);
        return out;
    }
    // Matches the whole text, not a part of it, and gives null when there is none; the tests read
    // the result at once, so they ask only for labels they know are on screen.
    const platform::Text* label(const std::string& text) const {
        for (auto* t : host.texts())
            if (t->text() == text) return t;
        return nullptr;
    }

    // Declared before the context, which is built from the host's platform: members are
    // initialised in this order.
    platform::HeadlessHost host;
    app::AppContext ctx;
    DetailScreen* screen = nullptr;
};

TEST_F(SharingPanel, RestsOutOfViewUntilTheShareButtonSlidesItIn) {
    EXPECT_FALSE(host.findText("Partager via"));
    EXPECT_DOUBLE_EQ(screen->panel->y, ctx.globals.H);
    tapShare();
    ASSERT_TRUE(panelShown());
    // At rest y equals the screen height, just below the visible area; once shown, the content
    // starts 240 above the bottom edge, at 240 on a screen 480 high.
    EXPECT_DOUBLE_EQ(screen->panel->contentBounds().yMin, ctx.globals.H - 240);
    // Compares the full list, so an extra label, a missing row or a changed order fails as well.
    EXPECT_EQ(rowLabels(),
              (std::vector<std::string>{"Partager via", "Facebook", "Autres Reseaux (Twitter ...)", "Email",
                                        "Message", "Abandonner"}));
    EXPECT_EQ(label("Autres Reseaux (Twitter ...)")->fill, platform::Color::grey(1)) << "white on Android";
    EXPECT_EQ(label("Facebook")->fill, platform::Color::rgb255(59, 89, 152));

    EXPECT_TRUE(testsupport::matchesReference(host, "sharing/panel-android"));

    // The header row does nothing; "Abandonner" slides the panel away.
    ASSERT_TRUE(host.tapText("Partager via"));
    // Waits as long as a slide takes, so that a panel wrongly set in motion would have left its
    // place by the check.
    host.advance(300);
    EXPECT_TRUE(panelShown());
    ASSERT_TRUE(host.tapText("Abandonner"));
    host.advance(300);
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(host.findText("Abandonner"));
    EXPECT_TRUE(host.device.mails.empty());
    EXPECT_TRUE(host.device.shareSheets.empty());
}

TEST_F(SharingPanel, MailAndMessageCarryTheScreensTextsAndThePanelStays) {
    tapShare();
    ASSERT_TRUE(host.tapText("Email"));
    host.advance(50);
    ASSERT_EQ(host.device.mails.size(), 1u);
    EXPECT_EQ(host.device.mails[0].body, kMail);
    EXPECT_TRUE(host.device.mails[0].to.empty());
    EXPECT_TRUE(host.device.mails[0].subject.empty());
    EXPECT_EQ(host.device.mails[0].attachments, std::vector<std::string>{picture()});
    EXPECT_TRUE(panelShown());

    // Needs no second tap on the share button, because the panel stayed open after the mail.
    ASSERT_TRUE(host.tapText("Message"));
    host.advance(50);
    ASSERT_EQ(host.device.smsMessages.size(), 1u);
    EXPECT_EQ(host.device.smsMessages[0].body, kSms);
    EXPECT_TRUE(host.device.smsMessages[0].to.empty());
    EXPECT_TRUE(panelShown());
}

TEST_F(SharingPanel, ComposersThatCannotOpenAreNotUsedAndSaySo) {
    host.device.mailAvailable = false;
    host.device.smsAvailable = false;
    tapShare();
    struct Case {
        const char *row, *title;
    };
    for (const Case& c :
         {Case{"Email", shell::kMailUnavailableTitle}, Case{"Message", shell::kSmsUnavailableTitle}}) {
        ASSERT_TRUE(host.tapText(c.row));
        host.advance(50);
        auto alert = host.currentAlert();
        ASSERT_TRUE(alert) << c.row;
        EXPECT_EQ(alert->title, c.title);
        EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
        // The alert is dismissed before the next row is tapped, so currentAlert() then reports
        // that row's own alert.
        ASSERT_TRUE(host.pressAlert("OK"));
    }
    EXPECT_TRUE(host.device.mails.empty());
    EXPECT_TRUE(host.device.smsMessages.empty());
    EXPECT_TRUE(panelShown());
}

TEST_F(SharingPanel, TheOtherNetworksRowPostsOnTwitterOrSaysWhyItCannot) {
    tapShare();
    ASSERT_TRUE(host.tapText("Autres Reseaux"));
    host.advance(50);
    ASSERT_EQ(host.device.socialPosts.size(), 1u);
    const auto& post = host.device.socialPosts[0];
    EXPECT_EQ(post.service, "twitter");
    EXPECT_EQ(post.message, kTweet);
    EXPECT_EQ(post.urls, std::vector<std::string>{kLink});
    EXPECT_EQ(post.imagePaths, std::vector<std::string>{picture()});

    host.device.socialPostAvailable = false;
    ASSERT_TRUE(host.tapText("Autres Reseaux"));
    host.advance(50);
    auto alert = host.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Envoi message twitter impossible.");
    EXPECT_EQ(alert->message,
              "Veuillez installer/configurer votre compte twitter ou verifier votre connection Internet");
    ASSERT_TRUE(host.pressAlert("OK"));

    // Posting is still unavailable here, yet the simulator's alert is expected: that check comes
    // before the one on availability.
    ctx.session.isSimulator = true;
    ASSERT_TRUE(host.tapText("Autres Reseaux"));
    host.advance(50);
    alert = host.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Build for device");
    EXPECT_TRUE(alert->message.ends_with("please build for an iOS/Android device or the Xcode simulator"));
    // The one post is that of the first tap; neither refusal added another.
    EXPECT_EQ(host.device.socialPosts.size(), 1u);
    EXPECT_TRUE(panelShown());
}

TEST_F(SharingPanel, FacebookSharesTheLinkOnScreenWhenTheUserTapped) {
    tapShare();
    // Logged in: the dialog opens at once.
    host.device.socialToken = "session-token";
    ASSERT_TRUE(host.tapText("Facebook"));
    host.advance(50);
    EXPECT_EQ(host.device.socialLinkDialogs, std::vector<std::string>{kLink});
    EXPECT_EQ(host.device.socialLogins, 0);

    // Not logged in: a login first; the link is the one of the tap, even when another screen has
    // filled the share keys since.
    host.device.socialToken.reset();
    // Emptied so that the list compared after the login can hold only the second tap's link.
    host.device.socialLinkDialogs.clear();
    ASSERT_TRUE(host.tapText("Facebook"));
    host.advance(50);
    EXPECT_EQ(host.device.socialLogins, 1);
    EXPECT_TRUE(host.device.socialLinkDialogs.empty());
    // Overwrites the key between the tap and the login's answer; a link read only when the login
    // completes would be this one, and the comparison below would fail.
    ctx.session.URLToShareFACEBOOK = "http://selbrine.tavelo-app.fr/b/5035/";
    host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::None, 0});
    host.advance(50);
    host.device.completeSocialLogin("login");
    host.advance(50);
    EXPECT_EQ(host.device.socialLinkDialogs, std::vector<std::string>{kLink});
    // A later login report shares nothing more.
    host.device.completeSocialLogin("login");
    host.advance(50);
    EXPECT_EQ(host.device.socialLinkDialogs.size(), 1u);
}

TEST_F(SharingPanel, AFailedFacebookLoginOrAPlugInNotReadyShowsNothing) {
    tapShare();
    ASSERT_TRUE(host.tapText("Facebook"));
    host.advance(50);
    host.device.completeSocialLogin("loginCancelled");
    host.advance(50);
    EXPECT_TRUE(host.device.socialLinkDialogs.empty());
    EXPECT_FALSE(host.currentAlert());

    host.device.socialReady = false;
    ASSERT_TRUE(host.tapText("Facebook"));
    host.advance(50);
    // The one login is from the first tap, before the plug-in was made unready.
    EXPECT_EQ(host.device.socialLogins, 1) << "no login while the plug-in is not ready";
    EXPECT_TRUE(panelShown());
}

TEST_F(SharingPanel, LeavingTheScreenHidesThePanel) {
    tapShare();
    ASSERT_TRUE(panelShown());
    host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::None, 0});
    host.advance(300);
    EXPECT_DOUBLE_EQ(screen->panel->y, screen->panel->restPosition().y);
}

TEST_F(SharingPanel, AnalyticsLogEachShareOnlyWhenSwitchedOn) {
    tapShare();
    ASSERT_TRUE(host.tapText("Email"));
    host.advance(50);
    EXPECT_TRUE(host.device.analyticsLog().empty());
    // Two switches are turned on, the app's setting and the device's own; the Email tap made
    // before them leaves no entry, so the single entry below belongs to Message.
    ctx.config.firebaseAnalyticsEnabled = true;
    host.device.setAnalyticsEnabled(true);
    ASSERT_TRUE(host.tapText("Message"));
    host.advance(50);
    ASSERT_EQ(host.device.analyticsLog().size(), 1u);
    EXPECT_EQ(host.device.analyticsLog()[0].name, "select_content");
    EXPECT_EQ(host.device.analyticsLog()[0].params,
              (std::map<std::string, std::string>{{"content_type", "Bouton Partage"}, {"item_id", "SMS"}}));
}

class SharingOnApple : public SharingPanel {
  protected:
    SharingOnApple() : SharingPanel("iOS") {}
};

TEST_F(SharingOnApple, TheShareButtonOpensTheShareSheetWithTheScreensTexts) {
    tapShare();
    ASSERT_EQ(host.device.shareSheets.size(), 1u);
    const auto& sheet = host.device.shareSheets[0];
    EXPECT_EQ(sheet.imagePath, picture());
    EXPECT_EQ(sheet.url, kLink);
    EXPECT_EQ(sheet.text, kMail);
    EXPECT_FALSE(panelShown()) << "no panel on an Apple device";
}

TEST_F(SharingOnApple, ThePanelsRowsOpenTheShareSheet) {
    // Shown directly, because on this platform the share button opens the share sheet and never
    // slides the panel in.
    screen->panel->show();
    host.advance(300);
    ASSERT_TRUE(panelShown());
    EXPECT_TRUE(host.findText("Twitter"));
    EXPECT_FALSE(host.findText("Autres Reseaux"));
    EXPECT_EQ(label("Twitter")->fill, platform::Color::rgb255(0, 172, 237));

    struct Case {
        const char* row;
        std::string url, text;
    };
    // Email expects an empty URL because its text already ends with the link; the other two texts
    // lack it and get it separately.
    const Case cases[] = {
        {"Facebook", kLink, kFacebookText}, {"Twitter", kLink, kTweet}, {"Email", "", kMail}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Cleared for each row, so that the count of 1 and the first entry speak for this tap
        // alone.
        host.device.shareSheets.clear();
        ASSERT_TRUE(host.tapText(c.row));
        host.advance(50);
        ASSERT_EQ(host.device.shareSheets.size(), 1u);
        EXPECT_EQ(host.device.shareSheets[0].url, c.url);
        EXPECT_EQ(host.device.shareSheets[0].text, c.text);
    }
    // The Email and Twitter rows fill these lists on Android; empty here, they show that the share
    // sheet replaced the composers instead of opening beside them.
    EXPECT_TRUE(host.device.mails.empty());
    EXPECT_TRUE(host.device.socialPosts.empty());
}

}  // namespace
