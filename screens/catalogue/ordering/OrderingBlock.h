#pragma once

// The ordering block of the product page: the picker row (the variants on the left, the quantity
// on the right; the variants across the row for a product with a price label, which cannot be
// ordered from the app), the order buttons "Acheter avec livraison" and "Retrait Click&Collect",
// the action button, the merchant-site button, the bar "Conditions de Vente/Reservation", the
// conditions and the ways of getting the product.
//
// The page builds it from the product's row of `myproduits` and the merchant's row of
// `mycommerces` (its `comnum`), in a group of the page's scroll view, at a width; the block draws
// in that group from (0, 0) down and tells the page its height, and each change of it (the picker
// row gives up its room when no picker will come), so that the page places the blocks below.
//
// It asks the server for the variants (once) and the stock (at once without variants, else 100 ms
// after each selection in the variant picker, the first variant's selection as the picker is built
// included) and sets the quantity picker and the order buttons from each stock reply: hidden until
// the first one, then enabled at full opacity, or disabled at half opacity ("Indisp.") at stock 0;
// then it registers them with the basket (`cmdLivrBtn`, `cmdCcBtn`), which dims the one of the
// other kind while a basket is open. A touch that starts on one of its buttons and moves more than
// 5 points vertically scrolls the page instead.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/display/DisplayObject.h"
#include "platform/store/DbTypes.h"
#include "screens/catalogue/ordering/BasketKindCheck.h"
#include "screens/catalogue/ordering/OrderingLayout.h"
#include "screens/catalogue/ordering/StockRequests.h"
#include "screens/catalogue/ordering/StockTable.h"

namespace platform {
class Button;
class PickerWheel;
class Text;
}  // namespace platform

namespace screens::ordering {

inline constexpr const char* kDeliveryLabel = "Acheter avec livraison";
inline constexpr const char* kCollectLabel = "Retrait Click&Collect";
inline constexpr const char* kShopLabel = "Acheter sur le site marchand du commerce";
inline constexpr const char* kConditionsTitle = "Conditions de Vente/Reservation";
inline constexpr const char* kStockOfflineMessage = "Vous n'êtes pas connecté a internet. ";

class OrderingBlock {
  public:
    struct Options {
        double width = 320;
        // The block's height each time it changes (not for the height it is built with).
        std::function<void(double height)> onHeightChanged;
    };

    // Whether the product's page gives the block a place.
    static bool isDrawn(const platform::DbRow& product);

    // Draws into `container` (which the page keeps in its scroll view) and sends the first request.
    OrderingBlock(app::AppContext& ctx, platform::Group& container, const platform::DbRow& product,
                  const platform::DbRow& merchant, Options options);
    ~OrderingBlock();
    OrderingBlock(const OrderingBlock&) = delete;
    OrderingBlock& operator=(const OrderingBlock&) = delete;

    double height() const { return height_; }
    const OrderingLayout& layout() const { return layout_; }

    // What the user has in front of them (null when absent).
    platform::Button* deliveryButton() const { return delivery_.get(); }
    platform::Button* collectButton() const { return collect_.get(); }
    platform::PickerWheel* variantPicker() const { return variantPicker_.get(); }
    platform::PickerWheel* quantityPicker() const { return quantityPicker_.get(); }
    bool noqtt() const { return noqtt_; }

  private:
    double drawLower(double top);
    std::shared_ptr<platform::Button> wideButton(const std::string& id, const std::string& label, double top,
                                                 bool bordered, std::function<void()> onRelease);
    void placeLower();
    void setHeight(double height);
    void collapsePickerRow();

    void onVariants(const app::ServerReply& reply);
    void variantSelected();
    void askStock();
    void onStock(const app::ServerReply& reply);
    void removeQuantityPicker();
    void buildQuantityPicker(const std::vector<std::string>& entries);
    void setOrderButtons(int stock);

    void order(OrderKind kind);
    void openAction();
    void openShop();

    app::AppContext& ctx_;
    OrderingTerms terms_;
    OrderingLayout layout_;
    std::string comnum_;
    Options options_;
    StockRequests requests_;

    std::shared_ptr<platform::Group> row_, lower_;
    std::shared_ptr<platform::Text> variantTitle_, quantityTitle_;
    std::shared_ptr<platform::PickerWheel> variantPicker_, quantityPicker_;
    std::vector<Variant> variants_;
    std::shared_ptr<platform::Button> delivery_, collect_;
    bool noqtt_ = false;
    double rowHeight_ = 0, lowerHeight_ = 0, height_ = 0;
    platform::LifeToken life_;
};

}  // namespace screens::ordering
