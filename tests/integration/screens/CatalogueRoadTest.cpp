// The catalogue against the demo content server over loopback: from the home tile to the product
// categories, through a category's sub-categories to the list of one of them, and a category of
// one entry straight to the list of the whole category; each list holds what the product table
// holds for it after the server's reply.
#include <gtest/gtest.h>

#include <string>

#include "app/main.h"
#include "platform/display/Text.h"
#include "platform/store/Database.h"
#include "platform/widget/TableView.h"
#include "tests/support/DemoApp.h"

namespace {

using platform::Dir;

class CatalogueRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    CatalogueRoad() { assemble(); }

    platform::TableView* table() const {
        platform::Scene* s = host.scenes.currentScene();
        return s && s->view() ? apptest::findTableView(*s->view()) : nullptr;
    }
    // The rows of the list that are products (not headings), each brought into view in turn.
    std::size_t productRows() {
        platform::TableView* t = table();
        if (!t) return 0;
        std::size_t n = 0;
        for (std::size_t i = 0; i < t->getNumRows(); ++i) {
            t->scrollToY({-t->rowTop(i), 0, {}});
            host.advance(20);
            if (platform::Row* r = t->getRowAtIndex(i); r && !r->isCategory) ++n;
        }
        t->scrollToY({0, 0, {}});
        host.advance(20);
        return n;
    }
    int stored(const std::string& where) {
        auto db = platform::Database::open(host.files.path(Dir::Documents, "prod.sqlite"));
        auto rows = db.value.query("SELECT COUNT(*) AS n FROM myproduits WHERE " + where);
        return rows.ok ? std::stoi(rows.value.at(0).at("n")) : -1;
    }
    void tapLabel(const std::string& text, double above = 0) {
        platform::Text* t = host.findText(text);
        ASSERT_NE(t, nullptr) << text;
        const auto b = t->contentBounds();
        host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 - above);
    }
    void openCatalogue() {
        app::runMain(ctx);
        ASSERT_TRUE(
            until([&] { return ctx.session.appisloaded && host.scenes.overlayName().empty(); }, 25000));
        host.advance(2500);
        for (int i = 0; i < 6 && !host.findText("Catalogue"); ++i) {
            host.drag(ctx.globals.W / 2, ctx.globals.H - 60, ctx.globals.W / 2, ctx.globals.H - 260, 400, 10);
            host.advance(1500);
        }
        tapLabel("Catalogue", 40);
        ASSERT_TRUE(
            until([&] { return host.scenes.currentSceneName() == "PAGE_Catalogue_C" && table(); }, 8000));
        host.advance(600);  // the screen has slid in
    }
    void noErrors() {
        for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
    }
};

TEST_F(CatalogueRoad, ACategoryThroughItsSubCategoriesToTheListOfOne) {
    openCatalogue();
    EXPECT_NE(host.findText("MODE & ACCESSOIRES"), nullptr);
    // Gift cheques, sent in lower case, highlighted; a summary too long for its row, cut.
    EXPECT_NE(host.findText("CHÈQUES CADEAUX"), nullptr);
    EXPECT_NE(host.findText("Randonnée et montagne / Vélos et..."), nullptr);
    tapLabel("MODE & ACCESSOIRES");
    ASSERT_TRUE(
        until([&] { return host.scenes.currentSceneName() == "PAGE_Catalogue_SC" && table(); }, 3000));
    host.advance(600);
    EXPECT_EQ(ctx.session.viacat, "0");
    EXPECT_EQ(host.findText("TOUT"), nullptr) << "the whole category is not offered";
    tapLabel("BIJOUX");
    // The list is drawn once the server's reply has come.
    ASSERT_TRUE(
        until([&] { return host.scenes.currentSceneName() == "PAGE_Catalogue_Listing" && table(); }, 8000));
    host.advance(600);
    const int count = stored("cat = '1' AND sscat = '12'");
    ASSERT_GT(count, 0);
    EXPECT_EQ(productRows(), static_cast<std::size_t>(count));
    EXPECT_NE(host.findText("BIJOUX"), nullptr);
    noErrors();
}

TEST_F(CatalogueRoad, ACategoryOfOneEntryOpensItsListAtOnce) {
    openCatalogue();
    tapLabel("CHÈQUES CADEAUX");
    ASSERT_TRUE(
        until([&] { return host.scenes.currentSceneName() == "PAGE_Catalogue_Listing" && table(); }, 8000));
    host.advance(600);
    const int count = stored("cat = '6'");
    ASSERT_GT(count, 0);
    EXPECT_EQ(productRows(), static_cast<std::size_t>(count));
    EXPECT_EQ(ctx.session.viacat, "1");
    noErrors();
}

}  // namespace
