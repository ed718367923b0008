/*
 * Shows a picture button with two lines of text over it and switches the merchant's stored
 * favourite state on release. The store is read once, in the constructor; from then on favourite_
 * changes after a successful write, and draw() rebuilds the whole content of the group from it.
 * The group belongs to this object, which takes it off the column when destroyed.
 */
#include "screens/merchants/sections/FavouriteButton.h"

#include "app/colorsRGB.h"
#include "app/merchants/Favourites.h"
#include "platform/display/Text.h"

namespace screens::merchants {

namespace {

constexpr double kButtonWidth = 80, kButtonHeight = 100;
constexpr double kLabelY = 66, kCaptionY = 80;
const platform::Color kLabelGrey = platform::Color::grey(0.3);

std::shared_ptr<platform::Text> line(std::string text, platform::Color colour, double x, double y,
                                     double width) {
    auto t = std::make_shared<platform::Text>(platform::TextOptions{.text = std::move(text),
                                                                    .font = platform::kSystemFontBold,
                                                                    .fontSize = 9,
                                                                    .width = width,
                                                                    .align = platform::TextAlign::Center,
                                                                    .maxLines = 1});
    // With the anchor at the top, y is the line's upper edge: the two lines start at 66 and 80, 14
    // points apart, inside the button's 100.
    t->anchorY = 0;
    t->x = x;
    t->y = y;
    t->setFillColor(colour);
    return t;
}

}  // namespace

// The favourite state is looked up with the member asnumber_, as the parameter has been moved from
// by then; asnumber_ must therefore stay declared before favourite_.
FavouriteButton::FavouriteButton(app::AppContext& ctx, platform::Group& column, double centreX,
                                 double columnWidth, std::string asnumber,
                                 std::function<void(const char*)> changed)
    : ctx_(ctx),
      group_(std::make_shared<platform::Group>()),
      centreX_(centreX),
      columnWidth_(columnWidth),
      asnumber_(std::move(asnumber)),
      changed_(std::move(changed)),
      favourite_(app::isFavourite(ctx.sys.files, asnumber_)) {
    group_->name = "favouriteButton";
    column.insert(group_);
    draw();
}

FavouriteButton::~FavouriteButton() {
    // The group may already have been removed along with its column.
    if (!group_->isRemoved()) group_->removeSelf();
}

// Removing child 0 until none is left avoids stepping over children as the indices shift.
void FavouriteButton::draw() {
    while (group_->numChildren() > 0) group_->child(0)->removeSelf();
    const char* image =
        favourite_ ? "graphicsCommon/removefromfav_btn.png" : "graphicsCommon/addtofav_btn.png";
    // The pressed picture is the one of the opposite state, a preview of what the release leads
    // to.
    const char* pressed =
        favourite_ ? "graphicsCommon/addtofav_btn.png" : "graphicsCommon/removefromfav_btn.png";
    platform::ButtonOptions o;
    o.id = "btn_fav";
    o.x = centreX_;
    o.y = kButtonHeight / 2;
    o.width = kButtonWidth;
    o.height = kButtonHeight;
    o.defaultFile = image;
    o.overFile = pressed;
    o.baseDir = ctx_.sys.files.path(platform::Dir::Resource, "");
    o.handOver = platform::HandOver{10, platform::Axis::Vertical};
    o.onRelease = [this](const platform::ButtonEvent&) { released(); };
    button_ = platform::newButton(ctx_.sys, std::move(o));
    group_->insert(button_);
    group_->insert(
        line(favourite_ ? "SUPPRIMER DES" : "AJOUTER AUX", kLabelGrey, centreX_, kLabelY, columnWidth_ - 6));
    group_->insert(line("FAVORIS", app::toColor(ctx_.palette.RGB(ctx_.config.maincolor)), centreX_, kCaptionY,
                        columnWidth_ - 6));
}

void FavouriteButton::released() {
    const bool written = favourite_ ? app::removeFavourite(ctx_.sys.files, asnumber_)
                                    : app::addFavourite(ctx_.sys.files, asnumber_);
    if (!written) return;
    // Flipped before the redraw is queued, because draw() picks pictures and wording from it.
    favourite_ = !favourite_;
    // The button being released is replaced once its own handler has returned.
    ctx_.sys.loop.post([this] { draw(); }, 0, life_.watch());
    // Runs before the queued redraw, so the callback sees the new favourite() while the old button
    // is still in place.
    if (changed_) changed_(favourite_ ? kFavouriteAdded : kFavouriteRemoved);
}

}  // namespace screens::merchants
