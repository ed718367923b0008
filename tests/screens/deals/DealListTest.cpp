// The deal list as the user sees it: the order by distance band and start with its headings, the
// theme switch and filter, the category filters, taps on deals and products, mark-all-read on a
// category list, the back button and key, the request it waits for, and its empty states.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/kit/ImageNames.h"
#include "app/scene/DealParams.h"
#include "platform/widget/Button.h"
#include "platform/widget/Switch.h"
#include "tests/screens/deals/DealScreens.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

namespace dealtest {
namespace {

// The image goes through a file because the helper returns a path. Binary mode keeps the PNG bytes
// from being altered by newline translation, and a file that cannot be opened gives an empty
// string.
std::string pngBytes(const std::string& name, int w, int h) {
    std::ifstream in(testsupport::writeTestImage(name, w, h, 40, 120, 200), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Leaves the category fields unset, which lists every category; tests that filter set catnumber or
// sscatnumber on their copy before calling toParams().
app::DealListParams firstSlot() {
    return {std::string(), 1};
}

class DealList : public DealScreens {};

// ---- Order and headings ----------------------------------------------------------------------------

TEST_F(DealList, DealsComeByBandThenNewestStartUnderTheirHeadings) {
    // The third argument is the distance in metres. Deal 3 is farther than deal 2 (95 against 90)
    // but both fall under 100 metres, so its later start, 10 March against 1 February, puts it
    // first. Deals 6 and 7 check the same rule beyond 100 km.
    seed({deal("1", "Au pied", 0, "01 03 2024"), deal("2", "Cent metres ancien", 90, "01 02 2024"),
          deal("3", "Cent metres recent", 95, "10 03 2024"), deal("4", "Cent cinquante", 150, "05 03 2024"),
          deal("5", "Deux km et demi", 2500, "05 03 2024"), deal("6", "Loin ancien", 150000, "01 01 2024"),
          deal("7", "Loin recent", 151000, "01 06 2024")});
    openList(firstSlot().toParams());
    // Seven deals and four headings do not fit: the rows below come into view as the list scrolls.
    std::vector<std::string> seen = rowTitles();
    table()->scrollToY({-400, 0, {}});
    advance(100);
    // Rows visible before and after the scroll are added once, which keeps the order of first
    // appearance. This works only while every title and heading in the seed is different.
    for (const std::string& t : rowTitles())
        if (std::find(seen.begin(), seen.end(), t) == seen.end()) seen.push_back(t);
    EXPECT_EQ(seen, (std::vector<std::string>{"AU PIED", "A moins de 100 mètres", "CENT METRES RECENT",
                                              "CENT METRES ANCIEN", "A moins de 200 mètres", "CENT CINQUANTE",
                                              "A moins de 3 km", "DEUX KM ET DEMI", "A plus de 100 km",
                                              "LOIN RECENT", "LOIN ANCIEN"}));
}

TEST_F(DealList, WithoutAFixEveryDealIsBeyond100Km) {
    *ctx.session.centerPoint = ctx.config.defaultCenter;
    // With the position equal to the default centre, the distances 0 and 300 are ignored: both
    // deals share the last band and only the start date orders them, 2 March before 1 March.
    seed({deal("1", "Premier", 0, "01 03 2024"), deal("2", "Second", 300, "02 03 2024")});
    openList(firstSlot().toParams());
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"A plus de 100 km", "SECOND", "PREMIER"}));
}

TEST_F(DealList, ReadDealsAreDimmedAndHaveNoSpinner) {
    // The flag is seeded with spaces around the 1, so this also checks that a padded value still
    // counts as read.
    seed({with(deal("1", "Deja lu"), "read", " 1 "), deal("2", "Pas lu", 10)});
    openList(firstSlot().toParams());
    platform::Row* read = rowOf("DEJA LU");
    platform::Row* unread = rowOf("PAS LU");
    ASSERT_TRUE(read && unread);
    EXPECT_DOUBLE_EQ(titleOf(*read)->alpha, 0.5);
    EXPECT_EQ(titleOf(*read)->fill, platform::Color::grey(0.2));
    EXPECT_DOUBLE_EQ(titleOf(*unread)->alpha, 1);
    auto spinners = [](const platform::Row& r) {
        int n = 0;
        // The comparison adds 1 for a direct child with that name and 0 otherwise; spinners nested
        // deeper in the row would not be counted.
        for (const auto& c : r.children()) n += c->name == "rowSpinner";
        return n;
    };
    EXPECT_EQ(spinners(*read), 0);
    EXPECT_EQ(spinners(*unread), 1);
    EXPECT_TRUE(sees("Validité du 01 mars 2024\nau 30 décembre 2030 inclus"));
}

// ---- Themes ----------------------------------------------------------------------------------------

class DealThemes : public DealList {
  protected:
    void seedThemes() {
        // With theme 5 followed, the filter must keep "0/5", "3/5" and the empty theme, and drop
        // "0" and "5/0". Merely looking for a 5 anywhere in the value would wrongly keep deal 2.
        seed({with(deal("1", "Zero"), "theme", "0"), with(deal("2", "Cinq puis zero"), "theme", "5/0"),
              with(deal("3", "Zero puis cinq"), "theme", "0/5"),
              with(deal("4", "Trois puis cinq"), "theme", "3/5"),
              with(deal("5", "Sans theme"), "theme", "")});
        // The switch test reads triison back from this table, so the row has to exist before the
        // switch is pressed. The followed themes are set on the session instead.
        screentest::exec(
            host.files, "user.sqlite",
            "CREATE TABLE myuser (id INTEGER PRIMARY KEY, fbid, nom, prenom, email, triison);"
            "INSERT INTO myuser (fbid, nom, prenom, email, triison) VALUES ('', 'Roux', 'Camille', "
            "'c@exemple.fr', '1')");
        ctx.session.userThemes = {"5"};
    }
    // Sorting lets the theme tests compare which deals are listed without depending on their
    // order.
    std::vector<std::string> sorted() const {
        std::vector<std::string> t = rowTitles();
        std::sort(t.begin(), t.end());
        return t;
    }
    // Depth-first search that returns the first switch in the view, or null when there is none.
    // The lambda is held in a std::function so that it can call itself. A scene with a built view
    // must be current, since both are dereferenced unchecked.
    platform::Switch* themeSwitch() const {
        std::function<platform::Switch*(const platform::Group&)> find =
            [&](const platform::Group& g) -> platform::Switch* {
            for (const auto& c : g.children()) {
                if (auto* s = dynamic_cast<platform::Switch*>(c.get())) return s;
                if (auto* sub = dynamic_cast<const platform::Group*>(c.get()))
                    if (auto* s = find(*sub)) return s;
            }
            return nullptr;
        };
        return find(*host.scenes.currentScene()->view());
    }
    // Taps the middle of the switch as a user would, then lets 300 ms pass so that the new choice
    // is stored and the list redrawn before the caller checks them.
    void press(platform::Switch& s) {
        const auto b = s.contentBounds();
        tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        advance(300);
    }
};

TEST_F(DealThemes, TheSwitchKeepsTheFollowedThemesAndStoresTheChoice) {
    seedThemes();
    ctx.session.isTaveloUserConnected = true;
    // "1" means that the filter is on: the switch starts on and three of the five deals are
    // listed. Each press must change the session value and the stored one together.
    ctx.session.usertri = "1";
    openList(firstSlot().toParams());
    platform::Switch* s = themeSwitch();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isOn());
    EXPECT_EQ(sorted(), (std::vector<std::string>{"SANS THEME", "TROIS PUIS CINQ", "ZERO PUIS CINQ"}));

    press(*s);
    EXPECT_EQ(ctx.session.usertri, "0");
    EXPECT_EQ(column("user.sqlite", "SELECT triison FROM myuser", "triison"), std::vector<std::string>{"0"});
    EXPECT_EQ(rowTitles().size(), 5u);

    // The switch is looked up again, so this press does not depend on the first switch object
    // surviving the redraw.
    press(*themeSwitch());
    EXPECT_EQ(ctx.session.usertri, "1");
    EXPECT_EQ(column("user.sqlite", "SELECT triison FROM myuser", "triison"), std::vector<std::string>{"1"});
    EXPECT_EQ(rowTitles().size(), 3u);
}

TEST_F(DealThemes, SignedOutThereIsNoSwitchAndEveryDealIsListed) {
    seedThemes();
    // The stored choice still asks for filtering, yet all five deals are expected: without a
    // connected user, usertri has no effect.
    ctx.session.usertri = "1";
    openList(firstSlot().toParams());
    EXPECT_EQ(themeSwitch(), nullptr);
    EXPECT_EQ(rowTitles().size(), 5u);
}

// ---- Category filters ------------------------------------------------------------------------------

TEST_F(DealList, CategoryFilters) {
    seed({with(with(deal("1", "Cat un sous un"), "cat", "1"), "sscat", "1"),
          with(with(deal("2", "Cat un sous deux"), "cat", "1"), "sscat", "2"),
          with(with(deal("3", "Cat deux"), "cat", "2"), "sscat", "1")});
    struct Case {
        std::optional<std::string> cat, sscat;
        std::vector<std::string> titles;
    };
    // An unset optional means that the parameter is not passed. A sub-category of "0" does not
    // narrow the category, and a sub-category without a category is ignored: the fourth case asks
    // for "2" but still lists "Cat deux", whose sscat is "1".
    const Case cases[] = {
        {"1", std::nullopt, {"CAT UN SOUS DEUX", "CAT UN SOUS UN"}},
        {"1", "2", {"CAT UN SOUS DEUX"}},
        {"1", "0", {"CAT UN SOUS DEUX", "CAT UN SOUS UN"}},
        {std::nullopt, "2", {"CAT DEUX", "CAT UN SOUS DEUX", "CAT UN SOUS UN"}},
    };
    for (const Case& c : cases) {
        app::DealListParams p = firstSlot();
        p.catnumber = c.cat;
        p.sscatnumber = c.sscat;
        // A list scene that is kept shows its earlier content when it is opened again. Leaving it
        // and removing it makes openList build a new one with this case's parameters.
        goTo("PAGE_Accueil");
        host.scenes.removeScene("PAGE_BonsPlans", true);
        openList(p.toParams());
        std::vector<std::string> titles = rowTitles();
        std::sort(titles.begin(), titles.end());
        EXPECT_EQ(titles, c.titles) << c.cat.value_or("-") << " / " << c.sscat.value_or("-");
    }
}

// ---- Taps ------------------------------------------------------------------------------------------

TEST_F(DealList, ATapShowsTheDealReadAndOpensItsDetailOrItsProduct) {
    // The promo flag decides where a tap leads. Deal 501 opens the deal detail, while deal 7001
    // opens the catalogue page with its own number passed as prodnum.
    seed({deal("501", "Baguette offerte"), with(deal("7001", "Plaid en promotion", 20), "promo", "1")});
    openList(firstSlot().toParams());
    ASSERT_TRUE(tapRow("BAGUETTE OFFERTE"));
    EXPECT_EQ(current(), "PAGE_BonsPlans_Fiche");
    const platform::Params opened = visits.lastBuild("PAGE_BonsPlans_Fiche")->params;
    EXPECT_EQ(opened.value("bpnum", ""), "501");
    EXPECT_EQ(opened.value("asnumber", ""), "AS501");
    // Storing the flag is the detail's: the file is untouched.
    EXPECT_EQ(readFlags(), (std::vector<std::string>{"0", "0"}));

    // Back from the detail, the list is as it was left, the tapped deal shown read.
    host.scenes.gotoScene("PAGE_BonsPlans", {platform::Effect::SlideRight, 400});
    // The wait of 600 ms outlasts the 400 ms slide. The request count of 1 then proves that coming
    // back reused the list instead of loading it again.
    advance(600);
    EXPECT_EQ(net().countTo("json_bp.php"), 1u);
    ASSERT_NE(rowOf("BAGUETTE OFFERTE"), nullptr);
    EXPECT_DOUBLE_EQ(titleOf(*rowOf("BAGUETTE OFFERTE"))->alpha, 0.5);
    EXPECT_DOUBLE_EQ(titleOf(*rowOf("PLAID EN PROMOTION"))->alpha, 1);

    ASSERT_TRUE(tapRow("PLAID EN PROMOTION"));
    EXPECT_EQ(current(), "PAGE_Catalogue_Fiche");
    const platform::Params product = visits.lastBuild("PAGE_Catalogue_Fiche")->params;
    EXPECT_EQ(product.value("prodnum", ""), "7001");
    EXPECT_EQ(product.value("asnumber", ""), "AS7001");
    EXPECT_EQ(readFlags(), (std::vector<std::string>{"0", "0"}));
}

// ---- Mark all read ---------------------------------------------------------------------------------

TEST_F(DealList, MarkAllReadOnACategoryListMarksOnlyTheListedDeals) {
    seed({with(deal("1", "Listee un"), "cat", "4"), with(deal("2", "Listee deux"), "cat", "4"),
          with(deal("3", "Autre categorie"), "cat", "9"), with(deal("4", "Deja lue"), "read", "1")});
    app::ContentSlot& slot = ctx.slots.first(app::SlotKind::Deal);
    // The count matches the seed: deals 1, 2 and 3 are unread and deal 4 is already read. Marking
    // the two listed in category 4 must leave 3 - 2 = 1.
    slot.unread = 3;
    std::vector<int> announced;
    // Records every announced count. The later comparison with {1} therefore demands a single
    // announcement made after the count is updated, not one per deal.
    ctx.slots.onCountsChanged([&](const app::ContentSlot& s) { announced.push_back(s.unread); });
    app::DealListParams p = firstSlot();
    p.catnumber = "4";
    p.sscatnumber = "0";
    openList(p.toParams());
    platform::Button* button = buttonById("btn_viewall");
    ASSERT_NE(button, nullptr);
    const auto b = button->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    advance(50);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message, "Marquer comme lus tous les bons plans");
    ASSERT_TRUE(pressAlert("Oui"));
    advance(400);
    // Deal 4 is in the result because it was seeded as read, not because the button marked it.
    // Deal 3, in category 9, must be absent.
    EXPECT_EQ(column("bp.sqlite", "SELECT bpnum FROM mybonsplans WHERE read = '1' ORDER BY bpnum", "bpnum"),
              (std::vector<std::string>{"1", "2", "4"}));
    // The deal of the other category stays unread, and counted.
    EXPECT_EQ(slot.unread, 1);
    EXPECT_EQ(announced, std::vector<int>{1});
    EXPECT_DOUBLE_EQ(titleOf(*rowOf("LISTEE UN"))->alpha, 0.5);
    EXPECT_FALSE(button->isVisible);
}

TEST_F(DealList, NoMarkAllReadButtonWhenNothingIsUnread) {
    seed({deal("1", "Une")});
    // The seeded deal is itself unread, so the missing button shows that the slot's count decides,
    // not the flags of the rows.
    ctx.slots.first(app::SlotKind::Deal).unread = 0;
    openList(firstSlot().toParams());
    EXPECT_EQ(buttonById("btn_viewall"), nullptr);
}

// ---- Back ------------------------------------------------------------------------------------------

TEST_F(DealList, TheBackButtonAndKeyFollowViacat) {
    standIns({"PAGE_BonsPlans_C", "PAGE_BonsPlans_SC"});
    seed({deal("1", "Une")});
    struct Case {
        std::string viacat;
        std::string target;
    };
    // Each viacat value is tried with the on-screen button and with the key, six runs in all, and
    // both ways must lead to the same page.
    for (const Case& c :
         {Case{"1", "PAGE_BonsPlans_C"}, Case{"0", "PAGE_BonsPlans_SC"}, Case{"", "PAGE_Accueil"}}) {
        for (bool key : {false, true}) {
            ctx.session.viacat = c.viacat;
            // The starting page always differs from the expected target, so a back step that
            // simply returned to the previous page would fail.
            goTo(c.target == "PAGE_Accueil" ? "PAGE_BonsPlans_C" : "PAGE_Accueil");
            host.scenes.removeScene("PAGE_BonsPlans", true);
            openList(firstSlot().toParams(), 800);
            ASSERT_EQ(current(), "PAGE_BonsPlans");
            if (key) {
                EXPECT_TRUE(pressKey("back"));
            } else {
                // The button sits below the status bar, so its height is added: a bar of 20 would
                // put the tap at y = 45. The horizontal position follows the configured offset.
                const double y = 25 + host.device.systemInfo().statusBarHeight;
                tap(22.5 + ctx.config.posxbtnreturn, y);
            }
            advance(800);
            EXPECT_EQ(current(), c.target)
                << "viacat \"" << c.viacat << "\"" << (key ? " (key)" : " (button)");
        }
    }
}

// ---- The request it waits for ----------------------------------------------------------------------

TEST_F(DealList, TheRequestIsPostedFirstAndAStalledOneBuildsTheListAt5Seconds) {
    seed({deal("1", "Une")});
    // The silent reply must be scripted before the list opens, because the request is sent during
    // opening. The rows expected later can then come only from the seeded deals.
    net().on("json_bp.php", platform::ScriptedReply::noAnswer());
    openList(firstSlot().toParams(), 100);
    const platform::SentRequest* sent = net().last("json_bp.php");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->fieldKeys(), (std::vector<std::string>{"FROMwhere", "cityCode", "VERS"}));
    EXPECT_EQ(sent->field("FROMwhere"), "PAGE_BonsPlans");
    EXPECT_TRUE(host.native.activityIndicator());
    // These waits bracket the 5-second limit: 100 + 4700 = 4800 ms, still without a table, then
    // 400 more makes 5200 ms, with the list built and the activity indicator gone.
    advance(4700);
    EXPECT_EQ(table(), nullptr);
    advance(400);
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"UNE"});
    EXPECT_FALSE(host.native.activityIndicator());
}

TEST_F(DealList, AReplyAfterTheListIsRemovedDrawsNothing) {
    seed({deal("1", "Une")});
    // The reply is due after 1000 ms, while the list is removed soon after opening. The final wait
    // of 1500 ms carries the clock past the reply, so a late handler would have had its chance to
    // draw.
    net().on("json_bp.php", platform::ScriptedReply::ok("{}", 1000));
    openList(firstSlot().toParams(), 100);
    platform::Scene* scene = host.scenes.getScene("PAGE_BonsPlans");
    ASSERT_NE(scene, nullptr);
    goTo("PAGE_Accueil");
    host.scenes.removeScene("PAGE_BonsPlans", true);
    advance(1500);
    EXPECT_EQ(scene->view(), nullptr);
    EXPECT_FALSE(sees("UNE"));
    EXPECT_FALSE(host.native.activityIndicator());
}

// ---- Empty states ----------------------------------------------------------------------------------

TEST_F(DealList, AnEmptyListShowsTheBagAndInAMultiTownEditionTheCityChoice) {
    // The only deal is in category 9 and the list asks for category 4, so the list is empty
    // although the database is not.
    seed({with(deal("1", "Autre"), "cat", "9")});
    ctx.options.multivilles.go = true;
    ctx.session.maville = "Selbrine";
    app::DealListParams p = firstSlot();
    p.catnumber = "4";
    openList(p.toParams());
    EXPECT_EQ(table(), nullptr);
    EXPECT_TRUE(sees(
        "Aucun bons plans\n en ce moment dans\nSelbrine\n\n Revenez prochainement\nou changez de ville !"));
    // The picture is compared before the tap, which leaves this page for the city choice.
    EXPECT_TRUE(testsupport::matchesReference(host, "deals/list-empty"));
    ASSERT_TRUE(tapText("Changer de ville"));
    advance(100);
    EXPECT_EQ(current(), "PAGE_ChoixVille");
}

TEST_F(DealList, ListScreenshot) {
    // One picture in the cache, one on the network, one that does not come.
    const std::string cached = "https://www.example.test/medias/1.png";
    // The cache is keyed by the name extracted from the address, so the file has to be stored
    // under that name before the list opens. Deal 1 carries this address in ext, while the other
    // two use photo.
    ASSERT_TRUE(host.files.write(platform::Dir::Temporary, app::extractImageName(cached),
                                 pngBytes("deal1.png", 160, 100)));
    net().serveFile("2.png", pngBytes("deal2.png", 120, 120));
    seed({with(with(deal("1", "Baguette offerte pour deux achetees", 0, "02 03 2024"), "read", "1"), "ext",
               cached),
          with(deal("2", "-20% sur les fromages", 90, "01 03 2024"), "photo",
               "https://www.example.test/medias/2.png"),
          with(deal("3", "Un cafe offert", 2500, "05 03 2024"), "photo",
               "https://www.example.test/medias/3.png")});
    // Matches the seed, where deal 1 is read and deals 2 and 3 are not.
    ctx.slots.first(app::SlotKind::Deal).unread = 2;
    openList(firstSlot().toParams());
    EXPECT_TRUE(testsupport::matchesReference(host, "deals/list"));
}

}  // namespace
}  // namespace dealtest
