/*
 * Requests the merchants of a category, then builds the rows from the local cache whether the
 * request succeeded or failed; the reply gives this screen only the opening states. Drawing fixes
 * the filter, title, position and mode, and buildList later uses them to fill list_. The base
 * class then calls drawRow and tapRow with an index into list_.merchants, so that vector must
 * match the rows on screen.
 */
#include "screens/merchants/PAGE_Commerces_List.h"

#include "app/kit/OfflineAlert.h"
#include "app/kit/TextCleaning.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "app/scene/MerchantParams.h"
#include "app/scene/SceneNames.h"
#include "platform/display/Image.h"
#include "platform/display/Shapes.h"
#include "platform/display/Text.h"
#include "screens/merchants/MerchantCategories.h"
#include "screens/merchants/OpeningStateLine.h"
#include "shell/fontawesome.h"
#include "shell/kit/Location.h"
#include "shell/kit/Placed.h"
#include "shell/kit/TextFixes.h"
#include "shell/lists/BagEmptyState.h"
#include "shell/lists/ListStyle.h"
#include "shell/lists/RowThumbnail.h"

namespace screens::merchants {

namespace {

using platform::Color;

constexpr double kThumbWidth = 108, kThumbHeight = 72, kThumbGap = 4;

std::shared_ptr<platform::Text> text(std::string content, const std::string& font, double size, Color color,
                                     double width = 0, double height = 0) {
    return shell::placedText(
        {.text = std::move(content), .font = font, .fontSize = size, .width = width, .height = height}, 0, 0,
        color);
}

// The badge's left edge is at x and its bottom is level with the thumbnail's: in a row 80 high its
// centre is at 40 + 36 - 12 = 64, so it spans 52 to 76. An icon that doesn't load is left out.
void addBadge(app::AppContext& ctx, platform::Row& row, const char* file, double x, const char* name) {
    if (auto icon = platform::Image::load(ctx.sys.files.path(platform::Dir::Resource, file), 32, 24)) {
        icon->anchorX = 0;
        icon->x = x;
        icon->y = row.contentHeight() / 2 + kThumbHeight / 2 - 12;
        icon->name = name;
        row.insert(icon);
    }
}

}  // namespace

const char* merchantListBack(const std::string& viacat) {
    return viacat == "0" ? app::scene::PAGE_Commerces_SC : app::scene::PAGE_Commerces;
}

std::string merchantListTitle(const platform::Params& params) {
    const app::MerchantListParams p = app::MerchantListParams::fromParams(params);
    // An empty sub-category number and "0" both stand for the whole category, matching the filter
    // built in drawContent.
    return p.sscatnumber.empty() || p.sscatnumber == "0" ? p.catname : p.sscatnom;
}

PAGE_Commerces_List::PAGE_Commerces_List(app::AppContext& ctx)
    : HeadedListScreen(ctx, shell::FrameOptions::menuScreen(), "merchant") {}

shell::ScreenFrame::HeaderText PAGE_Commerces_List::headerText(const platform::Params& params) const {
    return {merchantListTitle(params), std::nullopt, merchantColor(ctx_)};
}

void PAGE_Commerces_List::drawContent(platform::Group& view, const platform::Params& params) {
    view_ = std::static_pointer_cast<platform::Group>(view.shared_from_this());
    const app::MerchantListParams p = app::MerchantListParams::fromParams(params);
    ctx_.session.testg.reset();
    // Needed by buildList, which dereferences it to measure the distances.
    user_ = shell::getuserlocgps(ctx_);
    // An empty sub-category becomes "0", so the request and the cache filter share one form:
    // category "12" with no sub-category gives "12" and "0".
    filter_ = {p.catnumber, p.sscatnumber.empty() ? std::string("0") : p.sscatnumber};
    title_ = merchantListTitle(params);
    openNow_ = ctx_.session.onlyOpenComm == 1;
    ctx_.session.analyticsLabels["listingCommCatName"] = title_;

    // The function itself is passed, not its result; didShow uses the same one, so the arrow and
    // the back key agree.
    insertBackArrow(view, merchantListBack);

    ctx_.sys.native.setActivityIndicator(true);
    // The reply is stored whatever became of the screen; a build still alive draws from the cache.
    app::lookupMerchantList(ctx_, filter_.catnumber, filter_.sscatnumber, openNow_,
                            [this, watch = alive()](const app::LookupResult& result) {
                                ctx_.sys.native.setActivityIndicator(false);
                                if (!watch.alive()) return;
                                if (result.ok()) {
                                    openStates_ = result.openStates;
                                } else {
                                    // Without this, cached rows could show states from an earlier
                                    // reply. With the map empty, openingStateLine finds nothing
                                    // and drawRow leaves the line out.
                                    openStates_.clear();
                                    app::showOfflineAlert(ctx_);
                                }
                                buildList();
                            },
                            {.channel = "merchant list", .town = app::TownRule::ChosenTownOnly});
}

void PAGE_Commerces_List::buildList() {
    // The old rows go before list_ is replaced, because drawing or tapping one would index the new
    // list.
    clearList();
    list_ = {};
    // With no cache file the list stays empty, and the empty state below is shown.
    if (ctx_.sys.files.exists(platform::Dir::Documents, app::kMerchantFile))
        list_ = loadMerchantList(ctx_.sys.files.path(platform::Dir::Documents, app::kMerchantFile), filter_,
                                 *user_, ctx_.config.palierDistance);

    if (list_.merchants.empty())
        return showEmpty(*view_, headerBottom(), merchantEmptyTexts(ctx_, openNow_), merchantColor(ctx_));
    // Only merchants are counted here. The headings travel separately, so a row index can be used
    // directly on list_.merchants.
    showRows(*view_, headerBottom(), list_.merchants.size(), list_.headings, kRowHeight, merchantColor(ctx_));
}

void PAGE_Commerces_List::drawRow(platform::Row& row, std::size_t index) {
    const MerchantEntry& m = list_.merchants[index];
    const app::EditionConfig& g = ctx_.config;
    const std::string color = merchantColor(ctx_);
    const double w = ctx_.globals.W, middle = row.contentHeight() / 2;

    row.insert(shell::rowSideBar(row, shell::paletteColor(ctx_, color), 72));
    auto title = shell::rowTitle(ctx_, m.name, shell::paletteDark(ctx_, color));
    // Anchored at its top so that the address can be placed from the title's height: a title 14
    // high puts the address at 17 + 14 + 3 = 34.
    title->anchorY = 0;
    title->x = 20;
    title->y = 17;
    row.insert(title);
    // The stored line breaks are stripped first, so the only explicit one left is the one before
    // the postcode.
    auto address = text(shell::removebackslashn(m.address) + "\n" + m.cp + " - " + app::upperstr(m.town),
                        g.rowSsTitleFont, g.rowSsTitleFontSize, Color::grey(g.rowSsTitleFontColor), 195, 40);
    address->x = 20;
    address->y = title->y + title->height() + 3;
    address->name = "address";
    row.insert(address);

    // A merchant absent from the map gets neither glyph nor text, and the rest of the row is
    // unaffected.
    if (auto line = openingStateLine(openStates_, m.comnum)) {
        auto glyph =
            text(shell::fontawesome::glyph(line->glyph), shell::fontawesome::kFontName, 10, line->color);
        glyph->x = 20;
        glyph->y = 64;
        glyph->name = "openGlyph";
        row.insert(glyph);
        auto state = text(line->text, g.rowSsTitleFont, 8, line->color);
        // Placed from the glyph's measured width, as icons differ: one 10 wide puts the text at
        // 34.
        state->x = glyph->x + glyph->width() + 4;
        state->y = 65;
        state->name = "openState";
        row.insert(state);
    }

    auto placeholder = std::make_shared<platform::Rect>(kThumbWidth, kThumbHeight);
    // The position is that of the centre: on a screen 320 wide it is 320 - 4 - 54 = 262, so the
    // box spans 208 to 316.
    placeholder->x = w - kThumbGap - kThumbWidth / 2;
    placeholder->y = middle;
    placeholder->setFillColor(Color::grey(0.75));
    placeholder->name = "placeholder";
    row.insert(placeholder);
    // The offset, 4 + 54 = 58, is the distance from the right edge to the thumbnail's centre, the
    // same point as the placeholder's.
    spinners_.add(row, kThumbGap + kThumbWidth / 2, middle);

    // The picture arrives after a delay, when list_ may have been rebuilt. The callback therefore
    // takes the context and copies of the two flags, not the screen or the entry.
    app::AppContext* ctx = &ctx_;
    const bool cheq = m.cheq, loyalty = m.loyalty;
    shell::placeRowThumbnail(ctx_, row, m.photoUrl,
                             {.width = kThumbWidth,
                              .height = kThumbHeight,
                              .rightGap = kThumbGap,
                              .stretch = true,
                              .delay = kThumbnailDelay,
                              .onDrawn =
                                  [ctx, cheq, loyalty](platform::Row& r, platform::Image&) {
                                      shell::hideRowSpinner(r);
                                      // On a screen 320 wide the badges start at 208; with both
                                      // present, the loyalty one moves to 233. They are added
                                      // after the picture so that they lie on top of it.
                                      const double left = ctx->globals.W - kThumbGap - kThumbWidth;
                                      if (cheq)
                                          addBadge(*ctx, r, "graphicsCommon/icon_chequecadeau.png", left,
                                                   "voucherBadge");
                                      if (loyalty)
                                          addBadge(*ctx, r, "graphicsCommon/icon_cartefidelite.png",
                                                   cheq ? left + 25 : left, "loyaltyBadge");
                                  },
                              .onFailed = [](platform::Row& r) { shell::stopRowSpinner(r); }});
}

void PAGE_Commerces_List::tapRow(std::size_t index) {
    const app::MerchantDetailParams detail{list_.merchants[index].asnumber};
    // Any earlier merchant page is removed so that the next one is built for this merchant. Only
    // its number is passed on, since the page reads the rest from the cache.
    ctx_.sys.scenes.removeScene(app::scene::PAGE_Commerces_Fiche, true);
    ctx_.sys.scenes.gotoScene(app::scene::PAGE_Commerces_Fiche,
                              {platform::Effect::SlideLeft, 400, detail.toParams()});
}

void PAGE_Commerces_List::didShow(const platform::Params&) {
    if (ctx_.config.firebaseAnalyticsEnabled)
        ctx_.sys.device.logEvent("view_item_list",
                                 {{"item_category", "COM - " + (title_.empty() ? "non identifié" : title_)}});
    // Set at each showing, because other screens put their own target there.
    ctx_.sys.scenes.returnTo = merchantListBack(ctx_.session.viacat);
    reshowRows();
}

}  // namespace screens::merchants
