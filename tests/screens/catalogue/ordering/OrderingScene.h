#pragma once

// The ordering block alone in a bare scene of the real app (the basket, the basket overlay and the
// web page overlay are the app's own): a scroll view under a band, the block at its top, built from
// a product item as the product table stores it and a merchant row, with the heights it reports.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ProductTable.h"
#include "platform/scene/Scene.h"
#include "platform/widget/Button.h"
#include "platform/widget/PickerWheel.h"
#include "screens/catalogue/ordering/OrderingBlock.h"
#include "shell/detail/DetailPage.h"
#include "tests/support/AppHarness.h"

namespace orderingtest {

inline constexpr const char* kScene = "TEST_Ordering";
inline constexpr double kTop = 60;

// A one-product item as `json_prod_multiV.php` sends it, with the fields given replaced.
inline platform::Json productItem(const platform::Json& fields) {
    platform::Json item = {{"idProd", 8012},
                           {"nomProd", "Bague Lune"},
                           {"prixProd", "49.00"},
                           {"descProd", "Une bague."},
                           {"asCom", "as20004"},
                           {"nomCom", "Bijouterie Perrin"},
                           {"condCatalog", "--"},
                           {"CatalogSurplace", "0"},
                           {"Cataloglivraison", "0"},
                           {"Catalogautre", "--"},
                           {"rdv", 0},
                           {"activDeclin", "0"},
                           {"activStock", "0"},
                           {"promo", "0"}};
    for (auto it = fields.begin(); it != fields.end(); ++it) item[it.key()] = it.value();
    return item;
}

// The row of `myproduits` the product page reads for the item.
inline platform::DbRow productRow(const platform::Json& item) {
    platform::DbRow row;
    const auto values = app::productRow(item);
    if (!values) return row;
    for (std::size_t i = 0; i < app::kProductColumns.size(); ++i) {
        const auto& v = (*values)[i];
        if (const auto* s = std::get_if<std::string>(&v)) row[std::string(app::kProductColumns[i])] = *s;
    }
    return row;
}

// The reply to the one-product form.
inline std::string reply(const platform::Json& item) {
    return platform::Json{{"comm1", item}}.dump();
}

class BareScene : public platform::Scene {
  public:
    BareScene(app::AppContext& ctx, platform::DbRow product, platform::DbRow merchant,
              std::vector<double>& heights)
        : ctx_(ctx), product_(std::move(product)), merchant_(std::move(merchant)), heights_(heights) {}

    void create(platform::Group& view, const platform::Params&) override {
        auto band = std::make_shared<platform::Rect>(ctx_.globals.W, kTop);
        band->anchorX = band->anchorY = 0;
        band->fill = platform::Color{0.85, 0.65, 0.12, 1};
        view.insert(band);
        page_ = std::make_unique<shell::DetailPage>(ctx_, view, kTop);
        auto group = std::make_shared<platform::Group>();
        page_->scroll().insert(group);
        block_ = std::make_unique<screens::ordering::OrderingBlock>(
            ctx_, *group, product_, merchant_,
            screens::ordering::OrderingBlock::Options{
                .width = ctx_.globals.W, .onHeightChanged = [this](double h) { heights_.push_back(h); }});
    }
    void destroy() override {
        block_.reset();
        page_.reset();
    }

    screens::ordering::OrderingBlock* block() const { return block_.get(); }

  private:
    app::AppContext& ctx_;
    platform::DbRow product_, merchant_;
    std::vector<double>& heights_;
    std::unique_ptr<shell::DetailPage> page_;
    std::unique_ptr<screens::ordering::OrderingBlock> block_;
};

class OrderingTest : public apptest::AppTest {
  protected:
    OrderingTest() {
        assemble();
        standIn("PAGE_Accueil");
    }

    // Opens the bare scene on the product; the server answers the one-product form with `serverItem`
    // (the same product with its variants and stock) unless the test scripts it first.
    void open(const platform::Json& fields, std::optional<platform::Json> serverItem = std::nullopt,
              bool answer = true) {
        const platform::Json item = productItem(fields);
        if (answer)
            net().on("json_prod_multiV.php", platform::ScriptedReply::ok(reply(serverItem.value_or(item))));
        host.scenes.registerScene(kScene, [this, row = productRow(item)] {
            return std::make_unique<BareScene>(
                ctx, row, platform::DbRow{{"comnum", "1004"}, {"asnumber", "as20004"}}, heights);
        });
        goTo(kScene);
        advance(1000);
    }

    screens::ordering::OrderingBlock& block() const {
        auto* scene = dynamic_cast<BareScene*>(host.scenes.getScene(kScene));
        EXPECT_TRUE(scene && scene->block());
        return *scene->block();
    }
    platform::Button* delivery() const { return block().deliveryButton(); }
    platform::Button* collect() const { return block().collectButton(); }
    platform::PickerWheel* variants() const { return block().variantPicker(); }
    platform::PickerWheel* quantities() const { return block().quantityPicker(); }

    // The entries of a picker, top to bottom.
    static std::vector<std::string> entries(const platform::PickerWheel* wheel) {
        std::vector<std::string> out;
        if (wheel) collect(*wheel, out);
        return out;
    }
    static void collect(const platform::Group& group, std::vector<std::string>& out) {
        for (const auto& child : group.children()) {
            if (const auto* text = dynamic_cast<const platform::Text*>(child.get()))
                out.push_back(text->text());
            if (const auto* inner = dynamic_cast<const platform::Group*>(child.get())) collect(*inner, out);
        }
    }

    // The user taps the entry under the middle band (`down`), or over it, and lets the wheel rest.
    void turn(platform::PickerWheel* wheel, bool down, double wait = 1000) {
        ASSERT_TRUE(wheel);
        const auto b = wheel->contentBounds();
        const double row = b.height() / 3;
        tap((b.xMin + b.xMax) / 2, b.yMin + row * (down ? 2.5 : 0.5));
        advance(wait);
    }

    // Picks the entry at `index` by tapping the rows beneath.
    void pick(platform::PickerWheel* wheel, std::size_t index) {
        ASSERT_TRUE(wheel);
        while (wheel->getValue().index < index) turn(wheel, true);
        while (wheel->getValue().index > index) turn(wheel, false);
    }

    bool shown(const platform::Button* b) const { return b && b->alpha > 0 && host.isOnScreen(*b); }

    std::vector<double> heights;
};

}  // namespace orderingtest
