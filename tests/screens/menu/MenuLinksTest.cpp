// The side menu's link rows in the real app: an entry the content server defines in the app options
// shows the pictogram downloaded for it and opens its web page; an entry without a pictogram opens
// the page under the header pictogram of the screen beneath.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/colorsRGB.h"
#include "app/kit/ImageNames.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/support/AppParts.h"
#include "tests/support/Replies.h"
#include "tests/support/ScreenshotCheck.h"

namespace screentest {
namespace {

const std::string kImageBase = "https://www.tavelo-app.fr/imgs/";

// The app options with two home options: the first one unused, the second one a web page, so
// that the page's link number is 1.
Json optionsWithALink() {
    Json unused = {{"go", false}, {"actu", "pageoption"}, {"titre", "Ancienne page"}};
    replies::addImages(unused, "old");
    Json page = {{"go", true},
                 {"actu", "pageoption"},
                 {"titre", "Marché de Noël"},
                 {"lien", "https://www.example.test/noel"},
                 {"color", {{"r", 200}, {"g", 30}, {"b", 40}}}};
    replies::addImages(page, "noel");
    Json o = replies::options();
    o["accueilOptions"] = Json::array({unused, page});
    return o;
}

class MenuLinksTest : public MenuTest {
  public:
    void SetUp() override {}  // each test launches the app itself

    std::string resourceBytes(const std::string& name) const {
        std::ifstream in(host.files.path(platform::Dir::Resource, name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The images of the web page option, as its server sends them: real pictures.
    void serveLinkImages() {
        const std::string picture = resourceBytes("graphicsCommon/picto_star.png");
        ASSERT_FALSE(picture.empty());
        for (const auto& name : replies::imageNames("noel")) host.net().serveFile(name, picture, 100);
    }
    // The header pictogram of the web page overlay shows.
    bool overlayPictogramShown(const std::string& piece) {
        platform::Group* view = overlayView();
        if (!view) return false;
        auto* picto = apptest::findImage(*view, piece);
        return picto && host.isOnScreen(*picto);
    }
};

TEST_F(MenuLinksTest, ALinkRowOfTheOptionsShowsThePictogramDownloadedForItAndOpensItsPage) {
    serveLinkImages();
    startApp(optionsWithALink());
    const std::string file = app::extractImageName(kImageBase + "noel_picto4x.png");
    ASSERT_TRUE(host.files.exists(platform::Dir::Temporary, "imgs_link1/" + file)) << "downloaded";

    openMenu();
    platform::Row* row = scrollToMenuRow("MARCHÉ DE NOËL");
    ASSERT_NE(row, nullptr);
    const platform::DisplayObject* picto = nullptr;
    const platform::Rect* square = nullptr;
    for (const auto& c : row->children()) {
        if (c->name == "rowPicto") picto = c.get();
        if (auto* r = dynamic_cast<const platform::Rect*>(c.get()); r && r->width() == 50) square = r;
    }
    ASSERT_NE(picto, nullptr);
    auto* image = dynamic_cast<const platform::Image*>(picto);
    ASSERT_NE(image, nullptr) << "the row shows a picture, not the stand-in of a missing one";
    EXPECT_EQ(image->path(), host.files.path(platform::Dir::Temporary, "imgs_link1/" + file));
    EXPECT_DOUBLE_EQ(image->width(), 40);
    ASSERT_NE(square, nullptr);
    EXPECT_NEAR(square->fill.r, 200 / 255.0, 1e-3);
    EXPECT_NEAR(square->fill.g, 30 / 255.0, 1e-3);
    EXPECT_NEAR(square->fill.b, 40 / 255.0, 1e-3);
    EXPECT_TRUE(testsupport::matchesReference(host, "menu/link-row"));

    // The row opens the option's page, its own pictogram standing for the header's.
    tapMenuRow("MARCHÉ DE NOËL");
    advance(1500);
    ASSERT_EQ(overlay(), "PAGE_ExternWebsite");
    EXPECT_TRUE(sees("MARCHÉ DE NOËL"));
    auto page = apptest::pageWebView(host.scenes);
    ASSERT_TRUE(page);
    EXPECT_EQ(host.natives.loads(*page), std::vector<std::string>{"https://www.example.test/noel"});
    EXPECT_FALSE(overlayPictogramShown("picto_house"));
}

TEST_F(MenuLinksTest, AnEntryWithoutAPictogramOpensItsPageUnderTheHeaderPictogram) {
    startApp(replies::options());
    app::MenuEntry office;
    office.name = "Office de tourisme";
    office.pageAdress = "PAGE_ExternWebsite";
    office.lien = "https://www.example.test/office";
    ctx.config.btnmenu.insert(ctx.config.btnmenu.begin() + 1, office);
    ctx.ports.sideMenu->reloadmenubtns();
    openMenu();
    tapMenuRow("OFFICE DE TOURISME");
    advance(1500);
    ASSERT_EQ(overlay(), "PAGE_ExternWebsite");
    EXPECT_TRUE(overlayPictogramShown("picto_house")) << "the pictogram of the home screen beneath";
}

}  // namespace
}  // namespace screentest
