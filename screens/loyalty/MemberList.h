#pragma once

// The list "Ma fidelité" (`createTableMaFideliteAndFillIt`, `updateList`): a table view over the
// content area in the edition's list colours. Its first row is the taller header row: "Bonjour",
// the member's pictogram, name, card number and collective points on a grey band, and the sign-out
// button "Se déconnecter". Each other row is one programme: the merchant's name in capitals, the
// balance right-aligned beside it, a pink square with the stamp or euro pictogram, and the
// merchant's loyalty description under the name; entries that name no merchant are drawn at 80 %.

#include <functional>
#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "platform/widget/TableView.h"
#include "screens/loyalty/MemberCards.h"

namespace screens::loyalty {

struct MemberListActions {
    // A touch on "Se déconnecter" ended.
    std::function<void()> onSignOut;
    // A release on a member row (not the header row).
    std::function<void(const CardEntry&)> onRowRelease;
};

// The table of the list, from `top` to the bottom of the screen: the header row, then one row per
// entry, in order.
std::shared_ptr<platform::TableView> createTableMaFideliteAndFillIt(app::AppContext& ctx, double top,
                                                                    HeaderLines header,
                                                                    std::vector<CardEntry> entries,
                                                                    MemberListActions actions);

// The height of the header row and of a member row with that description.
inline constexpr double kHeaderRowHeight = 116;
double memberRowHeight(const app::AppContext& ctx, const CardEntry& entry);

}  // namespace screens::loyalty
