#pragma once

// The mark-all-read button of a list's header ("graphicsCommon/viewAllBtn.png", 25 by 25, at the
// right end of the bar), shown only when its slot has unread rows as the list opens. A tap asks
// "Attention" / the list's message with "Non" and "Oui"; "Non" only closes the alert. On "Oui" the
// list marks its rows read (in memory and in its file) and tells how many of the slot's rows stay
// unread; the slot's counter takes that count and its badges follow it (ContentSlots, hidden at 0).
// The button then fades out over 300 ms.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "platform/widget/Button.h"

namespace shell {

struct MarkAllRead {
    app::SlotKind kind = app::SlotKind::Deal;
    std::string suffix;   // the slot's suffix ("" for the first)
    std::string message;  // "Marquer comme lus tous les bons plans"
    // Marks the listed rows read and redraws them; the slot's unread rows left, or nullopt when the
    // file could not be written (the counter then stays as it was).
    std::function<std::optional<int>()> markListed;
};

inline constexpr double kMarkAllReadFade = 300;

// The button, placed in the header at (content width - 25, status bar + 25); null when the slot
// has no unread row (or no such slot exists).
std::shared_ptr<platform::Button> makeMarkAllReadButton(app::AppContext& ctx, MarkAllRead marking);

// The same button for a list that counts for no slot (the pass deals): shown when `anyUnread`; "Oui"
// runs `markListed` (which marks the listed rows read in memory and in its file and redraws them)
// and fades the button; no counter of the app changes.
std::shared_ptr<platform::Button> makeListMarkAllButton(app::AppContext& ctx, bool anyUnread,
                                                        std::string message,
                                                        std::function<void()> markListed);

}  // namespace shell
