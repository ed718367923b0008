// The news list of the second channel against the demo content server over loopback: after the
// start-up sync its rows' thumbnails are fetched from the server once, and a list built anew later
// draws them from the cache without asking again.
#include <gtest/gtest.h>

#include <string>

#include "app/kit/TextCleaning.h"
#include "app/main.h"
#include "platform/widget/TableView.h"
#include "tests/support/DemoApp.h"

namespace {

class NewsRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    NewsRoad() { assemble(); }

    void home() {
        app::runMain(ctx);
        ASSERT_TRUE(
            until([&] { return ctx.session.appisloaded && host.scenes.overlayName().empty(); }, 25000));
        host.advance(2500);
    }
    // The news thumbnails the server was asked for.
    std::size_t thumbnailsAsked() const {
        std::size_t n = 0;
        for (const auto& r : server.requestLog())
            n += r.path.find("/medias/actualites/") != std::string::npos;
        return n;
    }
    // Opens the channel's list as its tile does, and gives its thumbnails time to come.
    void openSecondChannel() {
        host.scenes.removeScene("PAGE_Actualites", true);
        host.scenes.gotoScene("PAGE_Actualites", {platform::Effect::SlideLeft, 400,
                                                  platform::Params{{"actutype", 2}, {"actunumber", "2"}}});
        host.advance(600);
        host.advance(2100);  // the wait before a missing thumbnail downloads
        until([&] { return ctx.sys.http.downloadsInFlight() == 0; }, 8000);
        host.advance(200);
    }
    std::size_t thumbnailsDrawn() const {
        platform::Scene* s = host.scenes.currentScene();
        platform::TableView* t = s && s->view() ? apptest::findTableView(*s->view()) : nullptr;
        std::size_t n = 0;
        if (!t) return 0;
        for (std::size_t i = 0; i < t->getNumRows(); ++i)
            if (platform::Row* r = t->getRowAtIndex(i))
                for (const auto& c : r->children()) n += c->name == "thumbnail";
        return n;
    }
};

TEST_F(NewsRoad, TheSecondChannelFetchesItsThumbnailsOnceAndThenDrawsThemFromTheCache) {
    home();
    const app::ContentSlot* slot = ctx.slots.find(app::SlotKind::News, 2);
    ASSERT_TRUE(slot && slot->active);
    server.clearLog();

    openSecondChannel();
    ASSERT_EQ(host.scenes.currentSceneName(), "PAGE_Actualites");
    EXPECT_NE(host.findText(app::gsubs(slot->infosbtn.titre, "up")), nullptr);
    const std::size_t asked = thumbnailsAsked();
    EXPECT_GT(asked, 0u);
    const std::size_t drawn = thumbnailsDrawn();
    EXPECT_GT(drawn, 0u);

    host.scenes.gotoScene("PAGE_Accueil", {platform::Effect::None, 0});
    host.advance(500);
    server.clearLog();
    openSecondChannel();
    EXPECT_EQ(thumbnailsAsked(), 0u);
    EXPECT_EQ(thumbnailsDrawn(), drawn);
    for (const auto& r : server.requestLog()) EXPECT_TRUE(r.error.empty()) << r.path << ": " << r.error;
}

}  // namespace
