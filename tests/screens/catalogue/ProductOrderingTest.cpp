// The ordering block on the product page: its place between the title and price and the
// description, the blocks below following its height (and giving the room back when it shrinks),
// no room at all for a product that cannot be ordered, the order buttons the basket dims, and the
// page's look with both pickers.
#include <gtest/gtest.h>

#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "platform/widget/PickerWheel.h"
#include "tests/screens/catalogue/ProductDetail.h"
#include "tests/support/AppParts.h"
#include "tests/support/ScreenshotCheck.h"

namespace producttest {
namespace {

constexpr const char* kDescription = "DESCRIPTION DU PRODUIT/SERVICE";
// The block's bar, as drawn.
constexpr const char* kConditions = "CONDITIONS DE VENTE/RESERVATION";

const Json kBothModes = {{"CatalogSurplace", "1"},
                         {"Cataloglivraison", "1"},
                         {"condCatalog", "Retrait sous 48 h."},
                         {"activStock", "1"},
                         {"qtteStock", 3}};

Json with(Json base, const Json& more) {
    for (auto it = more.begin(); it != more.end(); ++it) base[it.key()] = it.value();
    return base;
}

// Two variants: "Argent" holds 4, "Or rose" 2.
const Json kVariants = with(
    kBothModes,
    {{"activDeclin", "1"},
     {"declinaisons", Json::array({{{"nom", "Argent"}, {"stock", 4}}, {{"nom", "Or rose"}, {"stock", 2}}})}});

const platform::Text* textIn(const platform::Group& group, std::string_view text) {
    for (const auto& child : group.children()) {
        if (const auto* t = dynamic_cast<const platform::Text*>(child.get()); t && t->text() == text)
            return t;
        if (const auto* g = dynamic_cast<const platform::Group*>(child.get()))
            if (const auto* t = textIn(*g, text)) return t;
    }
    return nullptr;
}

class ProductOrdering : public ProductDetail {
  protected:
    ProductOrdering() { serveMerchant({.nom = "Bijouterie Perrin"}); }

    screens::ordering::OrderingBlock* block() const { return page() ? page()->orderingBlock() : nullptr; }

    // The block of the page named so, or the one holding the text.
    const platform::Group* pageBlock(std::string_view nameOrText) const {
        if (!page() || !page()->page()) return nullptr;
        for (const auto& child : page()->page()->scroll().content().children()) {
            const auto* g = dynamic_cast<const platform::Group*>(child.get());
            if (g && (g->name == nameOrText || textIn(*g, nameOrText))) return g;
        }
        return nullptr;
    }
    double top(std::string_view nameOrText) const {
        const auto* g = pageBlock(nameOrText);
        EXPECT_TRUE(g) << nameOrText;
        return g ? g->y : -1;
    }
    // Where the text of the page is drawn (on the stage, scrolled into view or not).
    double screenTop(std::string_view text) const {
        const auto* t = page() && page()->page() ? textIn(page()->page()->scroll().content(), text) : nullptr;
        EXPECT_TRUE(t) << text;
        return t ? t->contentBounds().yMin : -1;
    }

    void open(const Json& fields) {
        serve({.name = "Bague Lune", .prix = "49.00", .fields = fields});
        openProduct("8004", "AS1", "PAGE_Catalogue_Listing", 1000);
        ASSERT_TRUE(page() && page()->page());
    }
};

// ---- The block's place ------------------------------------------------------------------------------

TEST_F(ProductOrdering, TheBlockSitsUnderTheTitleAndPriceAndTheBlocksBelowMoveDownByItsHeight) {
    // The page of a product without ordering, to measure the others by.
    open(Json::object());
    EXPECT_FALSE(block()) << "a product without ordering has no block";
    EXPECT_FALSE(sees(kConditions));
    const double slot = top("orderingBlock");
    const double description = top(kDescription);
    const double merchant = top("merchantBlock");
    const double bottom = page()->page()->bottom();
    EXPECT_GT(slot, top("titlePrice"));
    EXPECT_DOUBLE_EQ(description - slot, shell::kBlockGap) << "no gap for an empty place";

    struct Case {
        const char* name;
        Json fields;
        bool pickers;
    };
    const Case cases[] = {
        {"both modes, a stock of 3", kBothModes, true},
        {"variants", kVariants, true},
        {"only another way", {{"Catalogautre", "Sur rendez-vous en boutique"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.fields);
        ASSERT_TRUE(block());
        const double h = block()->height();
        ASSERT_GT(h, 0);
        EXPECT_DOUBLE_EQ(top("orderingBlock"), slot + shell::kBlockGap) << "one gap under the price";
        EXPECT_DOUBLE_EQ(top(kDescription), description + h + shell::kBlockGap);
        EXPECT_DOUBLE_EQ(top("merchantBlock"), merchant + h + shell::kBlockGap);
        EXPECT_DOUBLE_EQ(page()->page()->bottom(), bottom + h + shell::kBlockGap) << "longer by the block";

        // On the screen, in this order: the price, the block, the description.
        EXPECT_LT(screenTop("49.00€"), screenTop(kConditions));
        EXPECT_LT(screenTop(kConditions), screenTop(kDescription));
        if (c.pickers) {
            ASSERT_TRUE(block()->quantityPicker());
            ASSERT_TRUE(block()->deliveryButton());
            EXPECT_LT(screenTop("49.00€"), screenTop("Quantité"));
            EXPECT_LT(block()->deliveryButton()->contentBounds().yMax, screenTop(kDescription));
        } else {
            EXPECT_FALSE(sees("Quantité"));
            EXPECT_FALSE(block()->deliveryButton());
        }
    }
}

TEST_F(ProductOrdering, WhenNoPickerComesTheBlocksBelowMoveBackUp) {
    // The page's product answers; the variant request that follows fails.
    net().on("json_prod_multiV.php", ScriptedReply::failure());
    net().once("json_prod_multiV.php", ScriptedReply::ok(cataloguetest::commList(
                                           {productItem({.name = "Bague Lune", .fields = kVariants})})));
    openProduct("8004", "AS1", "PAGE_Catalogue_Listing", 1000);
    ASSERT_TRUE(block());
    EXPECT_FALSE(block()->variantPicker());
    EXPECT_FALSE(sees("Déclinaisons"));
    const double h = block()->height();
    EXPECT_DOUBLE_EQ(top(kDescription), top("orderingBlock") + h + shell::kBlockGap)
        << "the description follows the block's new height";
    EXPECT_LT(screenTop(kConditions), screenTop(kDescription));
}

// ---- The order buttons the basket dims ----------------------------------------------------------------

TEST_F(ProductOrdering, ThePageShowingAgainForgetsTheButtonsOfTheProductBefore) {
    open(kBothModes);
    const auto& status = apptest::basket(ctx).status();
    ASSERT_TRUE(status.cmdLivrBtn());
    EXPECT_EQ(status.cmdLivrBtn()->button.get(), block()->deliveryButton());
    EXPECT_EQ(status.cmdCcBtn()->button.get(), block()->collectButton());

    // Another product, which cannot be ordered: the earlier buttons are no longer dimmed.
    open(Json::object());
    EXPECT_FALSE(status.cmdLivrBtn());
    EXPECT_FALSE(status.cmdCcBtn());

    // And one that can: its own buttons, once its stock is known.
    open(kVariants);
    ASSERT_TRUE(status.cmdLivrBtn());
    EXPECT_EQ(status.cmdLivrBtn()->button.get(), block()->deliveryButton());
}

// ---- The look ---------------------------------------------------------------------------------------------

TEST_F(ProductOrdering, AProductWithBothPickersAndButtonsScreenshot) {
    open(kVariants);
    ASSERT_TRUE(block()->variantPicker() && block()->quantityPicker());
    // Scrolled down to the price, the block under it.
    page()->page()->scroll().scrollToY({-(top("titlePrice") - 10), 0, {}});
    advance(50);
    ASSERT_TRUE(host.isOnScreen(*block()->collectButton()));
    EXPECT_TRUE(testsupport::matchesReference(host, "catalogue/detail-ordering-pickers"));
}

}  // namespace
}  // namespace producttest
