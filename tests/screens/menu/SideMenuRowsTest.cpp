// The rows of the side menu as the user sees and touches them: labels in list order, pictograms and
// colours, unread badges, and the screen each row opens.

#include <gtest/gtest.h>

#include "app/colorsRGB.h"
#include "app/kit/ImageNames.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "tests/screens/support/MenuTest.h"
#include "tests/support/AppParts.h"

namespace screentest {
namespace {

// The options, the copied file and the expected pictogram path are all built from this one
// address, so a change here keeps the three in step.
const std::string kActu2Picto = "https://www.example.test/slots/actu2/picto1x.png";
// A link entry's pictogram as the options step stores it: the downloaded picture's file name.
const std::string kLinkPicto = app::extractImageName("https://www.example.test/links/marche-noel.png");

// Fields other than the name and the page keep their defaults, so a test sets only what makes its
// entry special. An entry left this way has no look of its own.
app::MenuEntry entry(std::string name, std::string page) {
    app::MenuEntry e;
    e.name = std::move(name);
    e.pageAdress = std::move(page);
    return e;
}

// An edition with an extra news and deal slot, a link entry, a feed entry with its own look and an
// entry the menu does not know, all near the top of the list.
class SideMenuRowsTest : public MenuTest {
  public:
    // Three kinds of data have to agree here: the palette colours, the picture files on disk and
    // the menu entries that refer to them. The row tests below read their expected labels,
    // colours, paths and counts from these values.
    void configure() override {
        app::EditionConfig& g = ctx.config;
        ctx.palette.set("actu2color", 200, 120, 20);
        ctx.palette.set("bp2color", 20, 160, 90);
        ctx.palette.set("linkcolor3", 60, 60, 200);
        ctx.slots.find(app::SlotKind::News, 2)->infosbtn.urlpicto1x = kActu2Picto;
        ctx.slots.find(app::SlotKind::Deal, 2)->infosbtn.urlpicto1x =
            "https://www.example.test/slots/bp2/picto1x.png";  // not downloaded
        // A bundled picture is copied under the name and folder a downloaded one would have, so
        // the row finds it without any network reply. The folder and file name must match the path
        // expected in the look cases.
        ctx.sys.files.copyFromResources("graphicsCommon/picto_rss.png", platform::Dir::Temporary,
                                        "imgs_actu2/" + app::extractImageName(kActu2Picto));
        ctx.sys.files.copyFromResources("graphicsCommon/picto_star.png", platform::Dir::Temporary,
                                        "imgs_link3/" + kLinkPicto);

        auto news2 = entry("Vie des assos", "PAGE_Actualites");
        // The slot number is text in the entry but a number in the slot lookup: "2" here goes with
        // find(News, 2) above, and it reaches the screen as the text parameter actunumber.
        news2.actunumber = "2";
        auto deals2 = entry("Bons plans étudiants", "PAGE_BonsPlans_C");
        deals2.bpnumber = "2";
        auto link = entry("Marché de Noël", "PAGE_ExternWebsite");
        // The id picks the picture folder: id 3 goes with "imgs_link3/", where the file was copied
        // above. The picto field holds only the file name, not a path.
        link.id = 3;
        link.picto = kLinkPicto;
        link.colorbtn = "linkcolor3";
        link.lien = "https://www.example.test/noel";
        auto bus = entry("Navette", "PAGE_AgendaTouristiqueOrvel_Listing");
        bus.colorbtn = "tan";
        bus.pictobtn = "bus.png";
        // The five values come out, in this order, as feedName, feedURL, icons, displayMode and
        // pageTitle, which the NAVETTE opening case compares one by one.
        bus.options = app::FeedOptions{"navette.rss", "https://www.example.test/navette.xml", "fixed",
                                       "PAGE_AgendaTouristiqueOrvel_Fiche", "Navette"}
                          .toParams();
        auto& m = g.btnmenu;
        // The list's entry 0 is the RUBRIQUES header and entry 1 is ACCUEIL, so the five new
        // entries take rows 2 to 6 and BONS PLANS moves down to row 7. The expected labels and the
        // index used in the removal test depend on these places.
        m.insert(m.begin() + 2, {news2, deals2, link, bus, entry("Plan du centre", "PAGE_Plan")});
        // These counts feed the badge test: one slot of each type above 0, one set to 0, and deal
        // slot 2 left untouched.
        ctx.slots.find(app::SlotKind::Deal, 1)->unread = 3;
        ctx.slots.find(app::SlotKind::News, 1)->unread = 0;
        ctx.slots.find(app::SlotKind::News, 2)->unread = 5;
    }

    // Returns the first direct child of type T that satisfies the match, or null; objects nested
    // inside a group are not searched. T has to be named by the caller, since it can't be deduced
    // from a lambda. The row owns the result, so look it up again after the list is reloaded.
    template <class T>
    static T* child(const platform::Row& row, const std::function<bool(const T&)>& match) {
        for (const auto& c : row.children())
            if (auto* t = dynamic_cast<T*>(c.get()); t && match(*t)) return t;
        return nullptr;
    }
    platform::Color palette(const std::string& name) const { return app::toColor(ctx.palette.RGB(name)); }
};

TEST_F(SideMenuRowsTest, RowsShowTheEntriesInListOrderUnderTheHeader) {
    const std::vector<std::string> expected{
        "RUBRIQUES",      "ACCUEIL", "VIE DES ASSOS",  "BONS PLANS ÉTUDIANTS",
        "MARCHÉ DE NOËL", "NAVETTE", "PLAN DU CENTRE", "BONS PLANS"};
    auto labels = menuLabels();
    // The size is asserted first because the next line copies eight labels and would read past the
    // end of a shorter list.
    ASSERT_GE(labels.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 8), expected);
    platform::Row* header = menuList().getRowAtIndex(0);
    ASSERT_NE(header, nullptr);
    // The header is a row like the others but a category one, 20 high where an entry is 50.
    EXPECT_TRUE(header->isCategory);
    EXPECT_DOUBLE_EQ(header->contentHeight(), 20);
    EXPECT_DOUBLE_EQ(menuList().getRowAtIndex(1)->contentHeight(), 50);
}

struct LookCase {
    std::string label;
    std::string color;      // palette name of the square
    std::string pictoFile;  // the end of the pictogram's path; "" for the stand-in of a missing one
    double size;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.label;
}

class RowLookTest : public SideMenuRowsTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(RowLookTest, SlotAndLinkPictogramsComeFirstThenTheEntrysOwnThenTheSections) {
    const LookCase& c = GetParam();
    platform::Row* row = drawnMenuRow(c.label);
    ASSERT_NE(row, nullptr);
    // The square is recognised by its geometry, 50 wide at the row's left edge, so a change to
    // either in the row's drawing makes this lookup return null.
    auto* square =
        child<platform::Rect>(*row, [](const platform::Rect& r) { return r.width() == 50 && r.x == 0; });
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->fill, palette(c.color));
    auto* picto = child<platform::DisplayObject>(*row, [](const auto& o) { return o.name == "rowPicto"; });
    ASSERT_NE(picto, nullptr);
    EXPECT_DOUBLE_EQ(picto->width(), c.size);
    auto* image = dynamic_cast<platform::Image*>(picto);
    if (c.pictoFile.empty()) {
        EXPECT_EQ(image, nullptr) << "a stand-in keeps the square and the label";
    } else {
        ASSERT_NE(image, nullptr);
        // Only the end of the path is compared, because the bundled and the temporary pictures
        // live under different base folders.
        EXPECT_TRUE(image->path().ends_with(c.pictoFile)) << image->path();
    }
}

// NAVETTE sets its own colour and picture, so it shows those; PLAN DU CENTRE sets neither and gets
// grey with the star. Cases are named by index because gtest accepts only letters, digits and
// underscores in a case name, and these labels hold spaces and accents.
INSTANTIATE_TEST_SUITE_P(
    Precedence, RowLookTest,
    ::testing::Values(
        LookCase{"ACCUEIL", "ZELKpink", "graphicsCommon/picto_house.png", 50},
        LookCase{"BONS PLANS", "ZELKgreen", "graphicsCommon/picto_thumbup.png", 50},
        LookCase{"VIE DES ASSOS", "actu2color", "imgs_actu2/" + app::extractImageName(kActu2Picto), 40},
        // The slot's pictogram did not come in: its colour stays, a stand-in takes the picture's place.
        LookCase{"BONS PLANS ÉTUDIANTS", "bp2color", "", 40},
        LookCase{"MARCHÉ DE NOËL", "linkcolor3", "imgs_link3/" + kLinkPicto, 40},
        LookCase{"NAVETTE", "tan", "graphics/bus.png", 50},
        LookCase{"PLAN DU CENTRE", "ZELKgrey", "graphicsCommon/picto_star.png", 50}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return "Row" + std::to_string(info.index); });

TEST_F(SideMenuRowsTest, BadgesShowOnlyCountsAbove0) {
    // Gives null when the row is not drawn or has no badge, so that the assertion below fails
    // cleanly before anything is dereferenced.
    auto badgeOf = [&](const std::string& label) -> platform::Group* {
        platform::Row* row = drawnMenuRow(label);
        if (!row) return nullptr;
        return child<platform::Group>(*row,
                                      [](const platform::Group& g) { return g.name.starts_with("badge"); });
    };
    platform::Group* deals = badgeOf("BONS PLANS");
    platform::Group* news = badgeOf("ACTUALITES");
    platform::Group* news2 = badgeOf("VIE DES ASSOS");
    ASSERT_TRUE(deals && news && news2);
    EXPECT_TRUE(deals->isVisible);
    // The badge key of a type's first slot is an empty text, while the second slot uses "2", the
    // same text as the entry's number.
    EXPECT_EQ(apptest::menuBadge(ctx, app::SlotKind::Deal, "").text->text(), "3");
    // A count of 0 still creates the badge; it is only hidden, which is why the pointer was
    // required to exist above.
    EXPECT_FALSE(news->isVisible);
    EXPECT_TRUE(news2->isVisible);
    EXPECT_EQ(apptest::menuBadge(ctx, app::SlotKind::News, "2").text->text(), "5");
    // The slot without a count keeps its badge hidden.
    EXPECT_FALSE(badgeOf("BONS PLANS ÉTUDIANTS")->isVisible);
    EXPECT_DOUBLE_EQ(deals->x, ctx.globals.W - 110);
    EXPECT_EQ(apptest::menuBadge(ctx, app::SlotKind::Deal, "").group.get(), deals);
    // A row drawn again holds a new badge, and the keys follow it.
    menuList().reloadData();
    EXPECT_NE(apptest::menuBadge(ctx, app::SlotKind::Deal, "").group.get(), deals);
    EXPECT_EQ(apptest::menuBadge(ctx, app::SlotKind::Deal, "").group.get(), badgeOf("BONS PLANS"));
}

TEST_F(SideMenuRowsTest, RowsFollowTheShownEntriesAfterARemovalAndAcrossReloads) {
    ctx.ports.sideMenu->removemenubtn("PAGE_JeuxConcours");
    ctx.ports.sideMenu->removemenubtn("PAGE_Plan");
    std::vector<std::string> expected;
    // The expected rows are derived from the configured list minus the two removed pages, header
    // included, so this count holds whatever else the edition contains.
    for (const auto& e : ctx.config.btnmenu) {
        if (e.pageAdress == "PAGE_JeuxConcours" || e.pageAdress == "PAGE_Plan") continue;
        expected.push_back(e.name);
    }
    EXPECT_EQ(menuList().getNumRows(), expected.size());
    // A reload must not bring the removed entries back, hence the same count again.
    ctx.ports.sideMenu->reloadmenubtns();
    EXPECT_EQ(menuList().getNumRows(), expected.size());

    // An entry inserted later gets the row appended for it, at its own place in the list.
    ctx.config.btnmenu.insert(ctx.config.btnmenu.begin() + 3, entry("Commerces ouverts", "PAGE_Commerces"));
    // The new entry is at index 3 in the configured list and also at row 3 on screen, because the
    // removed entries come later: PAGE_Plan, for one, was at index 6.
    ctx.config.btnmenu[3].ouvert = 1;
    // One row is added, yet the new label is expected at row 3 and not at the end: rows show the
    // entry that belongs at their position, so the later ones shift by one.
    ctx.ports.sideMenu->appendMenuRow();
    EXPECT_EQ(menuList().getNumRows(), expected.size() + 1);
    EXPECT_EQ(menuLabels().at(3), "COMMERCES OUVERTS");

    openMenu();
    // The row after the contest's old place opens its own entry.
    tapMenuRow("FAVORIS");
    advance(1000);
    EXPECT_EQ(current(), "PAGE_Favoris");
}

TEST_F(SideMenuRowsTest, ARowReleasedWhileTheMenuIsStillOpeningDoesNothing) {
    tapMenuButton();
    advance(250);  // the stage is on its way, past the row's left end; the menu is not open yet
    ASSERT_FALSE(ctx.ports.sideMenu->isOpen());
    platform::Row* row = drawnMenuRow("NAVETTE");
    ASSERT_NE(row, nullptr);
    // The point is 30 from the row's left edge and at half of its height of 50. It has to stay
    // near the left, the part uncovered first while the stage slides.
    const auto centre = row->localToContent(30, 25);
    host.tap(centre.x, centre.y);
    // Long enough for the opening to finish and for a wrongly accepted tap to have changed the
    // screen. The menu must end open, so the tap neither opened the row nor stopped the motion.
    advance(1200);
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_EQ(lastOpening("PAGE_AgendaTouristiqueOrvel_Listing"), nullptr);
    EXPECT_TRUE(ctx.ports.sideMenu->isOpen());
}

TEST_F(SideMenuRowsTest, PressingARowTiltsItsPictogramAndAScrollPutsItBack) {
    openMenu();
    platform::Row* row = drawnMenuRow("NAVETTE");
    ASSERT_NE(row, nullptr);
    auto* picto = child<platform::DisplayObject>(*row, [](const auto& o) { return o.name == "rowPicto"; });
    const auto centre = row->localToContent(100, 25);
    host.touchDown(centre.x, centre.y);
    // The press is held until its animation has ended, so the scale and rotation can be compared
    // with their final values, 1.5 and -10.
    advance(600);
    EXPECT_NEAR(picto->xScale, 1.5, 1e-6);
    EXPECT_NEAR(picto->rotation, -10, 1e-6);
    // The 40 upward turns the press into a scroll. From then on the release must not count as a
    // tap, which the final check on the current screen confirms.
    host.touchMove(centre.x, centre.y - 40);  // the finger scrolls the list
    advance(600);
    host.touchUp(centre.x, centre.y - 40);
    advance(600);
    EXPECT_NEAR(picto->xScale, 1, 1e-6);
    EXPECT_NEAR(picto->rotation, 0, 1e-6);
    EXPECT_EQ(current(), "PAGE_Accueil");
}

struct OpenCase {
    std::string label;
    std::string scene;
    // Compared as a whole, so an extra parameter fails the case just as a missing one does.
    platform::Params params;
    // With hop set, exactly two requests are expected, PAGE_Blank and then the scene; without it,
    // the scene alone.
    bool hop = false;      // through the blank screen
    bool overlay = false;  // shown over the current screen
};

void PrintTo(const OpenCase& c, std::ostream* os) {
    *os << c.label;
}

class RowOpensTest : public SideMenuRowsTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(RowOpensTest, ARowOpensItsEntrysScreenWithItsParameters) {
    const OpenCase& c = GetParam();
    openMenu();
    // Both session values start out set, so that finding them empty and 0 at the end proves that
    // opening a row clears them.
    ctx.session.onlyOpenComm = 1;
    ctx.session.viacat = "1";
    // Requests made up to this point, launch included, are left out: only those after this index
    // are compared.
    const std::size_t before = host.scenes.requests().size();
    tapMenuRow(c.label);
    advance(300);
    // Nothing opens before the stage has slid aside.
    EXPECT_EQ(lastOpening(c.scene), nullptr);
    advance(1000);
    const Opening* opened = lastOpening(c.scene);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->params, c.params);
    std::vector<std::string> asked(host.scenes.requests().begin() + before, host.scenes.requests().end());
    if (c.hop) {
        EXPECT_EQ(asked, (std::vector<std::string>{"PAGE_Blank", c.scene}));
    } else {
        EXPECT_EQ(asked, std::vector<std::string>{c.scene});
    }
    // An overlay is looked up by its own name because the home screen stays the current one
    // beneath it.
    EXPECT_EQ(c.overlay ? host.scenes.overlayName() : current(), c.scene);
    if (c.overlay) {
        EXPECT_EQ(current(), "PAGE_Accueil");
    }
    EXPECT_EQ(ctx.session.viacat, "");
    EXPECT_EQ(ctx.session.onlyOpenComm, 0);
}

// A first slot passes only its type, while a second slot adds its number as text. FAVORIS expects
// an empty object, meaning no parameters at all.
INSTANTIATE_TEST_SUITE_P(
    Entries, RowOpensTest,
    ::testing::Values(
        OpenCase{"ACTUALITES", "PAGE_Actualites", {{"actutype", 1}}, true},
        OpenCase{"VIE DES ASSOS", "PAGE_Actualites", {{"actunumber", "2"}, {"actutype", 1}}, true},
        OpenCase{"BONS PLANS", "PAGE_BonsPlans", {{"bptype", 1}}, true},
        OpenCase{"BONS PLANS ÉTUDIANTS", "PAGE_BonsPlans_C", {{"bpnumber", "2"}, {"bptype", 1}}, true},
        OpenCase{"NAVETTE",
                 "PAGE_AgendaTouristiqueOrvel_Listing",
                 {{"feedName", "navette.rss"},
                  {"feedURL", "https://www.example.test/navette.xml"},
                  {"icons", "fixed"},
                  {"displayMode", "PAGE_AgendaTouristiqueOrvel_Fiche"},
                  {"pageTitle", "Navette"}},
                 true},
        OpenCase{"MARCHÉ DE NOËL",
                 "PAGE_ExternWebsite",
                 {{"theURL", "https://www.example.test/noel"},
                  {"theTitle", "Marché de Noël"},
                  {"theIcon", kLinkPicto}},
                 false,
                 true},
        OpenCase{"FAVORIS", "PAGE_Favoris", platform::Params::object()}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return "Row" + std::to_string(info.index); });

TEST_F(SideMenuRowsTest, TheOpenNowMerchantsEntrySetsTheOpenNowMode) {
    auto open = entry("Commerces ouverts", "PAGE_Commerces");
    // With ouvert at 1 the mode must still be 1 once the screen is open, whereas the rows of the
    // opening cases leave it at 0. The mode therefore has to be set after the general clearing, or
    // it would be lost.
    open.ouvert = 1;
    ctx.config.btnmenu.insert(ctx.config.btnmenu.begin() + 1, open);
    ctx.ports.sideMenu->reloadmenubtns();
    openMenu();
    tapMenuRow("COMMERCES OUVERTS");
    advance(1200);
    EXPECT_EQ(current(), "PAGE_Commerces");
    EXPECT_EQ(ctx.session.onlyOpenComm, 1);
}

TEST_F(SideMenuRowsTest, AnEntryTheMenuDoesNotKnowStillGoesToItsScene) {
    openMenu();
    tapMenuRow("PLAN DU CENTRE");
    advance(1200);
    const auto& asked = host.scenes.requests();
    // The last request is checked, not the current screen: PAGE_Plan is the name of no row in the
    // screen table, so asking for it brings no screen to the front.
    EXPECT_EQ(asked.back(), "PAGE_Plan");
}

TEST_F(SideMenuRowsTest, TheMerchantsEntryOffersTheMerchantsAreaOfTheSite) {
    app::MenuEntry access = entry("Acces Commercant", "LOGIN_commercant");
    ctx.config.btnmenu.insert(ctx.config.btnmenu.begin() + 1, access);
    // The list was changed after the launch, so the rows must be reloaded before the new label can
    // be tapped.
    ctx.ports.sideMenu->reloadmenubtns();
    openMenu();
    tapMenuRow("ACCES COMMERCANT");
    advance(1200);
    // This entry's page name leads to an alert instead of a scene. The home screen stays current,
    // and the browser address is opened only by the second button.
    auto alert = host.currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "Vous êtes Commerçant ?");
    EXPECT_EQ(alert->message,
              "Cliquez sur le bouton pour sortir de l'application et accéder à votre espace commerçant");
    EXPECT_EQ(alert->buttons, (std::vector<std::string>{"Fermer", "Acceder à mon espace"}));
    EXPECT_EQ(current(), "PAGE_Accueil");
    // The button is found by its text, which must match the alert's label exactly, including the
    // missing accent on "Acceder".
    ASSERT_TRUE(host.pressAlert("Acceder à mon espace"));
    EXPECT_EQ(host.device.openedUrls, std::vector<std::string>{"http://selbrine.tavelo-app.fr/commercants/"});
}

struct TitleCase {
    std::string cityname;
    double size;
};

class MenuTitleTest : public MenuTest, public ::testing::WithParamInterface<TitleCase> {
  public:
    // The name is set through the configuration hook and not in the test body, where the title is
    // already being read from the screen.
    void configure() override { ctx.config.cityname = GetParam().cityname; }
};

TEST_P(MenuTitleTest, ALongTownNameIsDrawnSmaller) {
    platform::Text* title = nullptr;
    // The title is found by its object name, since its text changes with the town. If several
    // objects had that name, the last would be used.
    for (auto* t : host.texts(true))
        if (t->name == "menuTitle") title = t;
    ASSERT_NE(title, nullptr);
    EXPECT_DOUBLE_EQ(title->options().fontSize, GetParam().size);
    // Six letters and a line break make the 7 characters compared, so the town's name starts on
    // the second line whatever its size.
    EXPECT_EQ(title->text().substr(0, 7), "TAVELO\n");
}

// 13 bytes, and 13 letters of which one accented: 14 bytes.
INSTANTIATE_TEST_SUITE_P(Bytes, MenuTitleTest,
                         ::testing::Values(TitleCase{"Villefranche1", 13}, TitleCase{"Villefranchée", 10}));

}  // namespace
}  // namespace screentest
