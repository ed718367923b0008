#pragma once

// The merchant page in the real app on the harness: merchants seeded into the cache, the refresh
// answered by the scripted list script, the user placed, the screens it leads to stood in for.

#include <optional>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "platform/headless/ScriptedHttp.h"
#include "platform/widget/Button.h"
#include "screens/merchants/PAGE_Commerces_Fiche.h"
#include "tests/support/AppHarness.h"

namespace merchantpage {

using platform::Json;

inline constexpr double kUserLat = 45.0, kUserLon = 6.0;
std::string northOf(double metres);

// A merchant item of the list script (36 positions), as far as a test cares.
struct Shop {
    std::string as = "as1";
    std::string nom = "Cafe du Lac";
    int comnum = 1001;
    double metres = 150;  // north of the user
    std::string adresse = "2 rue du Lac";
    std::string tel = "04 79 60 12 34";
    std::string mail = "contact@cafedulac.fr";
    std::string site = "0";
    std::string cheq = "0", parking = "0";
    std::vector<std::string> photos = {"0", "0", "0"};
    std::string description = "Un café au bord du lac.";
    std::string facebook = "--", fbid = "--", instagram = "--";
    Json ouvert = 1;
    Json ouvertExcep = 0;
    Json fermExcep = 0;
    Json action = 0;
    Json onlineShop = "0";
};
Json item(const Shop& s);
std::string reply(const std::vector<Shop>& shops);
// An exceptional period of the list script.
Json period(const char* flag, int value, const std::string& motif);

class MerchantPage : public apptest::AppTest {
  protected:
    explicit MerchantPage(const std::string& platformName = "Android");

    // Stores the shops in the merchant cache, as a list did.
    void cache(const std::vector<Shop>& shops);
    // The refresh answers these shops after `delay` ms.
    void serve(const std::vector<Shop>& shops, double delay = 100);
    // Opens the page as an opener does: from `from` (a stand-in, or nothing), removed first.
    void open(const std::string& asnumber = "as1", const std::string& from = "PAGE_Commerces_List",
              Json params = Json::object(), double wait = 500);

    screens::merchants::PAGE_Commerces_Fiche* page() const;
    platform::Button* button(const std::string& id) const;
    bool tapButton(const std::string& id);
    // The ids of the action bar's buttons, left to right.
    std::vector<std::string> actionIds() const;
    // The texts of the page's scroll view, top to bottom (each Text once, by its place on the page).
    std::vector<std::string> pageTexts() const;
    std::string headerTitle() const;
    // The texts of one section of the page's column, top to bottom.
    std::vector<std::string> sectionTexts(screens::merchants::MerchantSection section) const;
};

}  // namespace merchantpage
