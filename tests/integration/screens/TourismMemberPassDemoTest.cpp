// The tourism and member passes on the demo server's content over loopback (the real start-up,
// reachability probe and HTTP client): each reached from its home tile and its menu row, a code of
// its feed accepted, its notice received by the server, its reserved deals stored and listed, each
// screen compared with its reference picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screens/passes/CodePass.h"
#include "tests/integration/screens/RoadScreens.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

namespace {

using screens::passes::CodePass;

class PassesDemo : public roadtest::RoadScreens {
  protected:
    PassesDemo() { standIn("PAGE_BonsPlans_Fiche"); }

    CodePass* pass(const char* scene) { return apptest::scene<CodePass>(host.scenes, scene); }
    platform::Text* shownText(const std::string& text) {
        for (auto* t : host.texts())
            if (t->text() == text) return t;
        return nullptr;
    }
    // The first shown text that begins with `prefix`.
    platform::Text* shownTextFrom(const std::string& prefix) {
        for (auto* t : host.texts())
            if (t->text().rfind(prefix, 0) == 0) return t;
        return nullptr;
    }
    std::string shownTexts() {
        std::string all;
        for (auto* t : host.texts()) all += "[" + t->text() + "] ";
        return all;
    }
    bool reaches(const std::string& scene) {
        const bool reached = until([&] { return host.scenes.currentSceneName() == scene; }, 5000);
        host.advance(800);
        return reached;
    }
    // Taps the home tile of this caption, scrolling the tiles up until it shows.
    void tapTile(const std::string& caption) {
        for (int i = 0; i < 5 && !shownText(caption); ++i) {
            host.drag(160, ctx.globals.H - 60, 160, ctx.globals.H - 300, 400, 10);
            host.advance(1500);
        }
        auto* tile = shownText(caption);
        ASSERT_NE(tile, nullptr) << caption;
        const auto b = tile->contentBounds();
        host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2 - 40);
    }
    void tapTab(CodePass& s, const std::string& label) {
        for (std::size_t i = 0; i < s.tabBar()->numButtons(); ++i) {
            if (s.tabBar()->label(i).text() != label) continue;
            const auto b = s.tabBar()->label(i).contentBounds();
            tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            advance(100);
            return;
        }
        ADD_FAILURE() << "no tab " << label;
    }
    void typeCode(CodePass& s, const std::string& code) {
        ASSERT_TRUE(s.codeForm());
        host.natives.replaceText(s.codeForm()->loginInput(), code);
        host.endEditing(s.codeForm()->loginInput());
        ASSERT_TRUE(tapText("VALIDER"));
        advance(800);
    }
    // Waits for the rows, then lets their pictures come (real time, the deals' 2000 ms delay on the
    // virtual clock) and fade in.
    bool settled(const std::function<platform::TableView*()>& table, std::size_t minimum) {
        if (!until([&] { return table() && table()->getNumRows() >= minimum; })) return false;
        until([] { return false; }, 1000);
        advance(2000);
        until([] { return false; }, 2000);
        advance(600);
        return true;
    }
    // The codes the server was told by this notice script, in order.
    std::vector<std::string> notices(const std::string& script) {
        std::vector<std::string> codes;
        for (const auto& r : server.requestLog()) {
            if (r.script != script) continue;
            EXPECT_TRUE(r.error.empty()) << r.error;
            codes.push_back(r.field("code").value_or("?"));
        }
        return codes;
    }
};

}  // namespace

TEST_F(PassesDemo, TheTourismPassFromItsTile) {
    home();
    tapTile("Pass Découverte");
    ASSERT_TRUE(reaches("PAGE_Tourisme")) << host.scenes.currentSceneName();
    CodePass* s = pass("PAGE_Tourisme");
    ASSERT_NE(s, nullptr);
    // The first read goes to "Mon pass": the form, no code being stored.
    ASSERT_TRUE(until([&] { return s->codeForm() != nullptr; }));
    EXPECT_TRUE(host.findText("PASS DÉCOUVERTE"));

    tapTab(*s, "Etablissements");
    ASSERT_TRUE(settled([&] { return s->listTable().get(); }, 11));
    EXPECT_TRUE(shownText("LES ÉTABLISSEMENTS PARTICIPANTS"));
    EXPECT_TRUE(shownText("HÔTEL DU LAC"));
    EXPECT_TRUE(testsupport::matchesReference(host, "passes/tourism-establishments"));

    tapTab(*s, "Mon pass");
    typeCode(*s, "LAC-SEL");
    EXPECT_FALSE(alert());
    ASSERT_TRUE(s->passCard());
    EXPECT_EQ(column("congres.sqlite", "SELECT code FROM myHotel", "code"),
              (std::vector<std::string>{"LAC-SEL"}));
    ASSERT_TRUE(until([&] { return !notices("json_tourisme.php").empty(); }));
    EXPECT_EQ(notices("json_tourisme.php"), (std::vector<std::string>{"LAC-SEL"}));
    EXPECT_TRUE(testsupport::matchesReference(host, "passes/tourism-card"));

    tapTab(*s, "Bons plans");
    ASSERT_TRUE(settled([&] { return s->dealsTab().table().get(); }, 10));
    const auto stored = column("bptourisme.sqlite", "SELECT bpnum FROM mybonsplanstourisme", "bpnum");
    EXPECT_GT(stored.size(), 15u);
    EXPECT_LE(stored.size(), 25u);
    // Whole deals: their start day's stamp and second picture too.
    EXPECT_FALSE(column("bptourisme.sqlite",
                        "SELECT bpnum FROM mybonsplanstourisme WHERE CAST(timestampdbt AS INTEGER) > 0 AND "
                        "photo2 LIKE 'http%'",
                        "bpnum")
                     .empty());
    EXPECT_TRUE(shownText("BONS PLANS DÉDIÉS AU PORTEUR DU PASS DÉCOUVERTE"));
    EXPECT_TRUE(testsupport::matchesReference(host, "passes/tourism-deals"));
    noRequestErrors();
}

TEST_F(PassesDemo, TheMemberPassFromItsTile) {
    home();
    tapTile("PASS Adhérent");
    ASSERT_TRUE(reaches("PAGE_Adherent")) << host.scenes.currentSceneName();
    CodePass* s = pass("PAGE_Adherent");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(until([&] { return s->codeForm() != nullptr; }));
    advance(300);
    EXPECT_TRUE(testsupport::matchesReference(host, "passes/member-form"));

    typeCode(*s, "UCS-ADH");
    EXPECT_FALSE(alert());
    EXPECT_EQ(column("adh.sqlite", "SELECT code FROM myAdh", "code"), (std::vector<std::string>{"UCS-ADH"}));
    ASSERT_TRUE(settled([&] { return s->dealsTab().table().get(); }, 10));
    // The deals' request left first (the headless tests check the order; over loopback the server
    // may finish the notice first).
    EXPECT_EQ(notices("json_adh.php"), (std::vector<std::string>{"UCS-ADH"}));
    std::size_t memberDeals = 0;
    for (const auto& r : server.requestLog())
        memberDeals += r.script == "json_bonplan.php" && r.field("type") == "adh";
    EXPECT_EQ(memberDeals, 1u);
    const auto stored = column("bpadherent.sqlite", "SELECT bpnum FROM mybonsplansadherent", "bpnum");
    EXPECT_GT(stored.size(), 15u);
    EXPECT_LE(stored.size(), 25u);
    EXPECT_TRUE(shownText("BONS PLANS RÉSERVÉS AUX ADHÉRENTS"));
    EXPECT_TRUE(testsupport::matchesReference(host, "passes/member-deals"));
    noRequestErrors();
}

TEST_F(PassesDemo, TheMenuRowsOpenBothPasses) {
    home();
    const double bar = host.device.systemInfo().statusBarHeight;
    // The menu rows of the two passes (the side menu's capitals leave the accented letter as it is).
    for (const auto& [row, scene] :
         {std::pair{"PASS D", "PAGE_Tourisme"}, std::pair{"PASS ADHERENT", "PAGE_Adherent"}}) {
        SCOPED_TRACE(row);
        host.tap(22.5, 25 + bar);  // the menu button
        ASSERT_TRUE(until([&] { return ctx.ports.sideMenu->isOpen(); }, 3000));
        host.advance(600);
        // Slow drags: the rows come into view a few at a time.
        for (int i = 0; i < 12 && !shownTextFrom(row); ++i) {
            host.drag(100, ctx.globals.H - 60, 100, ctx.globals.H - 140, 2000, 40);
            host.advance(1500);
        }
        platform::Text* text = shownTextFrom(row);
        ASSERT_NE(text, nullptr) << shownTexts();
        const auto b = text->contentBounds();
        host.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
        EXPECT_TRUE(reaches(scene)) << host.scenes.currentSceneName();
        host.tap(22.5 + ctx.config.posxbtnreturn, 25 + bar);  // the back arrow
        ASSERT_TRUE(reaches("PAGE_Accueil"));
    }
}
