#include "tests/screens/support/MenuTest.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/main.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "shell/kit/Header.h"
#include "tests/support/Replies.h"

namespace screentest {

namespace {

// The screens the menu and the search open; each stand-in draws its page and its name.
const char* const kScreens[] = {"PAGE_Accueil",
                                "PAGE_BonsPlans",
                                "PAGE_BonsPlans_C",
                                "PAGE_Actualites",
                                "PAGE_Commerces",
                                "PAGE_Favoris",
                                "PAGE_YAller",
                                "PAGE_LaVille",
                                "PAGE_AutresVilles",
                                "PAGE_JeuxConcours",
                                "PAGE_AgendaTouristiqueOrvel_Listing",
                                "PAGE_FluxCine_Listing",
                                "PAGE_Catalogue_C",
                                "PAGE_Parking",
                                "PAGE_Tourisme",
                                "PAGE_Adherent",
                                "PAGE_Congres",
                                "PAGE_Fidelite",
                                "PAGE_ChoixVille",
                                "PAGE_Parametres",
                                "PAGE_Commerces_Fiche",
                                "PAGE_Catalogue_Fiche",
                                "PAGE_BonsPlans_Fiche"};

// The size test must come first: on a shorter name size() - 6 would wrap round to a huge position
// and compare would throw. PAGE_Catalogue_Fiche passes, PAGE_Catalogue_C does not.
bool isDetailPage(const std::string& name) {
    return name.size() > 6 && name.compare(name.size() - 6, 6, "_Fiche") == 0;
}

// Walks depth first, an object before its children and children in group order, which gives the
// drawing order. It appends to out without clearing it. The casts rely on kind() and isGroup()
// being tested first.
void collectTexts(const platform::DisplayObject& o, std::vector<std::string>& out) {
    if (o.kind() == platform::DisplayObject::Kind::Text) {
        out.push_back(static_cast<const platform::Text&>(o).text());
    }
    if (o.isGroup()) {
        for (const auto& c : static_cast<const platform::Group&>(o).children()) collectTexts(*c, out);
    }
}

}  // namespace

// ---- Replies ---------------------------------------------------------------------------------

Json merchantItem(const std::string& id, const std::string& as, const std::string& nom) {
    // The id also goes into both picture addresses, so items with different ids have different
    // pictures. Numbers such as lat are strings, but the last three fields are real integers.
    return Json{{"type", "comm"},
                {"ID", id},
                {"nom", nom},
                {"adresse", "12 rue des Tanneurs"},
                {"ville", "Selbrine"},
                {"cp", "74210"},
                {"tel", "04 50 12 34 56"},
                {"cat1", "3"},
                {"cat2", "12"},
                {"lat", "45.8991"},
                {"lon", "6.1294"},
                {"adherent", "1"},
                {"cheque", "0"},
                {"parking", "0"},
                {"as", as},
                {"photo", "https://www.example.test/photos/" + id + ".jpg"},
                {"photo2", ""},
                {"photo3", ""},
                {"description", "Une boutique du centre"},
                {"horaires", "9h-19h"},
                {"site", "0"},
                {"mail", "contact@example.test"},
                {"ext_photo", "0"},
                {"ext_photo2", "0"},
                {"ext_photo3", "0"},
                {"FidCol", "--"},
                {"FidInd", "--"},
                {"FidCom", "--"},
                {"facebook", "0"},
                {"idFacebook", "0"},
                {"insta", "0"},
                {"th_photo", "https://www.example.test/thumbs/" + id + ".jpg"},
                {"ouvertInstaT", 1},
                {"ouvertExcp", 0},
                {"fermeExcp", 0}};
}

Json productItem(const std::string& idProd, const std::string& asCom, const std::string& nom) {
    return Json{{"type", "prod"},
                {"idProd", idProd},
                {"nomProd", nom},
                {"prixProd", "24.90"},
                {"descProd", "Un produit"},
                {"asCom", asCom},
                {"nomCom", "La Boutique"},
                {"latCom", "45.8991"},
                {"lonCom", "6.1294"},
                {"photoProd", "https://www.example.test/prod/" + idProd + ".jpg"},
                {"idCat", "4"},
                {"idSscat", "0"},
                {"nomCat", "Maison"},
                {"nomSscat", ""},
                {"photoProd2", ""},
                {"photoProd3", ""},
                {"ext_photoProd", "0"},
                {"ext_photoProd2", "0"},
                {"ext_photoProd3", "0"},
                {"th_photoProd", "https://www.example.test/prodth/" + idProd + ".jpg"},
                {"th_photoProd2", ""},
                {"th_photoProd3", ""},
                {"condCatalog", "0"},
                {"CatalogSurplace", "1"},
                {"Cataloglivraison", "0"},
                {"Catalogautre", "0"},
                {"rdv", 0},
                {"mailCom", "contact@example.test"},
                {"promo", 0}};
}

// Carries only the deal's number; the title, merchant and picture are in dealRow, so give both the
// same bpnum.
Json dealItem(const std::string& bpnum) {
    return Json{{"type", "bonplan"}, {"ID", bpnum}};
}

Json headerItem(const std::string& phrase) {
    return Json{{"type", "iscategory"}, {"phrase", phrase}};
}

std::string commList(const std::vector<Json>& items) {
    return replies::text(replies::commList(items));
}

// Each key is also a column of the table seedDeals creates; a key added here needs a column there.
// Dates are text with the day first, as the 31 in date_fin shows.
std::map<std::string, std::string> dealRow(const std::string& bpnum, const std::string& as,
                                           const std::string& titre, const std::string& merchant) {
    return {{"bpnum", bpnum},
            {"titre", titre},
            {"texte", "Offre"},
            {"asnumber", as},
            {"nom", merchant},
            {"photo", "https://www.example.test/bp/" + bpnum + ".jpg"},
            {"ext", "0"},
            {"date_dbt", "01 12 2026"},
            {"date_fin", "31 01 2027"},
            {"read", "0"},
            {"promo", "0"}};
}

// ---- The harness ------------------------------------------------------------------------------

void MenuTest::SetUp() {
    // The list fonts as the start-up leaves them.
    ctx.config.rowTitleFont = platform::kSystemFontBold;
    // Runs after the font default, so an override can replace it, and before launch, so the menu
    // is built from the changed settings.
    configure();
    launch();
}

void MenuTest::assemble() {
    AppHarness::assemble();
    for (const char* name : kScreens) {
        apptest::StandInLook look{.menuScreen = true, .detailPage = isDetailPage(name)};
        if (std::string(name) == "PAGE_Accueil") {
            // As the home screen does: the blank overlay of the start-up goes once its tiles are up.
            look.built = [](apptest::StandInScene& home) {
                app::AppContext& ctx = home.ctx();
                // The callback captures the app context, not the scene, and home.alive() is passed
                // along to tie the timer to the scene.
                ctx.sys.loop.after(
                    2500,
                    [&ctx] {
                        // Another overlay may have opened within the 2500 ms; the name check
                        // leaves that one up.
                        if (ctx.sys.scenes.overlayName() == "PAGE_Blank") ctx.sys.scenes.hideOverlay();
                    },
                    home.alive());
            };
        }
        standIn(name, look);
    }
    // The web page overlay records what it was asked to show; the blank screen and the legal notice
    // are the shell's own.
    standIn("PAGE_ExternWebsite", {.drawn = false});
}

void MenuTest::launch() {
    assemble();
    // The start-up's part: the menu beneath the scene stage, the stage in front, the per-frame
    // listener, the pictogram animation and the cover.
    ctx.ports.sideMenu->build();
    host.scenes.stageGroup().toFront();
    ctx.ports.sideMenu->startListeners();
    ctx.ports.sideMenu->startIconAnimation();
    ctx.ports.sideMenu->createHider();
    host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::None, 0});
    // Far less than the home screen's 2500 ms timer, which is still pending when the test body
    // starts.
    advance(100);
}

void MenuTest::startApp(const Json& options) {
    AppHarness::assemble();
    // Replies are scripted before runMain so that the first start-up request already finds them.
    replies::serveStartup(host.net(), options, 100);
    app::runMain(ctx);
    advance(6000);  // the splash minimum, the gate, the home screen and its blank overlay
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(current(), "PAGE_Accueil");
    ASSERT_EQ(host.scenes.overlay(), nullptr);
}

double MenuTest::stageX() const {
    return host.scenes.stageGroupRef()->x;
}

double MenuTest::statusBar() const {
    return shell::statusBarHeight(ctx);
}

void MenuTest::tapMenuButton() {
    // The button moves with the stage, so the stage's offset is added. With the stage at x 200 and
    // a 20 point status bar the tap lands at 222.5, 45, which lets the same call close an open
    // menu.
    host.tap(22.5 + stageX(), 25 + statusBar());
}

// The button toggles, so call this only while the menu is closed.
void MenuTest::openMenu() {
    tapMenuButton();
    advance(1000);
}

// The start is fixed at x 20 and does not follow stageX. A dx of 150 ends at x 170; a negative dx
// drags to the left.
void MenuTest::dragStage(double dx) {
    const double y = ctx.globals.H / 2;
    host.drag(20, y, 20 + dx, y, 300, 10);
}

void MenuTest::tapMenuRow(const std::string& label) {
    // This failure is not fatal, so the test goes on after it.
    if (!tapDrawnMenuRow(*this, label)) ADD_FAILURE() << "no menu row shows " << label;
}

bool tapDrawnMenuRow(apptest::AppHarness& app, const std::string& label) {
    platform::TableView& menu = *apptest::sideMenu(app.ctx).menuList();
    // The finger scrolls the list until the row shows, then taps it.
    for (double offset = 0; offset > -2000; offset -= 100) {
        for (std::size_t i = 0; i < menu.getNumRows(); ++i) {
            platform::Row* row = menu.getRowAtIndex(i);
            // The list gives null for a row that is not drawn.
            if (!row) continue;
            const auto texts = MenuTest::rowTexts(*row);
            if (std::find(texts.begin(), texts.end(), label) == texts.end()) continue;
            const platform::Point centre = row->localToContent(100, row->contentHeight() / 2);
            const double top = menu.y - menu.height() / 2;
            // The row's centre must lie 10 points inside the list's top and the content's bottom,
            // or the tap could miss it. menu.y is the list's middle: at y 300 with height 400 the
            // top is 100, so a row centred at 105 is passed over.
            if (centre.y < top + 10 || centre.y > app.ctx.globals.H - 10) continue;
            app.host.tap(centre.x, centre.y);
            return true;
        }
        menu.scrollToY({offset - 100, 0, {}});
        // Gives the list time to draw the rows of the new offset before the next search.
        app.advance(50);
    }
    return false;
}

// The label must equal one whole text of the row. The list owns the row, so use the pointer before
// scrolling again.
platform::Row* MenuTest::drawnMenuRow(const std::string& label) const {
    for (std::size_t i = 0; i < menuList().getNumRows(); ++i) {
        platform::Row* row = menuList().getRowAtIndex(i);
        if (!row) continue;
        const auto texts = rowTexts(*row);
        if (std::find(texts.begin(), texts.end(), label) != texts.end()) return row;
    }
    return nullptr;
}

// Unlike tapDrawnMenuRow, it accepts a row at the very edge of the list, so its centre may be out
// of a finger's reach.
platform::Row* MenuTest::scrollToMenuRow(const std::string& label) {
    for (double offset = 0; offset > -2000; offset -= 100) {
        if (platform::Row* row = drawnMenuRow(label)) return row;
        menuList().scrollToY({offset - 100, 0, {}});
        advance(50);
    }
    return nullptr;
}

void MenuTest::typeSearch(const std::string& text) {
    host.typeText(field(), text);
}

// The reply comes after the delay given to serveSearch, so advance the clock before reading
// results().
void MenuTest::submitSearch(const std::string& text) {
    typeSearch(text);
    host.submit(field());
}

void MenuTest::tapSearchButton(const std::string& id) {
    // A std::function because the lambda calls itself by name. The search runs depth first from
    // the whole stage, takes the first button with this id and does not check whether it is
    // visible.
    std::function<const platform::Button*(const platform::DisplayObject&)> find =
        [&](const platform::DisplayObject& o) -> const platform::Button* {
        if (auto* b = dynamic_cast<const platform::Button*>(&o); b && b->id() == id) return b;
        if (o.isGroup()) {
            for (const auto& c : static_cast<const platform::Group&>(o).children())
                if (auto* b = find(*c)) return b;
        }
        return nullptr;
    };
    const platform::Button* button = find(host.stage);
    ASSERT_NE(button, nullptr) << id;
    // A button's origin is its centre, while a row is measured from its top, hence the half height
    // used for rows.
    const platform::Point centre = button->localToContent(0, 0);
    host.tap(centre.x, centre.y);
}

// Does not scroll: a row outside the drawn part fails the second assertion.
void MenuTest::tapResultRow(std::size_t index) {
    ASSERT_NE(results(), nullptr);
    platform::Row* row = results()->getRowAtIndex(index);
    ASSERT_NE(row, nullptr) << "row " << index << " is not drawn";
    const platform::Point centre = row->localToContent(100, row->contentHeight() / 2);
    host.tap(centre.x, centre.y);
}

void MenuTest::tapBack() {
    ASSERT_TRUE(host.tapText("Retour"));
}

// Undrawn rows are skipped, so a position here is not a row index: with rows 0 to 2 scrolled away,
// the first entry is row 3. A drawn row without text gives an empty string.
std::vector<std::string> MenuTest::menuLabels() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < menuList().getNumRows(); ++i) {
        if (platform::Row* row = menuList().getRowAtIndex(i)) {
            auto texts = rowTexts(*row);
            out.push_back(texts.empty() ? std::string() : texts.front());
        }
    }
    return out;
}

std::vector<std::string> MenuTest::rowTexts(const platform::Row& row) {
    std::vector<std::string> out;
    collectTexts(row, out);
    return out;
}

std::string MenuTest::screenshotPath(const std::string& name) const {
    const std::string dir = std::string(TAVELO_BUILD_DIR) + "/screenshots/menu";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

// The items are turned into text now, so later changes to them do not reach the reply.
void MenuTest::serveSearch(const std::vector<Json>& items, double delayMs) {
    host.net().on("json_search_v2_multiV.php", platform::ScriptedReply::ok(commList(items), delayMs));
}

std::size_t MenuTest::searchesSent() const {
    // The cast is needed because this method is const and net() is not. The script name must stay
    // the same as in serveSearch, or the count misses its requests.
    return const_cast<platform::HeadlessHost&>(host).net().countTo("json_search_v2_multiV.php");
}

}  // namespace screentest
