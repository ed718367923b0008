#include "demo/OpenState.h"

namespace demo {

namespace {

constexpr int kDay = 24 * 60;
// An exceptional closing announced this many days ahead is sent as "coming" (shown greyed).
constexpr int kAnnounceDays = 14;
// Hours of an exceptional opening on a day the merchant is normally closed.
constexpr int kExceptionalOpen = 10 * 60, kExceptionalClose = 19 * 60;

Json periodObject(const Context& ctx, const RelativePeriod& p, const char* flag, int value) {
    Json o = Json::object();
    o[flag] = value;
    o["dateDbt"] = slashDate(ctx.day(p.start));
    o["dateFin"] = slashDate(ctx.day(p.end));
    o["motif"] = wireText(p.motif);
    return o;
}

}  // namespace

bool openAt(const WeeklyHours& hours, int weekday, int minutes) {
    auto on = [&](int day, int minute) {
        auto it = hours.find(day);
        if (it == hours.end()) return false;
        for (const auto& [open, close] : it->second)
            if (minute >= open && minute < close) return true;
        return false;
    };
    // Today's intervals, or yesterday's that run past midnight.
    return on(weekday, minutes) || on((weekday + 6) % 7, minutes + kDay);
}

OpenState openState(const Context& ctx, const Merchant& m) {
    OpenState s{m.hours ? Json(openAt(*m.hours, ctx.local.weekday, ctx.local.minutes) ? 1 : 0) : Json("ND"),
                0, 0};
    if (const auto& p = m.exceptionalOpening; p && p->start <= 0 && p->end >= 0) {
        s.ouvertExcep = periodObject(ctx, *p, "ouvert", 1);
        bool inHours = ctx.local.minutes >= kExceptionalOpen && ctx.local.minutes < kExceptionalClose;
        if (inHours) s.ouvert = 1;
    }
    if (const auto& p = m.exceptionalClosing; p && p->end >= 0) {
        if (p->start <= 0) {
            s.fermExcep = periodObject(ctx, *p, "ferme", 1);
            s.ouvert = 0;
        } else if (p->start <= kAnnounceDays) {
            s.fermExcep = periodObject(ctx, *p, "ferme", 2);
        }
    }
    return s;
}

}  // namespace demo
