#include "tests/screens/support/MenuHarness.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "screens/AppAssembly.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"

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

bool isDetailPage(const std::string& name) {
    // The length test comes first because size() - 6 would wrap around for a shorter name.
    // "PAGE_Catalogue_Fiche" passes and "PAGE_Catalogue_C" does not.
    return name.size() > 6 && name.compare(name.size() - 6, 6, "_Fiche") == 0;
}

// One class serves the whole list of pages and tells them apart by name(). It keeps references to
// the harness's context and record, so the harness has to outlive its scenes.
class StandIn : public platform::Scene {
  public:
    StandIn(app::AppContext& ctx, std::vector<Opening>& openings) : ctx_(ctx), openings_(openings) {}

    void create(platform::Group& view, const platform::Params& params) override {
        // The session's testg is copied now, as it stood when the page opened, because later steps
        // may change it.
        Opening o{name(), params, ctx_.session.testg, {}};
        // Detail pages take the search they came from, as the real ones do.
        if (isDetailPage(name())) o.origin = shell::takeSearchOrigin(ctx_);
        // Kept beyond create() because the back button needs it when it is released later.
        origin_ = o.origin;
        openings_.push_back(o);

        // The background goes in first so that the parts inserted after it are drawn over it.
        view.insert(shell::createbackground(ctx_));
        auto head = shell::createhead(ctx_, name(), name());
        view.insert(head);
        view.insert(shell::createbtnmenu(ctx_));
        view.insert(shell::createbordermenu(ctx_));
        if (name() == "PAGE_Accueil") {
            // As the home screen does: the blank overlay of the start-up goes once its tiles are up.
            ctx_.sys.loop.after(
                2500,
                [&ctx = ctx_] {
                    // The name is checked so that another overlay opened during the 2.5 seconds is
                    // not closed.
                    if (ctx.sys.scenes.overlayName() == "PAGE_Blank") ctx.sys.scenes.hideOverlay();
                },
                alive());
        }
        if (isDetailPage(name())) {
            platform::ButtonOptions back;
            back.id = "back";
            back.label = "Retour";
            back.x = ctx_.globals.W / 2;
            back.y = 200;
            back.width = 120;
            back.height = 40;
            // The query is read only after fromSearch() holds. On a page opened from elsewhere the
            // button does nothing.
            back.onRelease = [this](const platform::ButtonEvent&) {
                if (origin_.fromSearch()) shell::returnToSearchResults(ctx_, *origin_.requete);
            };
            view.insert(platform::newButton(ctx_.sys, std::move(back)));
        }
    }
    void show(platform::ScenePhase phase, const platform::Params&) override {
        // Added once the scene has fully arrived and removed before it starts to leave, so it is
        // not in place during a transition.
        if (phase == platform::ScenePhase::Did) ctx_.ports.sideMenu->addSwitchmenu();
    }
    void hide(platform::ScenePhase phase) override {
        if (phase == platform::ScenePhase::Will) ctx_.ports.sideMenu->removeSwitchmenu();
    }

  private:
    app::AppContext& ctx_;
    std::vector<Opening>& openings_;
    shell::SearchOrigin origin_;
};

// An empty overlay that records its parameters (the web page overlay).
class Empty : public platform::Scene {
  public:
    Empty(std::vector<Opening>& openings) : openings_(openings) {}
    void create(platform::Group&, const platform::Params& params) override {
        // Leaves the session value and the search origin empty, as an overlay has neither to
        // report.
        openings_.push_back({name(), params, {}, {}});
    }

  private:
    std::vector<Opening>& openings_;
};

// Goes down through nested groups, parents before children, so the texts come in drawing order.
// The kind is tested before each static_cast, which does no check of its own.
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
    // By default the merchant is open, without exceptions or badges; a test changes single keys
    // before serving the item. ouvertInstaT has to stay a number, since the text "1" reads as an
    // unknown state. The photo and the thumbnail share a file name and differ in folder, so a test
    // that must tell them apart has to look at the request's url.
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

// No promotion by default, and promo is a number because a text "1" would not count as one. There
// is no prixLabel or prixBarre here; tests on promotions add them.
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

// Just a reference: the row's texts come from the stored deal with the same number, built by
// dealRow().
Json dealItem(const std::string& bpnum) {
    return Json{{"type", "bonplan"}, {"ID", bpnum}};
}

Json headerItem(const std::string& phrase) {
    return Json{{"type", "iscategory"}, {"phrase", phrase}};
}

std::string commList(const std::vector<Json>& items) {
    // Starts as an object so that an empty list is sent as {} and not as null. Keys count from 1:
    // two items give comm1 and comm2.
    Json reply = Json::object();
    for (std::size_t i = 0; i < items.size(); ++i) reply["comm" + std::to_string(i + 1)] = items[i];
    return reply.dump();
}

// A deal as it is stored, with text in each field. Dates are day, month and year separated by
// spaces, and bpnum must equal the ID given to dealItem().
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

MenuHarness::MenuHarness() : ctx(host.platform()) {}

// The context is built on the host's platform, so host has to be declared before ctx in the class:
// members are initialised in that order.
MenuHarness::MenuHarness(platform::HeadlessOptions options, app::EditionConfig settings)
    : host(std::move(options)), ctx(host.platform(), std::move(settings)) {}

MenuHarness::~MenuHarness() = default;

void MenuHarness::SetUp() {
    // Runs before the launch so that options set by a fixture are in place when the screens are
    // assembled.
    configure();
    launch();
}

void MenuHarness::assemble() {
    screens::assembleApp(ctx);
    for (const char* name : kScreens) {
        // The factory makes a new StandIn for each creation, which is why a page created twice
        // leaves two entries in openings.
        host.scenes.registerScene(name, [this] { return std::make_unique<StandIn>(ctx, openings); });
    }
    // The web page overlay records what it was asked to show; the blank screen and the legal notice
    // are the shell's own.
    host.scenes.registerScene("PAGE_ExternWebsite", [this] { return std::make_unique<Empty>(openings); });
}

void MenuHarness::launch() {
    assemble();
    // The start-up's part: the menu beneath the scene stage, the stage in front, the per-frame
    // listener, the pictogram animation and the cover.
    ctx.ports.sideMenu->build();
    host.scenes.stageGroup().toFront();
    ctx.ports.sideMenu->startListeners();
    ctx.ports.sideMenu->startIconAnimation();
    ctx.ports.sideMenu->createHider();
    // No effect and no duration: the home page is there without a transition to wait for. The 100
    // ms are too short for its 2.5-second timer, so that is still pending when a test starts.
    host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::None, 0});
    advance(100);
}

double MenuHarness::stageX() const {
    return host.scenes.stageGroupRef()->x;
}

double MenuHarness::statusBar() const {
    return shell::statusBarHeight(ctx);
}

void MenuHarness::tapMenuButton() {
    // The button is drawn on the stage and slides with it, so the stage's shift is added. The same
    // tap therefore works with the menu open or closed.
    host.tap(22.5 + stageX(), 25 + statusBar());
}

void MenuHarness::openMenu() {
    tapMenuButton();
    // Gives the stage time to finish sliding; taps on menu rows need its final position.
    advance(1000);
}

void MenuHarness::dragStage(double dx) {
    // Starts near the left edge at mid-height; a positive dx pulls the stage to the right, a
    // negative one to the left.
    const double y = ctx.globals.H / 2;
    host.drag(20, y, 20 + dx, y, 300, 10);
}

// Looks through the drawn rows before each scroll, so a row already in view is tapped without
// moving the list. The label may be any text of the row, not just its first.
void MenuHarness::tapMenuRow(const std::string& label) {
    // The finger scrolls the list until the row shows, then taps it.
    for (double offset = 0; offset > -2000; offset -= 100) {
        for (std::size_t i = 0; i < menuList().getNumRows(); ++i) {
            platform::Row* row = menuList().getRowAtIndex(i);
            if (!row) continue;
            const auto texts = rowTexts(*row);
            if (std::find(texts.begin(), texts.end(), label) == texts.end()) continue;
            const platform::Point centre = row->localToContent(100, row->contentHeight() / 2);
            // The list's y is its centre, so half the height is taken off to get its upper edge.
            const double top = menuList().y - menuList().height() / 2;
            // A row can be drawn yet lie partly outside the list or the screen. Its centre must be
            // 10 inside both, or the tap would miss it; otherwise the scrolling goes on.
            if (centre.y < top + 10 || centre.y > ctx.globals.H - 10) continue;
            host.tap(centre.x, centre.y);
            return;
        }
        // Positions are absolute: the first pass scrolls to -100, the next to -200, and so on down
        // to -2000.
        menuList().scrollToY({offset - 100, 0, {}});
        advance(50);
    }
    // Reported without stopping the test, as nothing has been tapped.
    ADD_FAILURE() << "no menu row shows " << label;
}

void MenuHarness::typeSearch(const std::string& text) {
    host.typeText(field(), text);
}

void MenuHarness::submitSearch(const std::string& text) {
    typeSearch(text);
    host.submit(field());
}

void MenuHarness::tapSearchButton(const std::string& id) {
    // A std::function, since a lambda held in auto cannot call itself by name. It captures itself
    // by reference and is used only within this call.
    std::function<const platform::Button*(const platform::DisplayObject&)> find =
        [&](const platform::DisplayObject& o) -> const platform::Button* {
        if (auto* b = dynamic_cast<const platform::Button*>(&o); b && b->id() == id) return b;
        if (o.isGroup()) {
            for (const auto& c : static_cast<const platform::Group&>(o).children())
                if (auto* b = find(*c)) return b;
        }
        return nullptr;
    };
    // Searches from the stage root and not from the current scene, so buttons outside the scene's
    // view are found too.
    const platform::Button* button = find(host.stage);
    ASSERT_NE(button, nullptr) << id;
    const platform::Point centre = button->localToContent(0, 0);
    host.tap(centre.x, centre.y);
}

void MenuHarness::tapResultRow(std::size_t index) {
    ASSERT_NE(results(), nullptr);
    platform::Row* row = results()->getRowAtIndex(index);
    // The row must be in view; unlike tapMenuRow(), this does not scroll to it.
    ASSERT_NE(row, nullptr) << "row " << index << " is not drawn";
    const platform::Point centre = row->localToContent(100, row->contentHeight() / 2);
    host.tap(centre.x, centre.y);
}

void MenuHarness::tapBack() {
    // Relies on the label that StandIn gives its back button, so it works on detail pages.
    ASSERT_TRUE(host.tapText("Retour"));
}

// First text of each drawn row. Rows out of view are left out, so an index here need not be the
// row's index in the menu.
std::vector<std::string> MenuHarness::menuLabels() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < menuList().getNumRows(); ++i) {
        if (platform::Row* row = menuList().getRowAtIndex(i)) {
            auto texts = rowTexts(*row);
            out.push_back(texts.empty() ? std::string() : texts.front());
        }
    }
    return out;
}

std::vector<std::string> MenuHarness::rowTexts(const platform::Row& row) {
    std::vector<std::string> out;
    collectTexts(row, out);
    return out;
}

// Searched from the end, so the latest opening is returned, or null if there is none. The pointer
// goes stale when another page opens, because openings may then move its entries.
const Opening* MenuHarness::lastOpening(const std::string& scene) const {
    for (auto it = openings.rbegin(); it != openings.rend(); ++it)
        if (it->scene == scene) return &*it;
    return nullptr;
}

// Counts creations: a scene that is shown again without being created anew adds nothing.
int MenuHarness::created(const std::string& scene) const {
    return static_cast<int>(
        std::count_if(openings.begin(), openings.end(), [&](const Opening& o) { return o.scene == scene; }));
}

std::string MenuHarness::screenshotPath(const std::string& name) const {
    const std::string dir = std::string(TAVELO_BUILD_DIR) + "/screenshots/menu";
    // Does nothing when the folder already exists.
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

void MenuHarness::serveSearch(const std::vector<Json>& items, double delayMs) {
    host.net().on("json_search_v2_multiV.php", platform::ScriptedReply::ok(commList(items), delayMs));
}

std::size_t MenuHarness::searchesSent() const {
    // The cast is needed because net() is not const; the count is merely read.
    return const_cast<platform::HeadlessHost&>(host).net().countTo("json_search_v2_multiV.php");
}

}  // namespace screentest
