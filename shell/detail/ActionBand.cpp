/*
 * Builds the button band of a detail page in two stages: small functions fill plain ActionButton
 * records, and actionBand turns a list of them into widgets in equal columns. contactActions
 * decides which of the call and mail records exist at all, so the number of columns, and with it
 * their width, depends on the merchant. As the records hold no widget, a page can add or reorder
 * them freely until the band is built.
 */
#include "shell/detail/ActionBand.h"

#include "app/kit/TextCleaning.h"
#include "platform/widget/Button.h"
#include "shell/detail/Contacts.h"
#include "shell/kit/ContactAddresses.h"
#include "shell/kit/TextFixes.h"

namespace shell {

namespace {

const platform::Color kBand = platform::Color::grey(0.9);
const platform::Color kLabel = platform::Color::grey(0.3);
const platform::Color kSublineGrey = platform::Color::grey(0.5);
constexpr double kPictureWidth = 80;
constexpr double kLabelY = 66;
constexpr double kSublineY = 80;

platform::Color lightBlue(const app::AppContext& ctx) {
    return app::toColor(ctx.palette.RGB("ZELKlightblue"));
}

std::shared_ptr<platform::Text> centred(std::string text, double size, bool bold, platform::Color color,
                                        double x, double y, double width) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{
        .text = std::move(text),
        .font = bold ? platform::kSystemFontBold : platform::kSystemFont,
        .fontSize = size,
        .width = width,
        .align = platform::TextAlign::Center,
        .maxLines = 1,
    });
    // Only the vertical anchor is moved, to the top edge, so y is the top of the text. The
    // horizontal one keeps its default, as callers pass the centre of a column in x.
    t->anchorY = 0;
    t->x = x;
    t->y = y;
    t->setFillColor(color);
    return t;
}

}  // namespace

ActionButton mapAction(std::function<void()> onRelease) {
    return {"btn_map",    "graphicsCommon/map_btn.png", "graphicsCommon/map_btn.png", "VOIR SUR", "LA CARTE",
            kSublineGrey, std::move(onRelease)};
}

ActionButton callAction(const app::AppContext& ctx, const std::string& tel, std::function<void()> onRelease) {
    return {"btn_call",
            "graphicsCommon/phonecall_btn.png",
            "graphicsCommon/phonecall_btn_up.png",
            "APPELER",
            callnumber(tel),
            lightBlue(ctx),
            std::move(onRelease)};
}

ActionButton mailAction(const app::AppContext& ctx, const std::string& mail, std::function<void()> onRelease,
                        int mailCut) {
    // A cut of 0 or less shows the whole address. It shortens the second line only: the tap works
    // on whatever onRelease has captured.
    return {"btn_mail",
            "graphicsCommon/sendmail_btn.png",
            "graphicsCommon/sendmail_btn_up.png",
            "ENVOYER MAIL",
            mailCut > 0 ? app::ellips(mail, mailCut) : mail,
            lightBlue(ctx),
            std::move(onRelease)};
}

ActionButton merchantPageAction(const app::AppContext& ctx, std::function<void()> onRelease) {
    return {"btn_merchant",
            "graphicsCommon/gocommerce_btn.png",
            "graphicsCommon/gocommerce_btn_up.png",
            "VOIR LA FICHE",
            "COMMERCANT",
            app::toColor(ctx.palette.RGB("ZELKpink")),
            std::move(onRelease)};
}

std::vector<ActionButton> contactActions(app::AppContext& ctx, const std::optional<std::string>& tel,
                                         const std::optional<std::string>& mail, int mailCut,
                                         std::function<void(const char*)> onTap) {
    std::vector<ActionButton> out;
    // The order of the tests matters: the value may be read only once it is known to be set. The
    // handler keeps its own copy of the number, since `tel` is a reference that need not last
    // until the tap, but it holds ctx by reference, so ctx must outlive the button.
    if (tel && *tel != "0" && telAddress(*tel))
        out.push_back(callAction(ctx, *tel, [&ctx, onTap, number = *tel] {
            // Told before the alert opens, so a tap is reported even when the user then cancels.
            if (onTap) onTap("Appeler");
            askToCall(ctx, number);
        }));
    if (mail && *mail != "0" && mailtoAddress(*mail))
        out.push_back(mailAction(
            ctx, *mail,
            [&ctx, onTap, address = *mail] {
                if (onTap) onTap("Envoi mail");
                askToMail(ctx, address);
            },
            mailCut));
    return out;
}

std::optional<DetailBlock> actionBand(app::AppContext& ctx, const std::vector<ActionButton>& buttons) {
    // Leaves before the division below, which would otherwise divide by zero.
    if (buttons.empty()) return std::nullopt;
    const double w = ctx.globals.W;
    // With a width of 320 and 4 buttons a column is 80 wide: centres at 40, 120, 200 and 280,
    // separating lines at 80, 160 and 240.
    const double cell = w / static_cast<double>(buttons.size());
    auto group = std::make_shared<platform::Group>();
    group->name = "actionBand";
    auto band = std::make_shared<platform::Rect>(w, kActionBandHeight);
    band->anchorX = band->anchorY = 0;
    band->setFillColor(kBand);
    group->insert(band);

    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ActionButton& b = buttons[i];
        const double centre = cell * (static_cast<double>(i) + 0.5);
        // Drawn ahead of the image test, so that a column without a picture still gets its line.
        // The first column has none, as it starts at the band's edge.
        if (i > 0) {
            auto line = std::make_shared<platform::Rect>(1, kActionBandHeight);
            line->anchorX = line->anchorY = 0;
            line->x = cell * static_cast<double>(i);
            line->setFillColor({1, 1, 1, 1});
            group->insert(line);
        }
        if (b.image.empty()) continue;  // a column its page draws into
        platform::ButtonOptions o;
        o.id = b.id;
        o.x = centre;
        o.y = kActionBandHeight / 2;
        o.width = kPictureWidth;
        o.height = kActionBandHeight;
        o.defaultFile = b.image;
        o.overFile = b.pressedImage;
        o.baseDir = ctx.sys.files.path(platform::Dir::Resource, "");
        o.handOver = platform::HandOver{kActionButtonDrag, platform::Axis::Vertical};
        // The handler is copied out of the record, which belongs to the caller's list and may be
        // gone when the button is released. An empty one makes the button do nothing.
        o.onRelease = [onRelease = b.onRelease](const platform::ButtonEvent&) {
            if (onRelease) onRelease();
        };
        group->insert(platform::newButton(ctx.sys, std::move(o)));
        // Both texts go in after the button, so they are drawn over it, and they lie within its
        // height, which is that of the whole band. The 6 points taken off leave 3 free on each
        // side of the column.
        group->insert(centred(b.label, 9, true, kLabel, centre, kLabelY, cell - 6));
        group->insert(centred(b.subline, 8, false, b.sublineColor, centre, kSublineY, cell - 6));
    }
    return DetailBlock{group, kActionBandHeight};
}

}  // namespace shell
