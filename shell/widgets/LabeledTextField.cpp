/*
 * Builds a display group from a box, a label and an underline, and keeps a native text field lined
 * up with it. The native field is no child of the group, so a frame listener compares it with
 * followedPlace and calls follow when the two differ. Text events go through avoidKeyboard before
 * they reach the caller's listener, and liftedFrom carries the container's old y from the start of
 * an edit to its end. A finalize listener on the group takes down both the frame listener and the
 * native field.
 */
#include "shell/widgets/LabeledTextField.h"

#include <optional>

#include "platform/display/Shapes.h"
#include "platform/display/Text.h"

namespace shell {

namespace {

constexpr double kLiftTime = 200;

void slideTo(app::AppContext& ctx, const std::shared_ptr<platform::DisplayObject>& container, double y) {
    platform::TransitionParams move;
    move.time = kLiftTime;
    move.y = y;
    ctx.sys.transitions.to(container, std::move(move));
}

// The container that holds the field's parent, when there is one and it is not the stage.
platform::Group* movingContainer(const LabeledTextField& field) {
    platform::Group* parent = field.parent();
    platform::Group* holder = parent ? parent->parent() : nullptr;
    if (!holder || holder->kind() == platform::DisplayObject::Kind::Stage) return nullptr;
    return holder;
}

// With a viewable height of 480, a field at y 300 lies below 240, so a container at y 0 slides to
// -120 and later returns to the stored 0.
void avoidKeyboard(app::AppContext& ctx, LabeledTextField& field, const platform::TextFieldEvent& e) {
    using Phase = platform::TextFieldPhase;
    if (e.phase == Phase::Began) {
        platform::Group* holder = movingContainer(field);
        // A field that already has liftedFrom is skipped: a second Began would otherwise record
        // the lifted y as the place to go back to. The test uses the group's y in its parent, and
        // exactly half the height does not lift.
        if (!holder || field.liftedFrom || !(field.y > ctx.sys.stage.viewableHeight() / 2)) return;
        field.liftedFrom = holder->y;
        slideTo(ctx, holder->shared_from_this(), -ctx.sys.stage.viewableHeight() / 4);
    } else if (e.phase == Phase::Submitted || e.phase == Phase::Ended) {
        // Submitted and Ended may both come for one edit; the first clears liftedFrom, so the
        // second stops here.
        if (!field.liftedFrom) return;
        const double back = *field.liftedFrom;
        // Cleared before the container is looked up, so the field stops counting as lifted even
        // when there is no container left to move.
        field.liftedFrom.reset();
        if (platform::Group* holder = movingContainer(field)) slideTo(ctx, holder->shared_from_this(), back);
    }
}

// The native field follows its group: its place (mirrored above the screen while the group is not
// shown) and, on a device, its opacity.
struct FieldPlace {
    double x, y;
    std::optional<double> alpha;
};

// localToContent is worked out anew on each call, so a move of an enclosing group shows up as well
// as one of the group itself. An empty alpha means that the field's opacity is left alone.
FieldPlace followedPlace(const app::AppContext& ctx, const LabeledTextField& group) {
    const platform::Point at = group.localToContent(group.fieldOffset, 0);
    return {at.x, group.isShownOnStage() ? at.y : -at.y,
            ctx.session.isSimulator ? std::nullopt : std::optional<double>(group.alpha)};
}

void follow(const app::AppContext& ctx, LabeledTextField& group) {
    auto& field = *group.textField;
    const FieldPlace at = followedPlace(ctx, group);
    field.x = at.x;
    field.y = at.y;
    if (at.alpha) field.alpha = *at.alpha;
}

// The comparison is exact, with no tolerance, so even a tiny move of the group makes the frame
// listener run.
bool following(const app::AppContext& ctx, const LabeledTextField& group) {
    const auto& field = *group.textField;
    const FieldPlace at = followedPlace(ctx, group);
    return field.x == at.x && field.y == at.y && (!at.alpha || field.alpha == *at.alpha);
}

}  // namespace

bool isFlatTheme(const app::AppContext& ctx) {
    const std::string& theme = ctx.myapp.theme;
    return theme.empty() || theme == "widget_theme_ios7";
}

std::shared_ptr<LabeledTextField> newTextField(app::AppContext& ctx, TextFieldOptions o) {
    const double contentW = ctx.sys.stage.viewableWidth();
    // Later defaults build on earlier ones. With a content width of 320, a height of 20 and the
    // flat theme: width 240, font size 13.4, label width 24, label font size 13.4, radius 6.6.
    const double width = o.width.value_or(0.75 * contentW);
    const double height = o.height;
    const double fontSize = o.fontSize.value_or(0.67 * height);
    const double labelWidth = o.labelWidth.value_or(0.1 * width);
    const double labelFontSize = o.labelFontSize.value_or(fontSize);
    const double radius = o.cornerRadius.value_or(0.33 * height);
    const bool flat = isFlatTheme(ctx);

    auto group = std::make_shared<LabeledTextField>();
    group->x = o.left + width / 2;
    group->y = o.top + height / 2;

    // The group is centred on the width without the label, so the wider box sticks out by half the
    // label width on both sides: 240 + 24 gives a box from -132 to 132.
    const double boxW = width + labelWidth;
    group->box = std::make_shared<platform::RoundedRect>(boxW, height, radius);
    group->box->setFillColor(o.backgroundColor);
    group->box->stroke = o.strokeColor;
    group->box->strokeWidth = o.strokeWidth;
    group->insert(group->box);

    group->label = std::make_shared<platform::Text>(platform::TextOptions{
        .text = o.label, .font = o.labelFont, .fontSize = labelFontSize, .width = labelWidth});
    group->label->anchorX = 0;
    group->label->x = -boxW / 2 + radius;
    group->label->y = flat ? 0 : height + 5;
    group->label->setFillColor(o.labelFontColor);
    group->insert(group->label);

    group->fieldOffset = flat ? labelWidth : 0;
    const auto& info = ctx.sys.device.systemInfo();
    // The stroke on both sides and 4 more units come off the height; Android gets 10 back. Height
    // 20 with stroke 2 gives 12, or 22 on Android.
    const double fieldH = height - 2 * o.strokeWidth - 4 + (ctx.sys.device.isAndroid() ? 10 : 0);
    const double fieldW = width - radius - group->fieldOffset;
    // This first place is in the parent's coordinates; the frame listener replaces it with the
    // place in content coordinates.
    auto field = ctx.sys.native.newTextField(group->x + group->fieldOffset, group->y, fieldW, fieldH);
    field->hasBackground = false;
    field->inputType = o.inputType;
    field->setText(o.text);
    field->isSecure = o.isSecure;
    field->placeholder = o.placeholder;
    field->textColor = o.fontColor;
    field->font = o.font;
    // Scaled by half the pixels per content unit: 640 pixels over a content width of 320 leaves
    // the size as it is, 1280 pixels double it.
    field->fontSize = fontSize * (info.pixelWidth / contentW) * 0.5;
    group->textField = field;

    const double lineY = fieldH / 2;
    group->underline = std::make_shared<platform::Line>(std::vector<platform::Point>{
        {-fieldW / 2, lineY - 3}, {-fieldW / 2, lineY}, {fieldW / 2, lineY}, {fieldW / 2, lineY - 3}});
    group->underline->stroke = platform::Color::grey(1);
    group->underline->strokeWidth = 1;
    group->insert(group->underline);

    // The group owns the field and the field owns its listener, so a shared pointer captured there
    // would form a cycle and keep both alive.
    std::weak_ptr<LabeledTextField> weak = group;
    field->setListener([&ctx, weak, listener = std::move(o.listener)](const platform::TextFieldEvent& e) {
        if (auto g = weak.lock(); g && !g->isRemoved()) avoidKeyboard(ctx, *g, e);
        // Called even when the group is gone, since only the keyboard handling needs it.
        if (listener) listener(e);
    });
    // It runs on the frames where the field is not where its group puts it.
    const platform::ListenerId frame = ctx.sys.loop.addFrameListener(
        [&ctx, weak](double) {
            if (auto g = weak.lock(); g && !g->isRemoved()) follow(ctx, *g);
        },
        group->watch(),
        [&ctx, weak] {
            auto g = weak.lock();
            return g && !g->isRemoved() && !following(ctx, *g);
        });
    // The id and the field are captured by value, so the clean-up reads nothing from the group
    // while it is being taken down.
    group->addFinalizeListener([&ctx, frame, field] {
        ctx.sys.loop.removeFrameListener(frame);
        field->removeSelf();
    });
    return group;
}

}  // namespace shell
