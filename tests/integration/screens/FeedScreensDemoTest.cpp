// The feed lists and details on the demo server's content over loopback (the real reachability
// probe and HTTP client): the agenda and cinema lists, an event, a film and a show as the user sees
// them once their pictures have come, compared with their reference pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/AppContext.h"
#include "app/scene/FeedParams.h"
#include "platform/display/Image.h"
#include "screens/feeds/FeedDetail.h"
#include "screens/feeds/FeedList.h"
#include "tests/support/AppParts.h"
#include "tests/support/DemoApp.h"
#include "tests/support/ScreenshotCheck.h"

namespace {

using screens::feeds::FeedDetail;
using screens::feeds::FeedList;

// Depth-first search that tests the object itself before its children, so the head or row passed
// in may itself be the match. Both the type and the name have to fit: a group of that name is only
// searched through, not accepted.
bool hasImageNamed(const platform::DisplayObject& object, const std::string& name) {
    if (dynamic_cast<const platform::Image*>(&object) && object.name == name) return true;
    if (auto* g = dynamic_cast<const platform::Group*>(&object))
        for (const auto& child : g->children())
            if (hasImageNamed(*child, name)) return true;
    return false;
}

// The helpers run in a fixed order: openList settles the list, openRecord needs that list's items
// and table, and scrollPageToEnd needs the opened detail. A failed ASSERT in one of them leaves
// that helper only, and the test body carries on.
class FeedScreensDemo : public ::testing::Test, public demopeer::DemoApp {
  protected:
    FeedScreensDemo() {
        assemble();
        standIn("PAGE_Commerces_Map", {.drawn = false});
    }

    FeedList* list(const std::string& name) { return apptest::scene<FeedList>(host.scenes, name); }
    FeedDetail* detail(const std::string& name) { return apptest::scene<FeedDetail>(host.scenes, name); }

    // Opens the list and waits for its rows, the thumbnails of its drawn rows and its provider's
    // logo, then for their fades.
    void openList(const std::string& name, const app::FeedOptions& options) {
        goTo(name, options.toParams());
        ASSERT_TRUE(until([&] {
            FeedList* l = list(name);
            if (!l || l->items().empty() || !hasImageNamed(*l->head(), "providerLogo")) return false;
            for (std::size_t i = 0; i < l->items().size(); ++i) {
                const platform::Row* row = l->table()->getRowAtIndex(i);
                // A null row is one that is not drawn, so its thumbnail is not waited for; nor is
                // that of an item without a thphoto, which would otherwise hold the wait until it
                // fails.
                if (row && l->items()[i].story.thphoto && !hasImageNamed(*row, "thumbnail")) return false;
            }
            return true;
        })) << name;
        advance(600);
    }
    // Taps the record row with that title and waits for the detail's picture and logo.
    void openRecord(const std::string& listName, const std::string& title, const std::string& detailName) {
        FeedList* l = list(listName);
        ASSERT_NE(l, nullptr);
        // The item count stands for "not found", which the ASSERT_LT below catches. The loop does
        // not stop at a match, so of two records with the same title the last is taken.
        std::size_t index = l->items().size();
        for (std::size_t i = 0; i < l->items().size(); ++i)
            if (!l->items()[i].iscategory && l->items()[i].story.titre == title) index = i;
        ASSERT_LT(index, l->items().size()) << title;
        // The row is brought to 100 below the table's top: a rowTop of 340 gives an offset of
        // -240. For a rowTop of 60 the max holds the offset at 0, so the table is not pulled below
        // its start.
        l->table()->scrollToY({-std::max(0.0, l->table()->rowTop(index) - 100), 0, {}});
        advance(100);
        const platform::Row* row = l->table()->getRowAtIndex(index);
        ASSERT_NE(row, nullptr);
        // Converted only after the scroll, because the content coordinates that the tap needs
        // depend on where the row now stands.
        const platform::Point p = row->localToContent(100, row->contentHeight() / 2);
        tap(p.x, p.y);
        ASSERT_TRUE(until([&] {
            FeedDetail* d = detail(detailName);
            // The scene name alone is not enough: the detail, its frame and the picture are each
            // tested before use, as the wait polls while they may still be null.
            return current() == detailName && d && d->pictureFrame() && d->pictureFrame()->picture() &&
                   hasImageNamed(*d->head(), "providerLogo");
        })) << title;
        advance(1000);
    }
    // A finger drags the page up, to its end.
    void scrollPageToEnd() {
        for (int i = 0; i < 3; ++i) {
            // Each drag covers H - 180, for instance 300 on a height of 480, and the pause after
            // it lets the page come to rest before the next finger goes down.
            drag(ctx.globals.W / 2, ctx.globals.H - 40, ctx.globals.W / 2, 140, 300, 10);
            advance(1500);
        }
    }
    app::FeedOptions showOptions() const {
        // The fourth value names the detail scene, so it has to agree with the detailName that
        // AShow hands to openRecord.
        return {"spectacle.rss", ctx.config.SiteFolder() + "flux_agenda/flux_selbrinespectacle.xml", "fixed",
                "PAGE_FluxSpectacle_Fiche", "Spectacles"};
    }
};

}  // namespace

TEST_F(FeedScreensDemo, TheAgendaListAndAnEvent) {
    openList("PAGE_AgendaTouristiqueOrvel_Listing", ctx.config.agendaFeed);
    EXPECT_TRUE(sees("CONCERT BAROQUE"));
    EXPECT_TRUE(testsupport::matchesReference(host, "feeds/agenda-list"));
    openRecord("PAGE_AgendaTouristiqueOrvel_Listing", "Concert du chœur de Selbrine",
               "PAGE_AgendaTouristiqueOrvel_Fiche");
    EXPECT_TRUE(sees("APPELER"));
    EXPECT_TRUE(testsupport::matchesReference(host, "feeds/event"));
    scrollPageToEnd();
    EXPECT_TRUE(sees("DATES ET HORAIRES"));
    EXPECT_TRUE(testsupport::matchesReference(host, "feeds/event-end"));
}

TEST_F(FeedScreensDemo, TheCinemaListAndAFilm) {
    openList("PAGE_FluxCine_Listing", ctx.config.cinemaFeed);
    EXPECT_TRUE(sees("LE DERNIER REFUGE"));
    EXPECT_TRUE(testsupport::matchesReference(host, "feeds/cinema-list"));
    // The record is looked up by its stored title in mixed case, while the list draws the same
    // title in capitals, as the check above expects.
    openRecord("PAGE_FluxCine_Listing", "Le Dernier Refuge", "PAGE_FluxCine_Fiche");
    EXPECT_TRUE(testsupport::matchesReference(host, "feeds/film"));
    scrollPageToEnd();
    EXPECT_TRUE(sees("HORAIRES AU CINÉMA LE CALVENNE"));
    EXPECT_TRUE(testsupport::matchesReference(host, "feeds/film-showings"));
}

TEST_F(FeedScreensDemo, AShow) {
    openList("PAGE_FluxSpectacle_Listing", showOptions());
    openRecord("PAGE_FluxSpectacle_Listing", "Le Malade imaginaire", "PAGE_FluxSpectacle_Fiche");
    EXPECT_TRUE(testsupport::matchesReference(host, "feeds/show"));
    scrollPageToEnd();
    EXPECT_TRUE(sees("DESCRIPTION"));
    EXPECT_TRUE(testsupport::matchesReference(host, "feeds/show-end"));
}
