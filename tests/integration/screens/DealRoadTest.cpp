// The deal screens against the demo content server over loopback: the first slot's list from its
// home tile, and the second slot from its tile through its categories and a sub-category to the
// list of that sub-category, each list holding what the slot's store holds.
#include <gtest/gtest.h>

#include <string>

#include "app/main.h"
#include "platform/display/Text.h"
#include "platform/store/Database.h"
#include "platform/widget/TableView.h"
#include "tests/integration/screens/RoadScreens.h"

namespace {

using platform::Dir;

class DealRoad : public roadtest::RoadScreens {
  protected:
    int count(const std::string& file, const std::string& where) {
        auto db = platform::Database::open(host.files.path(Dir::Documents, file));
        auto rows = db.value.query("SELECT COUNT(*) AS n FROM mybonsplans" + where);
        return rows.ok ? std::stoi(rows.value.at(0).at("n")) : -1;
    }
};

TEST_F(DealRoad, TheFirstSlotsTileOpensItsListOfEveryStoredDeal) {
    home();
    tapLabel("Bons Plans", 40);
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_BonsPlans" && table(); }, 8000));
    EXPECT_NE(host.findText("BONS PLANS"), nullptr);
    const int stored = count("bp.sqlite", "");
    ASSERT_GT(stored, 0);
    EXPECT_EQ(itemRows(), static_cast<std::size_t>(stored));
    noRequestErrors();
}

TEST_F(DealRoad, TheSecondSlotGoesThroughItsCategoriesToASubCategorysList) {
    home();
    const app::ContentSlot* slot = ctx.slots.find(app::SlotKind::Deal, 2);
    ASSERT_TRUE(slot && slot->active);
    for (int i = 0; i < 6 && !host.findText(slot->infosbtn.titre); ++i) {
        host.drag(ctx.globals.W / 2, ctx.globals.H - 60, ctx.globals.W / 2, ctx.globals.H - 260, 400, 10);
        host.advance(1500);
    }
    tapLabel(slot->infosbtn.titre, 40);
    // The categories come with the server's reply, which may reach the screen while it still slides
    // in: they are looked for once they are on screen and the slide is over.
    ASSERT_TRUE(until(
        [&] {
            return host.scenes.currentSceneName() == "PAGE_BonsPlans_C" && table() &&
                   host.findText("ARTISANAT");
        },
        8000));
    host.advance(600);  // the screen has slid in
    EXPECT_NE(host.findText("CARTE DE FIDÉLITÉ"), nullptr);
    EXPECT_NE(host.findText("ARTISANAT"), nullptr);
    tapLabel("ARTISANAT");
    ASSERT_TRUE(
        until([&] { return host.scenes.currentSceneName() == "PAGE_BonsPlans_SC" && table(); }, 3000));
    host.advance(600);
    EXPECT_EQ(ctx.session.viacat, "0");
    tapLabel("BOIS");
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_BonsPlans" && table(); }, 8000));
    const int stored = count("bp2.sqlite", " WHERE cat = '6' AND sscat = '601'");
    ASSERT_GT(stored, 0);
    EXPECT_EQ(itemRows(), static_cast<std::size_t>(stored));
    noRequestErrors();
}

}  // namespace
