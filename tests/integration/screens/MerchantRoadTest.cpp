// The merchant screens against the demo content server over loopback: from the "Commerces" tile
// through a category and a sub-category to its merchant list (the cache then holding the list's
// merchants), and the "Comm. ouverts" road, whose categories and list hold only merchants open at
// the demo's hour.
#include <gtest/gtest.h>

#include <string>

#include "app/main.h"
#include "platform/display/Text.h"
#include "platform/store/Database.h"
#include "platform/widget/TableView.h"
#include "tests/support/DemoApp.h"

namespace {

using platform::Dir;

class MerchantRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    MerchantRoad() { assemble(); }

    platform::TableView* table() const {
        platform::Scene* s = host.scenes.currentScene();
        return s && s->view() ? apptest::findTableView(*s->view()) : nullptr;
    }
    // The merchant rows of the list (not headings) and the opening-state texts they show, each row
    // brought into view in turn.
    std::vector<std::string> states() {
        std::vector<std::string> out;
        platform::TableView* t = table();
        if (!t) return out;
        for (std::size_t i = 0; i < t->getNumRows(); ++i) {
            t->scrollToY({-t->rowTop(i), 0, {}});
            host.advance(20);
            platform::Row* r = t->getRowAtIndex(i);
            if (!r || r->isCategory) continue;
            std::string state = "<none>";
            for (const auto& c : r->children())
                if (c->name == "openState") state = static_cast<platform::Text&>(*c).text();
            out.push_back(state);
        }
        t->scrollToY({0, 0, {}});
        host.advance(20);
        return out;
    }
    int cached() {
        auto db = platform::Database::open(host.files.path(Dir::Documents, "app.sqlite"));
        auto rows = db.value.query("SELECT COUNT(*) AS n FROM mycommerces");
        return rows.ok ? std::stoi(rows.value.at(0).at("n")) : -1;
    }
    void tapLabel(const std::string& text, double above = 0) {
        platform::Text* t = host.findText(text);
        ASSERT_NE(t, nullptr) << text;
        const auto b = t->contentBounds();
        host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 - above);
    }
    void home() {
        app::runMain(ctx);
        ASSERT_TRUE(
            until([&] { return ctx.session.appisloaded && host.scenes.overlayName().empty(); }, 25000));
        host.advance(2500);
    }
    // The scene is current with its table, and its slide is over.
    bool on(const std::string& scene) {
        if (!until([&] { return host.scenes.currentSceneName() == scene && table(); }, 8000)) return false;
        host.advance(600);
        return true;
    }
};

TEST_F(MerchantRoad, CategoriesToASubCategoryToItsList) {
    home();
    tapLabel("Commerces", 40);
    ASSERT_TRUE(on("PAGE_Commerces"));
    ASSERT_FALSE(ctx.session.cat.empty());
    EXPECT_EQ(table()->getNumRows(), ctx.session.cat.size() + 1);
    EXPECT_NE(
        host.findText("Tavelo " + ctx.config.cityname + "\nc'est " + ctx.options.nbcommtot + " commerces"),
        nullptr);
    tapLabel("ALIMENTATION");
    ASSERT_TRUE(on("PAGE_Commerces_SC"));
    tapLabel("FROMAGERIES");
    ASSERT_TRUE(on("PAGE_Commerces_List"));
    ASSERT_TRUE(until([&] { return !host.native.activityIndicator(); }, 8000));
    const std::vector<std::string> shown = states();
    ASSERT_FALSE(shown.empty());
    // The cache holds the list's merchants alone, each with its state.
    EXPECT_EQ(static_cast<int>(shown.size()), cached());
    for (const std::string& s : shown) EXPECT_NE(s, "<none>");
    // Back to the sub-categories as they were left.
    host.pressKey("back");
    host.advance(800);
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Commerces_SC");
    for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
}

TEST_F(MerchantRoad, TheOpenNowRoadListsOnlyOpenMerchants) {
    home();
    tapLabel("Comm. ouverts", 40);
    ASSERT_TRUE(on("PAGE_Commerces"));
    EXPECT_EQ(ctx.session.onlyOpenComm, 1);
    ASSERT_FALSE(ctx.session.catOpen.empty()) << "some merchants are open at the demo's hour";
    EXPECT_EQ(table()->getNumRows(), ctx.session.catOpen.size() + 1);
    // Every open category counts no more merchants than the whole tree does.
    for (const auto& open : ctx.session.catOpen) {
        for (const auto& all : ctx.session.cat)
            if (all.catnumber == open.value("catnumber", "")) {
                EXPECT_LE(std::stoi(open.value("nbcomm", "0")), std::stoi(all.nbcomm)) << all.nom;
            }
    }
    const std::string first = ctx.session.catOpen[0].value("nom", "");
    tapLabel(first);
    host.advance(800);
    if (host.scenes.currentSceneName() == "PAGE_Commerces_SC") {
        platform::Row* row = table()->getRowAtIndex(0);
        ASSERT_NE(row, nullptr);
        const auto b = row->contentBounds();
        host.tap(b.xMin + 60, (b.yMin + b.yMax) / 2);
    }
    ASSERT_TRUE(on("PAGE_Commerces_List"));
    ASSERT_TRUE(until([&] { return !host.native.activityIndicator(); }, 8000));
    const std::vector<std::string> shown = states();
    ASSERT_FALSE(shown.empty());
    for (const std::string& s : shown) EXPECT_TRUE(s.starts_with("Ouvert")) << s;
    for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
}

}  // namespace
