#pragma once

// Whether an order button may add to the basket the edition's site holds: only while the site
// reports no basket, or one of the button's own kind. A basket of the other kind refuses the add
// with an alert that names both modes. The kinds are the basket's constants (shell/basket), one
// spelling each.

#include <optional>
#include <string>
#include <string_view>

namespace screens::ordering {

enum class OrderKind { Delivery, Collect };

// The `typeAjout` of the button: "ajoutPanierLivr" or "ajoutPanierCC".
std::string_view typeAjout(OrderKind kind);

struct KindRefusal {
    std::string title, message;  // the alert, with its single button "Ok"
};

// Nothing when the add may go; the alert when the open basket is of another kind.
std::optional<KindRefusal> refusedAdd(OrderKind kind, const std::optional<std::string>& typePanier);

}  // namespace screens::ordering
