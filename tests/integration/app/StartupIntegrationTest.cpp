// The real start-up against the demo content server over loopback: the Qt client, real time, and
// the rows it leaves in the local stores.
#include <gtest/gtest.h>
#include <httplib.h>

#include <set>

#include "app/AppContext.h"
#include "app/main.h"
#include "app/sync/CommList.h"
#include "app/sync/DayEpoch.h"
#include "demo/DemoServer.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/store/Database.h"
#include "tests/support/DemoApp.h"

using platform::Dir;
using platform::Json;

namespace {

// The fixture reads the SQLite files in Documents itself, so the test judges what start-up left on
// disk. Only the unread counts, the category list, the tiles and the menu are checked in memory
// through ctx.
class StartupIntegration : public ::testing::Test, public demopeer::DemoApp {
  protected:
    // Opens the database afresh for each call. A failing query is a non-fatal failure naming the
    // file and the error, so the test goes on with whatever value came back.
    std::vector<platform::DbRow> rows(const std::string& file, const std::string& sql) {
        auto db = platform::Database::open(host.files.path(Dir::Documents, file));
        auto r = db.value.query(sql);
        EXPECT_TRUE(r.ok) << file << ": " << r.error;
        return r.value;
    }
    // Gathers one column into a set, which drops order and duplicates: it tells which values are
    // stored, not how often.
    std::set<std::string> column(const std::string& file, const std::string& sql, const std::string& name) {
        std::set<std::string> out;
        for (auto& r : rows(file, sql)) out.insert(r[name]);
        return out;
    }
};

}  // namespace

TEST_F(StartupIntegration, TheStartUpStoresTheServersContentAndOpensTheHomeScreen) {
    app::runMain(ctx);
    // The size test comes first because back() needs a non-empty list. It also asks for more than
    // one scene request, so the home screen must follow an earlier one.
    ASSERT_TRUE(until(
        [&] { return host.scenes.requests().size() > 1 && host.scenes.requests().back() == "PAGE_Accueil"; },
        20000))
        << "the launch gate did not open";
    const auto& g = ctx.config;
    EXPECT_EQ(ctx.session.maville, "Toutes");
    EXPECT_EQ(rows("ville.sqlite", "SELECT nom FROM maville").size(), 1u);

    // Every request the app sent fitted the server's forms; the options came once, in their order.
    int options = 0;
    // This loop stands before the test's own reply() calls, so the log it checks and the count of
    // option requests come from the app alone.
    for (const auto& r : server.requestLog()) {
        EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
        if (r.script != "json_options_multiV.php") continue;
        ++options;
        // The whole form is compared, so an extra or missing field fails as surely as a wrong
        // value.
        EXPECT_EQ(r.form, (demo::Fields{{"FROMwhere", "PAGE_Actu"},
                                        {"cityCode", "selbrine"},
                                        {"VERS", "20231019"},
                                        {"no", "bzmayti"}}));
    }
    EXPECT_EQ(options, 1);

    // Deals of the first slot: the reply's deals that have not ended, all unread.
    const std::string common = "cityCode=selbrine&VERS=20231019&maVille=Toutes";
    // Deals are keyed by number and promo joined with a slash, the form rebuilt below from the
    // bpnum and promo columns. An end equal to kNow still counts as running.
    std::set<std::string> running, ended;
    for (const auto& d : reply("json_bp_multiV.php", "FROMwhere=PAGE_BonsPlans&" + common)) {
        auto last = app::dayEndEpoch(d[10].get<std::string>());
        ASSERT_TRUE(last.has_value());
        (*last >= demopeer::kNow ? running : ended)
            .insert(platform::jsonText(d[0]) + "/" + platform::jsonText(d[18]));
    }
    // With no running deal, an empty table would match an empty set and the comparison below would
    // prove nothing.
    ASSERT_FALSE(running.empty());
    std::set<std::string> stored;
    for (auto& d : rows("bp.sqlite", "SELECT bpnum, promo, read FROM mybonsplans")) {
        stored.insert(d["bpnum"] + "/" + d["promo"]);
        EXPECT_EQ(d["read"], "0");
    }
    EXPECT_EQ(stored, running) << ended.size() << " ended deals in the reply";
    // The set's size is the expected unread count, which holds as long as no two running deals
    // share number and promo.
    EXPECT_EQ(ctx.slots.find(app::SlotKind::Deal, 1)->unread, static_cast<int>(running.size()));

    // News of the first slot: every item of the reply, in full.
    auto news = reply("json_actu_v2_multiV.php", "FROMwhere=PAGE_Actu&" + common);
    std::set<std::string> ids;
    for (const auto& n : news) ids.insert(platform::jsonText(n["ID"]));
    EXPECT_EQ(column("actu.sqlite", "SELECT actunum FROM myactualites", "actunum"), ids);
    EXPECT_EQ(ctx.slots.find(app::SlotKind::News, 1)->unread, static_cast<int>(ids.size()));

    // Categories: the tree in the reply's order, with its sub-categories.
    auto categories = reply("json_cat_multiV.php", common);
    // Positions are compared below, so the rows need ORDER BY: SQLite promises no order without
    // it.
    auto tree = rows("categories.sqlite", "SELECT catnumber, nom FROM myCategories ORDER BY id");
    // Both sizes must match before the loop, which uses one index for the table, the reply and the
    // session's list.
    ASSERT_EQ(tree.size(), categories.size());
    ASSERT_EQ(ctx.session.cat.size(), categories.size());
    for (std::size_t i = 0; i < tree.size(); ++i) {
        EXPECT_EQ(tree[i]["catnumber"], platform::jsonText(categories[i][0]));
        EXPECT_EQ(tree[i]["nom"], categories[i][1].get<std::string>()) << "kept as sent";
        EXPECT_EQ(ctx.session.cat[i].catnumber, tree[i]["catnumber"]);
    }
    EXPECT_FALSE(rows("categories.sqlite", "SELECT sscatnumber FROM mySsCategories").empty());

    // The extra slots the server switches on: their images, their rows, their tiles and entries.
    for (const auto& [file, table] :
         {std::pair{"actu2.sqlite", "myactualites"}, std::pair{"actu3.sqlite", "myactualites"},
          std::pair{"bp2.sqlite", "mybonsplans"}}) {
        EXPECT_FALSE(rows(file, std::string("SELECT id FROM ") + table).empty()) << file;
    }
    for (const char* folder : {"imgs_actu2", "imgs_actu3", "imgs_bp2"}) {
        EXPECT_EQ(host.files.list(Dir::Temporary, folder).size(), 6u) << folder;
    }
    // The number is optional, so it is compared with an optional holding "2"; a tile without a
    // number does not match.
    auto tile = std::find_if(g.btnaccueil.begin(), g.btnaccueil.end(), [](const app::HomeTile& t) {
        return t.bpnumber == std::optional<std::string>("2");
    });
    ASSERT_NE(tile, g.btnaccueil.end());
    EXPECT_EQ(tile->text, "Coups de cœur");
    EXPECT_EQ(tile->goto_, "PAGE_BonsPlans_C");
    EXPECT_EQ(g.btnmenu.back().name, "Autres villes");
    EXPECT_EQ(g.btnmenu[g.btnmenu.size() - 2].name, "Acces Commercant");
    // rows() reports a failed query, so this asks for a table that exists and has no rows after
    // start-up.
    EXPECT_TRUE(rows("prod.sqlite", "SELECT id FROM myproduits").empty());
}
