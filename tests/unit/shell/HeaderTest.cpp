/*
 * Checks the page header in a headless host: title clean-up and limits, pictogram, town line, menu
 * button and colours. The fixture registers one test scene under several names, and that scene
 * builds the page chrome from arguments it shares with the fixture by reference. A test therefore
 * sets the arguments and the context first, then calls open, which rebuilds the scene and leaves
 * the new header in the fixture for the checks. The pictogram table and the empty scene name are
 * tried by calling the shell functions directly.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <string>

#include "app/AppContext.h"
#include "app/colorsRGB.h"
#include "app/kit/ImageNames.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/scene/Scene.h"
#include "screens/ScreenTable.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"
#include "tests/support/PortCalls.h"

namespace {

platform::HeadlessOptions withResources() {
    platform::HeadlessOptions o;
    o.resourceDir = TAVELO_RESOURCE_DIR;
    return o;
}

// A screen that draws the page chrome with the header arguments a test gives it.
struct HeaderScene : platform::Scene {
    // The fixture owns these and the scene keeps only a reference, so a changed value shows at the
    // next create, not in a header already drawn.
    struct Args {
        std::optional<std::string> title = "Titre";
        std::optional<std::string> hidePicto;
        std::optional<std::string> color;
        std::string sceneName;  // "" : the scene's own name
    };
    HeaderScene(app::AppContext& c, Args& a, std::shared_ptr<shell::HeaderGroup>& out)
        : ctx(c), args(a), header(out) {}
    void create(platform::Group& view, const platform::Params&) override {
        view.insert(shell::createbackground(ctx));
        header = shell::createhead(ctx, args.title, args.sceneName.empty() ? name() : args.sceneName,
                                   args.hidePicto, args.color);
        view.insert(header);
        view.insert(shell::createbtnmenu(ctx));
        view.insert(shell::createbordermenu(ctx));
        auto bar = shell::createsmallbar(ctx, "Les commerces du centre");
        // The small bar is placed 25 units below the title bar's position, so the header has to
        // exist first.
        bar->y = header->titleBar->y + 25;
        view.insert(bar);
    }
    app::AppContext& ctx;
    Args& args;
    std::shared_ptr<shell::HeaderGroup>& header;
};

class HeaderTest : public ::testing::Test {
  protected:
    HeaderTest() : host(withResources()), ctx(host.platform()) {
        // The pictograms and title limits come from the app's screen table.
        screens::useScreenTable(ctx);
        // The same scene class serves each name. The factory uses args and header only when the
        // host runs it, so tests may set them after construction.
        for (const char* name : {"PAGE_Accueil", "PAGE_ChoixVille", "PAGE_Commerces", "PAGE_Commerces_List",
                                 "PAGE_Actualites", "PAGE_Congressiste_Fiche", "Other"}) {
            host.scenes.registerScene(name,
                                      [this] { return std::make_unique<HeaderScene>(ctx, args, header); });
        }
    }
    // Builds the scene afresh: leaves it for a neutral scene first, as its view is kept otherwise.
    void open(const std::string& scene) {
        if (host.scenes.currentSceneName() == scene) {
            host.scenes.gotoScene("Other", {platform::Effect::None, 0});
            host.advance(50);
        }
        host.scenes.removeScene(scene);
        host.scenes.gotoScene(scene, {platform::Effect::None, 0});
        host.advance(50);
        ASSERT_TRUE(header);
    }
    double sb() const { return shell::statusBarHeight(ctx); }

    // The order matters: ctx is built from the host's platform, so host must be declared before
    // it.
    platform::HeadlessHost host;
    app::AppContext ctx;
    HeaderScene::Args args;
    std::shared_ptr<shell::HeaderGroup> header;
};

// The limit counts the bytes of title text kept; the three dots come on top of it.
struct LimitCase {
    std::string scene;
    bool isnotavelo;
    std::size_t limit;
};

// GoogleTest finds PrintTo through the argument's namespace and uses it to show the case in
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << c.scene << (c.isnotavelo ? " white-label" : "");
}

// HeaderTest is already a testing::Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class TitleLimitTest : public HeaderTest, public ::testing::WithParamInterface<LimitCase> {};

// 60 letters exceed the largest limit tried, 50, so the first title is cut in every case. With
// limit 23 it becomes 23 capital A and "...", while 23 letters b come back whole: only a longer
// title is cut.
TEST_P(TitleLimitTest, TitleIsCutAtTheLimitOfTheCurrentScene) {
    const auto& c = GetParam();
    ctx.config.isnotavelo = c.isnotavelo;
    args.title = std::string(60, 'a');
    open(c.scene);
    EXPECT_EQ(header->titletext->text(), std::string(c.limit, 'A') + "...");
    // A title of exactly the limit is not cut.
    args.title = std::string(c.limit, 'b');
    open(c.scene);
    EXPECT_EQ(header->titletext->text(), std::string(c.limit, 'B'));
}

// Only the home page depends on isnotavelo, going from 23 to 27; the other two pages keep 23 and
// 50 both ways.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleLimitTest,
    ::testing::Values(LimitCase{"PAGE_Commerces", false, 23}, LimitCase{"PAGE_Accueil", false, 23},
                      LimitCase{"PAGE_Accueil", true, 27}, LimitCase{"PAGE_Commerces", true, 23},
                      LimitCase{"PAGE_ChoixVille", false, 50}, LimitCase{"PAGE_ChoixVille", true, 50}));

// Blanks at both ends go, "@$@" turns into an apostrophe, HTML entities are decoded, and accented
// letters are capitalised too.
TEST_F(HeaderTest, TitleIsCleanedAndAMissingTitleShowsDash) {
    args.title = "  l@$@été &eacute;t&eacute;  ";
    open("PAGE_Commerces");
    EXPECT_EQ(header->titletext->text(), "L'ÉTÉ ÉTÉ");
    args.title = std::nullopt;
    open("PAGE_Commerces");
    EXPECT_EQ(header->titletext->text(), "-");
    // The accented letter at the cut is left out whole.
    args.title = std::string(22, 'a') + "é";
    // 22 letters plus "é" are 23 characters but 24 bytes in UTF-8. A cut at 23 bytes would fall
    // inside the "é", so only the 22 letters stay before the dots.
    open("PAGE_Commerces");
    EXPECT_EQ(header->titletext->text(), std::string(22, 'A') + "...");
}

struct PictoCase {
    std::string sceneName, file;
};

// The quotes keep the case with the empty name visible in messages.
void PrintTo(const PictoCase& c, std::ostream* os) {
    *os << '"' << c.sceneName << '"';
}

class PictoTest : public HeaderTest, public ::testing::WithParamInterface<PictoCase> {};

// The name alone picks the file, with no scene opened. Section pages match with a suffix too, so
// "PAGE_Commerces_Map" gives the cart, and a name without a match falls back to picto_info.png.
TEST_P(PictoTest, PictogramChosenByTheSceneName) {
    EXPECT_EQ(shell::headerPictoFile(ctx, GetParam().sceneName), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PictoTest,
    ::testing::Values(PictoCase{"PAGE_Accueil", "picto_house.png"},
                      PictoCase{"PAGE_Accueil_Bis", "picto_info.png"},  // only the very name is home
                      PictoCase{"PAGE_BonsPlans_Fiche", "picto_thumbup.png"},
                      PictoCase{"PAGE_Actualites", "picto_rss.png"},
                      PictoCase{"PAGE_Commerces_Map", "picto_cart.png"},
                      PictoCase{"PAGE_Congressiste_Fiche", "picto_congres.png"},
                      PictoCase{"PAGE_AgendaTouristiqueOrvel_Listing", "picto_megaphone.png"},
                      PictoCase{"PAGE_AutresVilles", "picto_hierarchy.png"},
                      PictoCase{"PAGE_Catalogue_Fiche", "picto_basket.png"},
                      PictoCase{"PAGE_Parking", "picto_road.png"},
                      PictoCase{"PAGE_Adherent", "picto_idcard.png"}, PictoCase{"", "picto_info.png"},
                      PictoCase{"PAGE_Blank", "picto_info.png"}));

TEST_F(HeaderTest, PictogramDrawnFromTheResourcesAndHiddenOnRequest) {
    open("PAGE_Congressiste_Fiche");
    ASSERT_TRUE(header->picto);
    EXPECT_NE(header->picto->resolvedPath().find("graphicsCommon/picto_congres"), std::string::npos);
    EXPECT_DOUBLE_EQ(header->picto->width(), 50);
    EXPECT_DOUBLE_EQ(header->picto->x, ctx.globals.W / 2);
    EXPECT_DOUBLE_EQ(header->picto->y, 25 + sb() - 8);
    EXPECT_TRUE(host.isOnScreen(*header->picto));

    args.hidePicto = "";  // any value, the empty text included
    open("PAGE_Congressiste_Fiche");
    // Hiding moves the pictogram 1000 units to the left and keeps the object, so the pointer is
    // still set and only the position tells.
    ASSERT_TRUE(header->picto);
    EXPECT_FALSE(host.isOnScreen(*header->picto));
    EXPECT_DOUBLE_EQ(header->picto->x, ctx.globals.W / 2 - 1000);
    EXPECT_NE(host.findText("TITRE"), nullptr);
}

TEST_F(HeaderTest, NewsSlotShowsItsOwnPictogramOrTheSectionOne) {
    // quelleactu selects the news slot. For "2" the picture is looked up in the temporary folder
    // as imgs_actu2/ plus the name taken from that slot's URL.
    ctx.session.quelleactu = "2";
    ctx.slots.find(app::SlotKind::News, 2)->infosbtn.urlpicto1x =
        "https://www.example.fr/upload/pictos/actu2.png";
    const std::string name =
        app::extractImageName(ctx.slots.find(app::SlotKind::News, 2)->infosbtn.urlpicto1x);
    // The slot's picture did not come in: the section's pictogram stands in.
    open("PAGE_Actualites");
    ASSERT_TRUE(header->picto);
    EXPECT_NE(header->picto->resolvedPath().find("picto_rss"), std::string::npos);

    // The 34-pixel picture is expected at 17 units, half its size. save gets no format below, so
    // Qt takes it from the suffix of the file name.
    QImage picture(34, 34, QImage::Format_ARGB32);
    picture.fill(Qt::yellow);
    const std::string rel = "imgs_actu2/" + name;
    ASSERT_TRUE(ctx.sys.files.makeFolder(platform::Dir::Temporary, "imgs_actu2"));
    ASSERT_TRUE(picture.save(QString::fromStdString(ctx.sys.files.path(platform::Dir::Temporary, rel))));
    open("PAGE_Actualites");
    ASSERT_TRUE(header->picto);
    EXPECT_EQ(header->picto->path(), ctx.sys.files.path(platform::Dir::Temporary, rel));
    EXPECT_DOUBLE_EQ(header->picto->width(), 17);
    EXPECT_DOUBLE_EQ(header->picto->height(), 17);

    // The first slot, or another screen, keeps the table's pictogram.
    ctx.session.quelleactu = "";
    open("PAGE_Actualites");
    EXPECT_NE(header->picto->resolvedPath().find("picto_rss"), std::string::npos);
}

struct TownCase {
    std::string maville;
    bool multi;
    std::string line;
};

void PrintTo(const TownCase& c, std::ostream* os) {
    *os << c.maville << (c.multi ? " multi-town" : " single town");
}

class TownLineTest : public HeaderTest, public ::testing::WithParamInterface<TownCase> {};

// The text "null" counts as no town and gives an empty line. A named town shows only with multi
// set, as "Selbrine - Changer"; otherwise villetext exists but stays empty.
TEST_P(TownLineTest, TownLineText) {
    ctx.session.maville = GetParam().maville;
    ctx.options.multivilles.go = GetParam().multi;
    open("PAGE_Commerces");
    ASSERT_TRUE(header->villetext);
    EXPECT_EQ(header->villetext->text(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Cases, TownLineTest,
                         ::testing::Values(TownCase{"null", true, ""}, TownCase{"Selbrine", false, ""},
                                           TownCase{"Selbrine", true, "Selbrine - Changer"},
                                           TownCase{"null", false, ""}));

TEST_F(HeaderTest, TappingTheTownLineOpensTheCityChoiceWhichHasNone) {
    ctx.session.maville = "Vernet";
    ctx.options.multivilles.go = true;
    open("PAGE_Commerces");
    ASSERT_TRUE(host.tapText("Vernet - Changer"));
    host.advance(100);
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_ChoixVille");
    // The city choice's own create has replaced header by now, so this looks at the new page, not
    // at the one tapped.
    EXPECT_FALSE(header->villetext);
    EXPECT_EQ(host.findText("Changer"), nullptr);
}

TEST_F(HeaderTest, EmptySceneNameGetsTheInformationPictogramAndATownLine) {
    args.sceneName = "";
    host.scenes.gotoScene("Other", {platform::Effect::None, 0});
    host.advance(50);
    // The direct call is needed because the test scene swaps an empty sceneName for its own name,
    // so "" would not get through.
    header = shell::createhead(ctx, std::string("x"), "");
    EXPECT_TRUE(header->villetext);
    ASSERT_TRUE(header->picto);
    EXPECT_NE(header->picto->resolvedPath().find("picto_info"), std::string::npos);
}

TEST_F(HeaderTest, MenuButtonTogglesTheMenuOnPress) {
    int toggles = 0;
    porttest::watchMenu(ctx).toggle = [&] { ++toggles; };
    open("PAGE_Commerces");
    auto button = ctx.globals.btn_menu.lock();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->id(), "btn_menu");
    EXPECT_DOUBLE_EQ(button->x, 22.5);
    EXPECT_DOUBLE_EQ(button->y, 25 + sb());
    EXPECT_DOUBLE_EQ(button->buttonWidth(), 25);
    host.touchDown(22.5, 25 + sb());
    host.advance(20);
    EXPECT_EQ(toggles, 1);  // the press, before the finger lifts
    host.touchUp(22.5, 25 + sb());
    host.advance(20);
    EXPECT_EQ(toggles, 1);
}

// The header as the user sees it, saved for a look and checked by its colours.
TEST_F(HeaderTest, Screenshot) {
    ctx.session.maville = "Selbrine";
    ctx.options.multivilles.go = true;
    args.title = "Commerces du centre-ville";
    open("PAGE_Commerces_List");
    const auto dir = std::filesystem::path(TAVELO_RESOURCE_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "page-header.png").string();
    ASSERT_TRUE(host.screenshot(file));

    QImage shot(QString::fromStdString(file));
    ASSERT_FALSE(shot.isNull());
    const double k = host.options.renderScale;
    // Positions are in scene units and the image is in pixels, so both are multiplied by the
    // render scale: at a scale of 2, x 300 reads pixel column 600.
    auto at = [&](double x, double y) { return shot.pixelColor(int(x * k), int(y * k)); };
    const auto pink = app::ColorsRGB().RGB("ZELKpink");
    const QColor bar = at(300, 25 + sb() - 20);  // the title bar, clear of text and pictogram
    // The image holds 8 bits per channel, steps of about 0.004, so the colour is compared with a
    // margin instead of exactly.
    EXPECT_NEAR(bar.redF(), pink.r, 0.02);
    EXPECT_NEAR(bar.greenF(), pink.g, 0.02);
    EXPECT_NEAR(bar.blueF(), pink.b, 0.02);
    EXPECT_EQ(at(300, sb() / 2), bar);                      // the status band in the same colour
    EXPECT_EQ(at(300, 25 + sb() + 60), QColor(Qt::white));  // the page background
    EXPECT_EQ(header->titletext->text(), "COMMERCES DU CENTRE-VIL...");
    EXPECT_NE(host.findText("Selbrine - Changer"), nullptr);
}

}  // namespace
