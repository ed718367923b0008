/*
 * Turns a stored product row into terms, and the terms into the flags, links and texts the block
 * draws from. Both links are worked out before `drawn`, because one of them alone is enough to
 * give the block a place.
 */
#include "screens/catalogue/ordering/OrderingLayout.h"

#include "app/kit/TextCleaning.h"
#include "shell/overlays/WebAddress.h"

namespace screens::ordering {

namespace {

// Leaves the target alone when the column is missing, which keeps the default of `OrderingTerms`.
// A column stored empty does replace it.
void take(const platform::DbRow& row, const char* column, std::string& into) {
    if (auto it = row.find(column); it != row.end()) into = it->second;
}

}  // namespace

OrderingTerms OrderingTerms::fromRow(const platform::DbRow& product) {
    OrderingTerms t;
    take(product, "prodnum", t.prodnum);
    take(product, "condCatalog", t.condCatalog);
    take(product, "Catalogsurplace", t.Catalogsurplace);
    take(product, "Cataloglivraison", t.Cataloglivraison);
    take(product, "Catalogautre", t.Catalogautre);
    take(product, "rdvText", t.rdvText);
    take(product, "rdvLien", t.rdvLien);
    take(product, "siteMarchand", t.siteMarchand);
    take(product, "activDeclin", t.activDeclin);
    take(product, "activStock", t.activStock);
    take(product, "prixLabel", t.prixLabel);
    return t;
}

OrderingLayout orderingLayout(const OrderingTerms& t) {
    OrderingLayout l;
    const bool labelled = !t.prixLabel.empty();
    const bool surplace = t.Catalogsurplace == "1";
    const bool livraison = t.Cataloglivraison == "1";
    // "--" says none; so does an empty value (a row stored from a reply without these fields).
    const bool autre = !t.Catalogautre.empty() && t.Catalogautre != "--";
    const bool conditions = !t.condCatalog.empty() && t.condCatalog != "--";

    // Label and link are set together or not at all; the block relies on this when it tests only
    // the link.
    if (t.rdvText != "0") {
        if (auto link = shell::webAddress(t.rdvLien)) {
            l.actionLabel = app::gsubs(t.rdvText);
            l.actionLink = *link;
        }
    }
    if (!t.siteMarchand.empty()) l.shopLink = shell::webAddress(t.siteMarchand);

    l.drawn = surplace || livraison || autre || conditions || l.actionLink || l.shopLink;
    // The flags below keep their false defaults, so an undrawn block asks for no picker and no
    // button.
    if (!l.drawn) return l;

    l.variants = t.activDeclin == "1";
    // A price label removes the means to order, not the information. With a label and
    // `Cataloglivraison` "1", `quantity` and `delivery` are false, yet the bar and the "Livraison"
    // line remain.
    l.quantity = !labelled;
    l.quantityVisible = l.quantity && (surplace || livraison);
    l.variantsAcross = l.variants && labelled;
    l.pickerRow = l.variants || l.quantityVisible;
    l.delivery = !labelled && livraison;
    l.collect = !labelled && surplace;

    l.conditionsBar = surplace || livraison || autre || conditions;
    if (conditions) l.conditions = app::gsubs(t.condCatalog);
    if (surplace) l.modes.push_back({"graphicsCommon/icon_retraitsurplace.png", "Retrait sur place"});
    if (livraison) l.modes.push_back({"graphicsCommon/icon_livraison.png", "Livraison"});
    if (autre) l.modes.push_back({"graphicsCommon/icon_retraitautre.png", app::gsubs(t.Catalogautre)});
    return l;
}

}  // namespace screens::ordering
