/*
 * Asks the server about the contest and fits the session flag and the home grid to the answer.
 */
#include "app/ContestCheck.h"

#include "app/ServerRequest.h"
#include "app/scene/SceneNames.h"
#include "app/sync/CommList.h"

namespace app {

void sendContestCheck(AppContext& ctx) {
    ctx.requests.post({.script = "jsonjc.php",
                       .lead = {{"whereFrom", "tavelojc"}, {"jcconcours", "1"}},
                       .common = CommonFields::CityVersion,
                       .town = TownRule::AnyTown},
                      [&ctx](const ServerReply& reply) { handleContestCheck(ctx, reply.body); });
}

void handleContestCheck(AppContext& ctx, const std::optional<std::string>& body) {
    EditionConfig& g = ctx.config;
    bool& isjeuxconcours = ctx.session.isjeuxconcours;
    // Reset first, so that a failed request ends as false. The tile is removed only after a list
    // was read; without one, the grid stays as it is.
    isjeuxconcours = false;
    std::optional<CommList> list = body ? CommList::parse(*body) : std::nullopt;
    if (list) {
        for (const auto& item : *list) {
            const platform::Json* flag = platform::jsonAt(item, 0);
            if (flag && flag->is_string() && flag->get<std::string>() == "oui") isjeuxconcours = true;
        }
        if (!isjeuxconcours) {
            for (auto it = g.btnaccueil.rbegin(); it != g.btnaccueil.rend(); ++it) {
                if (it->goto_ != scene::PAGE_JeuxConcours) continue;
                // A reverse iterator's `base()` lies one element further on: for the tile at index
                // 8, `it.base()` is index 9 and `std::next(it).base()` is 8. The erase invalidates
                // the iterators, hence the `break`; only the last matching tile goes.
                g.btnaccueil.erase(std::next(it).base());
                break;
            }
        }
    }
    ctx.session.testJSON.JSON_jc = true;
    ctx.sys.native.setActivityIndicator(false);
}

}  // namespace app
