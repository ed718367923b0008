// The congress pass's "Bons plans" tab: the deals of each reply stored and listed by band, read
// deals dimmed, the mark-all alert, the empty state, the offline alert with "Reéssayer" over the
// cached list, and the thumbnails fetched only 2000 ms after their row was drawn.
#include <gtest/gtest.h>

#include "app/kit/ImageNames.h"
#include "tests/screens/passes/CongressPass.h"

using namespace passtest;

namespace {

class ReservedDealsTab : public CongressPass {
  protected:
    std::vector<std::string> storedNumbers() {
        return column("bpcongres.sqlite", "SELECT bpnum FROM mybonsplanscongres ORDER BY bpnum", "bpnum");
    }
    std::vector<std::string> readFlags() {
        return column("bpcongres.sqlite", "SELECT read FROM mybonsplanscongres ORDER BY bpnum", "read");
    }
    // Looks only at the row's direct children and takes the first text that matches exactly, so
    // titles must be given in the upper case the row draws. The result is null when nothing
    // matches, and the pointer stays the row's own.
    const platform::Text* textIn(const platform::Row& row, const std::string& text) {
        for (const auto& child : row.children())
            if (auto* t = dynamic_cast<const platform::Text*>(child.get()); t && t->text() == text) return t;
        return nullptr;
    }
};

// The distances and dates make the ordering rules visible. 7001 at 0 gets no heading and comes
// first; 7002 at 150 and 7003 at 180 share the 200-metre band, where 7003 leads because it starts
// on the 24th and 7002 on the 21st, although 7002 is nearer; 7004 at 2500 falls under 3 km.
const std::vector<platform::Json> kDeals = {
    reservedDeal(7001, "Remise", 0, "20 12 2026", "31 12 2026"),
    reservedDeal(7002, "Apéritif", 150, "21 12 2026", "31 12 2026"),
    reservedDeal(7003, "Livraison", 180, "24 12 2026", "15 01 2027"),
    reservedDeal(7004, "Souvenir", 2500, "01 12 2026", "27 12 2026"),
};

}  // namespace

TEST_F(ReservedDealsTab, DealsAreListedByBandNewestStartFirstUnderHeadings) {
    serveDeals(dealsReply(kDeals));
    open();
    tapTab("Bons plans");
    EXPECT_TRUE(sees("BONS PLANS DÉDIÉS AUX PARTICIPANTS À DES EVENEMENTS"));
    const platform::SentRequest* sent = net().last("json_bonplan.php");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"FROMwhere", "cityCode", "VERS", "type"}));
    EXPECT_EQ(sent->field("FROMwhere"), "PAGE_BonsPlans");
    EXPECT_EQ(sent->field("type"), "congres");
    EXPECT_EQ(dealLines(),
              (std::vector<std::string>{
                  "REMISE | CHEZ REMISE | Validité du 20 décembre 2026\nau 31 décembre 2026 inclus",
                  "[A moins de 200 mètres]",
                  "LIVRAISON | CHEZ LIVRAISON | Validité du 24 décembre 2026\nau 15 janvier 2027 inclus",
                  "APÉRITIF | CHEZ APÉRITIF | Validité du 21 décembre 2026\nau 31 décembre 2026 inclus",
                  "[A moins de 3 km]",
                  "SOUVENIR | CHEZ SOUVENIR | Validité du 01 décembre 2026\nau 27 décembre 2026 inclus",
              }));
    EXPECT_EQ(storedNumbers(), (std::vector<std::string>{"7001", "7002", "7003", "7004"}));
    EXPECT_FALSE(host.native.activityIndicator());
}

TEST_F(ReservedDealsTab, AFailedRequestShowsTheCachedListAndOffersToTryAgain) {
    serveDeals(dealsReply(kDeals));
    open();
    tapTab("Bons plans");
    ASSERT_EQ(storedNumbers().size(), 4u);
    struct Case {
        const char* name;
        platform::ScriptedReply reply;
    };
    // The 500 carries a well-formed reply and the last case is valid JSON, so both the status and
    // the shape of the body have to be looked at before a request counts as answered.
    const std::vector<Case> cases = {
        {"no answer", platform::ScriptedReply::failure()},
        {"a 500", platform::ScriptedReply::httpStatus(500, dealsReply({kDeals[0]}))},
        {"not JSON", platform::ScriptedReply::ok("<html>Erreur</html>")},
        {"an error object", platform::ScriptedReply::ok("{\"erreur\":\"base\"}")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net().on("json_bonplan.php", c.reply);
        // The count runs on through the cases, so it is taken afresh here: returning to the tab
        // sends one request and the retry a second, hence before + 2.
        const std::size_t before = net().countTo("json_bonplan.php");
        tapTab("Évènements");
        tapTab("Bons plans");
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->title, "Attention");
        EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Reéssayer", "ok"}));
        // The cache, unchanged, is listed at once under the alert.
        EXPECT_EQ(dealLines().size(), 6u);
        EXPECT_EQ(storedNumbers().size(), 4u);
        ASSERT_TRUE(pressAlert("Reéssayer"));
        advance(300);
        EXPECT_EQ(net().countTo("json_bonplan.php"), before + 2);
        ASSERT_TRUE(alert()) << "the retry failed the same way";
        ASSERT_TRUE(pressAlert("ok"));
        advance(100);
        EXPECT_FALSE(alert());
        EXPECT_EQ(net().countTo("json_bonplan.php"), before + 2);
    }
}

TEST_F(ReservedDealsTab, ReadDealsAreDimmedAndMarkAllReadsEveryDeal) {
    serveDeals(dealsReply(kDeals));
    open();
    tapTab("Bons plans");
    // 7002 read by the detail earlier.
    {
        auto db = platform::Database::open(host.files.path(platform::Dir::Documents, "bpcongres.sqlite"));
        ASSERT_TRUE(db.value.run("UPDATE mybonsplanscongres SET read = '1' WHERE bpnum = '7002'"));
    }
    // The flag was changed behind the screen's back, so the tab is left and reopened to draw its
    // rows from the store again.
    tapTab("Évènements");
    tapTab("Bons plans");
    platform::TableView& table = *pass()->dealsTab().table();
    // Row 0 is REMISE and row 1 the 200-metre heading, so LIVRAISON is row 2 and APÉRITIF row 3.
    const platform::Text* read = textIn(*table.getRowAtIndex(3), "APÉRITIF");
    const platform::Text* unread = textIn(*table.getRowAtIndex(2), "LIVRAISON");
    ASSERT_TRUE(read && unread);
    EXPECT_DOUBLE_EQ(read->alpha, 0.7);
    EXPECT_DOUBLE_EQ(unread->alpha, 1);

    // Taken before the mark-all to compare with the count after it: the deals of the pass are
    // marked in their own table and must not move the app's deal counter.
    const int deals = ctx.slots.unread(app::SlotKind::Deal, "");
    ASSERT_TRUE(pass()->dealsTab().markAllButton());
    tapButton("btn_viewall");
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "Marquer comme lus tous les bons plans");
    ASSERT_TRUE(pressAlert("Non"));
    EXPECT_EQ(readFlags(), (std::vector<std::string>{"0", "1", "0", "0"}));
    tapButton("btn_viewall");
    ASSERT_TRUE(pressAlert("Oui"));
    advance(400);
    EXPECT_EQ(readFlags(), (std::vector<std::string>{"1", "1", "1", "1"}));
    // The button still exists here and is only hidden. On the next opening it is not there at all,
    // so the last check tests for the button itself.
    EXPECT_FALSE(pass()->dealsTab().markAllButton()->isVisible);
    EXPECT_DOUBLE_EQ(textIn(*table.getRowAtIndex(2), "LIVRAISON")->alpha, 0.7);
    EXPECT_EQ(ctx.slots.unread(app::SlotKind::Deal, ""), deals) << "no counter of the app changes";

    // Every deal read: the next opening shows no button.
    tapTab("Évènements");
    tapTab("Bons plans");
    EXPECT_FALSE(pass()->dealsTab().markAllButton());
}

TEST_F(ReservedDealsTab, AnEmptyCacheShowsTheBag) {
    open();
    tapTab("Bons plans");
    EXPECT_TRUE(pass()->dealsTab().showsEmptyState());
    EXPECT_FALSE(pass()->dealsTab().table());
    EXPECT_TRUE(
        sees("Très prochainement,\n\n retrouvez toutes\n les bonnes affaires\ndédiées aux congressistes\nde "
             "votre coeur de ville!"));
    EXPECT_FALSE(pass()->dealsTab().markAllButton());
    // Another tab takes the bag away.
    tapTab("Évènements");
    EXPECT_FALSE(pass()->dealsTab().showsEmptyState());
    EXPECT_FALSE(sees("Très prochainement"));
}

TEST_F(ReservedDealsTab, AThumbnailIsFetchedTwoSecondsAfterItsRowIsDrawn) {
    serveDeals(dealsReply(
        {reservedDeal(7001, "Remise", 50, "20 12 2026", "31 12 2026", "http://img.test/remise.png")}));
    net().on("remise.png", platform::ScriptedReply::ok(pngBytes("remise.png", 108, 72)));
    open();
    tapTab("Bons plans");
    // A deal at 50 falls in the 200-metre band, so row 0 is the heading and row 1 the deal.
    const platform::Row* row = pass()->dealsTab().table()->getRowAtIndex(1);
    ASSERT_NE(row, nullptr);
    // The spinner turns in the box while nothing is fetched.
    advance(1500);
    EXPECT_EQ(net().countTo("remise.png"), 0u);
    int spinners = 0;
    for (const auto& c : row->children()) spinners += c->name == "rowSpinner";
    EXPECT_EQ(spinners, 1);
    // 1500 and 700 make 2200, just past the 2000 ms wait, so the request goes out between the two
    // counts.
    advance(700);
    EXPECT_EQ(net().countTo("remise.png"), 1u);
    advance(400);
    EXPECT_NE(apptest::findImage(*pass()->dealsTab().table()->getRowAtIndex(1),
                                 app::extractImageName("http://img.test/remise.png")),
              nullptr);
    // Cached now: the next opening draws it at once, without a request.
    tapTab("Évènements");
    tapTab("Bons plans");
    EXPECT_NE(apptest::findImage(*pass()->dealsTab().table()->getRowAtIndex(1),
                                 app::extractImageName("http://img.test/remise.png")),
              nullptr);
    // Longer than the wait, so a fetch scheduled by the reopened row would show up in the count.
    advance(2500);
    EXPECT_EQ(net().countTo("remise.png"), 1u);
}

TEST_F(ReservedDealsTab, ARowLeftBeforeTwoSecondsFetchesNothing) {
    serveDeals(dealsReply(
        {reservedDeal(7001, "Remise", 50, "20 12 2026", "31 12 2026", "http://img.test/remise.png")}));
    net().on("remise.png", platform::ScriptedReply::ok(pngBytes("remise.png", 108, 72)));
    open();
    tapTab("Bons plans");
    // Half the wait passes before the tab is left; the 3000 that follow would be enough for the
    // fetch to go out if leaving did not stop it.
    advance(1000);
    tapTab("Mon pass");
    advance(3000);
    EXPECT_EQ(net().countTo("remise.png"), 0u);
}

TEST_F(ReservedDealsTab, AReplyAfterTheTabWasLeftIsStoredAndDrawsNothing) {
    // The reply is held until release is called, which lets the tab be left while the request is
    // still under way.
    net().on("json_bonplan.php", platform::ScriptedReply::ok(dealsReply(kDeals)).held());
    open();
    tapTab("Bons plans");
    EXPECT_TRUE(host.native.activityIndicator());
    tapTab("Évènements");
    ASSERT_TRUE(net().release("json_bonplan.php"));
    advance(300);
    EXPECT_EQ(storedNumbers().size(), 4u);
    EXPECT_FALSE(pass()->dealsTab().table());
    EXPECT_FALSE(host.native.activityIndicator());
    // The events list must still be there: a late reply that drew the deals would have taken its
    // place.
    EXPECT_EQ(eventLines().size(), 5u);
}

TEST_F(ReservedDealsTab, AReplyAfterThePassWasRemovedIsStoredAndDrawsNowhere) {
    net().on("json_bonplan.php", platform::ScriptedReply::ok(dealsReply(kDeals)).held());
    open();
    tapTab("Bons plans");
    // A menu row removes the pass before opening it again.
    goTo("PAGE_Accueil");
    // The scene is removed with its request still open, so the reply must reach the store and
    // clear the activity indicator without needing the pass.
    host.scenes.removeScene(kPass, true);
    ASSERT_TRUE(net().release("json_bonplan.php"));
    advance(300);
    EXPECT_EQ(storedNumbers().size(), 4u);
    EXPECT_FALSE(host.native.activityIndicator());
    EXPECT_FALSE(alert());
    EXPECT_EQ(current(), "PAGE_Accueil");
}
