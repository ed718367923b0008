// What a launch leaves in the local stores and in the menu and tile lists: the town check and
// cache purge, the product table, the optional sections and the extra content slots.
#include <gtest/gtest.h>

#include "shell/myfunctions.h"
#include "tests/unit/app/StartupHarness.h"

using platform::Dir;
using platform::ScriptedReply;
using replies::Json;

namespace {

// Opening the database also creates the file, so this plants a store before the launch. The SQL
// may hold several statements, as the fav.sqlite call shows. A failed ASSERT returns only from
// this helper: the calling test goes on, with the failure recorded.
void writeDocument(StartupHarness& app, const std::string& file, const std::string& sql) {
    auto db = platform::Database::open(app.host.files.path(Dir::Documents, file));
    ASSERT_TRUE(db.ok);
    ASSERT_TRUE(db.value.exec(sql).ok) << sql;
}

}  // namespace

// With no ville.sqlite planted, the launch has no town to read, and that is what sets off the
// purge. The second half starts another context over the same files to take the other path.
TEST(StartupStores, AFirstLaunchPurgesTheCachesAndASingleTownEditionStoresToutes) {
    StartupHarness app;
    // The table inside does not matter. These files only have to exist before the launch, so that
    // their absence afterwards can be put down to the purge.
    for (const char* cache : {"app.sqlite", "actu2.sqlite", "bp.sqlite", "categories.sqlite"}) {
        writeDocument(app, cache, "CREATE TABLE stale (x)");
    }
    writeDocument(app, "fav.sqlite",
                  "CREATE TABLE myFavs (id INTEGER PRIMARY KEY, asnumber); INSERT INTO myFavs (asnumber) "
                  "VALUES ('77')");
    writeDocument(app, "AppParameters.sqlite", "CREATE TABLE p (x)");
    app.serveStartup();
    app.launch();

    // Checked before the clock moves. Once the replies are stored, bp.sqlite and categories.sqlite
    // exist again, as the row counts further down show, and this loop would fail.
    for (const char* cache : {"app.sqlite", "actu2.sqlite", "bp.sqlite", "categories.sqlite"}) {
        EXPECT_FALSE(app.documentExists(cache)) << cache;
    }
    EXPECT_EQ(app.rows("fav.sqlite", "SELECT asnumber FROM myFavs").size(), 1u) << "favourites stay";
    EXPECT_TRUE(app.documentExists("AppParameters.sqlite"));
    // The unknown town is the text "null", not an empty string. The options request that follows
    // therefore goes out without a maVille field.
    EXPECT_EQ(app.ctx.session.maville, "null");
    EXPECT_EQ(app.net().last("json_options_multiV.php")->body,
              "FROMwhere=PAGE_Actu&cityCode=selbrine&VERS=20231019&no=bzmayti");

    // An ASSERT, because the checks below depend on a startup that has run to its end: by 3100 the
    // options have given the town and the lists have been stored.
    app.advance(3100);
    ASSERT_EQ(app.asked("PAGE_Accueil"), 1);
    EXPECT_EQ(app.ctx.session.maville, "Toutes");
    auto towns = app.rows("ville.sqlite", "SELECT nom FROM maville");
    ASSERT_EQ(towns.size(), 1u);
    EXPECT_EQ(towns[0]["nom"], "Toutes");
    // The requests for categories and deals must come after the options reply, since they carry
    // the town that the reply settled.
    EXPECT_EQ(app.net().last("json_cat_multiV.php")->field("maVille"), "Toutes");
    EXPECT_EQ(app.net().last("json_bp_multiV.php")->body,
              "FROMwhere=PAGE_BonsPlans&cityCode=selbrine&VERS=20231019&maVille=Toutes");
    EXPECT_EQ(app.rows("bp.sqlite", "SELECT bpnum FROM mybonsplans").size(), 2u);
    EXPECT_EQ(app.rows("actu.sqlite", "SELECT actunum FROM myactualites").size(), 2u);
    EXPECT_EQ(app.rows("categories.sqlite", "SELECT catnumber FROM mySsCategories").size(), 2u);

    // The next launch finds the town: nothing is purged, and the store still holds one row.
    writeDocument(app, "app.sqlite", "CREATE TABLE mycommerces (id INTEGER PRIMARY KEY, asnumber)");
    // A new context has an empty session but shares the host's files, so "Toutes" can only come
    // from ville.sqlite. It is there right after runMain, before the clock moves.
    app::AppContext next(app.host.platform());
    app::runMain(next);
    EXPECT_EQ(next.session.maville, "Toutes");
    EXPECT_TRUE(app.documentExists("app.sqlite"));
    app.advance(3100);
    EXPECT_EQ(app.rows("ville.sqlite", "SELECT nom FROM maville").size(), 1u);
}

TEST(StartupStores, TheProductTableIsEmptyAfterEveryLaunch) {
    StartupHarness app;
    // Planting the town makes this a later launch, the kind that purges no cache. The product
    // table must be emptied all the same.
    writeDocument(
        app, "ville.sqlite",
        "CREATE TABLE maville (id INTEGER PRIMARY KEY, nom); INSERT INTO maville (nom) VALUES ('Toutes')");
    writeDocument(app, "prod.sqlite",
                  "CREATE TABLE myproduits (id INTEGER PRIMARY KEY, prodnum, nom); INSERT INTO myproduits "
                  "(prodnum, nom) VALUES ('1', 'Vase')");
    app.serveStartup();
    app.launch();
    EXPECT_TRUE(app.rows("prod.sqlite", "SELECT * FROM myproduits").empty());
    auto db = platform::Database::open(app.host.files.path(Dir::Documents, "prod.sqlite"));
    auto columns = db.value.columnNames("myproduits");
    ASSERT_TRUE(columns.ok);
    // The planted table had three columns besides no others to fill the list, so deleting its row
    // would not be enough: the launch must also bring the layout to 35 columns. Indexes run from 0
    // to 34, with prodnum second and siteMarchand last.
    ASSERT_EQ(columns.value.size(), 35u);
    EXPECT_EQ(columns.value[1], "prodnum");
    EXPECT_EQ(columns.value[34], "siteMarchand");
}

TEST(StartupLists, EverySectionOnKeepsTheMenuEndingWithMerchantAccessThenOtherTowns) {
    StartupHarness app;
    std::vector<std::string> hooks;
    // Set before the launch so that no redraw is missed. The five blocks switched on below account
    // for the five calls expected at the end.
    app.watchMenu().reload = [&] { hooks.push_back("reloadmenubtns"); };
    Json options = replies::options();
    for (const char* block : {"nouvHorairesTuile", "passtourisme", "passadh", "catalog", "parking"}) {
        options[block]["go"] = true;
    }
    app.serveStartup(options);
    app.launch();
    app.advance(3100);
    ASSERT_EQ(app.asked("PAGE_Accueil"), 1);

    // Taken from the configuration, so the expected lists follow whatever name it holds. The menu
    // and the tiles must both show this same text.
    const std::string cinema = app.ctx.config.cinemaName;
    EXPECT_EQ(app.menuNames(),
              (std::vector<std::string>{
                  "Rubriques", "Accueil", "Commerces ouverts", "Bons Plans", "Actualites", "Agenda", cinema,
                  "Pass Tourisme", "PASS Adherent", "Catalogue", "Parking", "Commerces", "Jeu concours",
                  "Favoris", "Se deplacer", "Selbrine en Calvenne", "Acces Commercant", "Autres villes"}))
        << "the contest entry is taken out by the side menu, not from the list";
    // Tiles have their own order and their own texts: "Actualités" is accented here but not in the
    // menu, and "Comm. ouverts" is shortened. Comparing the whole list also pins the two closing
    // "Plus" tiles.
    EXPECT_EQ(app.tileTexts(),
              (std::vector<std::string>{"Bons Plans", "Commerces", "Comm. ouverts", "Actualités", "Favoris",
                                        "Se déplacer", "Agenda", cinema, "Pass Tourisme", "PASS Adhérent",
                                        "Catalogue", "Parking", "Selbrine en Calvenne", "Plus", "Plus"}));
    EXPECT_EQ(hooks.size(), 5u) << "the menu rows are drawn again after each section";
    EXPECT_EQ(app.ctx.options.parkingsCat, "12");
    EXPECT_EQ(app.ctx.options.parkingsSsCat, "0");
    // Counting from 0 in the tile list above, index 10 is "Catalogue". A tile added or moved
    // before it changes which one is checked here.
    EXPECT_EQ(app.ctx.config.btnaccueil[10].color, "goldenrod");
}

// Extra slots: a slot switched on loads its six pictograms, then its content, and is announced;
// a slot switched off, or left out, reports at once; a pictogram that fails holds the gate.
TEST(StartupLists, ExtraSlotsOnOffAndAbsent) {
    struct Case {
        std::string name;
        // A null value leaves that block of the default options as it is; an empty object replaces
        // it with a block that names no slot. Both count as slots left out.
        Json actu, bp;
        bool failPicto;
        std::vector<std::string> slotRequests;  // FROMwhere of the extra slots' requests
        // Whether the home page has been asked for by 3100.
        bool opens;
    };
    Json bpOff = {{"bpBis", replies::slotOn("Soldes", "s")}};
    // The text "true" here and the number 1 below would both pass a loose truth test. Neither may
    // switch a slot on.
    bpOff["bpBis"]["go"] = "true";
    Json actuNumber = {{"actuBis", replies::slotOn("Quartier", "q")}};
    actuNumber["actuBis"]["go"] = 1;
    Json bpCats = {{"bpBis", replies::slotOn("Soldes", "s")}};
    // This setting is what makes the slot's tile and menu entry lead to PAGE_BonsPlans_C, checked
    // in the deals branch below.
    bpCats["bpBis"]["bpbiscat"] = "on";
    const std::vector<Case> cases = {
        {"news a2 on, a3 and deals absent",
         {{"actuBis", replies::slotOn("Quartier", "q")}},
         nullptr,
         false,
         {"PAGE_ActuBis"},
         true},
        {"deals a2 on, opening its categories", Json::object(), bpCats, false, {"PAGE_BonsPlansBis"}, true},
        {"switches that are not the boolean true", actuNumber, bpOff, false, {}, true},
        {"a failing pictogram", {{"actuBis", replies::slotOn("Quartier", "q")}}, nullptr, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh harness for each case, so stored files, slot states and logged requests do not
        // leak into the next one.
        StartupHarness app;
        int appended = 0;
        app.watchMenu().append = [&] { ++appended; };
        Json options = replies::options();
        if (!c.actu.is_null()) options["actu"] = c.actu;
        if (!c.bp.is_null()) options["bp"] = c.bp;
        app.serveStartup(options);
        app.serveImages("q");
        app.serveImages("s");
        // Placed after serveImages, which answers for the same pictures, so that this one fails
        // while the others still load.
        if (c.failPicto) app.net().on("q_picto2x.png", ScriptedReply::httpStatus(404));
        app.launch();
        app.advance(1000);
        const auto& g = app.ctx.config;
        std::vector<std::string> slotRequests;
        for (const char* script : {"json_actu_v2_multiV.php", "json_bp_multiV.php"}) {
            for (const auto& r : app.net().sentTo(script)) {
                auto from = r.field("FROMwhere");
                // The main lists and the extra slots call the same scripts, so only FROMwhere
                // tells them apart. The result is in script order, news before deals, not in order
                // of sending.
                if (from && *from != "PAGE_Actu" && *from != "PAGE_BonsPlans") slotRequests.push_back(*from);
            }
        }
        EXPECT_EQ(slotRequests, c.slotRequests);
        app.advance(2100);
        EXPECT_EQ(app.asked("PAGE_Accueil"), c.opens ? 1 : 0);
        if (!c.opens) {
            // The slot has not reported, so the home page stays closed. Its content was not
            // requested either, since that waits for the pictograms. After 12000 more, at 15100 in
            // all, the alert must be up.
            EXPECT_FALSE(app.ctx.slots.find(app::SlotKind::News, 2)->reported);
            app.advance(12000);
            ASSERT_TRUE(app.host.currentAlert().has_value());
            EXPECT_EQ(app.host.currentAlert()->title, "Erreur de chargement");
            continue;
        }
        // One append for each slot that loaded, and none when the switches are refused.
        EXPECT_EQ(appended, static_cast<int>(c.slotRequests.size()));
        if (c.slotRequests == std::vector<std::string>{"PAGE_ActuBis"}) {
            EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::News, 2)->active);
            EXPECT_FALSE(app.ctx.slots.find(app::SlotKind::News, 3)->active);
            // Just after the news tile and entry, titled, coloured and pictured for the slot.
            const auto& tile = g.btnaccueil[3];
            EXPECT_EQ(tile.text, "Quartier");
            EXPECT_EQ(tile.actunumber, std::optional<std::string>("2"));
            EXPECT_EQ(tile.color, "actu2color");
            EXPECT_EQ(tile.picto, app::extractImageName("https://www.tavelo-app.fr/imgs/q_accueil1x.png"));
            // The picture is looked up in the slot's own folder, under the file name taken from
            // its address.
            EXPECT_TRUE(app.host.files.exists(Dir::Temporary, "imgs_actu2/" + tile.picto));
            EXPECT_EQ(g.btnmenu[4].name, "Quartier");
            EXPECT_EQ(g.btnmenu[4].actunumber, std::optional<std::string>("2"));
            EXPECT_EQ(app.rows("actu2.sqlite", "SELECT actunum FROM myactualites").size(), 2u);
        } else if (c.slotRequests == std::vector<std::string>{"PAGE_BonsPlansBis"}) {
            EXPECT_TRUE(app.ctx.slots.find(app::SlotKind::Deal, 2)->active);
            // The tile and the menu entry of a deals slot stand at unrelated places: 5 among the
            // tiles, 3 in the menu. Each is inserted by the rules of its own list.
            const auto& tile = g.btnaccueil[5];
            EXPECT_EQ(tile.text, "Soldes");
            EXPECT_EQ(tile.goto_, "PAGE_BonsPlans_C");
            EXPECT_EQ(tile.color, "bp2color");
            EXPECT_EQ(g.btnmenu[3].name, "Soldes");
            EXPECT_EQ(g.btnmenu[3].pageAdress, std::optional<std::string>("PAGE_BonsPlans_C"));
            EXPECT_EQ(app.ctx.slots.find(app::SlotKind::Deal, 2)->unread, 2);
        } else {
            EXPECT_FALSE(app.ctx.slots.find(app::SlotKind::News, 2)->active);
            EXPECT_FALSE(app.ctx.slots.find(app::SlotKind::Deal, 2)->active);
            // A refused slot must not even fetch its pictures, so both counts have to be 0 for the
            // sum to be 0.
            EXPECT_EQ(app.net().countTo("q_accueil1x.png") + app.net().countTo("s_accueil1x.png"), 0u);
        }
    }
}
