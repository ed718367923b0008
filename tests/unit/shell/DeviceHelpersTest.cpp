/*
 * Exercises helpers that touch the device, the network and the app's folders: user position, share
 * sheet, saved pictures, followed themes and file checks. The base fixture builds a headless host
 * and an AppContext on its platform; derived fixtures switch the host to a simulator or sign a
 * user in. Outside events are injected or scripted on the host, and the host is then advanced
 * before the results are read. Results are checked at both ends: in the session and globals, and
 * in what the device recorded, the network logged or the folders hold.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "app/AppContext.h"
#include "app/account/ThemeRequests.h"
#include "app/kit/FileChecks.h"
#include "platform/display/Shapes.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/store/Database.h"
#include "shell/kit/Capture.h"
#include "shell/kit/Location.h"
#include "shell/kit/Share.h"

namespace {

class DeviceHelpersTest : public ::testing::Test {
  protected:
    // The default argument lets the plain fixture be built without arguments, while a derived one
    // passes its own options before the host exists.
    explicit DeviceHelpersTest(platform::HeadlessOptions options = {})
        : host(options), ctx(host.platform()) {}
    // Must stay declared before `ctx`: members are built in this order, and `ctx` is made from
    // `host.platform()`.
    platform::HeadlessHost host;
    app::AppContext ctx;
};

TEST_F(DeviceHelpersTest, OneListenerAndOneSharedPositionForEveryCaller) {
    auto first = shell::getuserlocgps(ctx);
    EXPECT_DOUBLE_EQ(first->latitude, 61.10078883158897);  // the edition's point until a fix
    const auto listener = ctx.globals.gpsListener;
    // 0 stands for no listener, so the first call has to have registered one.
    ASSERT_NE(listener, 0u);
    auto second = shell::getuserlocgps(ctx);
    auto third = shell::getuserlocgps(ctx);
    // Compares the pointers, not the coordinates: callers must share one object, or a fix would
    // reach only some of them.
    EXPECT_EQ(second, first);
    EXPECT_EQ(third, ctx.session.centerPoint);
    // The same handle as after the first call: the two later calls registered nothing in its
    // place.
    EXPECT_EQ(ctx.globals.gpsListener, listener);

    host.device.injectLocation(45.1885, 5.7245);
    host.advance(20);
    EXPECT_DOUBLE_EQ(first->latitude, 45.1885);  // an early holder reads the later fix
    EXPECT_DOUBLE_EQ(third->longitude, 5.7245);

    host.device.injectLocationError(1, "no signal");
    host.advance(20);
    EXPECT_DOUBLE_EQ(first->latitude, 45.1885);  // an error event changes nothing

    // The kit holds that one listener and no other: without it, fixes reach nobody.
    host.device.removeLocationListener(listener);
    host.device.injectLocation(1, 2);
    host.advance(20);
    EXPECT_DOUBLE_EQ(first->latitude, 45.1885);
}

class SimulatorTest : public DeviceHelpersTest {
  protected:
    // Static because it runs while the base class's argument is being evaluated, before any part
    // of the fixture is built.
    static platform::HeadlessOptions simulator() {
        platform::HeadlessOptions o;
        o.simulator = true;
        return o;
    }
    SimulatorTest() : DeviceHelpersTest(simulator()) {}
};

TEST_F(SimulatorTest, TheSimulatorStaysAtTheEditionsPoint) {
    auto point = shell::getuserlocgps(ctx);
    // The same fix that moves the shared point in the test above; here both coordinates must keep
    // the edition's values.
    host.device.injectLocation(45.1885, 5.7245);
    host.advance(20);
    EXPECT_DOUBLE_EQ(point->latitude, 61.10078883158897);
    EXPECT_DOUBLE_EQ(point->longitude, 5.712890625);
}

TEST_F(DeviceHelpersTest, ShareSheetGetsImageAddressAndTextAndLogsOnlyWithAnalytics) {
    ASSERT_TRUE(ctx.sys.files.write(platform::Dir::Temporary, "photo_1.jpg", "jpeg bytes"));
    shell::partageIOS(ctx, "photo_1.jpg", "http://selbrine.example/b/12/", "J'ai découvert");
    ASSERT_EQ(host.device.shareSheets.size(), 1u);
    // A reference into the recorded sheets, read only before the second share, which may grow the
    // list and move its elements.
    const auto& sheet = host.device.shareSheets[0];
    EXPECT_EQ(sheet.imagePath, ctx.sys.files.path(platform::Dir::Temporary, "photo_1.jpg"));
    EXPECT_EQ(sheet.url, "http://selbrine.example/b/12/");
    EXPECT_EQ(sheet.text, "J'ai découvert");
    EXPECT_TRUE(host.device.analyticsLog().empty());

    // The first share ran before these two switches were set and logged nothing; exactly one event
    // must follow from the second.
    ctx.config.firebaseAnalyticsEnabled = true;
    host.device.setAnalyticsEnabled(true);
    shell::partageIOS(ctx, "missing.jpg", "u", "t");
    ASSERT_EQ(host.device.shareSheets.size(), 2u);
    EXPECT_EQ(host.device.shareSheets[1].imagePath, "");  // no such picture: left out
    ASSERT_EQ(host.device.analyticsLog().size(), 1u);
    EXPECT_EQ(host.device.analyticsLog()[0].name, "select_content");
    EXPECT_EQ(host.device.analyticsLog()[0].params.at("content_type"), "Bouton Partage");
    EXPECT_EQ(host.device.analyticsLog()[0].params.at("item_id"), "Partage reseau social");
}

TEST_F(DeviceHelpersTest, SaveImageCoversTheBoxAndCleansUp) {
    auto square = std::make_shared<platform::Rect>(10, 10);
    square->setFillColor({1, 0, 0, 1});
    // Counted before the call, so that anything saveImage leaves on the stage shows up as a
    // difference.
    const auto before = host.stage.numChildren();
    // The box is wider than the square's shape: 10 units must grow 6.4 times to span 64 pixels.
    // Scaling by the height alone, 4.8 times, would make it 48 wide and leave 16 columns
    // uncovered.
    ASSERT_TRUE(shell::saveImage(ctx, square, "avatar.png", 64, 48));
    EXPECT_EQ(host.stage.numChildren(), before);
    // The drawing is used up by the call: a caller cannot show it again afterwards.
    EXPECT_TRUE(square->isRemoved());
    QImage saved(QString::fromStdString(ctx.sys.files.path(platform::Dir::Documents, "avatar.png")));
    ASSERT_FALSE(saved.isNull());
    EXPECT_NEAR(saved.width(), 64, 1);
    EXPECT_NEAR(saved.height(), 48, 1);
    // Covered edge to edge by the scaled square.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{saved.width() - 2, saved.height() - 2},
                        std::pair{saved.width() / 2, saved.height() / 2}}) {
        EXPECT_EQ(saved.pixelColor(x, y), QColor(Qt::red)) << x << "," << y;
    }
    EXPECT_TRUE(shell::saveImage(ctx, std::make_shared<platform::Rect>(4, 4), "avatar.jpg", 32, 32));
    EXPECT_FALSE(
        QImage(QString::fromStdString(ctx.sys.files.path(platform::Dir::Documents, "avatar.jpg"))).isNull());
    // A name that climbs out of the folder with ".." makes the call return false.
    EXPECT_FALSE(shell::saveImage(ctx, std::make_shared<platform::Rect>(4, 4), "../outside.png", 32, 32));
}

class ThemesTest : public DeviceHelpersTest {
  protected:
    ThemesTest() {
        // The address holds a "+" on purpose, for the encoding check on the request body.
        ctx.session.user = app::UserAccount{"Martin", "Léa", "Léa Martin", "lea+news@exemple.fr", ""};
        // Records the size of the decoded list at the moment of the call, which proves that the
        // data is in place before the grid is built, not just by the end of the test.
        showButtons = [this] {
            ++grids;
            gridSize = ctx.globals.decodedData.size();
        };
    }
    // Opens the database file anew at each call, so the tests see what was really stored and not a
    // copy in memory.
    std::vector<platform::DbRow> rows() {
        auto db = platform::Database::open(ctx.sys.files.path(platform::Dir::Documents, "user.sqlite"));
        auto result = db.value.query("SELECT id_theme, user, nom FROM themes ORDER BY id");
        return result.value;
    }
    int grids = 0;
    std::size_t gridSize = 0;
    // The themes screen's grid.
    std::function<void()> showButtons;
};

// Mixes the shapes a reply can take: ids as text and as a number, a name with "@$@" in it, and id
// 3 listed twice with opposite `user` values.
constexpr const char* kThemes =
    R"([{"id_theme":"3","user":1,"nom":"Mode"},{"id_theme":5,"user":0,"nom":"Sport"},)"
    R"({"id_theme":"7","user":1,"nom":"D@$@co"},{"id_theme":"3","user":0,"nom":"Mode"}])";

TEST_F(ThemesTest, StoresTheReplyAndTheFollowedThemes) {
    // An earlier theme that the reply does not list: it must be gone afterwards, since the reply
    // replaces the set and is not merged into it.
    ctx.session.userThemes = {"99"};
    host.net().on("json_login_theme.php", platform::ScriptedReply::ok(kThemes));
    app::getThemes(ctx);
    host.advance(100);

    const auto& sent = host.net().log();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].url, ctx.config.RequestFolder() + "json_login_theme.php");
    EXPECT_EQ(sent[0].fieldKeys(), (std::vector<std::string>{"cityCode", "VERS", "mail"}));
    EXPECT_EQ(sent[0].field("mail"), "lea+news@exemple.fr");
    // The value is percent-encoded on the wire: "+" would otherwise arrive as a blank.
    EXPECT_NE(sent[0].body.find("mail=lea%2Bnews%40exemple.fr"), std::string::npos);

    // "3" is listed twice: its last element (not followed) wins.
    EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"7"}));
    const auto stored = rows();
    // Both elements with id 3 are stored; only the set of followed themes folds them into one.
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[1].at("id_theme"), "5");
    EXPECT_EQ(stored[2].at("nom"), "D@$@co");
    EXPECT_EQ(stored[2].at("user"), "1");
    // `user` is stored as the text "1" or "0", as the themes screen's toggles write it and its save
    // reads it: a stored number 1 would not compare equal to '1' in the untyped column.
    auto db = platform::Database::open(ctx.sys.files.path(platform::Dir::Documents, "user.sqlite"));
    auto types = db.value.query("SELECT typeof(user) AS t, user = '1' AS followed FROM themes ORDER BY id");
    ASSERT_EQ(types.value.size(), 4u);
    EXPECT_EQ(types.value[0].at("t"), "text");
    EXPECT_EQ(types.value[0].at("followed"), "1");
    EXPECT_EQ(types.value[1].at("followed"), "0");
    EXPECT_EQ(ctx.globals.decodedData.size(), 4u);
    EXPECT_EQ(grids, 0);  // no mode: no grid

    app::getThemes(ctx, std::string("overlay"), showButtons);
    host.advance(100);
    EXPECT_EQ(grids, 1);
    EXPECT_EQ(gridSize, 4u);
    EXPECT_EQ(rows().size(), 4u);  // dropped and filled again, not appended
}

TEST_F(ThemesTest, FailuresLeaveTheThemesAsTheyWere) {
    host.net().once("json_login_theme.php", platform::ScriptedReply::ok(kThemes));
    app::getThemes(ctx);
    host.advance(100);
    ASSERT_EQ(rows().size(), 4u);

    // Covers a failed request, valid JSON that is not a list of themes, an HTTP error with an HTML
    // body, and a broken reply. Each runs on top of the good load above, so a table dropped too
    // early would show as missing rows.
    for (auto reply :
         {platform::ScriptedReply::failure(), platform::ScriptedReply::ok(R"({"error":"x"})"),
          platform::ScriptedReply::httpStatus(500, "<html>"), platform::ScriptedReply::broken()}) {
        host.net().once("json_login_theme.php", reply);
        app::getThemes(ctx, std::string("overlay"), showButtons);
        host.advance(31000);
        EXPECT_EQ(ctx.session.userThemes, (std::set<std::string>{"7"}));
        EXPECT_EQ(rows().size(), 4u);
        // Even with a mode and a callback given, no grid is built after a failure.
        EXPECT_EQ(grids, 0);
    }
}

TEST_F(ThemesTest, SignedOutSendsNothing) {
    // Without a user there is no mail address to send, so the request log must stay empty.
    ctx.session.user.reset();
    app::getThemes(ctx);
    host.advance(100);
    EXPECT_TRUE(host.net().log().empty());
}

}  // namespace

namespace {

TEST_F(DeviceHelpersTest, DoesFileExistOnlyForReadableFiles) {
    ASSERT_TRUE(ctx.sys.files.write(platform::Dir::Temporary, "imgs_bp2/p.png", "x"));
    EXPECT_TRUE(app::doesFileExist(ctx, "imgs_bp2/p.png", platform::Dir::Temporary));
    // The same name in another folder does not count: the file lives in Temporary only.
    EXPECT_FALSE(app::doesFileExist(ctx, "imgs_bp2/p.png", platform::Dir::Documents));
    EXPECT_FALSE(app::doesFileExist(ctx, "imgs_bp2", platform::Dir::Temporary));  // a folder
    EXPECT_FALSE(app::doesFileExist(ctx, "", platform::Dir::Temporary));
    EXPECT_FALSE(app::doesFileExist(ctx, "../tmp/imgs_bp2/p.png", platform::Dir::Temporary));
}

}  // namespace
