#pragma once

// What the product page's ordering block holds, worked out from the product's row of `myproduits`
// alone: whether the block is drawn at all, which pickers it asks for, which buttons it shows and
// the conditions under them. Pure: the block only carries it out.

#include <optional>
#include <string>
#include <vector>

#include "platform/store/DbTypes.h"

namespace screens::ordering {

// The columns of a product row the block reads, as stored (a missing column reads as its "none"
// marker: "--", "0" or "").
struct OrderingTerms {
    std::string prodnum;
    std::string condCatalog = "--", Catalogsurplace = "0", Cataloglivraison = "0", Catalogautre = "--";
    std::string rdvText = "0", rdvLien = "0", siteMarchand;
    std::string activDeclin = "0", activStock = "0", prixLabel;

    static OrderingTerms fromRow(const platform::DbRow& product);
};

// One way of getting the product, a line under the conditions: a picture and a text.
struct ModeLine {
    std::string picture;  // under the resources, "graphicsCommon/icon_....png"
    std::string text;
};

struct OrderingLayout {
    bool drawn = false;  // whether the page gives the block a place at all

    bool variants = false;         // the product comes in variants: the variant request and picker
    bool quantity = false;         // no price label: the stock request and the quantity picker
    bool quantityVisible = false;  // ... shown only when the product has an order mode
    bool variantsAcross = false;   // a price label: the variant picker takes the whole row
    // Whether a picker can show in the row above the buttons (else the row takes no room).
    bool pickerRow = false;

    bool delivery = false;  // "Acheter avec livraison"
    bool collect = false;   // "Retrait Click&Collect"
    // The action button: its label (cleaned) and the web address it opens.
    std::optional<std::string> actionLabel, actionLink;
    // The merchant-site button's web address.
    std::optional<std::string> shopLink;

    bool conditionsBar = false;             // "Conditions de Vente/Reservation"
    std::optional<std::string> conditions;  // the conditions text, cleaned
    std::vector<ModeLine> modes;
};

// The block's contents. The action button needs a web address (http or https) in `rdvLien`, the
// merchant-site button one in `siteMarchand`: any other address draws no button (a page of the
// device, a script, a text without scheme). The block is drawn when it shows anything: an order
// mode, another way of getting the product, conditions, or one of those two buttons.
OrderingLayout orderingLayout(const OrderingTerms& terms);

}  // namespace screens::ordering
