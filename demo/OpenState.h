#pragma once

#include "demo/Scripts.h"

namespace demo {

// A merchant's opening state at the time of the request, in its wire forms.
struct OpenState {
    Json ouvert;       // the number 1 or 0, or the text "ND" when no hours are known
    Json ouvertExcep;  // the number 0, or {ouvert, dateDbt, dateFin, motif}
    Json fermExcep;    // the number 0, or {ferme, dateDbt, dateFin, motif}
    bool openNow() const { return ouvert.is_number() && ouvert.get<int>() == 1; }
};

OpenState openState(const Context& ctx, const Merchant& m);

// Whether weekly hours hold the given weekday (0 = Sunday) and minute, a close past midnight included.
bool openAt(const WeeklyHours& hours, int weekday, int minutes);

}  // namespace demo
