// The deal detail driven as a user does: where each opener's deal is read, the read marking and
// the slot's counter, the merchant from the cache or from one request, the distance bar, the
// action bar's columns, and the ways back.
#include <gtest/gtest.h>

#include "tests/screens/deals/DealDetail.h"
#include "tests/support/AppParts.h"

namespace dealtest {
namespace {

using platform::ScriptedReply;

class DealDetailTest : public DealDetail {};

// The real start-up to the app's own home screen, its tiles and the side menu.
class DealDetailLaunched : public DealDetail {
  protected:
    DealDetailLaunched() : DealDetail("Android", true) {}
    // The replies have to be in place before launch(), which sends the first requests. A failed
    // assertion here leaves only this helper; the calling test runs on.
    void start() {
        replies::serveStartup(net());
        launch();
        advance(4000);
        ASSERT_EQ(current(), "PAGE_Accueil");
    }
};

// ---- The source ------------------------------------------------------------------------------------

constexpr const char* kShortPassColumns =
    "bpnum, titre, texte, asnumber, nom, latitude, longitude, photo, ext, date_dbt, date_fin, read, "
    "timestampfin";
// Of the pass tables used here only this one has photo2 and photo3, so its case expects three
// photos and the other passes one.
constexpr const char* kTourismColumns =
    "bpnum, titre, texte, asnumber, nom, latitude, longitude, photo, ext, date_dbt, date_fin, read, "
    "timestampfin, "
    "timestampdbt, theme, section, cat, sscat, photo2, photo3";

TEST_F(DealDetailTest, EachSourceGivesItsFileTableTitlePhotosShareButtonAndCounter) {
    struct Case {
        const char* quelbp;
        std::optional<std::string> fromwhere;
        const char* file;
        const char* table;
        const char* columns;  // nullptr: the slot table
        std::size_t photos;
        bool share;
        int firstAfter, secondAfter;  // the slots' counters after the opening (both 5 before)
    };
    // `fromwhere` wins over `quelbp`: the third case has "2" as its slot and still reads
    // bpcongres.sqlite. Without `fromwhere` the slot decides.
    const std::vector<Case> cases = {
        {"", std::nullopt, "bp.sqlite", "mybonsplans", nullptr, 3, true, 1, 5},
        {"2", std::nullopt, "bp2.sqlite", "mybonsplans", nullptr, 3, true, 5, 1},
        // A pass deal after the second slot's list lowers neither counter.
        {"2", std::string("congres"), "bpcongres.sqlite", "mybonsplanscongres", kShortPassColumns, 1, false,
         5, 5},
        {"2", std::string("tourisme"), "bptourisme.sqlite", "mybonsplanstourisme", kTourismColumns, 3, false,
         5, 5},
        {"", std::string("adherent"), "bpadherent.sqlite", "mybonsplansadherent", kShortPassColumns, 1, false,
         5, 5},
    };
    cache({Shop{}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Record photos = {{"photo", "https://x.test/1.png"},
                               {"photo2", "https://x.test/2.png"},
                               {"photo3", "https://x.test/3.png"}};
        Record row =
            with(with(deal("40", "Offre " + std::string(c.file)), "asnumber", "AS1"), "nom", "Chez Lina");
        for (const auto& [k, v] : photos) row[k] = v;
        Record other = deal("41", "Autre");
        // The seeding helper makes a slot's table, while a pass's table is created here from the
        // columns of its case.
        if (c.columns) {
            ASSERT_TRUE(screentest::exec(
                host.files, c.file,
                "CREATE TABLE " + std::string(c.table) + " (id INTEGER PRIMARY KEY, " + c.columns + ")"));
            for (Record* r : {&row, &other}) {
                // Inserting a column the table lacks would fail, so such fields are taken out of
                // both records first. A plain text search is enough because none of the missing
                // names occurs inside another column's name.
                for (const char* absent :
                     {"theme", "section", "cat", "sscat", "timestampdbt", "photo2", "photo3", "promo"})
                    if (std::string(c.columns).find(absent) == std::string::npos) r->erase(absent);
                screentest::insertRow(host.files, c.file, c.table, *r);
            }
        } else {
            seed({row, other}, c.file);
        }
        // Set again for each case, because opening a slot's deal changes its counter.
        ctx.slots.find(app::SlotKind::Deal, 1)->unread = 5;
        ctx.slots.find(app::SlotKind::Deal, 2)->unread = 5;
        ctx.session.quelbp = c.quelbp;
        open("40", "AS1", c.fromwhere);

        EXPECT_EQ(ctx.session.bpsqlitefile, c.file);
        EXPECT_EQ(ctx.session.bptablebdd, c.table);
        EXPECT_TRUE(sees("CHEZ LINA"));
        ASSERT_TRUE(detail() && detail()->carousel());
        EXPECT_EQ(detail()->carousel()->pageCount(), c.photos);
        EXPECT_EQ(button("sendToButton") != nullptr, c.share);
        // The counter takes the number of unread deals left in the file and is not lowered by one:
        // with two deals, one of them now read, 5 becomes 1 and not 4.
        EXPECT_EQ(ctx.slots.find(app::SlotKind::Deal, 1)->unread, c.firstAfter);
        EXPECT_EQ(ctx.slots.find(app::SlotKind::Deal, 2)->unread, c.secondAfter);
        // In the order of their numbers: deal 40 was opened and is marked, deal 41 stays unread.
        EXPECT_EQ(column(c.file, "SELECT read FROM " + std::string(c.table) + " ORDER BY bpnum", "read"),
                  (std::vector<std::string>{"1", "0"}));
    }
}

TEST_F(DealDetailTest, ASourceOutsideTheTablesOpensNoFile) {
    cache({Shop{}});
    for (const std::optional<std::string>& fromwhere :
         {std::optional<std::string>("boutique"), std::optional<std::string>()}) {
        // One wrong value at a time. With "boutique" the slot is the valid empty one, so falling
        // back on it would open bp.sqlite and fail the check. Without `fromwhere`, slot 7 has no
        // file.
        ctx.session.quelbp = fromwhere ? "" : "7";
        open("40", "AS1", fromwhere);
        EXPECT_EQ(ctx.session.bpsqlitefile, "");
        EXPECT_FALSE(detail()->page());
        EXPECT_TRUE(sees("-"));
    }
    EXPECT_EQ(net().countTo("json.php"), 0u);
}

// ---- Read marking ----------------------------------------------------------------------------------

TEST_F(DealDetailLaunched, AnUnreadDealAtOneUnreadHidesBothBadges) {
    // The start-up has to run first, because it fills bp.sqlite with the two deals that are
    // changed and opened below.
    start();
    // Deal 502 is read already: deal 501 is the slot's only unread row.
    ASSERT_TRUE(
        screentest::exec(host.files, "bp.sqlite", "UPDATE mybonsplans SET read = '1' WHERE bpnum = '502'"));
    app::ContentSlot& slot = ctx.slots.first(app::SlotKind::Deal);
    slot.unread = 1;
    // Assigning `unread` tells nobody, so the change is announced by hand for the badges to follow
    // it.
    ctx.slots.countsChanged(slot);
    // Both badges must be visible before the opening, or finding them hidden afterwards would
    // prove nothing.
    ASSERT_TRUE(apptest::menuBadge(ctx, app::SlotKind::Deal, "").group->isVisible);
    ASSERT_TRUE(apptest::tileBadge(host.scenes, app::SlotKind::Deal, "").group->isVisible);
    cache({Shop{.as = "4711"}});

    // The empty last argument skips the visit to the list, so the detail opens straight from the
    // home screen whose badge is checked.
    open("501", "4711", std::nullopt, "");
    EXPECT_EQ(slot.unread, 0);
    EXPECT_FALSE(apptest::menuBadge(ctx, app::SlotKind::Deal, "").group->isVisible);
    EXPECT_FALSE(apptest::tileBadge(host.scenes, app::SlotKind::Deal, "").group->isVisible);
    EXPECT_EQ(column("bp.sqlite", "SELECT read FROM mybonsplans ORDER BY bpnum", "read"),
              (std::vector<std::string>{"1", "1"}));
}

TEST_F(DealDetailTest, ReadDealsPromotedProductsAndStaleCounts) {
    cache({Shop{}});
    // Recording the announcements shows more than the counter does: a value announced again
    // without a change would be caught too.
    std::vector<int> announced;
    ctx.slots.onCountsChanged([&](const app::ContentSlot& s) { announced.push_back(s.unread); });
    app::ContentSlot& slot = ctx.slots.first(app::SlotKind::Deal);
    // The promoted product and the second deal share number 2, so the number alone cannot tell
    // which row to show or mark.
    seed({with(deal("1", "Deja lu"), "read", "1"),
          with(with(deal("2", "Produit du meme numero"), "promo", "1"), "read", "0"),
          with(deal("2", "Le bon plan deux"), "read", "0"), deal("3", "Encore non lu")});

    // A read deal changes nothing.
    slot.unread = 3;
    open("1");
    EXPECT_EQ(slot.unread, 3);
    EXPECT_TRUE(announced.empty());

    // The deal is shown and marked, its promoted product neither; the counter is the file's count.
    open("2");
    EXPECT_TRUE(sees("LE BON PLAN DEUX"));
    EXPECT_FALSE(sees("PRODUIT DU MEME NUMERO"));
    // Sorted by `promo`, the deal comes before the product: the first is read, the second is not.
    EXPECT_EQ(column("bp.sqlite", "SELECT read FROM mybonsplans WHERE bpnum = '2' ORDER BY promo", "read"),
              (std::vector<std::string>{"1", "0"}));
    // Two rows are still unread, the promoted product and deal 3, and the product counts among
    // them.
    EXPECT_EQ(slot.unread, 2);
    EXPECT_EQ(announced, std::vector<int>{2});

    // A stale count of 0 stays 0 with no other unread deal, and no badge is told to show.
    ASSERT_TRUE(
        screentest::exec(host.files, "bp.sqlite", "UPDATE mybonsplans SET read = '1' WHERE promo = '1'"));
    // After the update deal 3 is the only unread row. Opening it leaves none, which equals the
    // counter already, so there is nothing to announce; taking one off would have given -1.
    slot.unread = 0;
    open("3");
    EXPECT_EQ(slot.unread, 0);
    EXPECT_EQ(announced, std::vector<int>{2});
}

// ---- The merchant ----------------------------------------------------------------------------------

TEST_F(DealDetailTest, ACachedMerchantIsUsedWithoutARequest) {
    cache({Shop{.nom = "Cafe du Lac"}});
    seed({deal("1", "Un cafe offert")});
    open("1");
    // The merchant's number is found in the cache, so the body is there without waiting for the
    // server.
    EXPECT_EQ(net().countTo("json.php"), 0u);
    EXPECT_TRUE(sees("UN CAFE OFFERT"));
    EXPECT_TRUE(sees("CAFE DU LAC"));
    EXPECT_TRUE(sees("VALIDITE DU BON PLAN"));
    EXPECT_TRUE(sees("Bon plan valide du 01 mars 2024 au 30 décembre 2030"));
}

TEST_F(DealDetailTest, AMissingMerchantIsAskedForOnceThenTheBodyIsBuilt) {
    // The cache holds another merchant, so AS1 is missing without the cache being empty. The last
    // check can then show that the reply replaced AS9 and was not added to it.
    cache({Shop{.as = "AS9", .nom = "Autre"}});
    seed({deal("1", "Un cafe offert")});
    // The reply comes after 1000 ms. open() waits 500, so the first checks fall before it, and the
    // 600 that follow carry the time to 1100, past it.
    net().on("json.php",
             ScriptedReply::ok(replies::text(replies::commList({shopItem({.nom = "Fromagerie"})})), 1000));
    open("1");
    EXPECT_FALSE(detail()->page()) << "no body before the reply";
    EXPECT_TRUE(host.native.activityIndicator());
    advance(600);
    EXPECT_FALSE(host.native.activityIndicator());
    const auto sent = net().sentTo("json.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fieldKeys(), (std::vector<std::string>{"whereFrom", "as", "cityCode", "VERS"}));
    EXPECT_EQ(sent[0].field("whereFrom"), "comm");
    EXPECT_EQ(sent[0].field("as"), "AS1");
    EXPECT_TRUE(detail()->page());
    EXPECT_TRUE(sees("FROMAGERIE"));
    // The cache holds that merchant alone.
    EXPECT_EQ(column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber"),
              std::vector<std::string>{"AS1"});
}

TEST_F(DealDetailTest, AFailedOrEmptyLookupShowsNoBodyAndIsNotRepeated) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool alert;
        std::vector<std::string> cacheAfter;
    };
    // A lookup that fails raises the alert and leaves the cache alone. An object without comm1
    // counts as a good answer with no merchant in it: no alert, but the cache is emptied.
    const std::vector<Case> cases = {
        {"offline", ScriptedReply::failure(), true, {"AS9"}},
        {"server error", ScriptedReply::httpStatus(500), true, {"AS9"}},
        {"not an object", ScriptedReply::ok("[\"comm1\"]"), true, {"AS9"}},
        {"without comm1", ScriptedReply::ok("{}"), false, {}},
    };
    seed({deal("1", "Un cafe offert")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cache({Shop{.as = "AS9", .nom = "Autre"}});
        // Rules and log are cleared for each case, so the count of one request below belongs to
        // this case alone.
        net().clearRules();
        net().clearLog();
        net().on("json.php", c.reply);
        open("1");
        advance(200);
        EXPECT_EQ(alert().has_value(), c.alert);
        if (c.alert) {
            EXPECT_EQ(alert()->title, "Attention");
            EXPECT_EQ(alert()->buttons, std::vector<std::string>{"ok"});
            // Closing the alert must not start another lookup, and it leaves no alert behind for
            // the next case.
            ASSERT_TRUE(pressAlert("ok"));
        }
        // Leaves time for a second attempt to show itself; the count below must still be 1.
        advance(2000);
        EXPECT_FALSE(detail()->page());
        EXPECT_FALSE(sees("UN CAFE OFFERT"));
        EXPECT_EQ(net().countTo("json.php"), 1u);
        EXPECT_EQ(column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber"), c.cacheAfter);
    }
}

// ---- The distance bar and the action bar -------------------------------------------------------------

TEST_F(DealDetailTest, TheBarShowsTheNextTierAbove) {
    seed({deal("1", "Un cafe offert")});
    // Both distances give the same text: a merchant placed at 100 metres is not announced as
    // nearer than 100 but falls under the next limit, 200.
    for (double metres : {150.0, 100.0}) {
        SCOPED_TRACE(metres);
        cache({Shop{.metres = metres}});
        open("1");
        EXPECT_TRUE(sees("A MOINS DE 200 MÈTRES"));
    }
}

TEST_F(DealDetailTest, ThePhoneAndMailColumnsFollowTheMerchant) {
    struct Case {
        const char* tel;
        const char* mail;
        std::vector<std::string> ids;
    };
    // The map and merchant columns are there in each case. "0" removes the phone or the mail,
    // letters in the number remove the call button, and a mail address with a query part removes
    // the mail button. A leading plus, spaces, dots, dashes and brackets are accepted.
    const std::vector<Case> cases = {
        {"0", "0", {"btn_map", "btn_merchant"}},
        {"04 79 60 12 34", "contact@cafedulac.fr", {"btn_map", "btn_merchant", "btn_call", "btn_mail"}},
        {"04 79 CAFE", "contact@cafedulac.fr", {"btn_map", "btn_merchant", "btn_mail"}},
        {"+33 (0)4 79.60-12-34", "contact@cafedulac.fr?cc=x@y.fr", {"btn_map", "btn_merchant", "btn_call"}},
    };
    seed({deal("1", "Un cafe offert")});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tel) + " / " + c.mail);
        cache({Shop{.tel = c.tel, .mail = c.mail}});
        open("1");
        EXPECT_EQ(actionIds(), c.ids);
        // Equal columns: each button centred in its share of the width.
        const double cell = ctx.globals.W / static_cast<double>(c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_NEAR(button(c.ids[i])->x, cell * (static_cast<double>(i) + 0.5), 0.01) << c.ids[i];
    }
}

TEST_F(DealDetailTest, TheCallAndMailButtonsAskFirst) {
    cache({Shop{.tel = "04 79 60 12 34", .mail = "contact@cafedulac.fr"}});
    seed({deal("1", "Un cafe offert")});
    open("1");
    EXPECT_TRUE(sees("0479601234"));
    // The label is cut after 12 characters, which are followed by three dots. The address opened
    // at the end of the test is the whole one.
    EXPECT_TRUE(sees("contact@cafe..."));
    ASSERT_TRUE(tapButton("btn_call"));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Appel");
    EXPECT_EQ(alert()->message, "0479601234");
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Appeler", "Annuler"}));
    ASSERT_TRUE(pressAlert("Appeler"));
    ASSERT_TRUE(tapButton("btn_mail"));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Courriel");
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Envoyer un mail", "Annuler"}));
    ASSERT_TRUE(pressAlert("Envoyer un mail"));
    // Exactly two entries, in the order of the confirmations, so the taps on the buttons opened
    // nothing by themselves. The number is dialled without its spaces.
    EXPECT_EQ(host.device.openedUrls,
              (std::vector<std::string>{"tel:0479601234", "mailto:contact@cafedulac.fr"}));
}

TEST_F(DealDetailTest, TheMapAndMerchantButtonsOpenTheirScenes) {
    cache({Shop{.nom = "Cafe du Lac"}});
    seed({deal("1", "Un cafe offert")});
    open("1");
    ASSERT_TRUE(tapButton("btn_map"));
    advance(500);
    EXPECT_EQ(overlay(), "PAGE_Commerces_Map");
    const auto map = visits.lastBuild("PAGE_Commerces_Map");
    ASSERT_TRUE(map);
    // The map is handed the merchant as an object, with its name in capitals, whereas the merchant
    // page below is checked for the number alone.
    EXPECT_EQ(map->params["commerce"].value("nom", ""), "CAFE DU LAC");
    EXPECT_EQ(map->params["commerce"].value("asnumber", ""), "AS1");
    // The map lies over the detail, so it has to be hidden before the next button can be tapped.
    host.scenes.hideOverlay();
    advance(100);
    ASSERT_TRUE(tapButton("btn_merchant"));
    advance(500);
    EXPECT_EQ(current(), "PAGE_Commerces_Fiche");
    EXPECT_EQ(visits.lastBuild("PAGE_Commerces_Fiche")->params.value("asnumber", ""), "AS1");
}

// ---- The ways back ---------------------------------------------------------------------------------

TEST_F(DealDetailTest, TheBackButtonFollowsWhereTheDetailWasOpenedFrom) {
    struct Case {
        const char* from;
        bool fromSearch;
        const char* to;
        const char* returnTo;
    };
    // `to` is where the button on screen leads and `returnTo` what the scene manager remembers.
    // They can differ: opened from the merchant page, the button goes back there while `returnTo`
    // names the list.
    const std::vector<Case> cases = {
        {"PAGE_Commerces_Fiche", false, "PAGE_Commerces_Fiche", "PAGE_BonsPlans"},
        {"PAGE_BonsPlans", false, "PAGE_BonsPlans", "PAGE_BonsPlans"},
        {"PAGE_Tourisme", false, "PAGE_Tourisme", "PAGE_Tourisme"},
        {"PAGE_Congres", false, "PAGE_Congres", "PAGE_Congres"},
        // From the menu search while the list was shown: the list wins.
        {"PAGE_BonsPlans", true, "PAGE_BonsPlans", "PAGE_BonsPlans"},
        {"PAGE_Accueil", false, "PAGE_Accueil", "PAGE_BonsPlans"},
    };
    cache({Shop{}});
    seed({deal("1", "Un cafe offert")});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.fromSearch ? " (search)" : ""));
        if (c.fromSearch) {
            // Set for the search case only. The opening has to clear `previous`, as checked below,
            // so the next case starts without it.
            ctx.session.previous = "search";
            ctx.session.requete = "cafe";
        }
        open("1", "AS1", std::nullopt, c.from);
        // Counted after the opening, because open() may itself build the starting scene; one more
        // build afterwards is then due to the back button.
        const int builds = visits.builds(c.to);
        EXPECT_FALSE(ctx.session.previous);
        EXPECT_EQ(host.scenes.returnTo, c.returnTo);
        ASSERT_TRUE(tapButton("btn_return"));
        advance(500);
        EXPECT_EQ(current(), c.to);
        // The merchant page shows one merchant, so it is built again and must get the number back
        // from the detail.
        if (std::string(c.to) == "PAGE_Commerces_Fiche") {
            EXPECT_EQ(visits.builds(c.to), builds + 1) << "rebuilt";
            EXPECT_EQ(visits.lastBuild(c.to)->params.value("asnumber", ""), "AS1");
        }
    }
}

TEST_F(DealDetailLaunched, FromTheSearchResultsTheBackButtonRunsTheSearchAgain) {
    start();
    cache({Shop{}});
    seed({deal("1", "Un cafe offert")});
    // The rule has to be there before the back button is tapped, since that tap sends the search.
    net().on("json_search_v2_multiV.php", ScriptedReply::ok("{}"));
    // These three fields are what a search leaves in the session when one of its results is
    // opened.
    ctx.session.previous = "search";
    ctx.session.requete = "cafe";
    ctx.session.testg = "AS1";
    open("1", "AS1", std::nullopt, "PAGE_Accueil");
    EXPECT_FALSE(ctx.session.testg);
    ASSERT_TRUE(tapButton("btn_return"));
    advance(500);
    EXPECT_EQ(current(), "PAGE_Accueil");
    EXPECT_EQ(ctx.session.test, 1);
    const auto sent = net().sentTo("json_search_v2_multiV.php");
    ASSERT_EQ(sent.size(), 1u);
    // The word comes from `requete`, so the opening must leave that field alone although it clears
    // `testg`.
    EXPECT_EQ(sent[0].field("IDrequest"), "cafe");
}

TEST_F(DealDetailTest, AfterAPushMessageTheBackKeyLeadsToTheList) {
    cache({Shop{}});
    seed({deal("1", "Un cafe offert")});
    goTo("PAGE_Accueil");
    // The push message is an overlay on the home screen. Opening the detail with an empty starting
    // scene goes there straight from the message, without passing through the list.
    openOverlay("PAGE_Push", platform::Params::object());
    open("1", "AS1", std::nullopt, "");
    EXPECT_EQ(host.scenes.returnTo, "PAGE_BonsPlans");
    EXPECT_FALSE(button("btn_return")) << "no back button after the push message";
    // With no button to tap, the device's key is the way back. It leads to the scene in
    // `returnTo`, the list, although the list was not visited before.
    ASSERT_TRUE(pressKey("back"));
    advance(700);
    EXPECT_EQ(current(), "PAGE_BonsPlans");
}

}  // namespace
}  // namespace dealtest
