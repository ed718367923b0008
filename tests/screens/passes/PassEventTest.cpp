// The congress pass's event detail: the date band, the place sliding in, the link line and what
// its touch opens, the description, and the ways back to the pass.
#include <gtest/gtest.h>

#include "app/BackKey.h"
#include "app/scene/PassParams.h"
#include "screens/passes/PassLink.h"
#include "shell/detail/IdentityBlock.h"
#include "tests/screens/passes/CongressPass.h"

using namespace passtest;

namespace {

// Title, place and code are the same for all events built here; a test varies the two days, the
// link and the description. A missing link or description is nullopt, not an empty string.
app::CongressEvent event(const std::string& first, const std::string& last, std::optional<std::string> link,
                         std::optional<std::string> descr = std::nullopt) {
    app::CongressEvent e;
    e.titre = "Congrès de kinésithérapie";
    e.adrcomplete = "Palais des congrès, Selbrine";
    e.url = std::move(link);
    e.descr = std::move(descr);
    e.code = "KINESEL";
    // The two days are the texts shown in the band; the remaining date fields are left blank or
    // zero, as these tests do not look at them.
    e.dates = app::CongressDates{first, last, "", "", 0, 0};
    return e;
}

// Drives the detail with events made on the spot, so that dates, link and description can vary
// without a feed to match. openEvent() goes through the pass, because the scene the detail is
// opened from decides whether its back arrow leads anywhere. pageTexts() reads the scrolling part
// of the page, which does not include the date band.
class PassEvent : public CongressPass {
  protected:
    // Opens the detail as the pass's list does, from the pass.
    void openEvent(const app::CongressEvent& e) {
        open();
        // A detail kept from an earlier call is dropped first, so that the scene is built anew
        // with these parameters. Several tests call this more than once and would otherwise risk
        // reading the previous event.
        host.scenes.removeScene(kEvent, true);
        host.scenes.gotoScene(kEvent, {platform::Effect::SlideLeft, 500, app::PassEventParams{e}.toParams()});
        advance(1500);
    }
    screens::passes::PAGE_Congressiste_Fiche* detail() const {
        return apptest::scene<screens::passes::PAGE_Congressiste_Fiche>(host.scenes, kEvent);
    }
    std::vector<std::string> pageTexts() const {
        auto* d = detail();
        return d && d->page() ? textsOf(d->page()->scroll()) : std::vector<std::string>{};
    }
};

}  // namespace

TEST(PassLink, LongLinksShowTheirSchemeAndHostAndOnlyWebAddressesOpen) {
    struct Case {
        std::string link, line;
        std::optional<std::string> opened;
    };
    // The two links stand on either side of the limit: at 40 bytes a link is shown whole, at 41 it
    // shrinks to its scheme and host.
    const std::string forty = "http://www.kinesel.test/programme/abcdef";      // 40 bytes
    const std::string fortyOne = "http://www.kinesel.test/programme/abcdefg";  // 41 bytes
    const std::string bare41 = "www.kinesel.test/programme/inscription-2027";  // no scheme, 43 bytes
    ASSERT_EQ(forty.size(), 40u);
    ASSERT_EQ(fortyOne.size(), 41u);
    const std::vector<Case> cases = {
        {forty, "site : " + forty, forty},
        {fortyOne, "site : http://www.kinesel.test", fortyOne},
        {"https://congres.selbrine.test/2027/inscriptions/formulaire", "site : https://congres.selbrine.test",
         "https://congres.selbrine.test/2027/inscriptions/formulaire"},
        {"www.kinesel.test", "site : www.kinesel.test", "http://www.kinesel.test"},
        {bare41, "site : www.kinesel.test/programme/inscription-2...", "http://" + bare41},
        {"HTTPS://Kinesel.test", "site : HTTPS://Kinesel.test", "https://Kinesel.test"},
        {"javascript:alert(document.cookie)", "site : javascript:alert(document.cookie)", std::nullopt},
        {"file:///etc/passwd", "site : file:///etc/passwd", std::nullopt},
        {"kinesel.test:8080/programme", "site : kinesel.test:8080/programme",
         "http://kinesel.test:8080/programme"},
        // Cut at 40 bytes, never inside a character.
        {"événements-du-congrès-de-kinésithérapie-2027", "site : événements-du-congrès-de-kinésithér...",
         "http://événements-du-congrès-de-kinésithérapie-2027"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(screens::passes::passLinkLine(c.link), c.line);
        EXPECT_EQ(screens::passes::passLinkAddress(c.link), c.opened);
    }
}

TEST_F(PassEvent, ThePageShowsTheDatesPlaceLinkAndDescription) {
    struct Case {
        app::CongressEvent story;
        std::string band;
        std::vector<std::string> texts;
    };
    // Two different days give "DU … AU …", the same day twice gives "LE …". A missing link removes
    // its line altogether, whereas a missing description keeps the heading and gets a placeholder
    // text.
    const std::vector<Case> cases = {
        {event("26/12/2026", "29/12/2026", "www.kinesel.test", "Trois jours d'ateliers."),
         "DU 26/12/2026 AU 29/12/2026",
         {"CONGRÈS DE KINÉSITHÉRAPIE", "Lieu : Palais des congrès, Selbrine", "site : www.kinesel.test",
          "DESCRIPTION", "Trois jours d'ateliers."}},
        {event("27/12/2026", "27/12/2026", std::nullopt),
         "LE 27/12/2026",
         {"CONGRÈS DE KINÉSITHÉRAPIE", "Lieu : Palais des congrès, Selbrine", "DESCRIPTION",
          "Pas de description"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        openEvent(c.story);
        EXPECT_EQ(current(), kEvent);
        EXPECT_TRUE(sees(c.band));
        EXPECT_EQ(pageTexts(), c.texts);
        // The session receives the title as given, not in the capitals shown on the page.
        EXPECT_EQ(ctx.session.congresNom, std::optional<std::string>("Congrès de kinésithérapie"));
    }
}

TEST_F(PassEvent, ThePlaceSlidesInHalfASecondAfterTheBuild) {
    open();
    host.scenes.removeScene(kEvent, true);
    // Opened without a transition, so the time advanced below measures the place's own slide and
    // not that of the scene.
    host.scenes.gotoScene(kEvent,
                          {platform::Effect::None, 0,
                           app::PassEventParams{event("26/12/2026", "29/12/2026", std::nullopt)}.toParams()});
    advance(100);
    const platform::Text* place = nullptr;
    // The walk calls itself for nested groups, so it needs a std::function: a plain auto lambda
    // cannot refer to itself by name.
    std::function<void(const platform::DisplayObject&)> find = [&](const platform::DisplayObject& o) {
        if (auto* t = dynamic_cast<const platform::Text*>(&o); t && t->text().starts_with("Lieu : "))
            place = t;
        if (auto* g = dynamic_cast<const platform::Group*>(&o))
            for (const auto& c : g->children()) find(*c);
    };
    find(detail()->page()->scroll());
    ASSERT_NE(place, nullptr);
    EXPECT_LT(place->x, 0) << "still out of sight";
    // The full delay plus the full slide, with 50 ms to spare on top of the 100 ms already gone,
    // so the text is checked at rest and not in motion.
    advance(shell::kSlideDelay + shell::kSlideTime + 50);
    EXPECT_DOUBLE_EQ(place->x, shell::kTextMargin);
}

TEST_F(PassEvent, TheLinkOpensTheWebPageWithTheWholeLink) {
    const std::string link = "www.kinesel.test/programme/inscription-2027";
    openEvent(event("26/12/2026", "29/12/2026", link));
    ASSERT_TRUE(tapText("site : www.kinesel.test/programme/inscription-2..."));
    advance(500);
    const auto* shown = visits.lastBuild("PAGE_ExternWebsite");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->params.value("theURL", ""), "http://" + link);
    EXPECT_EQ(shown->params.value("theTitle", ""), link);

    // Another scheme opens nothing.
    const int before = visits.builds("PAGE_ExternWebsite");
    openEvent(event("26/12/2026", "29/12/2026", "javascript:alert(1)"));
    ASSERT_TRUE(tapText("site : javascript:alert(1)"));
    advance(500);
    EXPECT_EQ(visits.builds("PAGE_ExternWebsite"), before);
}

TEST_F(PassEvent, BackLeadsToThePassOnlyFromThePass) {
    openEvent(event("26/12/2026", "29/12/2026", std::nullopt));
    EXPECT_EQ(host.scenes.returnTo, kPass);
    tapBackArrow();
    EXPECT_EQ(current(), kPass);

    // Reached from elsewhere: the arrow does nothing, the back key still leads to the pass.
    goTo("PAGE_Accueil");
    host.scenes.removeScene(kEvent, true);
    // Coming from the home page, the detail is given no way back to the pass, so the arrow stays
    // on it.
    goTo(kEvent, app::PassEventParams{event("26/12/2026", "29/12/2026", std::nullopt)}.toParams());
    advance(200);
    tapBackArrow();
    EXPECT_EQ(current(), kEvent);
    // The back key works through the handler installed here and does not depend on how the detail
    // was reached.
    app::installBackKey(ctx);
    ASSERT_TRUE(pressKey("back"));
    advance(700);
    EXPECT_EQ(current(), kPass);
}
