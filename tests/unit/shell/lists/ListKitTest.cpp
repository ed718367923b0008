// The list kit as a list screen uses it: thumbnails from the cache or the network (with a delay,
// only for rows still displayed), the row spinners, the sticky headings, the bag empty state, the
// mark-all-read alert with the slot's counter and badges, and the category row.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/kit/ImageNames.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "platform/widget/Spinner.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/CategoryRow.h"
#include "shell/lists/HeadingRow.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/MarkAllRead.h"
#include "shell/lists/RowSpinners.h"
#include "shell/lists/RowThumbnail.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TestImages.h"

namespace {

using platform::Json;

// Runs the list helpers inside a real table view, with a scripted network, a temporary file store
// and a clock moved by hand. `makeList` passes each row to the test's drawing function, which
// calls the helper; `advance` then lets delays, downloads and fades run, and the test looks
// through the row's children for what was drawn. Rows are drawn anew on a reload and dropped once
// scrolled away, so a row pointer must be fetched again after either. `MarkAllReadTest` adds a
// slot with unread items and a listener for its counter.
const char* const kUrl = "https://www.example.test/photos/501.jpg";

// Writes a test image of the given size and reads the file back as bytes, ready to be put in the
// cache or served. Binary mode keeps the bytes as they are on platforms that translate line ends.
std::string pngBytes(const std::string& name, int w, int h) {
    std::ifstream in(testsupport::writeTestImage(name, w, h, 200, 80, 40), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks at direct children only, in their order in the group, and takes types derived from T too.
// The pointers belong to the group and end with it.
template <class T>
std::vector<T*> childrenOf(const platform::Group& g) {
    std::vector<T*> out;
    for (const auto& c : g.children())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Goes by the name, as a row can hold other images such as arrows. Null means that no thumbnail
// was drawn.
platform::Image* thumbnailOf(const platform::Row& row) {
    for (auto* image : childrenOf<platform::Image>(row))
        if (image->name == "thumbnail") return image;
    return nullptr;
}

class ListKit : public apptest::AppTest {
  protected:
    // A list of `n` rows 80 high filling the screen; each row gets `draw`.
    void makeList(std::size_t n, std::function<void(platform::Row&)> draw) {
        platform::TableViewOptions o = shell::listTableOptions(ctx, 0);
        // `draw` is copied into the callback because the table calls it again on later reloads,
        // long after `makeList` has returned.
        o.onRowRender = [draw](const platform::RowEvent& e) { draw(e.row); };
        list = platform::newTableView(ctx.sys, o);
        for (std::size_t i = 0; i < n; ++i) list->insertRow({.rowHeight = 80});
        ctx.sys.stage.insert(list);
        // The rows are drawn by the running clock, not by the insertion, so a frame must pass
        // before `row` finds them.
        advance(20);
    }
    // Null for a row that is not displayed, for instance one scrolled away.
    platform::Row* row(std::size_t i) const { return list->getRowAtIndex(i); }

    std::shared_ptr<platform::TableView> list;
};

// ---- Thumbnails ------------------------------------------------------------------------------------

TEST_F(ListKit, ACachedThumbnailIsDrawnAtOnceFittedAndAtTheRowsOpacity) {
    // The cache is keyed by the name that `extractImageName` makes from the address. Under another
    // name the file would not be found and a download would start.
    ASSERT_TRUE(
        host.files.write(platform::Dir::Temporary, app::extractImageName(kUrl), pngBytes("c.png", 200, 100)));
    int drawn = 0;
    makeList(1, [&](platform::Row& r) {
        EXPECT_TRUE(shell::placeRowThumbnail(
            ctx, r, kUrl,
            {.width = 100, .height = 60, .alpha = 0.5, .onDrawn = [&](platform::Row&, platform::Image&) {
                 ++drawn;
             }}));
    });
    platform::Image* image = thumbnailOf(*row(0));
    ASSERT_NE(image, nullptr);
    // 200 by 100 into 100 by 60: the width limits it.
    EXPECT_NEAR(image->contentBounds().width(), 100, 0.5);
    // 200 by 100 is halved to 100 by 50, which keeps its shape and leaves 10 of the 60 points of
    // height unused.
    EXPECT_NEAR(image->contentBounds().height(), 50, 0.5);
    // x is the centre: half of the 100 wide box plus a gap of 2 at the right. The y of 40 is the
    // middle of the 80 high row.
    EXPECT_DOUBLE_EQ(image->x, ctx.globals.W - 52);
    EXPECT_DOUBLE_EQ(image->y, 40);
    EXPECT_DOUBLE_EQ(image->alpha, 0.5);
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(net().countTo("501.jpg"), 0u);
}

TEST_F(ListKit, AStretchedThumbnailFillsItsBoxWhateverItsShape) {
    ASSERT_TRUE(
        host.files.write(platform::Dir::Temporary, app::extractImageName(kUrl), pngBytes("s.png", 100, 100)));
    makeList(1, [&](platform::Row& r) {
        shell::placeRowThumbnail(ctx, r, kUrl, {.width = 108, .height = 72, .rightGap = 4, .stretch = true});
    });
    platform::Image* image = thumbnailOf(*row(0));
    ASSERT_NE(image, nullptr);
    // A square picture shows the difference: fitted, it would be 72 by 72.
    EXPECT_NEAR(image->contentBounds().width(), 108, 0.5);
    EXPECT_NEAR(image->contentBounds().height(), 72, 0.5);
    // Half of 108 plus the given gap of 4 makes 58.
    EXPECT_DOUBLE_EQ(image->x, ctx.globals.W - 58);
}

TEST_F(ListKit, AMissingThumbnailIsDownloadedAfterItsDelayAndFadesIn) {
    net().serveFile("501.jpg", pngBytes("d.png", 60, 120), 150);
    makeList(1, [&](platform::Row& r) { shell::placeRowThumbnail(ctx, r, kUrl, {.delay = 2000}); });
    // With the 20 ms of `makeList` about 1920 ms have gone by, just short of the delay. The next
    // 200 pass it, so the request is out, but its reply needs 150 ms and comes during the 60 that
    // follow; the picture is then caught while fading.
    advance(1900);
    EXPECT_EQ(net().countTo("501.jpg"), 0u);
    advance(200);
    ASSERT_EQ(net().countTo("501.jpg"), 1u);
    EXPECT_EQ(net().last("501.jpg")->url, kUrl);
    advance(60);
    platform::Image* image = thumbnailOf(*row(0));
    ASSERT_NE(image, nullptr);
    EXPECT_LT(image->alpha, 1);
    advance(120);
    EXPECT_DOUBLE_EQ(image->alpha, 1);
    // Kept in the cache under its safe name: drawn again from there, without a download.
    EXPECT_TRUE(host.files.exists(platform::Dir::Temporary, app::extractImageName(kUrl)));
    // The reload draws a new row, which finds the file in the cache. The request count stays at 1.
    list->reloadData();
    advance(20);
    EXPECT_NE(thumbnailOf(*row(0)), nullptr);
    EXPECT_EQ(net().countTo("501.jpg"), 1u);
}

TEST_F(ListKit, OnlyRowsStillDisplayedFetchOrDrawTheirThumbnail) {
    net().serveFile("501.jpg", pngBytes("e.png", 100, 60), 300);
    // Row 0 waits 2000 ms and is scrolled away meanwhile; it fetches nothing.
    makeList(30, [&](platform::Row& r) {
        if (r.index == 0) shell::placeRowThumbnail(ctx, r, kUrl, {.delay = 2000});
    });
    // 1500 points are almost 19 rows of 80, so row 0 is well off the screen when its 2000 ms are
    // over.
    list->scrollToY({-1500, 0, {}});
    advance(2500);
    EXPECT_EQ(row(0), nullptr);
    EXPECT_EQ(net().countTo("501.jpg"), 0u);

    // Fetched at once, but the list is reloaded before it arrives: the new row starts its own
    // download, the old row draws nothing.
    list->scrollToY({0, 0, {}});
    advance(20);
    // The first list has to go: its row 0, drawn again just now, would otherwise start a new wait
    // for the same address.
    list->removeSelf();
    makeList(1, [&](platform::Row& r) { shell::placeRowThumbnail(ctx, r, kUrl); });
    // The reload comes 20 ms after the drawing and the reply takes 300, so the first download is
    // still under way when its row is replaced.
    list->reloadData();
    advance(400);
    ASSERT_NE(row(0), nullptr);
    const auto images = childrenOf<platform::Image>(*row(0));
    // Both replies are in by now. Two images would mean that the old download had drawn in the new
    // row.
    EXPECT_EQ(images.size(), 1u);
}

TEST_F(ListKit, ABlankOrUnsafeAddressOrAFailedDownloadShowsNothing) {
    net().on("bad.jpg", platform::ScriptedReply::httpStatus(404));
    const std::vector<std::string> urls = {"", "javascript:alert(1)/x.jpg",
                                           "https://www.example.test/bad.jpg"};
    makeList(urls.size(), [&](platform::Row& r) { shell::placeRowThumbnail(ctx, r, urls[r.index]); });
    advance(500);
    for (std::size_t i = 0; i < urls.size(); ++i) EXPECT_EQ(thumbnailOf(*row(i)), nullptr) << urls[i];
    EXPECT_EQ(net().countTo("bad.jpg"), 1u);
    // The whole log holds the one request for bad.jpg: the blank and the javascript address never
    // reached the network.
    EXPECT_EQ(net().log().size(), 1u);
}

// ---- Spinners --------------------------------------------------------------------------------------

TEST_F(ListKit, SpinnersTurnOnlyWhileAllowedAndAreRemovedOnStop) {
    shell::RowSpinners spinners(ctx);
    std::vector<std::shared_ptr<platform::Spinner>> made;
    makeList(3, [&](platform::Row& r) {
        // `add` gives null until `allow` has been called, so the first drawing collects nothing.
        if (auto s = spinners.add(r)) made.push_back(s);
    });
    EXPECT_TRUE(made.empty());
    spinners.allow();
    // Allowing spinners doesn't touch rows already drawn; they get theirs when they are drawn
    // again.
    list->reloadData();
    advance(100);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_TRUE(made[0]->isRunning());
    // The same centre as a thumbnail 108 wide with a gap of 4, so the spinner turns where such a
    // picture will appear.
    EXPECT_DOUBLE_EQ(made[0]->x, ctx.globals.W - 58);
    EXPECT_DOUBLE_EQ(made[0]->y, 40);
    EXPECT_NE(made[0]->angle(), 0);
    spinners.stop();
    // `made` shares ownership, which lets the spinners be examined after they have left their
    // rows.
    for (const auto& s : made) {
        EXPECT_FALSE(s->isRunning());
        EXPECT_TRUE(s->isRemoved());
    }
    // A row drawn after the stop gets none.
    const std::size_t before = made.size();
    list->reloadData();
    advance(20);
    EXPECT_EQ(made.size(), before);
}

TEST_F(ListKit, ADrawnThumbnailHidesTheRowsSpinner) {
    net().serveFile("501.jpg", pngBytes("f.png", 100, 60), 30);
    shell::RowSpinners spinners(ctx);
    spinners.allow();
    std::shared_ptr<platform::Spinner> spinner;
    makeList(1, [&](platform::Row& r) {
        spinner = spinners.add(r);
        // `hideRowSpinner` gets only the row and finds the spinner in it, so the drawing code
        // needs no hold on `RowSpinners`.
        shell::placeRowThumbnail(ctx, r, kUrl, {.onDrawn = [](platform::Row& drawn, platform::Image&) {
                                     shell::hideRowSpinner(drawn);
                                 }});
    });
    ASSERT_TRUE(spinner);
    // Only the 20 ms of `makeList` have passed and the reply takes 30, so the picture isn't there
    // yet.
    EXPECT_TRUE(spinner->isVisible);
    advance(100);
    EXPECT_FALSE(spinner->isVisible);
}

// ---- Headings --------------------------------------------------------------------------------------

TEST_F(ListKit, AHeadingStaysAtTheTopWhileItsRowsScrollAndIgnoresTaps) {
    int touches = 0;
    // Set up by hand, since `makeList` inserts plain rows only and has no touch listener.
    platform::TableViewOptions o = shell::listTableOptions(ctx, 0);
    o.onRowRender = [](const platform::RowEvent& e) { shell::drawHeadingRow(e.row); };
    o.onRowTouch = [&](const platform::RowTouchEvent&) { ++touches; };
    list = platform::newTableView(ctx.sys, o);
    list->insertRow(shell::headingRow(ctx, "A moins de 100 mètres", "ZELKgreen"));
    for (int i = 0; i < 30; ++i) list->insertRow({.rowHeight = 80});
    ctx.sys.stage.insert(list);
    advance(20);
    ASSERT_NE(row(0), nullptr);
    EXPECT_TRUE(row(0)->isCategory);
    EXPECT_DOUBLE_EQ(row(0)->contentHeight(), 20);
    auto label = childrenOf<platform::Text>(*row(0));
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0]->text(), "A moins de 100 mètres");
    EXPECT_EQ(label[0]->options().fontSize, 10);
    EXPECT_DOUBLE_EQ(label[0]->contentBounds().xMin, 5);
    EXPECT_EQ(row(0)->background().fill, shell::paletteDark(ctx, "ZELKgreen"));
    // y 10 is the middle of the 20 high heading, so the tap surely lands on it and not on the
    // first row.
    tap(100, 10);
    advance(300);
    EXPECT_EQ(touches, 0);
    // 800 points are the heading and almost ten rows. An ordinary row 0 would have been dropped,
    // and `row(0)` would be null.
    list->scrollToY({-800, 0, {}});
    advance(100);
    // Scrolled 800 points down, the heading is still drawn, pinned at the top.
    ASSERT_NE(row(0), nullptr);
    EXPECT_NEAR(row(0)->contentBounds().yMin, 0, 0.5);
}

// ---- Empty state -----------------------------------------------------------------------------------

TEST_F(ListKit, TheEmptyStateOffersTheCityChoiceOnlyInAMultiTownEdition) {
    standIn(app::scene::PAGE_ChoixVille);
    // The town's name is part of the second text below, the one for several towns.
    ctx.session.maville = "Selbrine";
    auto view = std::make_shared<platform::Group>();
    ctx.sys.stage.insert(view);

    shell::showBagEmptyState(ctx, *view, 60, shell::dealEmptyTexts(ctx), "ZELKgreen");
    EXPECT_TRUE(
        sees("Très prochainement,\n\n retrouvez toutes\n les bonnes affaires\nde votre coeur de ville !"));
    EXPECT_FALSE(sees("Changer de ville"));
    ASSERT_NE(apptest::findImage(*view, "bag.png"), nullptr);
    EXPECT_DOUBLE_EQ(apptest::findImage(*view, "bag.png")->y, ctx.globals.H / 2 - 50);

    // Clears the first state, so that its text and picture can't satisfy the checks on the second.
    view->removeAllChildren();
    ctx.options.multivilles.go = true;
    // The texts are fetched again after the option has changed.
    shell::showBagEmptyState(ctx, *view, 60, shell::dealEmptyTexts(ctx), "ZELKgreen");
    EXPECT_TRUE(sees(
        "Aucun bons plans\n en ce moment dans\nSelbrine\n\n Revenez prochainement\nou changez de ville !"));
    ASSERT_TRUE(tapText("Changer de ville"));
    advance(100);
    EXPECT_EQ(current(), app::scene::PAGE_ChoixVille);
}

// ---- Mark all read ---------------------------------------------------------------------------------

class MarkAllReadTest : public ListKit {
  protected:
    // Starts from 4 unread deals and notes the counter at each announcement, so a test can tell a
    // changed counter from one that was also announced.
    MarkAllReadTest() {
        ctx.slots.first(app::SlotKind::Deal).unread = 4;
        ctx.slots.onCountsChanged([this](const app::ContentSlot& s) { announced.push_back(s.unread); });
    }
    // `left` is what the marking action returns: the number of rows still unread, or nullopt if
    // the change could not be stored. Returns null, with nothing inserted, when no button is
    // offered.
    std::shared_ptr<platform::Button> place(std::optional<int> left) {
        auto button = shell::makeMarkAllReadButton(
            ctx, {app::SlotKind::Deal, "", "Marquer comme lus tous les bons plans", [this, left] {
                      ++marked;
                      return left;
                  }});
        if (button) ctx.sys.stage.insert(button);
        return button;
    }
    // Taps the middle of the button's bounds, wherever it was placed, and gives the alert 50 ms to
    // open.
    void press(const platform::Button& b) {
        const auto box = b.contentBounds();
        tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
        advance(50);
    }
    int marked = 0;
    std::vector<int> announced;
};

TEST_F(MarkAllReadTest, NoButtonWhileTheSlotHasNothingUnread) {
    // The counter alone decides: with 0 unread no button is made, and the marking action isn't
    // asked.
    ctx.slots.first(app::SlotKind::Deal).unread = 0;
    EXPECT_EQ(place(0), nullptr);
}

TEST_F(MarkAllReadTest, OuiMarksTheRowsSetsTheCounterToWhatStaysUnreadAndFadesTheButton) {
    auto button = place(1);
    ASSERT_TRUE(button);
    press(*button);
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Attention");
    EXPECT_EQ(alert()->message, "Marquer comme lus tous les bons plans");
    EXPECT_EQ(alert()->buttons, (std::vector<std::string>{"Non", "Oui"}));

    ASSERT_TRUE(pressAlert("Non"));
    // As long as the whole fade after "Oui" below, so a fade started by mistake would show here.
    advance(400);
    EXPECT_EQ(marked, 0);
    EXPECT_TRUE(button->isVisible);
    EXPECT_DOUBLE_EQ(button->alpha, 1);

    // Refusing does not use the button up: a second press opens the alert again.
    press(*button);
    ASSERT_TRUE(pressAlert("Oui"));
    EXPECT_EQ(marked, 1);
    // The deals a category left out stay counted, and the badges are told.
    EXPECT_EQ(ctx.slots.first(app::SlotKind::Deal).unread, 1);
    EXPECT_EQ(announced, std::vector<int>{1});
    // The fade is seen on its way after 150 ms and must be over after 400.
    advance(150);
    EXPECT_GT(button->alpha, 0);
    EXPECT_LT(button->alpha, 1);
    advance(250);
    EXPECT_FALSE(button->isVisible);
}

TEST_F(MarkAllReadTest, AFileThatCouldNotBeWrittenLeavesTheCounter) {
    auto button = place(std::nullopt);
    ASSERT_TRUE(button);
    press(*button);
    ASSERT_TRUE(pressAlert("Oui"));
    // Without a result the counter keeps its 4 and no announcement is made, so the badges go on
    // showing what is stored.
    EXPECT_EQ(ctx.slots.first(app::SlotKind::Deal).unread, 4);
    EXPECT_TRUE(announced.empty());
}

// ---- Category row ----------------------------------------------------------------------------------

TEST(CategoryRowText, TheSummaryNamesTheSubCategoriesFromTheSecond) {
    struct Case {
        const char* sscat;
        int k;
        std::string summary;
    };
    // The count takes in the first sub-category, the summary does not: three names give 3 and
    // "Pains / Gâteaux". Keys 1, 2 and 4 also count as 3, but the gap ends the summary in "..."
    // and "d" is not named. The 39 characters of "Chaussures de ville / Maroquinerie fine" are too
    // long and are cut after a whole word. A value of the wrong type gives 0 and an empty text,
    // not an error.
    const Case cases[] = {
        {R"({"sscatnom": {}})", 0, ""},
        {R"({"sscatnom": {"1": "Tout"}})", 1, ""},
        {R"({"sscatnom": {"1": "Tout", "2": "Pains", "3": "Gâteaux"}})", 3, "Pains / Gâteaux"},
        {R"({"sscatnom": {"1": "a", "2": "b", "4": "d"}})", 3, "b / ..."},
        {R"({"sscatnom": {"1": "a", "2": "Chaussures de ville", "3": "Maroquinerie fine"}})", 3,
         "Chaussures de ville / Maroquinerie..."},
        {R"({"sscatnom": "none"})", 0, ""},
        {R"([])", 0, ""},
    };
    for (const Case& c : cases) {
        const Json sscat = Json::parse(c.sscat);
        EXPECT_EQ(shell::subCategoryCount(sscat), c.k) << c.sscat;
        EXPECT_EQ(shell::categorySummary(sscat), c.summary) << c.sscat;
    }
    // The title is compared exactly: without the accents, or in small letters, it is an ordinary
    // category.
    EXPECT_TRUE(shell::isHighlightedCategory("CARTE DE FIDÉLITÉ"));
    EXPECT_TRUE(shell::isHighlightedCategory("CHÈQUES CADEAUX"));
    EXPECT_FALSE(shell::isHighlightedCategory("CARTE DE FIDELITE"));
    EXPECT_FALSE(shell::isHighlightedCategory("carte de fidélité"));
}

TEST_F(ListKit, ACategoryRowShowsItsTitleSummaryBadgeAndArrows) {
    std::vector<shell::CategoryRowLook> looks(2);
    looks[0] = {.title = "ALIMENTATION",
                .summary = "Pains / Gâteaux",
                .count = "12",
                .doubleArrow = true,
                .titleColor = shell::paletteColor(ctx, "ZELKpink"),
                .barColor = shell::paletteColor(ctx, "ZELKgreen"),
                .badgeColor = shell::paletteColor(ctx, "ZELKgreen"),
                .highlightColor = shell::paletteColor(ctx, "ZELKpink")};
    // The second look starts as a copy, so the differences between the rows come only from the
    // fields changed below.
    looks[1] = looks[0];
    looks[1].title = "CARTE DE FIDÉLITÉ";
    looks[1].summary = "";
    looks[1].highlighted = true;
    looks[1].centredTitle = true;
    looks[1].doubleArrow = false;
    platform::TableViewOptions o = shell::listTableOptions(ctx, 0);
    o.onRowRender = [&](const platform::RowEvent& e) {
        shell::drawCategoryRow(ctx, e.row, looks[e.row.index]);
    };
    list = platform::newTableView(ctx.sys, o);
    for (int i = 0; i < 2; ++i) list->insertRow({.rowHeight = shell::kCategoryRowHeight});
    ctx.sys.stage.insert(list);
    advance(20);

    auto arrows = [](const platform::Row& r) {
        int n = 0;
        // The comparison adds 0 or 1 for each image.
        for (auto* image : childrenOf<platform::Image>(r)) n += image->name == "rowArrow";
        return n;
    };
    auto texts0 = childrenOf<platform::Text>(*row(0));
    ASSERT_EQ(texts0.size(), 3u);
    EXPECT_EQ(texts0[0]->text(), "ALIMENTATION");
    EXPECT_EQ(texts0[0]->fill, shell::paletteColor(ctx, "ZELKpink"));
    // With a summary the title moves up to 22 and the summary stands at 35. The second row has
    // none and keeps its title at 27.
    EXPECT_DOUBLE_EQ(texts0[0]->y, 27 - 5);
    EXPECT_EQ(texts0[1]->text(), "Pains / Gâteaux");
    EXPECT_DOUBLE_EQ(texts0[1]->y, 27 + 8);
    EXPECT_EQ(texts0[2]->text(), "12");
    EXPECT_DOUBLE_EQ(texts0[2]->x, ctx.globals.W - 60);
    EXPECT_EQ(arrows(*row(0)), 2);

    auto texts1 = childrenOf<platform::Text>(*row(1));
    // Title and count only: an empty summary draws no text at all.
    ASSERT_EQ(texts1.size(), 2u);
    EXPECT_EQ(texts1[0]->fill, (platform::Color{1, 1, 1, 1}));
    EXPECT_DOUBLE_EQ(texts1[0]->y, 27);
    EXPECT_EQ(arrows(*row(1)), 1);
    // The white title stands on a pink box, and the badge is pink too.
    int pink = 0;
    // The look still asks for a green badge. Being highlighted makes it take the highlight colour,
    // so two pink boxes are expected.
    for (auto* rect : childrenOf<platform::Rect>(*row(1)))
        pink += rect->fill == shell::paletteColor(ctx, "ZELKpink");
    EXPECT_EQ(pink, 2);
}

TEST_F(ListKit, TheListHearsWhenNoPictureWillComeForARow) {
    net().on("bad.jpg", platform::ScriptedReply::httpStatus(404, "", 100));
    net().serveFile("text.jpg", "not a picture", 100);
    net().serveFile("good.png", pngBytes("good.png", 40, 30), 100);
    // One row per outcome: a blank address, a text that is no web address, an error reply, a reply
    // that can't be read as a picture, and a good one.
    const std::vector<std::string> urls = {"", "0", "https://www.example.test/bad.jpg",
                                           "https://www.example.test/text.jpg",
                                           "https://www.example.test/good.png"};
    // -1 stays wherever `onFailed` was not called.
    std::vector<double> failedAt(urls.size(), -1);
    const double drawn = host.loop.now();
    makeList(urls.size(), [&](platform::Row& r) {
        const std::size_t i = r.index;
        // `i` is copied because it ends with this drawing call, while the failure may come much
        // later. The other names live in the test itself.
        shell::placeRowThumbnail(ctx, r, urls[i], {.delay = 500, .onFailed = [&, i](platform::Row&) {
                                                       failedAt[i] = host.loop.now();
                                                   }});
    });
    // Enough for the delay of 500 and the reply after 100, so each row has its outcome.
    advance(1000);
    // The rows are drawn within the first frames.
    EXPECT_GE(failedAt[0], drawn) << "a blank address";
    // A row without a usable address doesn't sit out the 500 ms delay; its failure is reported
    // while it is being drawn.
    EXPECT_LT(failedAt[0], drawn + 50) << "a blank address, at once";
    EXPECT_GE(failedAt[1], drawn) << "no web address";
    EXPECT_LT(failedAt[1], drawn + 50) << "no web address, at once";
    EXPECT_GT(failedAt[2], drawn + 500) << "a failed download, once it ended";
    EXPECT_GT(failedAt[3], drawn + 500) << "a file that is no picture";
    EXPECT_EQ(failedAt[4], -1) << "a picture drawn";
    EXPECT_NE(thumbnailOf(*row(4)), nullptr);
}

TEST_F(ListKit, AStoppedRowSpinnerNoLongerTurnsAndAnEmptyStateCanLeaveOutTheCityChoice) {
    shell::RowSpinners spinners(ctx);
    spinners.allow();
    std::shared_ptr<platform::Spinner> spinner;
    makeList(1, [&](platform::Row& r) { spinner = spinners.add(r); });
    ASSERT_TRUE(spinner && spinner->isRunning());
    // Stops and hides the spinner of this one row, whereas `RowSpinners::stop` ends those of the
    // whole list and removes them.
    shell::stopRowSpinner(*row(0));
    EXPECT_FALSE(spinner->isRunning());
    EXPECT_FALSE(spinner->isVisible);

    ctx.options.multivilles.go = true;
    auto view = std::make_shared<platform::Group>();
    ctx.sys.stage.insert(view);
    // Both texts are the same, so the check below holds whichever of them is shown.
    shell::EmptyStateTexts texts{"Rien ici", "Rien ici"};
    // With several towns switched on the button would be offered; this flag alone leaves it out.
    texts.cityChoice = false;
    shell::showBagEmptyState(ctx, *view, 60, texts, "ZELKpink");
    EXPECT_TRUE(sees("Rien ici"));
    EXPECT_FALSE(sees("Changer de ville"));
}

}  // namespace
