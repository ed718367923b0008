/*
 * Draws the block once from a layout worked out of the product's row, then lets the server's
 * replies change it. With variants the chain is variant reply, wheel, selection, delay, stock
 * request, stock reply; without them it starts at the stock request. A readable stock reply sets
 * `noqtt_`, the order buttons and the quantity wheel. A press on an order button then reads that
 * flag and both wheels to make the basket address. Later height changes reach the page through
 * `setHeight` alone.
 */
#include "screens/catalogue/ordering/OrderingBlock.h"

#include "app/colorsRGB.h"
#include "app/kit/OfflineAlert.h"
#include "app/kit/TextCleaning.h"
#include "app/scene/SceneNames.h"
#include "app/scene/WebPageParams.h"
#include "platform/display/Image.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "platform/widget/PickerWheel.h"
#include "screens/catalogue/ordering/AddAddress.h"
#include "shell/basket/BasketSite.h"
#include "shell/basket/BasketStatus.h"
#include "shell/detail/DetailPage.h"
#include "shell/detail/IdentityBlock.h"
#include "shell/kit/PageFrame.h"

namespace screens::ordering {

namespace {

constexpr double kMargin = shell::kTextMargin;
constexpr double kTitleHeight = 18;
constexpr double kWheelRow = 30;
constexpr int kWheelRows = 3;
// The title, three wheel rows and the gap below: 18 + 30 * 3 = 108, plus `kBlockGap`.
constexpr double kRowHeight = kTitleHeight + kWheelRow * kWheelRows + shell::kBlockGap;
constexpr double kButtonHeight = 34;
constexpr double kButtonGap = 8;
constexpr double kBarHeight = 20;
constexpr double kModeHeight = 26;
const platform::Color kTitleColor = platform::Color::grey(0.3);
const platform::Color kTextColor = platform::Color::grey(0.3);

// A wheel of the picker row, under its title.
platform::PickerWheelOptions wheel(const char* id, double left, double width,
                                   std::vector<std::string> labels) {
    platform::PickerWheelOptions o;
    o.id = id;
    o.left = left;
    o.top = kTitleHeight;
    o.width = width;
    o.rowHeight = kWheelRow;
    o.visibleRows = kWheelRows;
    o.labels = std::move(labels);
    o.fontSize = 14;
    o.backgroundColor = platform::Color::grey(0.96);
    return o;
}

// A missing column reads as empty text, so a merchant row without `comnum` still builds the block
// and its add requests get an empty `idCommerce`.
std::string valueOf(const platform::DbRow& row, const char* column) {
    const auto it = row.find(column);
    return it == row.end() ? std::string() : it->second;
}

}  // namespace

// Asks the same function as the constructor, so the page's decision and the block's own
// `layout_.drawn` agree for the same row.
bool OrderingBlock::isDrawn(const platform::DbRow& product) {
    return orderingLayout(OrderingTerms::fromRow(product)).drawn;
}

// Members are initialised in the order the header declares them. `layout_` and `requests_` both
// read `terms_`, so `terms_` must stay declared before them.
OrderingBlock::OrderingBlock(app::AppContext& ctx, platform::Group& container, const platform::DbRow& product,
                             const platform::DbRow& merchant, Options options)
    : ctx_(ctx),
      terms_(OrderingTerms::fromRow(product)),
      layout_(orderingLayout(terms_)),
      comnum_(valueOf(merchant, "comnum")),
      options_(std::move(options)),
      requests_(ctx, terms_.prodnum) {
    row_ = std::make_shared<platform::Group>();
    row_->name = "orderingPickers";
    lower_ = std::make_shared<platform::Group>();
    lower_->name = "orderingButtons";
    container.insert(row_);
    container.insert(lower_);
    // The two groups exist by now but stay empty; the height remains 0 and no request is sent.
    if (!layout_.drawn) return;

    rowHeight_ = layout_.pickerRow ? kRowHeight : 0;
    lowerHeight_ = drawLower(0);
    placeLower();
    // Written directly, not through `setHeight`, which would call the page back while the block is
    // still being constructed.
    height_ = rowHeight_ + lowerHeight_;

    // With variants the stock is not asked here: the first selection does it once the wheel
    // exists. The callbacks can hold a bare `this` because `requests_` is a member and drops
    // replies when its own life token ends with the block.
    if (layout_.variants) {
        requests_.askVariants([this](const app::ServerReply& reply) { onVariants(reply); });
    } else if (layout_.quantity) {
        askStock();
    }
}

OrderingBlock::~OrderingBlock() = default;

// ---- Drawing

std::shared_ptr<platform::Button> OrderingBlock::wideButton(const std::string& id, const std::string& label,
                                                            double top, bool bordered,
                                                            std::function<void()> onRelease) {
    platform::ButtonOptions o;
    o.id = id;
    o.left = kMargin;
    o.top = top;
    o.width = options_.width - 2 * kMargin;
    o.height = kButtonHeight;
    o.shape = platform::ButtonShape::RoundedRect;
    o.cornerRadius = 6;
    o.fillColor = {app::toColor(ctx_.palette.RGB("VERTvalid")),
                   app::toColor(ctx_.palette.RGBdark("VERTvalid"))};
    if (bordered) {
        o.strokeColor = platform::StateColor{platform::Color::grey(1), platform::Color::grey(1)};
        o.strokeWidth = 2;
    }
    o.label = label;
    o.font = platform::kSystemFontBold;
    o.fontSize = 12;
    o.labelColor = {platform::Color::grey(1), platform::Color::grey(1)};
    o.handOver = platform::HandOver{shell::kLinkButtonDrag, platform::Axis::Vertical};
    // The button is shared and may outlive the block, so the handler checks the block's life token
    // before it runs code that captured `this`.
    o.onRelease = [watch = life_.watch(), onRelease = std::move(onRelease)](const platform::ButtonEvent&) {
        if (watch.alive()) onRelease();
    };
    auto button = platform::newButton(ctx_.sys, std::move(o));
    lower_->insert(button);
    return button;
}

// Stacks the items from `top` down, `y` being where the next one goes. Delivery at 0 puts collect
// at 42 and what follows at 84, a button being 34 high with 8 under it. The last gap is part of
// the result: a block holding just the action button returns 42.
double OrderingBlock::drawLower(double top) {
    double y = top;
    auto next = [&y](double h) { y += h + kButtonGap; };
    if (layout_.delivery) {
        delivery_ =
            wideButton("cmdLivrBtn", kDeliveryLabel, y, false, [this] { order(OrderKind::Delivery); });
        next(kButtonHeight);
    }
    if (layout_.collect) {
        collect_ = wideButton("cmdCcBtn", kCollectLabel, y, false, [this] { order(OrderKind::Collect); });
        next(kButtonHeight);
    }
    // Hidden and not tappable until the first stock reply.
    for (auto* b : {delivery_.get(), collect_.get()})
        if (b) {
            b->alpha = 0;
            b->setEnabled(false);
        }
    // Testing the link is enough to read the label too, since `orderingLayout` sets both together.
    if (layout_.actionLink) {
        wideButton("btn_rdv", *layout_.actionLabel, y, true, [this] { openAction(); });
        next(kButtonHeight);
    }
    if (layout_.shopLink) {
        wideButton("btn_siteMarchand", kShopLabel, y, true, [this] { openShop(); });
        next(kButtonHeight);
    }
    if (layout_.conditionsBar) {
        auto bar = shell::createsmallbarspe(ctx_, kConditionsTitle, shell::produitscolor(ctx_.config));
        bar->y = y;
        lower_->insert(bar);
        y += kBarHeight + shell::kBlockGap;
    }
    if (layout_.conditions) {
        auto text =
            shell::blockText(*layout_.conditions, 11, kTextColor, kMargin, y, options_.width - 2 * kMargin);
        text->name = "condCatalog";
        lower_->insert(text);
        y += text->height() + shell::kBlockGap;
    }
    for (const ModeLine& mode : layout_.modes) {
        auto picture =
            platform::Image::load(ctx_.sys.files.path(platform::Dir::Resource, mode.picture), 24, 18);
        // A picture that fails to load is left out, and the text keeps its indent so that the
        // lines stay aligned.
        if (picture) {
            picture->anchorX = 0;
            picture->anchorY = 0.5;
            picture->x = kMargin;
            picture->y = y + kModeHeight / 2;
            lower_->insert(picture);
        }
        auto text = shell::blockText(mode.text, 11, kTextColor, kMargin + 32, y + 5,
                                     options_.width - 2 * kMargin - 32);
        lower_->insert(text);
        // The text starts 5 below the top of the line, so 10 keeps the same space under it. A text
        // 30 high takes 40; a short one still takes the 26 the picture is centred in.
        y += std::max(kModeHeight, text->height() + 10);
    }
    // The space under the last button or line.
    return y > top ? y - top : 0;
}

// The items of `lower_` are placed relative to the group, so moving the group is all a change of
// the row's height needs.
void OrderingBlock::placeLower() {
    lower_->y = rowHeight_;
}

void OrderingBlock::setHeight(double height) {
    if (height == height_) return;
    // Stored before the callback, so that a page calling `height()` from it reads the new value.
    height_ = height;
    if (options_.onHeightChanged) options_.onHeightChanged(height_);
}

// Nothing gives the row its room back. This is called only where no later request can bring a
// picker: after a failed variant request, or a failed stock request without a variant wheel.
void OrderingBlock::collapsePickerRow() {
    if (rowHeight_ == 0) return;
    rowHeight_ = 0;
    placeLower();
    setHeight(rowHeight_ + lowerHeight_);
}

// ---- Variants

void OrderingBlock::onVariants(const app::ServerReply& reply) {
    if (!reply) {
        app::showOfflineAlert(ctx_);
        collapsePickerRow();
        return;
    }
    const auto item = productItem(*reply.body);
    auto variants = item ? readVariants(*item) : std::nullopt;
    // An empty list ends like a missing one: no wheel, hence no selection and no stock request.
    if (!variants || variants->empty()) {
        collapsePickerRow();
        return;
    }
    variants_ = std::move(*variants);
    std::vector<std::string> names;
    names.reserve(variants_.size());
    // Cleaned names are for the wheel only. `variants_` keeps the server's text in the same order,
    // so a wheel index finds the name that `order` must send.
    for (const Variant& v : variants_) names.push_back(app::gsubs(v.nom));

    // Half a row takes off three margins: at the left edge, between the two wheels and at the
    // right edge.
    const double width =
        layout_.variantsAcross ? options_.width - 2 * kMargin : (options_.width - 3 * kMargin) / 2;
    variantTitle_ = shell::blockText("Déclinaisons", 11, kTitleColor, kMargin, 0, 0, true);
    row_->insert(variantTitle_);
    platform::PickerWheelOptions o = wheel("declinaisons", kMargin, width, std::move(names));
    o.onValueSelected = [this, watch = life_.watch()](const platform::PickerEvent&) {
        if (watch.alive()) variantSelected();
    };
    variantPicker_ = platform::newPickerWheel(ctx_.sys, std::move(o));
    row_->insert(variantPicker_);
    variantPicker_->selectValue(0);
    // The first variant, selected as the picker is built, counts as a selection.
    variantSelected();
}

void OrderingBlock::variantSelected() {
    // A product with a price label has no quantity wheel and no order button, so a selection has
    // nothing to ask the stock for.
    if (!layout_.quantity) return;
    requests_.afterSelection([this] { askStock(); });
}

// ---- Stock and quantity

void OrderingBlock::askStock() {
    // Taken down before asking, so that entries counted for the previous variant do not stay on
    // screen while the reply is on its way.
    removeQuantityPicker();
    requests_.askStock([this](const app::ServerReply& reply) { onStock(reply); });
}

void OrderingBlock::onStock(const app::ServerReply& reply) {
    // A failed request and a reply without a usable item end in the same branch.
    const auto item = reply ? productItem(*reply.body) : std::nullopt;
    if (!item) {
        // No quantity picker; the buttons stay as they were.
        ctx_.sys.native.showAlert(app::kOfflineTitle, kStockOfflineMessage, {"ok"});
        removeQuantityPicker();
        // With a variant wheel the row still has something to show and keeps its room.
        if (!variantPicker_) collapsePickerRow();
        return;
    }
    // The index is read when the reply comes, not when the question was sent. If the user goes
    // from the first variant to the second before any reply, both replies are read for the second,
    // which works because each question asks for the whole product.
    const std::size_t selected = variantPicker_ ? variantPicker_->getValue().index : 0;
    const int stock = productStock(*item, {layout_.variants, terms_.activStock == "1"}, selected);
    setOrderButtons(stock);
    buildQuantityPicker(quantityEntries(stock));
}

void OrderingBlock::setOrderButtons(int stock) {
    // Set even when there is no order button, as `noqtt()` exposes it.
    noqtt_ = stock <= 0;
    for (auto* b : {delivery_.get(), collect_.get()})
        if (b) {
            b->setEnabled(!noqtt_);
            b->alpha = noqtt_ ? 0.5 : 1;
        }
    auto registered = [this](const std::shared_ptr<platform::Button>& b) -> std::optional<app::OrderButton> {
        if (!b) return std::nullopt;
        return app::OrderButton{b, noqtt_};
    };
    if (!delivery_ && !collect_) return;
    // Comes after the opacity and enabling above, because the basket may then dim the button of
    // the other kind. A button that was not drawn is passed as nothing.
    ctx_.ports.basket->setOrderButtons(registered(delivery_), registered(collect_));
    ctx_.ports.basket->manageActivationPanierBtns();
}

// `removeSelf` takes the objects off the screen and `reset` drops the block's own pointers, which
// `order` tests to know whether a quantity can be read. Does nothing when no wheel was built.
void OrderingBlock::removeQuantityPicker() {
    if (quantityPicker_) quantityPicker_->removeSelf();
    if (quantityTitle_) quantityTitle_->removeSelf();
    quantityPicker_.reset();
    quantityTitle_.reset();
}

void OrderingBlock::buildQuantityPicker(const std::vector<std::string>& entries) {
    // Needed although `askStock` already removed the wheel: two quick selections send two
    // questions, and the second reply finds the wheel built by the first.
    removeQuantityPicker();
    const double width = (options_.width - 3 * kMargin) / 2;
    // The right half starts after the left margin, the variant wheel and the middle margin. With a
    // width of 320 and a margin of 10, for example, each wheel is 145 wide and this one starts at
    // 165.
    const double left = layout_.variants ? 2 * kMargin + width : kMargin;
    quantityTitle_ = shell::blockText("Quantité", 11, kTitleColor, left, 0, 0, true);
    quantityPicker_ = platform::newPickerWheel(ctx_.sys, wheel("quantite", left, width, entries));
    // Built but not seen without an order mode.
    if (!layout_.quantityVisible) quantityTitle_->isVisible = quantityPicker_->isVisible = false;
    row_->insert(quantityTitle_);
    row_->insert(quantityPicker_);
}

// ---- The buttons

void OrderingBlock::order(OrderKind kind) {
    if (noqtt_) return;
    // The basket's kind is read at the press, so a basket opened or emptied since the block was
    // drawn counts.
    if (auto refusal = refusedAdd(kind, ctx_.session.typePanier)) {
        ctx_.sys.native.showAlert(refusal->title, refusal->message, {"Ok"});
        return;
    }
    AddRequest r{.cityCode = ctx_.config.citycode,
                 .vers = ctx_.config.verscode,
                 .idCommerce = comnum_,
                 .idProduit = terms_.prodnum,
                 .typeAjout = typeAjout(kind)};
    if (quantityPicker_) {
        const std::string picked = quantityPicker_->getValue().value;
        // Must come before `std::stoi`, which throws on "Indisp."; the other entries are plain
        // numbers made by `quantityEntries`.
        if (picked == kOutOfStock) return;
        r.quantite = std::stoi(picked);
    }
    if (variantPicker_) {
        const std::size_t index = variantPicker_->getValue().index;
        // The request numbers variants from 1 while the wheel counts from 0, so the first variant
        // is sent as 1. An index outside the list sends no variant.
        if (index < variants_.size())
            r.variant = AddRequest::Picked{variants_[index].nom, static_cast<int>(index) + 1};
    }
    shell::sendRequestPanier(ctx_, addAddress(shell::basketAddPage(ctx_.config), r));
}

void OrderingBlock::openAction() {
    platform::SceneManager& scenes = ctx_.sys.scenes;
    scenes.removeScene(app::scene::PAGE_ExternWebsite);
    scenes.showOverlay(app::scene::PAGE_ExternWebsite,
                       {true, platform::Effect::None, 0,
                        app::WebPageParams{*layout_.actionLink, *layout_.actionLabel}.toParams()});
}

void OrderingBlock::openShop() {
    // Leaves the opening to the device, unlike the action link, which is shown in an overlay.
    // `shopLink` holds a value here because the button is drawn only with one.
    ctx_.sys.device.openURL(*layout_.shopLink);
}

}  // namespace screens::ordering
