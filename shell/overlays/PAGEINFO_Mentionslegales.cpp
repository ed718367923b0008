/*
 * Draws the legal notice as one scrolling column. drawContent places a title bar under the page
 * header, creates the scroll view in the space that is left and hands the blocks from legalBlocks
 * to drawBlock one by one; the bottom that each call returns sets the top of the next. drawBlock
 * inserts into scroll_, so the scroll view must exist first. Links, buttons and big buttons all
 * end in open, which passes the address to the device.
 */
#include "shell/overlays/PAGEINFO_Mentionslegales.h"

#include "app/colorsRGB.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "shell/kit/PageFrame.h"

namespace shell {

namespace {

constexpr double kLeft = 20;
constexpr double kFirstTop = 20;
constexpr double kGapBeforeTitle = 30;
constexpr double kGap = 10;
// A finger that moves further than this up or down on a link or the big button scrolls the page.
constexpr double kScrollRule = 5;

using Type = LegalBlock::Type;

// A function, because the frame must be complete when the initialiser list passes it to
// ScreenFrame.
FrameOptions legalNoticeFrame() {
    FrameOptions frame = FrameOptions::menuScreen();
    frame.whiteStage = true;
    frame.back = BackArrow{app::scene::PAGE_Accueil};
    return frame;
}

}  // namespace

PAGEINFO_Mentionslegales::PAGEINFO_Mentionslegales(app::AppContext& ctx)
    : ScreenFrame(ctx, legalNoticeFrame()) {}

ScreenFrame::HeaderText PAGEINFO_Mentionslegales::headerText(const platform::Params&) const {
    // Made by the same call as the bar's title in drawContent, so the two read alike.
    return {app::gsubs(kLegalNoticeTitle, "up", 0)};
}

void PAGEINFO_Mentionslegales::drawContent(platform::Group& view, const platform::Params&) {
    const double w = ctx_.globals.W, h = ctx_.globals.H;
    auto bar = createsmallbar(ctx_, app::gsubs(kLegalNoticeTitle, "up", 0));
    bar->y = headerBottom();
    view.insert(bar);

    // The scroll view takes all the height below the bar: with a content height of 480 and a top
    // of 90 it is 390 high and ends at the bottom of the content.
    const double top = bar->y + bar->bar->height();
    scroll_ = platform::newScrollView(ctx_.sys, {.left = 0,
                                                 .top = top,
                                                 .width = w,
                                                 .height = h - top,
                                                 .horizontalScrollDisabled = true,
                                                 .backgroundColor = platform::Color{1, 1, 1, 1},
                                                 .bottomPadding = 50,
                                                 .isBounceEnabled = false,
                                                 .friction = 0.972});
    view.insert(scroll_);

    double bottom = 0;
    bool first = true;
    // The list lives only as long as this loop, which is why the handlers set in drawBlock copy
    // the address and do not refer to the block.
    for (const LegalBlock& block : legalBlocks(ctx_.config, ctx_.options.infoville)) {
        // The gap depends on the block about to be drawn, not on the one above: after a bottom of
        // 100 a title starts at 130 and anything else at 110. The first block starts at 20
        // whatever its type.
        const double blockTop =
            first ? kFirstTop : bottom + (block.type == Type::Title ? kGapBeforeTitle : kGap);
        bottom = drawBlock(block, blockTop);
        first = false;
    }
    // Comes after the last insertion, so that the scrollable size takes in every block.
    scroll_->updateScrollSize();
}

double PAGEINFO_Mentionslegales::drawBlock(const LegalBlock& block, double top) {
    // The left margin is repeated on the right: a content width of 320 leaves 280 for the text.
    const double wrap = ctx_.globals.W - 2 * kLeft;
    auto text = [&](double size, platform::Color colour) {
        auto t = std::make_shared<platform::Text>(platform::TextOptions{
            .text = block.text, .font = platform::kSystemFont, .fontSize = size, .width = wrap});
        // Anchored at the top left, so that y is the top of the text and top plus height() its
        // bottom. The height is known only once the text has been wrapped.
        t->anchorX = t->anchorY = 0;
        t->x = kLeft;
        t->y = top;
        t->setFillColor(colour);
        scroll_->insert(t);
        return t;
    };

    switch (block.type) {
        case Type::Title:
            return top + text(18, platform::Color::grey(0))->height();
        case Type::Text:
            return top + text(12, platform::Color::grey(0.3))->height();
        case Type::Link: {
            auto link = text(12, toColor(ctx_.palette.RGB("ZELKlightblue")));
            // A plain pointer, since a shared one held by the link's own listener would keep the
            // link alive for ever.
            platform::DisplayObject* self = link.get();
            link->addTouchListener([this, self, url = block.url](const platform::TouchEvent& e) {
                auto& stage = ctx_.sys.stage;
                switch (e.phase) {
                    case platform::TouchPhase::Began:
                        // Keeps the rest of this touch on the link even when the finger leaves it,
                        // which is why Ended tests the position itself.
                        stage.setFocus(self, e.id);
                        break;
                    case platform::TouchPhase::Moved:
                        // A drag that starts on the link scrolls the page instead.
                        platform::handTouchToScroller(*self, e, {kScrollRule, platform::Axis::Vertical});
                        break;
                    case platform::TouchPhase::Ended: {
                        // The focus is released here and on Cancelled, so neither ending leaves
                        // the touch bound to the link.
                        stage.setFocus(nullptr, e.id);
                        const auto b = self->contentBounds();
                        // Releasing outside the link opens nothing, so a finger can slide off to
                        // change its mind; the edges count as inside.
                        if (e.x >= b.xMin && e.x <= b.xMax && e.y >= b.yMin && e.y <= b.yMax) open(url);
                        break;
                    }
                    case platform::TouchPhase::Cancelled:
                        stage.setFocus(nullptr, e.id);
                        break;
                }
                return true;
            });
            return top + link->height();
        }
        case Type::Button: {
            platform::ButtonOptions o;
            o.left = kLeft;
            o.top = top;
            o.width = block.btnw;
            o.height = block.btnh;
            o.defaultFile = o.overFile = block.file;
            o.baseDir = ctx_.sys.files.path(platform::Dir::Resource, "");
            o.onRelease = [this, url = block.url](const platform::ButtonEvent&) { open(url); };
            scroll_->insert(platform::newButton(ctx_.sys, std::move(o)));
            // The image is drawn at the size the block gives, so the bottom follows from btnh
            // without asking the button.
            return top + block.btnh;
        }
        case Type::BigBtn: {
            const auto& palette = ctx_.palette;
            platform::ButtonOptions o;
            o.left = kLeft;
            o.top = top;
            o.width = wrap;
            o.height = 40;
            o.shape = platform::ButtonShape::RoundedRect;
            o.cornerRadius = 3;
            o.fillColor = {toColor(palette.RGB(ctx_.config.maincolor)),
                           toColor(palette.RGBdark(ctx_.config.maincolor))};
            o.label = block.text;
            o.fontSize = 12;
            o.labelColor = {platform::Color{1, 1, 1, 1}, platform::Color{1, 1, 1, 1}};
            o.handOver = platform::HandOver{kScrollRule, platform::Axis::Vertical};
            o.onRelease = [this, url = block.url](const platform::ButtonEvent&) { open(url); };
            scroll_->insert(platform::newButton(ctx_.sys, std::move(o)));
            // Must stay equal to the height set above, or the next block overlaps the button or
            // leaves a hole.
            return top + 40;
        }
    }
    // Reached only by a value outside the five enumerators: nothing is drawn, and the block takes
    // no height.
    return top;
}

void PAGEINFO_Mentionslegales::open(const std::string& url) {
    // An address the system cannot open leaves the page as it is.
    ctx_.sys.device.openURL(url);
}

}  // namespace shell
