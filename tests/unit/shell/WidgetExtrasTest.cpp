// The widget additions: the sliding panel, the labelled text field that keeps clear of the keyboard,
// and the navigation bar.
#include <gtest/gtest.h>

#include "app/AppContext.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/kit/Header.h"
#include "shell/widgets/LabeledTextField.h"
#include "shell/widgets/NavigationBar.h"
#include "shell/widgets/Panel.h"

namespace {

// Drives the three widgets on a headless host and compares their geometry with formulas in the
// content size `W()` by `H()`, so that the expectations don't hang on one screen size. A widget is
// made from its options, inserted in the stage, then set in motion by `show()`, typing or a tap,
// and `advance` runs the clock until the slide has ended. `PanelEdges` reuses the fixture for one
// case per screen edge, and `TextFieldLift` adds the nested groups that a text field needs before
// it can move its screen.
class WidgetExtras : public ::testing::Test {
  protected:
    WidgetExtras() : ctx(host.platform()) {}
    double W() const { return ctx.globals.W; }
    double H() const { return ctx.globals.H; }

    // Declared before `ctx`, which is built from it and so needs it to exist first.
    platform::HeadlessHost host;
    app::AppContext ctx;
};

// ---- newPanel -----------------------------------------------------------------------------------

TEST_F(WidgetExtras, APanelWithoutOptionsRestsAboveTheTopEdgeAndComesDownByItsHeight) {
    auto panel = shell::newPanel(ctx);
    host.stage.insert(panel);
    EXPECT_DOUBLE_EQ(panel->width(), W());
    EXPECT_DOUBLE_EQ(panel->height(), 0.33 * H());
    auto rest = panel->contentBounds();
    // Its lower side touches the top edge of the screen, and touching is not yet being on screen.
    EXPECT_DOUBLE_EQ(rest.yMax, 0);
    EXPECT_DOUBLE_EQ(rest.xMin, 0);
    EXPECT_FALSE(host.isOnScreen(*panel));
    panel->show();
    // 100 ms catches the slide on its way, and 150 ms more must see it finished: the default slide
    // takes over 100 and at most 250 ms.
    host.advance(100);
    EXPECT_GT(panel->contentBounds().yMax, 0) << "on its way";
    EXPECT_LT(panel->contentBounds().yMax, 0.33 * H());
    host.advance(150);
    EXPECT_DOUBLE_EQ(panel->contentBounds().yMin, 0);
    EXPECT_DOUBLE_EQ(panel->contentBounds().yMax, 0.33 * H());
    EXPECT_TRUE(panel->completeState.empty()) << "left alone without onComplete";
    panel->hide();
    host.advance(250);
    EXPECT_DOUBLE_EQ(panel->contentBounds().yMax, 0);
}

// Worked through for a 100 by 80 panel: Top rests at x W/2 - 50, y -80 and moves down 80; Right
// rests at x W, y H/2 - 40 and moves left 100. The two axes are centred or shifted independently,
// and a positive move goes right or down.
struct PanelCase {
    const char* name;
    shell::PanelLocation location;
    // The top-left corner of a 100 by 80 panel at rest: a fraction of the content size plus points.
    double fx, dx, fy, dy;
    // How far show() moves it.
    double moveX, moveY;
};

// `WidgetExtras` is already a gtest `Test`, so the parameter comes from `WithParamInterface`;
// `TestWithParam` would bring in a second `Test` base.
class PanelEdges : public WidgetExtras, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelEdges, RestJustOutsideTheirEdgeAndSlideInByTheirSize) {
    const PanelCase& c = GetParam();
    int completed = 0;
    shell::PanelOptions o;
    o.location = c.location;
    o.width = 100;
    o.height = 80;
    // The duration of the slide in milliseconds; the waits of 350 below leave 50 to spare.
    o.speed = 300;
    o.onComplete = [&] { ++completed; };
    auto panel = shell::newPanel(ctx, o);
    host.stage.insert(panel);
    // Held by value, so it keeps the resting place while the panel moves.
    const auto rest = panel->contentBounds();
    EXPECT_NEAR(rest.xMin, c.fx * W() + c.dx, 1e-9);
    EXPECT_NEAR(rest.yMin, c.fy * H() + c.dy, 1e-9);
    EXPECT_FALSE(host.isOnScreen(*panel));

    panel->show();
    // The state is set as soon as `show()` is called, before the slide ends; the callback is
    // counted only after the wait. `hide()` follows the same order below.
    EXPECT_EQ(panel->completeState, "shown");
    host.advance(350);
    EXPECT_EQ(completed, 1);
    const auto shown = panel->contentBounds();
    EXPECT_TRUE(host.isOnScreen(*panel));
    EXPECT_DOUBLE_EQ(shown.width(), 100);
    EXPECT_DOUBLE_EQ(shown.height(), 80);
    EXPECT_NEAR(shown.xMin - rest.xMin, c.moveX, 1e-9);
    EXPECT_NEAR(shown.yMin - rest.yMin, c.moveY, 1e-9);

    panel->hide();
    EXPECT_EQ(panel->completeState, "hidden");
    host.advance(350);
    // `onComplete` runs after hiding as well as after showing, so one round trip counts two.
    EXPECT_EQ(completed, 2);
    EXPECT_NEAR(panel->contentBounds().xMin, rest.xMin, 1e-9);
    EXPECT_NEAR(panel->contentBounds().yMin, rest.yMin, 1e-9);
}

// The last argument turns each case's name into the test's suffix. gtest needs these unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Locations, PanelEdges,
    ::testing::Values(PanelCase{"Top", shell::PanelLocation::Top, 0.5, -50, 0, -80, 0, 80},
                      PanelCase{"Bottom", shell::PanelLocation::Bottom, 0.5, -50, 1, 0, 0, -80},
                      PanelCase{"Left", shell::PanelLocation::Left, 0, -100, 0.5, -40, 100, 0},
                      PanelCase{"Right", shell::PanelLocation::Right, 1, 0, 0.5, -40, -100, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WidgetExtras, PanelsAtRestSitJustOutsideEachEdge) {
    struct Case {
        shell::PanelLocation location;
        double edge;  // the coordinate of the side facing the screen
    };
    for (auto c : {Case{shell::PanelLocation::Top, 0}, Case{shell::PanelLocation::Bottom, H()},
                   Case{shell::PanelLocation::Left, 0}, Case{shell::PanelLocation::Right, W()}}) {
        // Only the location is given, so the size comes from the defaults, which depend on the
        // edge: panels at the top and bottom take 0.33 of the height, a side panel 0.33 of the
        // width and the full height.
        auto panel = shell::newPanel(ctx, {.location = c.location});
        host.stage.insert(panel);
        const auto b = panel->contentBounds();
        switch (c.location) {
            case shell::PanelLocation::Top:
                EXPECT_DOUBLE_EQ(b.yMax, c.edge);
                break;
            case shell::PanelLocation::Bottom:
                EXPECT_DOUBLE_EQ(b.yMin, c.edge);
                EXPECT_DOUBLE_EQ(b.height(), 0.33 * H());
                break;
            case shell::PanelLocation::Left:
                EXPECT_DOUBLE_EQ(b.xMax, c.edge);
                EXPECT_DOUBLE_EQ(b.width(), 0.33 * W());
                EXPECT_DOUBLE_EQ(b.height(), H());
                break;
            case shell::PanelLocation::Right:
                EXPECT_DOUBLE_EQ(b.xMin, c.edge);
                break;
        }
        EXPECT_FALSE(host.isOnScreen(*panel));
    }
}

// ---- newTextField -------------------------------------------------------------------------------

// A screen (the moving container) holding a form (the field's parent) holding the field.
class TextFieldLift : public WidgetExtras {
  protected:
    // `y` is in the parent's coordinates. The native field follows its group on a later frame, so
    // 20 ms must pass before its position can be read.
    std::shared_ptr<shell::LabeledTextField> fieldIn(platform::Group& parent, double y) {
        auto field = shell::newTextField(ctx, {.width = 200, .height = 30, .label = "Mail"});
        parent.insert(field);
        field->y = y;
        host.advance(20);
        return field;
    }
    // Typing starts the editing, which triggers the lift; 250 ms lets the slide end.
    void type(shell::LabeledTextField& field) {
        host.typeText(*field.textField, "a");
        host.advance(250);
    }
    // Ends the editing without a submit and waits for the slide back.
    void finish(shell::LabeledTextField& field) {
        host.endEditing(*field.textField);
        host.advance(250);
    }
    // Neither group is on the stage yet: a test inserts them itself, and can place the screen
    // first.
    std::shared_ptr<platform::Group> screen = std::make_shared<platform::Group>();
    std::shared_ptr<platform::Group> form = std::make_shared<platform::Group>();
};

TEST_F(TextFieldLift, AFieldInTheLowerHalfSlidesItsScreenUpAndBack) {
    host.stage.insert(screen);
    // An offset other than 0 tells a return to the former place apart from a return to 0.
    screen->y = 12;
    screen->insert(form);
    std::vector<platform::TextFieldPhase> heard;
    size_t movingWhenBegun = 0;
    shell::TextFieldOptions o{.width = 200, .height = 30, .label = "Mail"};
    o.listener = [&](const platform::TextFieldEvent& e) {
        heard.push_back(e.phase);
        // Counts the slides running at the moment the listener hears of the start. One means that
        // the screen's slide was started before the listener was called.
        if (e.phase == platform::TextFieldPhase::Began) movingWhenBegun = ctx.sys.transitions.count();
    };
    auto field = shell::newTextField(ctx, o);
    form->insert(field);
    field->y = H() / 2 + 1;
    host.advance(20);
    EXPECT_DOUBLE_EQ(field->textField->y, 12 + H() / 2 + 1) << "the native field follows the group";

    type(*field);
    // The lifted screen goes to -H/4 itself, not a quarter of the height up from its former 12.
    EXPECT_DOUBLE_EQ(screen->y, -H() / 4);
    // The native field gets stage coordinates: the screen's -H/4 plus the field's H/2 + 1 puts it
    // at H/4 + 1.
    EXPECT_DOUBLE_EQ(field->textField->y, -H() / 4 + H() / 2 + 1) << "and stays on the lifted field";
    finish(*field);
    EXPECT_DOUBLE_EQ(screen->y, 12);
    EXPECT_EQ(movingWhenBegun, 1u) << "the widget moves the screen before the listener hears";
    // Stops here if nothing was heard, as `front()` and `back()` need an element. The phases
    // between the first and the last are left open.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), platform::TextFieldPhase::Began);
    EXPECT_EQ(heard.back(), platform::TextFieldPhase::Ended);
}

TEST_F(TextFieldLift, SubmittingAlsoBringsTheScreenBack) {
    host.stage.insert(screen);
    screen->insert(form);
    auto field = fieldIn(*form, H() - 40);
    type(*field);
    EXPECT_DOUBLE_EQ(screen->y, -H() / 4);
    // No end of editing is simulated here: the submit alone has to bring the screen back.
    host.submit(*field->textField);
    host.advance(250);
    EXPECT_DOUBLE_EQ(screen->y, 0);
}

TEST_F(TextFieldLift, FieldsThatMustNotMoveAnything) {
    struct Case {
        const char* name;
        int depth;  // 0: in the stage itself, 1: in a group on the stage, 2: in a form of a screen
        double y;
    };
    // The half-way test is strict: H/2 stays put, whereas H/2 + 1 moved in the test above. What
    // moves is the parent of the field's parent, and it must not be the stage, so the fields at
    // depth 0 and 1 move nothing however low they are.
    for (const Case& c :
         {Case{"exactly half way down", 2, H() / 2}, Case{"upper half", 2, 40},
          Case{"parent is the stage", 0, H() - 40}, Case{"parent on the stage", 1, H() - 40}}) {
        SCOPED_TRACE(c.name);
        auto s = std::make_shared<platform::Group>();
        auto f = std::make_shared<platform::Group>();
        host.stage.insert(s);
        s->insert(f);
        // The cast gives the branches of the conditional one common type, `platform::Group`.
        platform::Group& parent = c.depth == 0   ? static_cast<platform::Group&>(host.stage)
                                  : c.depth == 1 ? *s
                                                 : *f;
        auto field = fieldIn(parent, c.y);
        type(*field);
        EXPECT_DOUBLE_EQ(s->y, 0);
        EXPECT_DOUBLE_EQ(f->y, 0);
        EXPECT_DOUBLE_EQ(host.stage.y, 0);
        finish(*field);
        // Removed by itself because at depth 0 it sits in the stage and would not go with `s`; the
        // next case has to start without it.
        field->removeSelf();
        s->removeSelf();
    }
}

TEST_F(TextFieldLift, AHiddenFieldLeavesTheScreenAndRemovingItRemovesTheNativeField) {
    host.stage.insert(screen);
    screen->insert(form);
    auto field = fieldIn(*form, 300);
    // Kept so that the native field can still be examined after its owner has been removed.
    auto native = field->textField;
    EXPECT_DOUBLE_EQ(native->y, 300);
    EXPECT_DOUBLE_EQ(native->x, field->x + field->fieldOffset);
    field->isVisible = false;
    host.advance(20);
    // A hidden field's y is negated, 300 to -300, which parks the native field above the screen.
    // Showing it again restores the position.
    EXPECT_DOUBLE_EQ(native->y, -300);
    EXPECT_FALSE(native->isOnScreen(W(), H()));
    field->isVisible = true;
    field->alpha = 0.4;
    host.advance(20);
    EXPECT_DOUBLE_EQ(native->y, 300);
    EXPECT_DOUBLE_EQ(native->alpha, 0.4);

    field->removeSelf();
    EXPECT_TRUE(native->isRemoved());
    EXPECT_TRUE(host.native.textFields().empty());
}

TEST_F(WidgetExtras, TheTextFieldsBoxLabelAndNativeFieldTakeTheirSizesFromTheOptions) {
    auto field =
        shell::newTextField(ctx, {.left = 10, .top = 100, .width = 200, .height = 30, .label = "Nom"});
    host.stage.insert(field);
    // `left` and `top` give a corner, while the group's position is its centre: 10 + 200 / 2 = 110
    // and 100 + 30 / 2 = 115.
    EXPECT_DOUBLE_EQ(field->x, 10 + 100);
    EXPECT_DOUBLE_EQ(field->y, 100 + 15);
    EXPECT_DOUBLE_EQ(field->box->width(), 200 + 20) << "the box is the label's width wider";
    EXPECT_DOUBLE_EQ(field->box->cornerRadius, 0.33 * 30);
    EXPECT_DOUBLE_EQ(field->fieldOffset, 20) << "flat theme";
    // 30 - 2 x 2 - 4, plus 10 on Android; 200 - radius - offset.
    EXPECT_DOUBLE_EQ(field->textField->height, 32);
    // 200 - 9.9 - 20 = 170.1: the rounded corner and the label's offset are taken off the width.
    EXPECT_DOUBLE_EQ(field->textField->width, 200 - 0.33 * 30 - 20);
    EXPECT_FALSE(field->textField->hasBackground);
    // Pixels per content point. The font size grows with it: at a scale of 2, 0.67 x 30 x 2 x 0.5
    // gives 20.1.
    const double scale = host.device.systemInfo().pixelWidth / W();
    EXPECT_DOUBLE_EQ(field->textField->fontSize, 0.67 * 30 * scale * 0.5);
    EXPECT_DOUBLE_EQ(field->label->contentBounds().xMin, field->box->contentBounds().xMin + 0.33 * 30);

    // The theme is read when a field is made, so it has to change before this call. The label then
    // lies below the box, and the native field needs no offset beside it.
    ctx.myapp.theme = "widget_theme_android_holo_dark";
    auto older = shell::newTextField(ctx, {.height = 30, .label = "Nom"});
    EXPECT_DOUBLE_EQ(older->fieldOffset, 0);
    EXPECT_DOUBLE_EQ(older->label->y, 30 + 5) << "below the box with an older theme";
}

// ---- newNavigationBar ---------------------------------------------------------------------------

TEST_F(WidgetExtras, ANavigationBarWithOnlyARightTextButton) {
    const double sb = shell::statusBarHeight(ctx);
    int pressed = 0;
    shell::NavigationBarOptions o;
    o.title = "Mon compte";
    o.font = "HelveticaNeue-Bold";
    o.rightButton = shell::NavigationButton{.id = "ok", .onEvent = [&](const platform::ButtonEvent& e) {
                                                // A tap sends more than one phase; counting only the
                                                // end makes one tap count once.
                                                if (e.phase == platform::TouchPhase::Ended) ++pressed;
                                            }};
    auto bar = shell::newNavigationBar(ctx, o);
    host.stage.insert(bar);
    ASSERT_TRUE(bar->rightButton);
    EXPECT_FALSE(bar->leftButton);
    EXPECT_EQ(bar->rightButton->getLabel(), "Default");
    EXPECT_EQ(bar->rightButton->labelText()->options().font, "HelveticaNeue-Bold") << "the bar's font";
    // x is the button's centre, so its right side ends 15 points before the screen's edge.
    EXPECT_DOUBLE_EQ(bar->rightButton->x, W() - (15 + bar->rightButton->buttonWidth() / 2));
    // The middle of the 50 points below the status bar: with a status bar of 20, 35 + 10 = 45,
    // half way between 20 and 70.
    EXPECT_DOUBLE_EQ(bar->title->y, (50 + sb) / 2 + sb / 2);
    EXPECT_DOUBLE_EQ(bar->rightButton->y, bar->title->y);
    EXPECT_DOUBLE_EQ(bar->background->contentBounds().height(), 50 + sb);
    EXPECT_EQ(bar->background->fill, platform::Color::grey(1)) << "white with the flat theme";
    host.tap(bar->rightButton->x, bar->rightButton->y);
    EXPECT_EQ(pressed, 1);

    // The first bar is already built; the changed options go into a second one, where the button's
    // own font wins over the bar's.
    o.rightButton->font = "Droid Sans";
    o.rightButton->label = "Valider";
    auto own = shell::newNavigationBar(ctx, o);
    EXPECT_EQ(own->rightButton->labelText()->options().font, "Droid Sans");
    EXPECT_EQ(own->getLabel(), "Mon compte");
    own->setLabel("Mes thèmes");
    EXPECT_EQ(own->getLabel(), "Mes thèmes");
}

TEST_F(WidgetExtras, ANavigationBarPlacedByItsTopLeftCornerWithoutTheStatusBar) {
    shell::NavigationBarOptions o;
    o.width = 200;
    o.height = 40;
    o.includeStatusBar = false;
    o.left = 20;
    o.top = 100;
    o.backgroundColor = platform::Color::rgb255(10, 20, 30);
    o.leftButton = shell::NavigationButton{.label = "Retour"};
    auto bar = shell::newNavigationBar(ctx, o);
    const auto box = bar->background->contentBounds();
    EXPECT_DOUBLE_EQ(box.xMin, 20);
    EXPECT_DOUBLE_EQ(box.yMin, 100);
    EXPECT_DOUBLE_EQ(box.height(), 40);
    EXPECT_EQ(bar->background->fill, platform::Color::rgb255(10, 20, 30));
    // Without the status bar the title is simply centred in the bar: 100 + 40 / 2.
    EXPECT_DOUBLE_EQ(bar->title->y, 120);
    EXPECT_DOUBLE_EQ(bar->leftButton->x, 15 + bar->leftButton->buttonWidth() / 2);
    EXPECT_EQ(bar->leftButton->labelText()->anchorX, 0) << "a left button's label is aligned left";
}

}  // namespace
