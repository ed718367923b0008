/*
 * The result is built in two layers: the regular state sets the text and colour first, then an
 * exceptional opening or a closing in force appends its reason and may replace the colour. The map
 * overload looks the merchant up and hands its state to the first.
 */
#include "screens/merchants/OpeningStateLine.h"

namespace screens::merchants {

namespace {

const platform::Color kGreen{0.3, 0.6, 0.27, 1};
const platform::Color kRed{1, 0, 0, 1};

}  // namespace

OpeningStateLine openingStateLine(const app::CommerceOpenState& state) {
    using app::OpenNow;
    const bool excepOpen = state.ouvertExcep.ouvert == 1;
    const bool closing = state.fermExcep.ferme == 1;
    OpeningStateLine line;
    line.glyph = excepOpen && state.ouvert == OpenNow::Closed ? "EXCLAMATION_TRIANGLE" : "CLOCK_O";
    switch (state.ouvert) {
        case OpenNow::Open:
            line.text = "Ouvert";
            line.color = kGreen;
            break;
        case OpenNow::Closed:
            line.text = "Fermé";
            line.color = kRed;
            break;
        case OpenNow::NotDefined:
            line.color = platform::Color::grey(0.9);
            break;
    }
    // A closing wins over an exceptional opening: with both flags at 1, the last branch appends
    // the closing's reason in red. An exceptional opening with no known hours matches no branch,
    // so its text stays empty.
    if (excepOpen && !closing && state.ouvert == OpenNow::Open) {
        line.text += " | " + state.ouvertExcep.motif;
    } else if (excepOpen && !closing && state.ouvert == OpenNow::Closed) {
        line.text += " | " + state.ouvertExcep.motif;
        line.color = platform::Color::grey(0.7);
    } else if (closing) {
        line.text += " | " + state.fermExcep.motif;
        line.color = kRed;
    }
    return line;
}

std::optional<OpeningStateLine> openingStateLine(const app::OpenStateMap& states, const std::string& comnum) {
    auto it = states.find(comnum);
    if (it == states.end()) return std::nullopt;
    return openingStateLine(it->second);
}

}  // namespace screens::merchants
