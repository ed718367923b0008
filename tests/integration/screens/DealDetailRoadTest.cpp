// The deal detail against the demo content server over loopback: from the first slot's list to a
// deal whose merchant the cache does not hold, which the detail asks the server for.
#include <gtest/gtest.h>

#include <string>

#include "app/main.h"
#include "platform/display/Text.h"
#include "platform/store/Database.h"
#include "platform/widget/TableView.h"
#include "screens/deals/PAGE_BonsPlans_Fiche.h"
#include "tests/support/DemoApp.h"

namespace {

using platform::Dir;

class DealDetailRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    DealDetailRoad() { assemble(); }

    platform::TableView* table() const {
        platform::Scene* s = host.scenes.currentScene();
        return s && s->view() ? apptest::findTableView(*s->view()) : nullptr;
    }
    std::vector<platform::DbRow> query(const std::string& file, const std::string& sql) {
        auto db = platform::Database::open(host.files.path(Dir::Documents, file));
        auto rows = db.value.query(sql);
        return rows.ok ? rows.value : std::vector<platform::DbRow>{};
    }
    void tapLabel(const std::string& text, double above = 0) {
        platform::Text* t = host.findText(text);
        ASSERT_NE(t, nullptr) << text;
        const auto b = t->contentBounds();
        host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 - above);
    }
    // Scrolls the list until the row titled so is in view, and taps it.
    bool tapRowTitled(const std::string& title) {
        platform::TableView* t = table();
        if (!t) return false;
        for (std::size_t i = 0; i < t->getNumRows(); ++i) {
            t->scrollToY({-t->rowTop(i), 0, {}});
            host.advance(20);
            if (host.findText(title)) {
                tapLabel(title);
                return true;
            }
        }
        return false;
    }
};

TEST_F(DealDetailRoad, FromTheListADealOfAnUncachedMerchantFillsTheCacheWithThatMerchantAlone) {
    app::runMain(ctx);
    ASSERT_TRUE(until([&] { return ctx.session.appisloaded && host.scenes.overlayName().empty(); }, 25000));
    host.advance(2500);
    const auto deal = query("bp.sqlite", "SELECT asnumber FROM mybonsplans WHERE titre = 'Trois photos'");
    ASSERT_EQ(deal.size(), 1u);
    const std::string asnumber = deal[0].at("asnumber");
    ASSERT_TRUE(
        query("app.sqlite", "SELECT asnumber FROM mycommerces WHERE asnumber = '" + asnumber + "'").empty());

    tapLabel("Bons Plans", 40);
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_BonsPlans" && table(); }, 8000));
    host.advance(600);
    ASSERT_TRUE(tapRowTitled("TROIS PHOTOS"));
    auto detail = [&] {
        return dynamic_cast<screens::deals::PAGE_BonsPlans_Fiche*>(
            host.scenes.getScene("PAGE_BonsPlans_Fiche"));
    };
    ASSERT_TRUE(until([&] { return detail() && detail()->page(); }, 8000));
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_BonsPlans_Fiche");
    const auto cached = query("app.sqlite", "SELECT asnumber FROM mycommerces");
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0].at("asnumber"), asnumber);
    EXPECT_EQ(detail()->carousel()->pageCount(), 3u);
    EXPECT_EQ(query("bp.sqlite", "SELECT read FROM mybonsplans WHERE titre = 'Trois photos'")[0].at("read"),
              "1");
    for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
}

}  // namespace
