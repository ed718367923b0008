// The film and show details on records as the cinema and show feeds give them: the day bands and
// their chips, the credits, the provider bars, the show's web page button, and the way back to
// whichever screen came before.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/screens/feeds/FeedTest.h"

using namespace feedtest;

namespace {

using app::FeedStory;
using app::Showing;

// The arguments fill Showing by position, so their order must match the order of its members. A
// `{}` argument or an omitted language or picture means absent (nullopt), which is not the same as
// an empty string.
Showing showing(std::optional<std::string> date, std::optional<std::string> time,
                std::optional<std::string> language = {}, std::optional<std::string> picture = {}) {
    return {std::move(date), std::move(time), std::move(language), std::move(picture)};
}

// A story with nothing but a title and its showings, so every other field of the page falls back
// to its default.
FeedStory film(std::vector<Showing> seances) {
    FeedStory s;
    s.titre = "Le Grand Voyage";
    s.seances = std::move(seances);
    return s;
}

class ProgrammeDetail : public FeedTest {
  protected:
    // The texts of the showings panel, in order: bands and chips.
    std::vector<std::string> showings(const std::string& scene) const {
        // The page is dereferenced unchecked, so openDetail must have run on this scene first. The
        // "(no panel)" marker tells a missing panel from one that is there but holds no texts,
        // which gives an empty list.
        const auto* panel = findNamed(detail(scene)->page()->scroll(), "showings");
        return panel ? textsOf(*panel) : std::vector<std::string>{"(no panel)"};
    }
    // The chips' left edges in the panel, row by row as drawn.
    std::vector<double> chipLefts(const std::string& scene) const {
        std::vector<double> out;
        const auto* panel = findNamed(detail(scene)->page()->scroll(), "showings");
        // A std::function rather than auto, because the lambda calls itself by name to go down
        // into the groups.
        std::function<void(const platform::DisplayObject&)> walk = [&](const platform::DisplayObject& o) {
            // Left edges are in content coordinates, so chips from different rows can be compared
            // directly.
            if (o.name == "chip") out.push_back(o.contentBounds().xMin);
            if (auto* g = dynamic_cast<const platform::Group*>(&o))
                for (const auto& c : g->children()) walk(*c);
        };
        if (panel) walk(*panel);
        return out;
    }
};

}  // namespace

TEST_F(ProgrammeDetail, AFilmsShowingsMakeABandPerRunOfEqualDatesWithTheirChips) {
    struct Case {
        const char* name;
        std::vector<Showing> seances;
        std::vector<std::string> panel;
    };
    // A chip is the time, a line break, then the language and "-picture" in brackets. The brackets
    // stay when both are absent, "()", and a picture without language gives "(-3D)". Only
    // neighbouring dates are compared: 01/06, 02/06, 01/06 makes three bands, not two. Two
    // showings without a date are equal, so they share one band that reads just "le".
    const Case cases[] = {
        {"three on one day, one the next",
         {showing("01/06", "14h00", "VF", "3D"), showing("01/06", "17h00", "VO"),
          showing("01/06", "20h30", {}, "3D"), showing("02/06", "20h30")},
         {"le 01/06", "14h00\n(VF-3D)", "17h00\n(VO)", "20h30\n(-3D)", "le 02/06", "20h30\n()"}},
        {"a date that comes back",
         {showing("01/06", "14h00"), showing("02/06", "14h00"), showing("01/06", "18h00")},
         {"le 01/06", "14h00\n()", "le 02/06", "14h00\n()", "le 01/06", "18h00\n()"}},
        {"no date, no time", {showing({}, {}), showing({}, "16h00")}, {"le", "\n()", "16h00\n()"}},
        {"no showings", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // openDetail removes the scene before showing it, so each case gets a freshly built page
        // and nothing remains of the previous one.
        openDetail(kFilm, film(c.seances), cinemaOptions());
        EXPECT_EQ(showings(kFilm), c.panel);
    }
    // Chips of one day stand 52 points apart on one row.
    openDetail(kFilm, film(cases[0].seances), cinemaOptions());
    // The first case has three chips on 01/06 and one on 02/06, so indexes 0 to 2 are one row and
    // index 3 starts the next.
    const auto lefts = chipLefts(kFilm);
    ASSERT_EQ(lefts.size(), 4u);
    EXPECT_NEAR(lefts[1] - lefts[0], 52, 0.01);
    EXPECT_NEAR(lefts[2] - lefts[1], 52, 0.01);
    EXPECT_NEAR(lefts[3], lefts[0], 0.01) << "the next day's row starts again at the left";
}

TEST_F(ProgrammeDetail, ADayWithMoreChipsThanFitScrollsSideways) {
    std::vector<Showing> many;
    // Hours 10 to 21 give twelve showings, all on the same date so that they fall into a single
    // band.
    for (int h = 10; h < 22; ++h) many.push_back(showing("01/06", std::to_string(h) + "h00"));
    openDetail(kFilm, film(many), cinemaOptions());
    EXPECT_EQ(showings(kFilm).size(), 13u) << "one band, twelve chips";
    const auto* row = findNamed(detail(kFilm)->page()->scroll(), "chipRow");
    ASSERT_NE(row, nullptr) << "the row scrolls instead of wrapping";
    const auto lefts = chipLefts(kFilm);
    // Twelve chips have eleven gaps, so the last stands 11 × 52 = 572 points right of the first.
    // Had the row wrapped, the last chip would be back near the left edge.
    EXPECT_NEAR(lefts.back() - lefts.front(), 11 * 52, 0.01);
}

TEST_F(ProgrammeDetail, AShowWithALastDayHasOneBandAndOneChip) {
    FeedStory s;
    s.titre = "Le Malade imaginaire";
    // With a last day set, only the first showing counts: its date opens the "du ... au ..." band
    // and its time makes the chip, while 02/06 is not drawn.
    s.seances = std::vector{showing("01/06", "20h30"), showing("02/06", "20h30")};
    s.datefin = "30/06";
    openDetail(kShow, s, showOptions());
    EXPECT_EQ(showings(kShow), (std::vector<std::string>{"du 01/06 au 30/06", "à 20h30"}));
    // Without the last day, the same two showings go back to one band per date. A show's chip is
    // "à" and the time, without the film's brackets.
    s.datefin.reset();
    openDetail(kShow, s, showOptions());
    EXPECT_EQ(showings(kShow), (std::vector<std::string>{"le 01/06", "à 20h30", "le 02/06", "à 20h30"}));
}

TEST_F(ProgrammeDetail, CreditsOfFilmsAndShows) {
    struct Case {
        const char* name;
        const char* scene;
        FeedStory story;
        std::string credits;
    };
    FeedStory fullFilm;
    fullFilm.realisateur = "Anaïs Morel";
    fullFilm.acteurs = "Léa Roux, Hugo Blanc";
    fullFilm.duree = "90";
    fullFilm.limiteage = "12";
    // An empty credit drops its whole line, label included, rather than leaving "Acteurs : " with
    // nothing after it.
    FeedStory castless = fullFilm;
    castless.acteurs = "";
    // Shows word the shared fields differently from films: the duration gets " min", and the age
    // limit is a plain "Age : 12" instead of a sentence.
    FeedStory fullShow;
    fullShow.compagnie = "Compagnie du Lac";
    fullShow.auteur = "Molière";
    fullShow.acteurs = "Léa Roux";
    fullShow.duree = "90";
    fullShow.limiteage = "12";
    fullShow.lieu = "Salle des fêtes";
    FeedStory noCompany = fullShow;
    noCompany.compagnie = "";
    noCompany.acteurs = "";
    const Case cases[] = {
        {"a film", kFilm, fullFilm,
         "Réalisation : Anaïs Morel\nActeurs : Léa Roux, Hugo Blanc\nDurée : 90\nDéconseillé au moins de 12 "
         "ans\n\n\n"},
        {"a film whose ACTEURS is empty", kFilm, castless,
         "Réalisation : Anaïs Morel\nDurée : 90\nDéconseillé au moins de 12 ans\n\n\n"},
        {"a show", kShow, fullShow,
         "Compagnie du Lac\nAuteur : Molière\nActeurs : Léa Roux\nDurée : 90 min\nAge : 12\n"
         "Lieu de représentation : Salle des fêtes\n\n\n"},
        {"a show whose COMPAGNIE and ACTEURS are empty", kShow, noCompany,
         "Auteur : Molière\nDurée : 90 min\nAge : 12\nLieu de représentation : Salle des fêtes\n\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedStory s = c.story;
        s.titre = "Titre";
        openDetail(c.scene, s);
        const auto texts = pageTexts(c.scene);
        // Stops here if the page is too short, since the next lines index the first two texts: the
        // title in capitals, then all the credits as one multi-line text.
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0], "TITRE");
        EXPECT_EQ(texts[1], c.credits);
    }
}

TEST_F(ProgrammeDetail, SectionsAndProviderBarsWithAndWithoutProvider) {
    struct Case {
        const char* scene;
        std::optional<std::string> provider;
        std::string bar;
        std::vector<std::string> sections;
    };
    // The provider's name extends the bar of both screens, but only the film's HORAIRES heading;
    // the show's headings stay the same.
    const Case cases[] = {
        {kFilm, std::nullopt, "SCÉANCES AU CINÉMA", {"SYNOPSIS", "HORAIRES"}},
        {kFilm,
         "Cinéma Le Calvenne",
         "SCÉANCES AU CINÉMA CINÉMA LE CALVENNE",
         {"SYNOPSIS", "HORAIRES AU CINÉMA LE CALVENNE"}},
        {kShow, std::nullopt, "A L'AFFICHE", {"DATES", "DESCRIPTION"}},
        {kShow, "Théâtre de Selbrine", "A L'AFFICHE AU THÉÂTRE DE SELBRINE", {"DATES", "DESCRIPTION"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        // Set before the page is built, and in every case: the session outlives the loop's turns,
        // so a null provider has to clear the previous one.
        ctx.session.propulsor = c.provider;
        FeedStory s = film({});
        openDetail(c.scene, s);
        EXPECT_EQ(headTexts(c.scene).back(), c.bar);
        const auto texts = pageTexts(c.scene);
        std::vector<std::string> sections;
        // Keeps just the two expected headings in page order, so the comparison fails on a
        // missing, repeated or swapped section.
        for (const std::string& t : texts)
            if (t == c.sections[0] || t == c.sections[1]) sections.push_back(t);
        EXPECT_EQ(sections, c.sections);
        // The story has no description, so the page shows this placeholder instead.
        EXPECT_TRUE(std::find(texts.begin(), texts.end(), "Pas de description") != texts.end());
    }
}

TEST_F(ProgrammeDetail, TheShowsButtonOpensItsWebPage) {
    FeedStory s;
    s.titre = "Le Malade imaginaire";
    s.lien = "https://www.example.test/malade";
    openDetail(kShow, s);
    // Comparing the whole list also proves that the link is the page's only button.
    EXPECT_EQ(pageButtons(kShow), std::vector<std::string>{"btn_link"});
    const platform::Button* link = buttonWithId(detail(kShow)->page()->scroll(), "btn_link");
    const platform::Bounds b = link->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    advance(100);
    EXPECT_EQ(host.device.openedUrls, std::vector<std::string>{"https://www.example.test/malade"});

    s.lien = "file:///etc/passwd";
    openDetail(kShow, s);
    EXPECT_TRUE(pageButtons(kShow).empty()) << "no button for an address that is no web address";
    openDetail(kFilm, film({}));
    EXPECT_TRUE(pageButtons(kFilm).empty()) << "a film has none";
}

TEST_F(ProgrammeDetail, BackLeadsToWhicheverScreenCameBefore) {
    // The reply must be scripted before the list opens, because openList runs the download to its
    // end.
    serveFeed(kCinema, "<CINEMA><FILMS><FILM><TITRE>Le Grand Voyage</TITRE></FILM></FILMS></CINEMA>");
    openList(kCinema);
    tapRow(kCinema, 0);
    // Must hold before going on: tapBackArrow presses the arrow of whatever scene is shown.
    ASSERT_EQ(current(), kFilm);
    EXPECT_EQ(host.scenes.returnTo, kCinema);
    tapBackArrow();
    EXPECT_EQ(current(), kCinema);

    // The same detail is now opened from another scene, which shows that the way back follows the
    // previous scene and is not fixed to the cinema list.
    goTo("Neutral");
    openDetail(kFilm, film({}));
    EXPECT_EQ(host.scenes.returnTo, "Neutral");
    tapBackArrow();
    EXPECT_EQ(current(), "Neutral");
}
