#pragma once

// The deal detail in the real app on the harness: deals seeded into a slot's or a pass's file,
// merchants into the merchant cache, the user placed, the screens it leads to stood in for.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/merchants/MerchantCache.h"
#include "app/scene/DealParams.h"
#include "platform/widget/Button.h"
#include "screens/deals/PAGE_BonsPlans_Fiche.h"
#include "tests/screens/deals/DealScreens.h"
#include "tests/support/Replies.h"
#include "tests/support/TestImages.h"

namespace dealtest {

// A merchant of the cache, `metres` north of the user.
struct Shop {
    std::string as = "AS1";
    std::string nom = "Cafe du Lac";
    double metres = 150;
    std::string tel = "04 79 60 12 34";
    std::string mail = "contact@cafedulac.fr";
};

inline Json shopItem(const Shop& s) {
    Json item = replies::merchant({.as = s.as, .nom = s.nom});
    item[5] = s.tel;
    item[8] = northOf(s.metres);
    item[9] = std::to_string(kUserLon);
    item[20] = s.mail;
    return item;
}

// The bytes of a PNG of that size.
inline std::string pngOf(const std::string& name, int w, int h, int r = 200, int g = 120, int b = 40) {
    std::ifstream in(testsupport::writeTestImage(name, w, h, r, g, b), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DealDetail : public apptest::AppTest {
  protected:
    // With `realHome`, the home screen is the app's own (its tile badges), for a real start-up.
    explicit DealDetail(const std::string& platformName = "Android", bool realHome = false)
        : apptest::AppTest(apptest::device(platformName)) {
        assemble();
        standIns({"PAGE_BonsPlans", "PAGE_Commerces_Fiche", "PAGE_Congres", "PAGE_Tourisme", "PAGE_Adherent",
                  "PAGE_Commerces_Map", "PAGE_ChoixVille", "PAGE_Push"});
        if (!realHome) standIn("PAGE_Accueil");
        app::installBackKey(ctx);
        *ctx.session.centerPoint = {kUserLat, kUserLon};
    }

    void seed(const std::vector<Record>& deals, const std::string& file = "bp.sqlite") {
        screentest::seedDeals(host.files, deals, file);
    }
    void cache(const std::vector<Shop>& shops) {
        std::vector<Json> items;
        for (const Shop& s : shops) items.push_back(shopItem(s));
        ASSERT_TRUE(app::refillCommerces(host.files, replies::text(replies::commList(items))).ok);
    }
    // Opens the detail as an opener does: from `from` (a stand-in, or nothing), removed first.
    void open(const std::string& bpnum, const std::string& asnumber = "AS1",
              std::optional<std::string> fromwhere = std::nullopt,
              const std::string& from = "PAGE_BonsPlans") {
        if (!from.empty()) goTo(from);
        host.scenes.removeScene("PAGE_BonsPlans_Fiche", true);
        host.scenes.gotoScene("PAGE_BonsPlans_Fiche",
                              {platform::Effect::SlideLeft, 400,
                               app::DealDetailParams{bpnum, asnumber, std::move(fromwhere)}.toParams()});
        advance(500);
    }
    screens::deals::PAGE_BonsPlans_Fiche* detail() const {
        return dynamic_cast<screens::deals::PAGE_BonsPlans_Fiche*>(
            host.scenes.getScene("PAGE_BonsPlans_Fiche"));
    }
    // The detail scene whose buttons the helpers below look for.
    std::string detailScene = "PAGE_BonsPlans_Fiche";
    platform::Button* button(const std::string& id) const;
    bool tapButton(const std::string& id);
    // The ids of the action bar's buttons, left to right.
    std::vector<std::string> actionIds() const;
};

}  // namespace dealtest
