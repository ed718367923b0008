// Draws one scene holding every widget, checks what the scene shows and compares its look with the
// reference picture.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "platform/headless/HeadlessHost.h"
#include "platform/widget/Widgets.h"
#include "tests/support/ScreenshotCheck.h"
#include "tests/support/TestImages.h"

using namespace platform;

namespace {

// Makes a text whose x is its left edge. Only anchorX is changed, so y still means the vertical
// middle, which is why callers pass half a row's height to centre a line.
std::shared_ptr<Text> text(const std::string& s, double size, Color c, bool bold = false) {
    auto t = std::make_shared<Text>(TextOptions{s, bold ? kSystemFontBold : kSystemFont, size});
    t->fill = c;
    t->anchorX = 0;
    return t;
}

}  // namespace

// Builds the page from top to bottom, then freezes a moment with a row held, a scroll under way
// and a spinner turning. The order of the last steps matters: the time advanced and the touch
// decide what the picture holds, so changing them changes the match with the reference.
TEST(WidgetScreenshot, EveryWidgetInOneScene) {
    HeadlessHost host;
    Platform& p = host.platform();
    const double W = host.stage.viewableWidth(), H = host.stage.viewableHeight();
    auto page = std::make_shared<Rect>(W, H);
    // Both anchors at 0 make the rectangle grow from the stage's corner and cover it. It goes in
    // first so that everything else is drawn over it.
    page->anchorX = page->anchorY = 0;
    page->fill = Color::grey(0.94);
    host.stage.insert(page);

    auto tabs = newTabBar(
        p, {.top = 0,
            .height = 44,
            .buttons = {{"events", "Évènements", true}, {"deals", "Bons plans"}, {"pass", "Mon pass"}}});
    host.stage.insert(tabs);

    auto segments = newSegmentedControl(p, {.x = W / 2,
                                            .y = 66,
                                            .segmentWidth = 90,
                                            .segments = {"Distance", "Prix Cr.", "Prix Dec."},
                                            .defaultSegment = 0});
    host.stage.insert(segments);

    // A list with headings, two-line rows and a pressed row.
    auto table = newTableView(
        p, {.left = 0, .top = 90, .width = W, .height = 210, .onRowRender = [](const RowEvent& e) {
                // Rows carry their strings in params, and the callback builds the content from
                // them; value falls back to an empty string when a key is absent.
                const Params& d = e.row.params;
                if (e.row.isCategory) {
                    auto t = text(d.value("title", ""), 10, Color{1, 1, 1, 1}, true);
                    t->x = 5;
                    t->y = e.row.contentHeight() / 2;
                    e.row.insert(t);
                    // Headings stop here: they have no subtitle and no coloured bar.
                    return;
                }
                auto title = text(d.value("title", ""), 13, Color::rgb255(40, 90, 50), true);
                title->x = 20;
                title->y = 18;
                e.row.insert(title);
                auto sub = text(d.value("sub", ""), 10, Color::grey(0.4));
                sub->x = 20;
                sub->y = 36;
                e.row.insert(sub);
                // A strip 3 wide centred at x = 1.5 touches the row's left edge. Being 8 shorter
                // than the row, it leaves 4 free above and below: 46 high in a row of 54.
                auto bar = std::make_shared<Rect>(3, e.row.contentHeight() - 8);
                bar->x = 1.5;
                bar->y = e.row.contentHeight() / 2;
                bar->fill = Color::rgb255(90, 180, 90);
                e.row.insert(bar);
            }});
    host.stage.insert(table);
    const char* shops[] = {"Boulangerie du Marché", "Fleurs & Jardins", "Librairie des Halles",
                           "Café de la Place",      "Optique Centrale", "Chaussures Martin",
                           "Fromagerie Lucas"};
    // Each section is a heading of 20 and four rows of 54, so the two make 472 in a table 210
    // high, which leaves room to scroll.
    for (int s = 0; s < 2; ++s) {
        table->insertRow({.rowHeight = 20,
                          .isCategory = true,
                          .rowColor = {Color::rgb255(60, 130, 60), Color::rgb255(60, 130, 60)},
                          .params = {{"title", s == 0 ? "A MOINS DE 100 M" : "A MOINS DE 500 M"}}});
        for (int i = 0; i < 4; ++i) {
            // The index wraps because there are eight rows for seven names: with s = 1 and i = 3,
            // 7 % 7 is 0 and the first shop appears again.
            table->insertRow({.rowHeight = 54,
                              .params = {{"title", shops[(s * 4 + i) % 7]},
                                         {"sub", "Validité du 2 au 28 décembre inclus"}}});
        }
    }
    // A time of 0 puts the list at its offset at once. The touch position further down relies on
    // this -30.
    table->scrollToY({.y = -30, .time = 0});  // the first heading stays pinned over its section

    // Buttons: a rounded shape, a label alone, an image, a circle.
    const std::string dir = testsupport::scratchDir();
    // Written before the image button below is made, and larger than its 36 by 36, so the picture
    // also shows the image scaled down.
    testsupport::writeTestImage("share.png", 80, 80, 230, 80, 120);
    auto valider = newButton(p, {.id = "ok",
                                 .x = 70,
                                 .y = 325,
                                 .width = 110,
                                 .height = 36,
                                 .shape = ButtonShape::RoundedRect,
                                 .fillColor = {Color::rgb255(0, 122, 255), Color::rgb255(0, 90, 200)},
                                 .cornerRadius = 8,
                                 .label = "Valider",
                                 .font = kSystemFontBold,
                                 .fontSize = 15,
                                 .labelColor = {Color{1, 1, 1, 1}, Color::grey(1, 0.6)}});
    auto annuler = newButton(p, {.x = 170, .y = 325, .label = "Annuler", .fontSize = 16});
    auto image = newButton(
        p, {.x = 240, .y = 325, .width = 36, .height = 36, .defaultFile = "share.png", .baseDir = dir});
    auto circle = newButton(p, {.x = 290,
                                .y = 325,
                                .shape = ButtonShape::Circle,
                                .fillColor = {Color::grey(1), Color::grey(0.8)},
                                .strokeColor = StateColor{Color::grey(0.7), Color::grey(0.5)},
                                .strokeWidth = 1,
                                .radius = 18,
                                .label = "+",
                                .fontSize = 22});
    for (auto& b : {valider, annuler, image, circle}) host.stage.insert(b);

    // Switches, a spinner and their labels.
    auto notif = text("Notifications", 14, Color::grey(0.15));
    notif->x = 12;
    notif->y = 372;
    host.stage.insert(notif);
    host.stage.insert(newSwitch(p, {.x = 160, .y = 372, .initialSwitchState = true}));
    host.stage.insert(newSwitch(p, {.x = 225, .y = 372, .initialSwitchState = false}));
    const std::string sheet = testsupport::writeTestImage("spinner.png", 200, 200, 110, 110, 110, true);
    auto spinner = newSpinner(p, {.x = 272, .y = 372, .width = 30, .height = 30, .path = sheet});
    host.stage.insert(spinner);
    // The host's time moves only by the advances below, so the spinner is at the same angle in
    // each run's picture.
    spinner->start();
    // Given no path and never started, so it shows the spinner's look without a sheet, at rest.
    auto ticks = newSpinner(p, {.x = 304, .y = 372, .width = 16, .height = 16});
    host.stage.insert(ticks);

    // A picker wheel on the left, a scroll view of blocks on the right.
    std::vector<std::string> sizes{"XS", "S", "M", "L", "XL", "XXL", "3XL"};
    // Starting at index 2 with five visible rows puts "M" in the middle and shows "XS" to "XL".
    // Five rows of 32 make 160, the same height as the scroll view beside it.
    auto wheel = newPickerWheel(p, {.left = 8,
                                    .top = 398,
                                    .width = 150,
                                    .rowHeight = 32,
                                    .visibleRows = 5,
                                    .labels = sizes,
                                    .startIndex = 2});
    host.stage.insert(wheel);
    auto scroll = newScrollView(p, {.left = 166,
                                    .top = 398,
                                    .width = 146,
                                    .height = 160,
                                    .horizontalScrollDisabled = true,
                                    .backgroundColor = Color{1, 1, 1, 1}});
    host.stage.insert(scroll);
    // Eight tiles, one every 48, end at 8 + 7 * 48 + 40 = 384, far below the 160 visible, so there
    // is something to scroll.
    for (int i = 0; i < 8; ++i) {
        auto tile = std::make_shared<RoundedRect>(130, 40, 6);
        tile->anchorX = tile->anchorY = 0;
        tile->x = 8;
        tile->y = 8 + 48.0 * i;
        // The factors keep each channel within 0 to 255 up to the last tile, which comes out as
        // 115, 210, 214.
        tile->fill = Color::rgb255(255 - 20 * i, 140 + 10 * i, 60 + 22 * i);
        scroll->insert(tile);
        auto label = text("Bloc " + std::to_string(i + 1), 12, Color{1, 1, 1, 1}, true);
        label->x = 18;
        // The tile hangs from its top left corner and is 40 high, so adding 20 puts the label at
        // its middle.
        label->y = tile->y + 20;
        scroll->insert(label);
    }
    // Mid-scroll, so that the scroll bar shows, and a row held under the finger.
    scroll->scrollToY({.y = -30, .time = 400});
    // Longer than the 400 ms scroll, so the first one has ended before the second starts.
    host.advance(500);
    // This scroll takes 400 ms but only 200 are advanced after it, so it is still moving at the
    // checks and in the picture.
    scroll->scrollToY({.y = -40, .time = 400});
    // The point is y = 204, or 114 below the table's top; with the list scrolled by 30 that is 144
    // in its content. The heading covers 0 to 20 and the rows follow every 54, so 144 falls in the
    // one from 128 to 182: row 3, counting the heading as row 0.
    host.touchDown(160, 90 + 20 + 54 + 40);
    host.advance(200);
    Row* held = table->getRowAtIndex(3);
    // Stops the test here, as the next line reads through the pointer.
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->background().fill, theme::kRowPressed);

    for (const char* piece :
         {"Évènements", "Distance", "A MOINS DE 100 M", "Valider", "Annuler", "Notifications", "XL"}) {
        // Printing the piece tells which text was not found, since one line checks them all.
        EXPECT_NE(host.findText(piece), nullptr) << piece;
    }
    EXPECT_TRUE(spinner->isRunning());
    EXPECT_TRUE(scroll->isMoving());

    // Compared while the finger is still down; lifting it first would end the pressed look that
    // the picture includes.
    EXPECT_TRUE(testsupport::matchesReference(host, "widgets"));
    host.touchUp(160, 90 + 20 + 54 + 40);
}
