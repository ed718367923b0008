// The merchant page against the demo content server over loopback: from the "Commerces" tile to the
// cheese shops' list and its shop with an exceptional closing, an action button and an online shop;
// the same page again with the list script failing, from the cache.
#include <gtest/gtest.h>

#include "platform/widget/Button.h"
#include "screens/merchants/PAGE_Commerces_Fiche.h"
#include "tests/integration/screens/RoadScreens.h"

namespace {

// Used both as a prefix, to find the list's row, and as the text looked for on the opened page.
constexpr const char* kShop = "FROMAGERIE DES ALPAGES";

class MerchantPageRoad : public roadtest::RoadScreens {
  protected:
    // Null while the scene does not exist or is of another type, so the waits test it before
    // asking for its layout.
    screens::merchants::PAGE_Commerces_Fiche* page() const {
        return dynamic_cast<screens::merchants::PAGE_Commerces_Fiche*>(
            host.scenes.getScene("PAGE_Commerces_Fiche"));
    }
    // Walks the page's view with an explicit stack and gives null when there is no page, no view
    // or no such id, which lets the tests also check that a button is absent. The pointer belongs
    // to the view, so it is looked up again at each use rather than kept across a change of page.
    platform::Button* button(const std::string& id) const {
        std::vector<const platform::Group*> todo;
        if (auto* p = page(); p && p->view()) todo.push_back(p->view());
        while (!todo.empty()) {
            const platform::Group* g = todo.back();
            todo.pop_back();
            for (const auto& c : g->children()) {
                if (auto* b = dynamic_cast<platform::Button*>(c.get()); b && b->id() == id) return b;
                if (auto* child = dynamic_cast<const platform::Group*>(c.get())) todo.push_back(child);
            }
        }
        return nullptr;
    }
    // Taps the list's row whose title starts with the text, brought into view first.
    bool tapRow(const std::string& title) {
        platform::TableView* t = table();
        if (!t) return false;
        for (std::size_t i = 0; i < t->getNumRows(); ++i) {
            // A row that is not drawn comes back null, so each one is scrolled to the top and
            // given 20 to be drawn before its texts are read.
            t->scrollToY({-t->rowTop(i), 0, {}});
            host.advance(20);
            platform::Row* r = t->getRowAtIndex(i);
            if (!r || r->isCategory) continue;
            for (const auto& c : r->children()) {
                auto* text = dynamic_cast<platform::Text*>(c.get());
                if (!text || !text->text().starts_with(title)) continue;
                // Read after the scroll, so the tap falls where the row stands now, 60 in from its
                // left edge and halfway down.
                const auto b = r->contentBounds();
                host.tap(b.xMin + 60, (b.yMin + b.yMax) / 2);
                return true;
            }
        }
        return false;
    }
    // Goes down three levels, each wait asking for both the scene's name and a table, since the
    // next label is looked up in that table's scene. The 600 after each lets the scene settle
    // before the next tap.
    void openList() {
        home();
        tapLabel("Commerces", 40);
        ASSERT_TRUE(
            until([&] { return host.scenes.currentSceneName() == "PAGE_Commerces" && table(); }, 8000));
        host.advance(600);
        tapLabel("ALIMENTATION");
        ASSERT_TRUE(
            until([&] { return host.scenes.currentSceneName() == "PAGE_Commerces_SC" && table(); }, 8000));
        host.advance(600);
        tapLabel("FROMAGERIES");
        ASSERT_TRUE(
            until([&] { return host.scenes.currentSceneName() == "PAGE_Commerces_List" && table(); }, 8000));
        ASSERT_TRUE(until([&] { return !host.native.activityIndicator(); }, 8000));
        host.advance(600);
    }
    void openShop() {
        ASSERT_TRUE(tapRow(kShop));
        // Either outcome ends the wait: a layout when the script answers, or an alert when it
        // fails. Waiting for the layout alone could stall behind an alert that nobody has pressed
        // yet.
        ASSERT_TRUE(until([&] { return page() && (page()->layout() || host.native.currentAlert()); }, 8000));
        host.advance(800);
    }
};

TEST_F(MerchantPageRoad, FromTheListToAShopWithItsClosingItsButtonsAndThenFromTheCache) {
    openList();
    openShop();
    ASSERT_TRUE(page()->layout());
    EXPECT_FALSE(host.native.currentAlert());
    EXPECT_NE(host.findText(kShop), nullptr);
    ASSERT_TRUE(button("bar_exception"));
    // Only the start of the label is compared; the dates that follow "du " are left open.
    EXPECT_TRUE(button("bar_exception")->getLabel().starts_with("Inventaire annuel\ndu "));
    ASSERT_TRUE(button("btn_action"));
    EXPECT_EQ(button("btn_action")->getLabel(), "Réserver un plateau");
    ASSERT_TRUE(button("btn_shop"));
    ASSERT_TRUE(button("btn_site"));
    EXPECT_EQ(page()->carousel()->pageCount(), 3u);
    EXPECT_EQ(page()->entry().asnumber, "as20327");

    // Back to the list, the list script failing from now on: the page comes from the cache.
    ASSERT_TRUE(button("btn_return"));
    const auto b = button("btn_return")->contentBounds();
    host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_Commerces_List"; }, 4000));
    host.advance(600);
    // Set only after the first visit, whose checks on the closing and the action button need the
    // script to answer.
    server.setFailure("json_multiV.php", demo::Failure::ServerError);
    openShop();
    ASSERT_TRUE(host.native.currentAlert());
    EXPECT_EQ(host.native.currentAlert()->title, "Attention");
    ASSERT_TRUE(host.native.pressAlertButton("ok"));
    host.advance(300);
    // Checked only once the alert is pressed, because openShop may have returned on the alert with
    // no layout there yet.
    ASSERT_TRUE(page()->layout());
    EXPECT_NE(host.findText(kShop), nullptr);
    EXPECT_TRUE(button("btn_site"));
    // The page from the cache keeps the shop's name and site button, but shows neither opening bar
    // and neither the action nor the online shop button.
    EXPECT_FALSE(button("bar_open"));
    EXPECT_FALSE(button("bar_exception"));
    EXPECT_FALSE(button("btn_action"));
    EXPECT_FALSE(button("btn_shop"));
}

TEST_F(MerchantPageRoad, TheDealDetailsMerchantButtonOpensThePageWithoutABackArrow) {
    home();
    tapLabel("Bons Plans", 40);
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_BonsPlans" && table(); }, 8000));
    host.advance(600);
    ASSERT_TRUE(tapRow("TROIS PHOTOS"));
    ASSERT_TRUE(until([&] { return host.scenes.currentSceneName() == "PAGE_BonsPlans_Fiche"; }, 8000));
    // Declared outside the wait, whose lambda fills it in, so that the button found can still be
    // used after the wait ends.
    auto* merchantButton = static_cast<platform::Button*>(nullptr);
    ASSERT_TRUE(until(
        [&] {
            // The button helper searches the merchant page alone, so the deal detail needs a walk
            // of its own. It starts afresh from the view at each poll, as the button may not have
            // been built at the one before.
            platform::Scene* s = host.scenes.getScene("PAGE_BonsPlans_Fiche");
            std::vector<const platform::Group*> todo;
            if (s && s->view()) todo.push_back(s->view());
            while (!todo.empty() && !merchantButton) {
                const platform::Group* g = todo.back();
                todo.pop_back();
                for (const auto& c : g->children()) {
                    if (auto* b = dynamic_cast<platform::Button*>(c.get()); b && b->id() == "btn_merchant")
                        merchantButton = b;
                    if (auto* child = dynamic_cast<const platform::Group*>(c.get())) todo.push_back(child);
                }
            }
            return merchantButton != nullptr;
        },
        8000));
    host.advance(800);
    // The action bar may stand below the fold: the page is scrolled to it first.
    const auto box = merchantButton->contentBounds();
    if (box.yMax > ctx.globals.H) {
        // The finger moves up by the hidden part plus 60: with a height of 568 and a bottom edge
        // at 620, it goes from 528 to 416, which is 52 + 60. The margin brings the button clear of
        // the screen's edge.
        host.drag(160, ctx.globals.H - 40, 160, ctx.globals.H - 40 - (box.yMax - ctx.globals.H) - 60, 400,
                  10);
        host.advance(1200);
    }
    // The bounds are read again because the drag may have moved the button, and the earlier box
    // would send the tap to its old place.
    const auto b = merchantButton->contentBounds();
    host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    ASSERT_TRUE(until([&] { return page() && page()->layout(); }, 8000));
    host.advance(800);
    EXPECT_EQ(host.scenes.currentSceneName(), "PAGE_Commerces_Fiche");
    // The same page opened from the list does have this button, so its absence here comes from the
    // road taken.
    EXPECT_FALSE(button("btn_return"));
    EXPECT_EQ(host.scenes.returnTo, "PAGE_BonsPlans") << "the deal detail's target stands";
    noRequestErrors();
}

}  // namespace
