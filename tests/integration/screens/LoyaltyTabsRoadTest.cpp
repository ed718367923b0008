// The loyalty card's merchants, gifts and sign-up tabs end to end against the demo server over
// loopback with the real HTTP client: the loyalty merchants asked for, stored and listed by band
// with the members first; the gifts under their tiers; the sign-up page with and without a member.
#include <gtest/gtest.h>

#include <httplib.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/kit/TextCleaning.h"
#include "app/loyalty/AdelyaUsers.h"
#include "platform/display/Text.h"
#include "screens/loyalty/PAGE_Fidelite.h"
#include "tests/support/AppParts.h"
#include "tests/support/DemoApp.h"
#include "tests/support/ScreenshotCheck.h"

namespace {

class LoyaltyTabsRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    LoyaltyTabsRoad() {
        assemble();
        standIn("PAGE_Accueil", {.title = "Accueil"});
        host.scenes.removeScene("PAGE_Fidelite");
        host.scenes.gotoScene("PAGE_Fidelite", {platform::Effect::None, 0});
        host.advance(100);
    }
    screens::loyalty::PAGE_Fidelite* screen() const {
        return apptest::scene<screens::loyalty::PAGE_Fidelite>(host.scenes, "PAGE_Fidelite");
    }
    void tapTab(const std::string& label) {
        auto& bar = *screen()->tabBar();
        for (std::size_t i = 0; i < bar.numButtons(); ++i) {
            if (bar.label(i).text() != label) continue;
            const auto b = bar.label(i).contentBounds();
            host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            host.advance(50);
            return;
        }
        ADD_FAILURE() << "no tab " << label;
    }
    // The first text of every row (scrolled to each in turn).
    std::vector<std::string> firstTexts(platform::TableView& table) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < table.getNumRows(); ++i) {
            if (!table.getRowAtIndex(i)) {
                table.scrollToY({-table.rowTop(i), 0, {}});
                host.advance(50);
            }
            platform::Row* row = table.getRowAtIndex(i);
            std::string first;
            if (row)
                for (const auto& c : row->children())
                    if (c->kind() == platform::DisplayObject::Kind::Text && first.empty())
                        first = static_cast<const platform::Text&>(*c).text();
            out.push_back(first);
        }
        table.scrollToY({0, 0, {}});
        host.advance(50);
        return out;
    }
    // Whether every drawn row of the table is done with its thumbnail (no spinner turns).
    static bool thumbnailsSettled(platform::TableView& table) {
        for (std::size_t i = 0; i < table.getNumRows(); ++i) {
            platform::Row* row = table.getRowAtIndex(i);
            if (!row) continue;
            for (const auto& c : row->children())
                if (c->name == "rowSpinner" && c->isVisible) return false;
        }
        return true;
    }
    void expectEveryRequestUnderstood() {
        for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.script << ": " << r.error;
    }
};

TEST_F(LoyaltyTabsRoad, TheLoyaltyMerchantsByBandMembersFirst) {
    tapTab("Magasins");
    ASSERT_TRUE(until([&] { return screen()->merchantsList() != nullptr; }));
    EXPECT_FALSE(host.currentAlert().has_value());
    expectEveryRequestUnderstood();

    // The cache holds the loyalty merchants alone, and the list every one of them.
    const auto cached =
        rows("app.sqlite", "SELECT nom, asnumber, adh, cheq, fidcol, fidind FROM mycommerces");
    ASSERT_GT(cached.size(), 20u);
    // The rows by the name the list shows; two names cut alike tell nothing of their rows.
    std::map<std::string, platform::DbRow> byName;
    std::set<std::string> cutAlike;
    for (const auto& r : cached) {
        EXPECT_TRUE(r.at("fidcol") != "--" || r.at("fidind") != "--") << r.at("nom");
        const std::string shown = app::gsubs(r.at("nom"), "up", 20);
        if (byName.count(shown)) cutAlike.insert(shown);
        byName[shown] = r;
    }
    const auto texts = firstTexts(*screen()->merchantsList());
    std::size_t merchants = 0, bandsWithBoth = 0;
    std::string bandAdh;  // the adh values of the band so far
    std::string shownAt;
    const auto closeBand = [&] {
        // Members first within a band: no "1" after a "0".
        EXPECT_EQ(bandAdh.find("01"), std::string::npos) << bandAdh << " in the band before " << shownAt;
        if (bandAdh.find('0') != std::string::npos && bandAdh.find('1') != std::string::npos) ++bandsWithBoth;
        bandAdh.clear();
    };
    for (const auto& t : texts) {
        if (t.starts_with("A moins de ") || t.starts_with("A plus de ")) {
            shownAt = t;
            closeBand();
            continue;
        }
        ASSERT_TRUE(byName.count(t)) << t;
        ++merchants;
        if (!cutAlike.count(t)) bandAdh += byName[t].at("adh");
    }
    closeBand();
    EXPECT_EQ(merchants, cached.size());
    EXPECT_GE(bandsWithBoth, 1u) << "the demo has members and non-members in one band";

    // A shop with both offers shows both icons once its thumbnail came.
    platform::TableView& table = *screen()->merchantsList();
    std::size_t both = table.getNumRows();
    for (std::size_t i = 0; i < texts.size() && i < 6; ++i)
        if (byName.count(texts[i]) && byName[texts[i]].at("cheq") == "1" &&
            byName[texts[i]].at("fidind") != "--")
            both = i;
    if (both < table.getNumRows()) {
        const auto hasIcons = [&] {
            platform::Row* row = table.getRowAtIndex(both);
            if (!row) return false;
            bool cheque = false, card = false;
            for (const auto& c : row->children()) {
                cheque = cheque || c->name == "chequeIcon";
                card = card || c->name == "loyaltyIcon";
            }
            return cheque && card;
        };
        EXPECT_TRUE(until(hasIcons, 8000)) << texts[both];
    }
}

TEST_F(LoyaltyTabsRoad, TheGiftsUnderTheirTiers) {
    screen()->onTab(screens::loyalty::kTabCadeaux);
    ASSERT_TRUE(until([&] { return screen()->giftsList() != nullptr; }));
    EXPECT_FALSE(host.currentAlert().has_value());
    expectEveryRequestUnderstood();
    const auto texts = firstTexts(*screen()->giftsList());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Bonjour");
    std::vector<std::string> headings;
    std::size_t gifts = 0;
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (texts[i].starts_with("De ") || texts[i].starts_with("Plus de "))
            headings.push_back(texts[i]);
        else
            ++gifts;
    }
    EXPECT_EQ(gifts, 30u);
    EXPECT_EQ(headings,
              (std::vector<std::string>{
                  "De 0 à 100 points", "De 100 à 500 points", "De 500 à 1000 points", "De 1000 à 1500 points",
                  "De 1500 à 2000 points", "De 2000 à 3000 points", "De 3000 à 4000 points",
                  "De 4000 à 5000 points", "De 5000 à 10000 points", "Plus de 10000 points"}));
    EXPECT_EQ(texts[1], "De 0 à 100 points");
}

TEST_F(LoyaltyTabsRoad, TheSignUpPageWithAndWithoutAMember) {
    tapTab("Inscription");
    ASSERT_TRUE(screen()->signUpView());
    const std::string page = screen()->signUpView()->requestedUrl();
    EXPECT_EQ(page, addresses.loyalty + "fiche_formulaire_orvel_app.php?");
    httplib::Client client(addresses.loyalty.substr(0, addresses.loyalty.size() - 1));
    auto form = client.Get("/fiche_formulaire_orvel_app.php?");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->status, 200);
    EXPECT_NE(form->body.find("Inscription à la carte de fidélité"), std::string::npos);

    ASSERT_TRUE(app::saveAdelyaUser(ctx, "ADL7F3K2M9"));
    app::loadAdelyaUser(ctx);
    tapTab("Magasins");
    tapTab("Inscription");
    ASSERT_TRUE(screen()->signUpView());
    const std::string details = screen()->signUpView()->requestedUrl();
    EXPECT_EQ(details,
              addresses.loyalty + "fiche_formulaire_orvel_app.php?&idAlpha=ADL7F3K2M9&whereFrom=taveloApp");
    auto member = client.Get(details.substr(addresses.loyalty.size() - 1));
    ASSERT_TRUE(member);
    EXPECT_EQ(member->status, 200);
    EXPECT_NE(member->body.find("Camille Roux"), std::string::npos);
}

// The three tabs on the demo content, as drawn once their pictures came, each compared with its
// reference.
TEST_F(LoyaltyTabsRoad, TheTabsAsDrawn) {
    tapTab("Magasins");
    ASSERT_TRUE(until([&] { return screen()->merchantsList() != nullptr; }));
    ASSERT_TRUE(until([&] { return thumbnailsSettled(*screen()->merchantsList()); }, 12000));
    host.advance(200);
    EXPECT_TRUE(testsupport::matchesReference(host, "loyalty/merchants-tab"));

    screen()->onTab(screens::loyalty::kTabCadeaux);
    ASSERT_TRUE(until([&] { return screen()->giftsList() != nullptr; }));
    ASSERT_TRUE(until([&] { return thumbnailsSettled(*screen()->giftsList()); }, 12000));
    host.advance(200);
    EXPECT_TRUE(testsupport::matchesReference(host, "loyalty/gifts-tab"));

    tapTab("Inscription");
    host.advance(200);
    // The headless web view writes the page's address, whose port changes from run to run.
    testsupport::ScreenTolerance tolerance;
    tolerance.ignored.push_back({0, screen()->contentTop(), ctx.globals.W, 40});
    EXPECT_TRUE(testsupport::matchesReference(host, "loyalty/sign-up-tab", tolerance));
}

}  // namespace
