#pragma once

// The real app on the app harness for the city choice, the other editions page, the push overlay
// and the settings screen: the whole assembly, the real start-up and a scripted content server. The
// deal and news screens of other subsystems are stood in for by stand-ins that show what they read
// from the stores and the settings.

#include <string>
#include <vector>

#include "tests/support/AppHarness.h"
#include "tests/support/Replies.h"

namespace appscreens {

using platform::Json;
using platform::ScriptedReply;
using replies::TownContent;

inline platform::HeadlessOptions withResources(const std::string& platformName = "Android") {
    return apptest::device(platformName);
}

class AppScreens : public apptest::AppHarness {
  public:
    explicit AppScreens(platform::HeadlessOptions options = withResources())
        : AppHarness(std::move(options)) {
        assemble();
        // The deal list, showing the first slot's deals.
        standIn("PAGE_BonsPlans", {.title = "Bons Plans", .lines = [this](const platform::Params&) {
                                       return column("bp.sqlite", "SELECT titre FROM mybonsplans ORDER BY id",
                                                     "titre");
                                   }});
        // The details, showing the row they are opened on from the file and table the settings name.
        standIn("PAGE_BonsPlans_Fiche",
                {.title = "Fiche bon plan", .lines = [this](const platform::Params& p) {
                     return column(ctx.session.bpsqlitefile,
                                   "SELECT titre FROM " + ctx.session.bptablebdd + " WHERE bpnum = ?",
                                   "titre", {p.value("bpnum", std::string())});
                 }});
        standIn("PAGE_Actualites_Fiche",
                {.title = "Fiche actualité", .lines = [this](const platform::Params& p) {
                     return column(ctx.session.actusqlitefile,
                                   "SELECT titre FROM " + ctx.session.actutablebdd + " WHERE actunum = ?",
                                   "titre", {p.value("actunum", std::string())});
                 }});
    }

    // The start-up replies, and the content of each town.
    void serve(const Json& options, const std::vector<TownContent>& towns, double delayMs = 200) {
        replies::serveTowns(net(), options, towns, delayMs);
    }
    void serveTown(const TownContent& t, double delayMs = 200) { replies::serveTown(net(), t, delayMs); }
    Json withExtraSlots(Json o) { return replies::withExtraSlots(net(), std::move(o)); }
    // The parameters the stand-in was last built with.
    platform::Params openedWith(const std::string& scene) const {
        const apptest::Visit* v = visits.lastBuild(scene);
        return v ? v->params : platform::Params::object();
    }
};

}  // namespace appscreens
