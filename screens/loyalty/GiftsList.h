#pragma once

// The table of the loyalty card's gifts (`createTableCadeauxAndFillIt`). Its first row, 180 points
// high on a dark grey band, greets the member: signed in, their name, card number and collective
// points with the button "Se déconnecter"; signed out, "Veuillez vous identifier" with the button
// "Se connecter". The row reads the sign-in state each time it is drawn. Then the tier headings in
// the side menu's category colour and one row per gift: the name in white on a pink label fitted to
// it, the merchant, the points, the whole description (its height measured once, when the answer
// was read), a pink bar along the left edge and, at the top right, a grey slot with a small spinner
// while the screen is shown, where the thumbnail comes from the image cache at once or is fetched
// 2000 ms after the row is drawn, while the row is still there.

#include <functional>
#include <memory>
#include <vector>

#include "app/AppContext.h"
#include "app/loyalty/Gifts.h"
#include "platform/widget/TableView.h"
#include "screens/loyalty/MemberCards.h"
#include "shell/lists/RowSpinners.h"

namespace screens::loyalty {

struct GiftsListLook {
    static constexpr double kHeaderHeight = 180;
    static constexpr double kGiftRowBase = 110;  // plus the description's height
    static constexpr double kDescrWidth = 280;
    static constexpr double kDescrFontSize = 10;
    static constexpr double kSlotWidth = 120;
    static constexpr double kSlotHeight = 80;
    static constexpr double kThumbnailDelay = 2000;
};

// The height of a description laid out as the row draws it.
double measureGiftDescr(const std::string& descr);

// What the header row shows and what its button does, asked each time it is drawn.
struct GiftsHeader {
    std::function<bool()> signedIn;      // loadAdelyaUser
    std::function<HeaderLines()> lines;  // the member's lines, while signed in
    std::function<void()> onSignIn, onSignOut;
};

// The gifts sorted, their description heights in the same order, and the rows under the header.
struct GiftsContent {
    std::vector<app::Gift> gifts;
    std::vector<double> hauteurtxt;
    std::vector<app::GiftRow> rows;
};
GiftsContent giftsContent(std::vector<app::Gift> sorted, const std::vector<double>& tiers);

std::shared_ptr<platform::TableView> createTableCadeauxAndFillIt(app::AppContext& ctx, double top,
                                                                 shell::RowSpinners& spinners,
                                                                 GiftsContent content, GiftsHeader header);

}  // namespace screens::loyalty
