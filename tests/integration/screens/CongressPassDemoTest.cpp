// The congress pass on the demo server's content over loopback (the real reachability probe and
// HTTP client): the events of its congress feed, a code of the feed accepted and its card, the
// deals reserved for congress visitors stored and listed, and an event's detail, each compared with
// its reference picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/display/Image.h"
#include "screens/passes/CodePass.h"
#include "screens/passes/PAGE_Congressiste_Fiche.h"
#include "tests/support/AppParts.h"
#include "tests/support/DemoApp.h"
#include "tests/support/ScreenshotCheck.h"

namespace {

using screens::passes::CodePass;

class CongressPassDemo : public ::testing::Test, public demopeer::DemoApp {
  protected:
    CongressPassDemo() {
        assemble();
        standIn("PAGE_BonsPlans_Fiche");
    }
    CodePass* pass() { return apptest::scene<CodePass>(host.scenes, "PAGE_Congres"); }

    void tapTab(const std::string& label) {
        for (std::size_t i = 0; i < pass()->tabBar()->numButtons(); ++i) {
            if (pass()->tabBar()->label(i).text() != label) continue;
            const auto b = pass()->tabBar()->label(i).contentBounds();
            tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            advance(100);
            return;
        }
        ADD_FAILURE() << "no tab " << label;
    }
    // Waits for the rows, then lets their pictures come (real time) and fade in.
    bool settled(const std::function<platform::TableView*()>& table, std::size_t minimum, double ms = 3000) {
        if (!until([&] { return table() && table()->getNumRows() >= minimum; })) return false;
        until([] { return false; }, ms);
        advance(600);
        return true;
    }
};

}  // namespace

TEST_F(CongressPassDemo, TheEventsTheCardTheDealsAndAnEvent) {
    goTo("PAGE_Congres");
    ASSERT_TRUE(settled([&] { return pass() ? pass()->listTable().get() : nullptr; }, 5));
    EXPECT_TRUE(sees("LES CONGRÈS ET ÉVÈNEMENTS À VENIR"));
    EXPECT_TRUE(testsupport::matchesReference(host, "passes/congress-events"));

    // A code of the feed: the card.
    tapTab("Mon pass");
    ASSERT_TRUE(pass()->codeForm());
    advance(300);
    EXPECT_TRUE(testsupport::matchesReference(host, "passes/congress-form"));
    host.natives.replaceText(pass()->codeForm()->loginInput(), "KINESEL");
    host.endEditing(pass()->codeForm()->loginInput());
    ASSERT_TRUE(tapText("VALIDER"));
    advance(800);
    EXPECT_FALSE(alert());
    ASSERT_TRUE(pass()->passCard());
    // Its picture, downloaded as the card shows, then faded in.
    ASSERT_TRUE(until([&] {
        for (const auto& child : pass()->passCard()->children())
            if (child->name == "passPicture") return true;
        return false;
    }));
    advance(600);
    EXPECT_EQ(column("congres.sqlite", "SELECT code FROM myCongres", "code"),
              (std::vector<std::string>{"KINESEL"}));
    EXPECT_TRUE(testsupport::matchesReference(host, "passes/congress-card"));

    // The reserved deals: stored, the ended ones left out, listed by band.
    tapTab("Bons plans");
    // The thumbnails are fetched 2000 ms after their rows are drawn.
    ASSERT_TRUE(settled([&] { return pass()->dealsTab().table().get(); }, 10, 500));
    advance(2000);
    until([] { return false; }, 2000);
    advance(600);
    const auto stored = column("bpcongres.sqlite", "SELECT bpnum FROM mybonsplanscongres", "bpnum");
    EXPECT_GT(stored.size(), 15u);
    EXPECT_LT(stored.size(), 30u) << "the deals that ended before today are purged";
    EXPECT_TRUE(sees("BONS PLANS DÉDIÉS AUX PARTICIPANTS À DES EVENEMENTS"));
    EXPECT_TRUE(testsupport::matchesReference(host, "passes/congress-deals"));

    // An event.
    tapTab("Évènements");
    ASSERT_TRUE(settled([&] { return pass()->listTable().get(); }, 5, 500));
    const platform::Row* row = pass()->listTable()->getRowAtIndex(0);
    ASSERT_NE(row, nullptr);
    const platform::Point p = row->localToContent(100, row->contentHeight() / 2);
    tap(p.x, p.y);
    ASSERT_TRUE(until([&] {
        auto* d =
            apptest::scene<screens::passes::PAGE_Congressiste_Fiche>(host.scenes, "PAGE_Congressiste_Fiche");
        return current() == "PAGE_Congressiste_Fiche" && d && d->pictureFrame() &&
               d->pictureFrame()->picture();
    }));
    advance(1500);
    EXPECT_TRUE(sees("DESCRIPTION"));
    EXPECT_TRUE(testsupport::matchesReference(host, "passes/congress-event"));
}
