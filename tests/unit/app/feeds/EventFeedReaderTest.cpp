// The agenda, cinema and shows readers on small fixture files: records, headers, defaults, the
// address lines, the provider block, and the files that give no result.
#include <gtest/gtest.h>

#include "app/feeds/RSS_Cine.h"
#include "app/feeds/RSS_OfficeTourismeOrvel.h"
#include "app/feeds/RSS_Spectacle.h"
#include "tests/unit/app/feeds/FeedFixtures.h"

using namespace app;
using feedfixtures::rows;
using platform::Dir;

namespace {

class EventFeedReader : public ::testing::Test {
  protected:
    FeedResult agenda(const std::string& name) {
        auto r = RSS_OfficeTourismeOrvel::feed(fx.files, name, Dir::Resource);
        EXPECT_TRUE(r.has_value()) << name;
        return r.value_or(FeedResult{});
    }
    // The records only, headers left out.
    static std::vector<FeedStory> stories(const FeedResult& r) {
        std::vector<FeedStory> out;
        for (const auto& item : r.items)
            if (!item.iscategory) out.push_back(item.story);
        return out;
    }

    feedfixtures::FixtureFiles fx;
};

TEST_F(EventFeedReader, AHeaderStandsBeforeEachRunOfOneTypeWithoutRegrouping) {
    // TYPEs A, A, B, A; a lower-case evenement and another element of the container give nothing.
    const FeedResult r = agenda("agenda_runs.xml");
    EXPECT_EQ(rows(r), (std::vector<std::string>{"[Concerts]", "Concert 1", "Concert 2", "[Marchés]",
                                                 "Marché", "[Concerts]", "Concert 3"}));
    EXPECT_TRUE(r.items[0].iscategory);
    EXPECT_FALSE(r.items[1].iscategory);
    EXPECT_EQ(r.items[1].story.type, "Concerts");
    EXPECT_EQ(r.items[1].story.category, "Concerts");
    // The provider block: a later PROPULSEUR wins.
    EXPECT_EQ(r.propulsor, "Office de tourisme d'Orvel");
    EXPECT_EQ(r.propulsorimg, "https://www.example.test/logo.png");
}

TEST_F(EventFeedReader, AnAgendaRecordKeepsTheFeedsTextsAndItsLaterTags) {
    const FeedResult r = agenda("agenda_fields.xml");
    ASSERT_EQ(rows(r),
              (std::vector<std::string>{"[Actualité]", "Fête de la musique & des arts", "Sans type"}));
    const FeedStory s = stories(r)[0];
    EXPECT_EQ(s.produit, "EV-1");
    EXPECT_EQ(s.link, "https://www.example.test/fete");
    EXPECT_EQ(s.descr, "  Des concerts  ");  // untrimmed
    EXPECT_EQ(s.datedebuttotal, "21/06/2027");
    EXPECT_EQ(s.datefintotal, "22/06/2027");
    EXPECT_EQ(s.photo, "https://www.example.test/fete.png");
    EXPECT_EQ(s.thphoto, "https://www.example.test/fete_th.png");
    // An empty TYPE counts as missing.
    EXPECT_EQ(s.type, "Actualité");
    EXPECT_EQ(s.category, "Actualité");
    EXPECT_EQ(s.numadr, "3");
    EXPECT_EQ(s.adr, "place du Marché");
    EXPECT_EQ(s.compladr, std::nullopt);
    EXPECT_EQ(s.lat, "61,1007");
    EXPECT_EQ(s.long_, "5,7128");
    EXPECT_EQ(s.tel, "04 79 60 12 34");
    EXPECT_EQ(s.mail, "fete@example.test");
    EXPECT_EQ(s.url, "https://fete.example.test");
    EXPECT_EQ(s.adrcomplete, "3 place du Marché\n73420 - Selbrine");
    // The second DATE replaced the first; each of its children is a period whatever its name.
    ASSERT_TRUE(s.horaires.has_value());
    ASSERT_EQ(s.horaires->size(), 2u);
    const OpeningPeriod& p = (*s.horaires)[0];
    EXPECT_EQ(p.datedebut, "21/06/2027");
    EXPECT_EQ(p.datefin, "21/06/2027");
    ASSERT_TRUE(p.heures.has_value());
    ASSERT_EQ(p.heures->size(), 2u);
    const TimeSlot& slot = (*p.heures)[0];
    EXPECT_EQ(slot.heuredebut, "14h00");
    EXPECT_EQ(slot.heurefin, "18h00");
    EXPECT_EQ(slot.lundi, "O");
    EXPECT_EQ(slot.samedi, "O");
    EXPECT_EQ(slot.mardi, std::nullopt);
    EXPECT_EQ(slot.accespermanent, "N");
    EXPECT_EQ(slot.tempsaccesfin, "30");
    EXPECT_EQ(slot.commentairehoraire, "Entrée libre");
    EXPECT_EQ((*p.heures)[1].heuredebut, "20h30");
    EXPECT_EQ((*p.heures)[1].heurefin, std::nullopt);
    EXPECT_EQ((*p.heures)[1].dimanche, "N");
    EXPECT_EQ((*s.horaires)[1].datedebut, "22/06/2027");
    EXPECT_FALSE((*s.horaires)[1].heures.has_value());
    // No programme fields on an agenda record.
    EXPECT_FALSE(s.seances.has_value());

    // Without TYPE: "Actualité"; a DESCRIPTION of blanks is absent; no address part, empty lines.
    const FeedStory bare = stories(r)[1];
    EXPECT_EQ(bare.type, "Actualité");
    EXPECT_EQ(bare.descr, std::nullopt);
    EXPECT_EQ(bare.adrcomplete, "");
    EXPECT_FALSE(bare.horaires.has_value());
    EXPECT_EQ(r.propulsor, std::nullopt);
    EXPECT_EQ(r.propulsorimg, std::nullopt);
}

TEST_F(EventFeedReader, TheAddressLinesOfEachMixOfAddressParts) {
    const FeedResult r = agenda("agenda_addresses.xml");
    struct Case {
        std::string titre, lines;
    };
    const std::vector<Case> cases = {
        {"complet", "Cour intérieure\n12 rue Carnot\n73420 - Selbrine"},
        {"ville", "- Selbrine"},
        {"cp et ville", "\n73420 - Selbrine"},
        {"complément", "Cour intérieure\n"},
        {"rien", ""},
        // The second ADRESSE sets its own parts over the first's.
        {"deux adresses", "2 - Varonne"},
    };
    const auto s = stories(r);
    ASSERT_EQ(s.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(s[i].titre, cases[i].titre);
        EXPECT_EQ(s[i].adrcomplete, cases[i].lines) << cases[i].titre;
    }
    // A provider block with PROPULSEUR only.
    EXPECT_EQ(r.propulsor, "Selbrine Tourisme");
    EXPECT_EQ(r.propulsorimg, std::nullopt);
}

TEST_F(EventFeedReader, FilmsHaveNoHeadersAndTheirCreditsDefaults) {
    auto r = RSS_Cine::feed(fx.files, "cinema.xml", Dir::Resource);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(rows(*r), (std::vector<std::string>{"Le Grand Voyage", "Sans distribution", "Distribution"}));
    for (const auto& item : r->items) {
        EXPECT_FALSE(item.iscategory);
        EXPECT_EQ(item.story.category, std::nullopt);  // a film's TYPE is not read
    }
    const FeedStory& voyage = r->items[0].story;
    EXPECT_EQ(voyage.acteurs, "");  // present but empty
    EXPECT_EQ(voyage.duree, "1h52");
    EXPECT_EQ(voyage.realisateur, "Anaïs Morel");
    EXPECT_EQ(voyage.limiteage, "12");
    // The second SEANCES replaced the first; each child is a showing whatever its name.
    ASSERT_EQ(voyage.seances->size(), 2u);
    EXPECT_EQ((*voyage.seances)[0].date, "02/06");
    EXPECT_EQ((*voyage.seances)[0].heure, "20h30");
    EXPECT_EQ((*voyage.seances)[0].langue, "VF");
    EXPECT_EQ((*voyage.seances)[0].image, "3D");
    EXPECT_EQ((*voyage.seances)[1].langue, "VO");
    EXPECT_EQ((*voyage.seances)[1].image, std::nullopt);
    // ACTEURS missing: absent; SEANCES missing: an empty list.
    EXPECT_EQ(r->items[1].story.acteurs, std::nullopt);
    ASSERT_TRUE(r->items[1].story.seances.has_value());
    EXPECT_TRUE(r->items[1].story.seances->empty());
    EXPECT_EQ(r->items[2].story.acteurs, "Léa Roux, Hugo Blanc");
    // The cinema's provider block is the root's second child.
    EXPECT_EQ(r->propulsor, "Cinéma Le Calvenne");
    EXPECT_EQ(r->propulsorimg, "https://www.example.test/calvenne.png");
}

TEST_F(EventFeedReader, ShowsWithoutTypeStandUnderNonRenseigne) {
    auto r = RSS_Spectacle::feed(fx.files, "shows.xml", Dir::Resource);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(rows(*r), (std::vector<std::string>{"[Non renseigné]", "Sans type", "Type vide", "[Théâtre]",
                                                  "Le Malade imaginaire"}));
    const FeedStory& first = r->items[1].story;
    EXPECT_EQ(first.type, std::nullopt);
    EXPECT_EQ(first.compagnie, "");
    EXPECT_EQ(first.auteur, std::nullopt);
    EXPECT_EQ(first.dateh, "Samedi 9 janvier à 20h30");
    EXPECT_EQ(r->items[2].story.auteur, "Molière");
    const FeedStory& play = r->items[4].story;
    EXPECT_EQ(play.compagnie, "Compagnie du Lac");
    EXPECT_EQ(play.auteur, "");
    EXPECT_EQ(play.lieu, "Salle des fêtes");
    EXPECT_EQ(play.lien, "https://www.example.test/malade");
    EXPECT_EQ(play.datefin, "30/06/2027");
    EXPECT_EQ(play.duree, "90");
    ASSERT_EQ(play.seances->size(), 1u);
    EXPECT_EQ((*play.seances)[0].date, "01/06/2027");
    EXPECT_EQ(r->propulsor, std::nullopt);  // the root has no third child
}

TEST_F(EventFeedReader, ARootWithoutTheContainerGivesAnEmptyList) {
    // The records stand in the root's first child, where the agenda has none.
    const FeedResult r = agenda("agenda_one_child.xml");
    EXPECT_TRUE(r.items.empty());
    // The same file read as a cinema feed finds nothing named FILM.
    auto films = RSS_Cine::feed(fx.files, "agenda_one_child.xml", Dir::Resource);
    ASSERT_TRUE(films.has_value());
    EXPECT_TRUE(films->items.empty());
}

TEST_F(EventFeedReader, FilesThatAreNoFeedGiveNoResult) {
    for (const std::string name :
         {"empty.xml", "truncated.xml", "entities.xml", "html_entity.xml", "missing.xml"}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(RSS_OfficeTourismeOrvel::feed(fx.files, name, Dir::Resource, &error).has_value());
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(RSS_Cine::feed(fx.files, name, Dir::Resource).has_value());
        EXPECT_FALSE(RSS_Spectacle::feed(fx.files, name, Dir::Resource).has_value());
    }
}

TEST_F(EventFeedReader, WithoutAFileNameItReadsIndexRssInTheCaches) {
    EXPECT_FALSE(RSS_OfficeTourismeOrvel::feed(fx.files).has_value());
    ASSERT_TRUE(fx.files.copyFromResources("agenda_runs.xml", Dir::Caches, "index.rss"));
    auto r = RSS_OfficeTourismeOrvel::feed(fx.files);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->items.size(), 7u);
}

}  // namespace
