/*
 * Builds the identity block as one group, keeping a running y: the helpers of the column draw at
 * the y they are given and return the height they used, which the caller adds along with any gap.
 * What shows is decided by contactRows, socialLinks, onlineShopAddress and the given bars. Taps
 * come after the block is built, so the handlers keep copies of the texts, addresses and callbacks
 * they need; those that open a link through the system hold the context by reference, so it must
 * outlive the buttons.
 */
#include "screens/merchants/MerchantIdentity.h"

#include "platform/widget/Button.h"
#include "shell/detail/IdentityBlock.h"
#include "shell/fontawesome.h"

namespace screens::merchants {

namespace {

constexpr double kNameSize = 15;
constexpr double kNamePad = 5;
constexpr double kTextSize = 11;
constexpr double kGlyphSize = 30;
constexpr double kIconGap = 6;
constexpr double kIconWidth = 14;
constexpr double kRowGap = 5;
constexpr double kFirstBarHeight = 20;
constexpr double kSecondBarHeight = 30;
const platform::Color kDarkGrey = platform::Color::grey(0.3);
const platform::Color kWhite{1, 1, 1, 1};

platform::Color paletteColor(const app::AppContext& ctx, const char* name) {
    return app::toColor(ctx.palette.RGB(name));
}

// A row of the contact column: its text right-aligned against the icon, the icon against the
// right margin.
double contactRow(app::AppContext& ctx, platform::Group& group, const ContactRow& row, double y,
                  const IdentityInput& in) {
    const double w = ctx.globals.W, right = w - shell::kTextMargin;
    auto icon = shell::blockText(shell::fontawesome::glyph(row.glyph), kTextSize, kDarkGrey, 0, y, 0, false);
    icon->setFont(shell::fontawesome::kFontName, kTextSize);
    // An anchor of 1 makes x the right edge, so the icon ends at the margin whatever its width.
    icon->anchorX = 1;
    icon->x = right;
    icon->name = std::string("icon_") + row.glyph;
    group.insert(icon);
    // The text ends 14 + 6 = 20 left of the margin, a fixed distance, so the rows line up even
    // when their icons differ in width.
    const double textRight = right - kIconWidth - kIconGap;
    if (row.kind != ContactRow::Kind::Site) {
        auto text =
            shell::blockText(row.text, kTextSize, kDarkGrey, 0, y, 0, false, platform::TextAlign::Right);
        text->anchorX = 1;
        text->x = textRight;
        group.insert(text);
        return std::max(text->height(), icon->height());
    }
    platform::ButtonOptions o;
    o.id = "btn_site";
    o.label = row.text;
    o.fontSize = kTextSize;
    o.labelColor = {paletteColor(ctx, "ZELKlightblue"), paletteColor(ctx, "ZELKdarkblue")};
    o.handOver = platform::HandOver{kSiteRowDrag, platform::Axis::Vertical};
    // The address is copied from the merchant, since row.text may have lost its scheme and path.
    o.onRelease = [onTap = in.onTap, openPage = in.openPage, site = in.merchant->site,
                   title = in.merchant->nom](const platform::ButtonEvent&) {
        // Either callback may be empty, and calling an empty std::function throws.
        if (onTap) onTap("Lien site commercant");
        if (openPage) openPage(site, title);
    };
    auto button = platform::newButton(ctx.sys, std::move(o));
    // The button is placed by its centre: a width of 100 puts x 50 left of textRight.
    button->x = textRight - button->buttonWidth() / 2;
    button->y = y + button->buttonHeight() / 2;
    group.insert(button);
    return std::max(button->buttonHeight(), icon->height());
}

// A rounded band as wide as the page less its margins, with a white label: the open-state bars
// (disabled, one fill) and the two wide buttons (their pressed fill the dark shade).
struct Band {
    const char* id;
    std::string label;
    double height, size;
    platform::StateColor fill;
    std::function<void()> onRelease;  // none: a disabled bar
};

// Whether `onRelease` is set decides what tells a button from a bar: the corner radius, the
// enabled state and the handing over of drags.
double band(app::AppContext& ctx, platform::Group& group, Band b, double y) {
    platform::ButtonOptions o;
    o.id = b.id;
    o.left = shell::kTextMargin;
    o.top = y;
    o.width = ctx.globals.W - 2 * shell::kTextMargin;
    o.height = b.height;
    o.shape = platform::ButtonShape::RoundedRect;
    o.cornerRadius = b.onRelease ? 6 : 4;
    o.fillColor = b.fill;
    o.label = std::move(b.label);
    o.fontSize = b.size;
    o.labelColor = {kWhite, kWhite};
    // Noted before the move below, after which b.onRelease no longer tells whether a handler was
    // given; setEnabled still needs the answer.
    const bool enabled = static_cast<bool>(b.onRelease);
    o.isEnabled = enabled;
    if (enabled) {
        o.handOver = platform::HandOver{kSiteRowDrag, platform::Axis::Vertical};
        o.onRelease = [onRelease = std::move(b.onRelease)](const platform::ButtonEvent&) { onRelease(); };
    }
    auto button = platform::newButton(ctx.sys, std::move(o));
    button->setEnabled(enabled);
    group.insert(button);
    return b.height;
}

double stateBar(app::AppContext& ctx, platform::Group& group, const StateBar& bar, double y, double h,
                double size, const char* id) {
    return band(ctx, group, {id, bar.label, h, size, {bar.fill, bar.fill}, {}}, y);
}

// `onRelease` must hold a function, or band() draws a disabled bar instead.
double wideButton(app::AppContext& ctx, platform::Group& group, const std::string& label, double y,
                  const char* id, std::function<void()> onRelease) {
    const platform::StateColor fill{paletteColor(ctx, "VERTvalid"),
                                    app::toColor(ctx.palette.RGBdark("VERTvalid"))};
    return band(ctx, group, {id, label, kIdentityButtonHeight, kTextSize, fill, std::move(onRelease)}, y);
}

std::shared_ptr<platform::Button> glyphButton(app::AppContext& ctx, const char* id, const char* glyph,
                                              platform::Color color, double right,
                                              std::function<void()> onRelease) {
    platform::ButtonOptions o;
    o.id = id;
    o.label = shell::fontawesome::glyph(glyph);
    o.font = shell::fontawesome::kFontName;
    o.fontSize = kGlyphSize;
    o.labelColor = {color, platform::Color{color.r, color.g, color.b, 0.5}};
    o.handOver = platform::HandOver{kGlyphDrag, platform::Axis::Vertical};
    // Called without a test, so the caller must pass a handler that is set.
    o.onRelease = [onRelease = std::move(onRelease)](const platform::ButtonEvent&) { onRelease(); };
    auto b = platform::newButton(ctx.sys, std::move(o));
    b->x = right - b->buttonWidth() / 2;
    b->y = b->buttonHeight() / 2;
    return b;
}

// The social glyphs at the top right: Instagram against the right margin, Facebook left of it
// (or there alone).
void socialGlyphs(app::AppContext& ctx, platform::Group& group, const IdentityInput& in) {
    const SocialLinks links = socialLinks(*in.merchant);
    double right = ctx.globals.W - shell::kTextMargin;
    if (links.instagram) {
        auto b = glyphButton(ctx, "btn_instagram", "INSTAGRAM", in.sectionColor, right,
                             [&ctx, onTap = in.onTap, url = *links.instagram] {
                                 if (onTap) onTap("Instagram commercant");
                                 ctx.sys.device.openURL(url);
                             });
        // The next glyph ends 6 left of this one: with right 310 and a width of 30, x is 295 and
        // right becomes 295 - 15 - 6 = 274.
        right = b->x - b->buttonWidth() / 2 - kIconGap;
        group.insert(b);
    }
    if (links.facebook()) {
        group.insert(glyphButton(
            ctx, "btn_facebook", "FACEBOOK_SQUARE", in.sectionColor, right, [&ctx, onTap = in.onTap, links] {
                if (onTap) onTap("Facebook commercant");
                // Asked at the tap, so the answer fits what is installed at that moment.
                // facebookApp is tested first because the call dereferences it.
                const bool appOpens = links.facebookApp && ctx.sys.device.canOpenURL(*links.facebookApp);
                if (auto url = facebookTarget(links, appOpens)) ctx.sys.device.openURL(*url);
            }));
    }
}

}  // namespace

shell::DetailBlock merchantIdentity(app::AppContext& ctx, const IdentityInput& in) {
    // `merchant` must be set by the caller: its default is null and it is dereferenced here at
    // once.
    const ShownMerchant& m = *in.merchant;
    auto group = std::make_shared<platform::Group>();
    group->name = "identity";

    auto name =
        shell::blockText(m.nom, kNameSize, kWhite, shell::kTextMargin, kNamePad, kIdentityNameWidth, true);
    name->name = "merchantName";
    // The label starts at 0 and the name at the margin, so the label reaches 10 past the name. It
    // is sized from the name, which is therefore built first, but it is inserted first so as to
    // lie underneath.
    auto label = std::make_shared<platform::Rect>(name->width() + shell::kTextMargin + 2 * kNamePad,
                                                  name->height() + 2 * kNamePad);
    label->anchorX = label->anchorY = 0;
    label->setFillColor(in.sectionColor);
    label->name = "nameLabel";
    group->insert(label);
    group->insert(name);
    // A name 18 high gives a label of 28 and puts the address at 33.
    double y = label->height() + kRowGap;

    auto address = shell::blockText(addressLines(m), kTextSize, kDarkGrey, shell::kTextMargin, y);
    address->name = "address";
    // The resting place is kept before the address moves a page width to the left, from where the
    // transition slides it in. Only x changes, so the rows below can be placed at once.
    const double place = address->x;
    address->x = -ctx.globals.W;
    ctx.sys.transitions.to(address, {.time = shell::kSlideTime, .delay = shell::kSlideDelay, .x = place});
    group->insert(address);
    y += address->height() + kRowGap;

    // Takes no y and adds none: the glyphs sit at the group's top, level with the name.
    socialGlyphs(ctx, *group, in);

    // Contact rows follow each other without a gap, whereas each bar and wide button puts 5 before
    // itself; two bars add 5 + 20 + 5 + 30 = 60.
    for (const ContactRow& row : contactRows(m)) y += contactRow(ctx, *group, row, y, in);
    if (in.bars) {
        y += kRowGap;
        y += stateBar(ctx, *group, in.bars->first, y, kFirstBarHeight, 11, "bar_open");
        if (in.bars->second) {
            y += kRowGap;
            y += stateBar(ctx, *group, *in.bars->second, y, kSecondBarHeight, 9, "bar_exception");
        }
    }
    if (in.detail && in.detail->hasActionButton) {
        y += kRowGap;
        y += wideButton(
            ctx, *group, in.detail->boutonActionText, y, "btn_action",
            [openPage = in.openPage, url = in.detail->boutonActionURL, title = in.detail->boutonActionText] {
                if (openPage) openPage(url, title);
            });
    }
    if (const auto shop = onlineShopAddress(in.detail)) {
        y += kRowGap;
        // The shop's address goes to the system, unlike the action button's, which goes to
        // openPage.
        y += wideButton(ctx, *group, kOnlineShopLabel, y, "btn_shop",
                        [&ctx, url = *shop] { ctx.sys.device.openURL(url); });
    }
    return {group, y};
}

}  // namespace screens::merchants
