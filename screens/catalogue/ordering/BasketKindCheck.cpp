/*
 * Compares the button's spelling of its kind with the one the open basket reports, and builds the
 * French alert from the wording of the button's mode when they differ.
 */
#include "screens/catalogue/ordering/BasketKindCheck.h"

#include "shell/basket/BasketSite.h"

namespace screens::ordering {

namespace {

struct Modes {
    const char* mode;   // the button's mode
    const char* other;  // the other one
    const char* offer;  // what the merchant offers
};

Modes modesOf(OrderKind kind) {
    if (kind == OrderKind::Delivery) return {"Livraison", "Click & Collect", "l'envoi de ses produits"};
    return {"Click & Collect", "Livraison", "le retrait en Click & Collect"};
}

}  // namespace

std::string_view typeAjout(OrderKind kind) {
    return kind == OrderKind::Delivery ? shell::kDeliveryBasket : shell::kCollectBasket;
}

std::optional<KindRefusal> refusedAdd(OrderKind kind, const std::optional<std::string>& typePanier) {
    // Only an absent value means no basket. Any text other than the button's own spelling refuses
    // the add, even one that is neither of the two known kinds.
    if (!typePanier || *typePanier == typeAjout(kind)) return std::nullopt;
    const Modes m = modesOf(kind);
    // Copied into strings because a literal and a `const char*` cannot be joined with `+`.
    const std::string mode = m.mode, other = m.other;
    return KindRefusal{"Ajout en mode " + mode + " impossible",
                       "Bien que ce commerçant propose " + std::string(m.offer) +
                           ", vous avez actuellement en cours un panier d'un autre type (" + other +
                           ") .\nVeuillez finaliser ou vider ce panier " + other +
                           " avant de pouvoir ajouter ce produit avec " + mode + "."};
}

}  // namespace screens::ordering
