#pragma once

// The deal screens in the real app on the harness: deals seeded into the slots' files, the user
// placed, the details stood in for, and what the list shows row by row.

#include <string>
#include <vector>

#include "app/BackKey.h"
#include "platform/display/Text.h"
#include "platform/widget/Button.h"
#include "platform/widget/TableView.h"
#include "tests/screens/support/ListScreens.h"
#include "tests/screens/support/StoreRows.h"

namespace dealtest {

using platform::Json;
using screentest::Record;

// The user's place, and places at a distance north of it (metres on the distances' sphere).
inline constexpr double kUserLat = 45.0, kUserLon = 6.0;
inline std::string northOf(double metres) {
    return std::to_string(kUserLat + metres / (6367000.0 * 3.14159265358979323846 / 180.0));
}

// A deal at `metres` north of the user, starting on `start` ("DD MM YYYY").
inline Record deal(const std::string& bpnum, const std::string& titre, double metres = 0,
                   const std::string& start = "01 03 2024") {
    return {{"bpnum", bpnum},
            {"titre", titre},
            {"texte", ""},
            {"asnumber", "AS" + bpnum},
            {"nom", "Chez " + bpnum},
            {"latitude", northOf(metres)},
            {"longitude", std::to_string(kUserLon)},
            {"photo", ""},
            {"ext", ""},
            {"date_dbt", start},
            {"date_fin", "30 12 2030"},
            {"read", "0"},
            {"timestampfin", "0"},
            {"timestampdbt", "0"},
            {"theme", ""},
            {"section", ""},
            {"cat", "1"},
            {"sscat", "1"},
            {"photo2", ""},
            {"photo3", ""},
            {"promo", "0"}};
}
inline Record with(Record r, const std::string& column, const std::string& value) {
    r[column] = value;
    return r;
}

class DealScreens : public screentest::ListScreens {
  protected:
    DealScreens() {
        assemble();
        standIns({"PAGE_BonsPlans_Fiche", "PAGE_Catalogue_Fiche", "PAGE_Accueil", "PAGE_ChoixVille"});
        app::installBackKey(ctx);
        *ctx.session.centerPoint = {kUserLat, kUserLon};
        // As the start-up sets it.
        ctx.config.rowTitleFont = platform::kSystemFontBold;
        net().on("json_bp.php", platform::ScriptedReply::ok("{}", 30));
    }
    void seed(const std::vector<Record>& deals, const std::string& file = "bp.sqlite") {
        screentest::seedDeals(host.files, deals, file);
    }
    // Opens the list as a tile does, and lets the reply come.
    void openList(Json params = Json::object(), double wait = 500) {
        goTo("PAGE_BonsPlans", std::move(params));
        advance(wait);
    }
    std::vector<std::string> readFlags(const std::string& file = "bp.sqlite") const {
        return column(file, "SELECT read FROM mybonsplans ORDER BY bpnum", "read");
    }
};

}  // namespace dealtest
