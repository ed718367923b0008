/*
 * Runs touch widgets on a headless host and checks how they look, what state they hold and which
 * callbacks they fire. A test builds a HeadlessHost, creates a widget from an options struct,
 * inserts it into the stage, then sends touches or moves time on with host.advance. Callbacks
 * write into local logs and counters captured by reference, which the assertions compare with the
 * widget's getters. Nothing timed moves between advance calls, so checks after an animation need
 * enough time advanced first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessHost.h"
#include "platform/widget/Widgets.h"
#include "tests/support/TestImages.h"

using namespace platform;

// Both cases press the button and slide off it, then differ in where the finger lifts. Release
// depends on that last point alone: having left the button on the way does not cancel it.
TEST(Button, PressedLookFollowsTheFingerAndReleaseNeedsTheFingerOnIt) {
    struct Case {
        const char* name;
        double upX, upY;
        bool released;
    } cases[] = {{"lifted on it", 105, 102, true}, {"lifted off it", 200, 100, false}};
    // A fresh host and log for each case keep one case's events out of the other's expected list.
    for (auto c : cases) {
        HeadlessHost host;
        std::vector<std::string> log;
        auto b = newButton(host.platform(),
                           {.id = "ok",
                            .x = 100,
                            .y = 100,
                            .width = 80,
                            .height = 40,
                            .shape = ButtonShape::RoundedRect,
                            .fillColor = {Color::grey(1), Color::grey(0.5)},
                            .label = "OK",
                            .onPress = [&](const ButtonEvent& e) { log.push_back("press " + e.button.id()); },
                            .onRelease = [&](const ButtonEvent&) { log.push_back("release"); }});
        host.stage.insert(b);
        host.touchDown(100, 100);
        EXPECT_TRUE(b->isPressed());
        host.touchMove(200, 100);  // off the button: it no longer looks pressed
        EXPECT_FALSE(b->isPressed());
        // The first case slides back onto the button. The second stays at x = 200, which is 100
        // away from the button's x and so beyond its whole width of 80.
        host.touchMove(c.upX, c.upY);
        host.touchUp(c.upX, c.upY);
        EXPECT_FALSE(b->isPressed());
        // One press is expected in both cases: sliding back onto the button does not report a
        // second one.
        std::vector<std::string> expected{"press ok"};
        if (c.released) expected.push_back("release");
        EXPECT_EQ(log, expected) << c.name;
    }
}

TEST(Button, KindsTakeTheirSizeAndDisabledButtonsLetTouchesThrough) {
    HeadlessHost host;
    const std::string dir = testsupport::scratchDir();
    // The files must exist before the button is made, and no width or height is given to it, so
    // the 60 by 30 it reports can only come from the image.
    testsupport::writeTestImage("btn.png", 60, 30, 200, 40, 40);
    testsupport::writeTestImage("btn_over.png", 60, 30, 40, 40, 200);
    auto image =
        newButton(host.platform(),
                  {.x = 100, .y = 100, .defaultFile = "btn.png", .overFile = "btn_over.png", .baseDir = dir});
    EXPECT_DOUBLE_EQ(image->buttonWidth(), 60);
    EXPECT_DOUBLE_EQ(image->buttonHeight(), 30);
    auto label = newButton(host.platform(), {.x = 100, .y = 200, .label = "Suivant", .fontSize = 20});
    // Only a lower bound, because the exact width of a label depends on the font.
    EXPECT_GT(label->buttonWidth(), 20);
    EXPECT_EQ(label->getLabel(), "Suivant");
    label->setLabel("Retour");
    EXPECT_EQ(label->getLabel(), "Retour");
    // A missing image still makes a button of the asked size; the caller copes.
    auto missing =
        newButton(host.platform(), {.width = 40, .height = 40, .defaultFile = "none.png", .baseDir = dir});
    EXPECT_DOUBLE_EQ(missing->buttonWidth(), 40);

    int beneath = 0, presses = 0;
    auto under = std::make_shared<Rect>(300, 300);
    // The comma expression counts the event and then returns true. A tap may deliver several
    // events, hence the later check for more than zero rather than an exact count.
    under->addTouchListener([&](const TouchEvent&) { return ++beneath, true; });
    // Inserted before the button, so that the button lies on top and gets the first chance at the
    // touch.
    host.stage.insert(under);
    auto b = newButton(
        host.platform(),
        {.x = 100, .y = 100, .width = 80, .height = 40, .label = "Go", .onPress = [&](const ButtonEvent&) {
             ++presses;
         }});
    host.stage.insert(b);
    b->setEnabled(false);
    host.tap(100, 100);
    EXPECT_EQ(presses, 0);
    EXPECT_GT(beneath, 0);
    // Enabling the same object again is enough; presses reaches exactly 1, so the earlier tap was
    // dropped and not kept for later.
    b->setEnabled(true);
    host.tap(100, 100);
    EXPECT_EQ(presses, 1);
}

// The press callback sees the state before the flip and the release callback the state after it.
// Starting on, the first tap logs "press on" then "up off", and the second logs "press off" then
// "up on".
TEST(Switch, APressFlipsItAfterReportingTheStateItShowed) {
    HeadlessHost host;
    std::vector<std::string> log;
    auto sw =
        newSwitch(host.platform(),
                  {.x = 100,
                   .y = 100,
                   .initialSwitchState = true,
                   .scale = 0.5,
                   .onPress = [&](const SwitchEvent& e) { log.push_back(e.isOn ? "press on" : "press off"); },
                   .onRelease = [&](const SwitchEvent& e) { log.push_back(e.isOn ? "up on" : "up off"); }});
    host.stage.insert(sw);
    EXPECT_NEAR(sw->contentBounds().width(), Switch::kWidth * 0.5, 1);
    host.tap(100, 100);
    EXPECT_FALSE(sw->isOn());
    host.tap(100, 100);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"press on", "up off", "press off", "up on"}));
    // The app's own changes do not call back.
    sw->setState(false, true);
    // Time for the change to finish, so that a late callback would also show up as a fifth log
    // entry.
    host.advance(300);
    EXPECT_FALSE(sw->isOn());
    EXPECT_EQ(log.size(), 4u);
}

// Segment numbers count from 0, so defaultSegment 1 is "Carte". The control is centred on x = 160:
// three segments of 80 span 40 to 280, which puts 240 in the middle of the third.
TEST(SegmentedControl, ATouchEndingOnASegmentSelectsIt) {
    HeadlessHost host;
    std::vector<std::string> log;
    auto seg = newSegmentedControl(host.platform(),
                                   {.x = 160,
                                    .y = 100,
                                    .segmentWidth = 80,
                                    .segments = {"Liste", "Carte", "Infos"},
                                    .defaultSegment = 1,
                                    .onPress = [&](const SegmentEvent& e) {
                                        log.push_back(std::to_string(e.segmentNumber) + " " + e.segmentLabel);
                                    }});
    host.stage.insert(seg);
    EXPECT_EQ(seg->segmentNumber(), 1u);
    host.tap(160 + 80, 100);  // the third segment
    EXPECT_EQ(seg->segmentNumber(), 2u);
    host.drag(160 - 80, 100, 160, 100);  // began on the first, ended on the second: nothing
    EXPECT_EQ(seg->segmentNumber(), 2u);
    // Selecting from code changes the number and label but does not call onPress, so the log still
    // holds only the tap on "Infos".
    seg->setActiveSegment(0);
    EXPECT_EQ(seg->segmentLabel(), "Liste");
    EXPECT_EQ(log, (std::vector<std::string>{"2 Infos"}));
}

TEST(TabBar, PressingTheSelectedTabFiresAgainAndTheAppSelectsWithOrWithoutAPress) {
    HeadlessHost host;
    std::vector<std::string> log;
    auto press = [&](const TabEvent& e) { log.push_back(e.id); };
    // Only the second label varies, so the bar can be rebuilt later with the same place, ids and
    // callbacks.
    auto build = [&](const std::string& second) {
        return newTabBar(host.platform(), {.top = 100,
                                           .height = 30,
                                           .buttons = {{"button1", "Ma fidelité", true, press},
                                                       {"button2", second, false, press},
                                                       {"button3", "Cadeaux", false, press}}});
    };
    auto bar = build("Inscription");
    host.stage.insert(bar);
    ASSERT_EQ(bar->selectedIndex(), 0u);
    // With three tabs, x = 53 falls in the first and x = 160 in the second; y = 115 is the middle
    // of a bar 30 high that starts at 100. The first tab is already selected, yet both taps on it
    // are logged.
    host.tap(53, 115);
    host.tap(53, 115);
    host.tap(160, 115);
    EXPECT_EQ(log, (std::vector<std::string>{"button1", "button1", "button2"}));
    EXPECT_EQ(bar->selectedIndex(), 1u);
    // Without the second argument the selection moves silently and the log stays at 3 entries;
    // passing true, as below, also runs the tab's callback.
    bar->setSelected(2);
    EXPECT_EQ(bar->selectedIndex(), 2u);
    EXPECT_EQ(log.size(), 3u);
    bar->setSelected(0, true);
    EXPECT_EQ(log.back(), "button1");

    // Removed and built again with a new label in the same place: only the new bar answers.
    bar->removeSelf();
    bar = build("Mes infos");
    host.stage.insert(bar);
    EXPECT_NE(host.findText("Mes infos"), nullptr);
    EXPECT_EQ(host.findText("Inscription"), nullptr);
    // Cleared so that the next tap is judged alone. If the removed bar still answered, "button2"
    // would appear twice.
    log.clear();
    host.tap(160, 115);
    EXPECT_EQ(log, (std::vector<std::string>{"button2"}));
}

TEST(PickerWheel, OnlyTheUsersSelectionCallsBack) {
    HeadlessHost host;
    std::vector<PickerValue> picked;
    std::vector<std::string> labels;
    // Labels run from "1" to "30", so the label at an index reads index + 1: index 3 shows "4".
    for (int i = 1; i <= 30; ++i) labels.push_back(std::to_string(i));
    auto wheel = newPickerWheel(
        host.platform(), {.x = 160,
                          .y = 200,
                          .rowHeight = 32,
                          .visibleRows = 5,
                          .labels = labels,
                          .onValueSelected = [&](const PickerEvent& e) { picked.push_back(e.selected); }});
    host.stage.insert(wheel);
    EXPECT_EQ(wheel->getValue().index, 0u);

    // The app's selection moves the wheel and calls nothing.
    wheel->selectValue(3);
    EXPECT_EQ(wheel->getValue().value, "4");
    wheel->selectValue(10, 300);
    host.advance(1000);
    EXPECT_EQ(wheel->getValue().index, 10u);
    // The content sits one row height up for each entry passed: 10 rows of 32 give -320.
    EXPECT_DOUBLE_EQ(wheel->getContentPosition().y, -320);
    EXPECT_TRUE(picked.empty());

    // A fling turns it on by several entries and it comes to rest on one, reported once.
    host.drag(160, 250, 160, 170, 50, 5);
    host.advance(5000);
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_GT(picked[0].index, 13u);
    EXPECT_EQ(picked[0].index, wheel->getValue().index);
    EXPECT_EQ(picked[0].value, labels[picked[0].index]);
    // The resting position is an exact multiple of the row height, never between two entries.
    EXPECT_DOUBLE_EQ(wheel->getContentPosition().y, -32.0 * static_cast<double>(picked[0].index));

    // A tap on the entry above the band brings that entry to the middle.
    const size_t before = wheel->getValue().index;
    // The band is centred on y = 200, so one row height above it is the middle of the previous
    // entry.
    host.tap(160, 200 - 32);
    host.advance(1000);
    ASSERT_EQ(picked.size(), 2u);
    EXPECT_EQ(picked[1].index, before - 1);
}

// The angle grows in steps, 10 degrees per 20 ms: 100 ms make 5 steps, or 50 degrees.
TEST(Spinner, TurnsTenDegreesEveryTwentyMillisecondsUntilStoppedOrRemoved) {
    HeadlessHost host;
    const std::string sheet = testsupport::writeTestImage("spinner.png", 200, 200, 120, 120, 120, true);
    auto spinner = newSpinner(host.platform(), {.x = 50, .y = 50, .width = 15, .height = 15, .path = sheet});
    host.stage.insert(spinner);
    EXPECT_NEAR(spinner->contentBounds().width(), 15, 1e-9);
    host.advance(100);
    EXPECT_DOUBLE_EQ(spinner->angle(), 0);  // not started
    spinner->start();
    // If this added a second timer, the angle after 100 ms would be 100 instead of 50.
    spinner->start();  // a second start changes nothing
    host.advance(100);
    EXPECT_DOUBLE_EQ(spinner->angle(), 50);
    spinner->stop();
    host.advance(100);
    EXPECT_DOUBLE_EQ(spinner->angle(), 50);
    // Starting again carries on from the kept angle: 50 plus two steps in 40 ms gives 70.
    spinner->start();
    host.advance(40);
    EXPECT_DOUBLE_EQ(spinner->angle(), 70);
    // Removal from the stage must stop the turning by itself, with no call to stop.
    spinner->removeSelf();
    host.advance(100);
    EXPECT_DOUBLE_EQ(spinner->angle(), 70);
    EXPECT_FALSE(spinner->isRunning());
}
