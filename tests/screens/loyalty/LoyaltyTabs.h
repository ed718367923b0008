#pragma once

// The loyalty card's other tabs on the app harness: the merchants tab's server answers, the gifts'
// answers and what the rows of their lists show.

#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/widget/TableView.h"
#include "tests/screens/loyalty/LoyaltyScreen.h"

namespace loyaltytest {

// A loyalty merchant `metres` north of the user's default position (the edition's centre), its
// thumbnail at http://img.test/<as>.png.
replies::Merchant loyaltyShop(const std::string& as, const std::string& nom, double metres,
                              const std::string& adh = "0");
// The latitude, as the cache writes it, that lies `metres` north of the edition's centre.
std::string latitudeNorth(double metres);

// One Gift item: id, name, merchant, points, picture, description, thumbnail.
Json gift(const std::string& nom, const std::string& magasin, Json points, const std::string& photo = "0",
          const std::string& vignette = "0", const std::string& descr = "Un cadeau");

class LoyaltyTabs : public LoyaltyScreen {
  public:
    // json.php answers the loyalty category with these merchants.
    void serveLoyaltyMerchants(const std::vector<replies::Merchant>& shops, double delayMs = 100);
    void serveLoyaltyMerchants(ScriptedReply reply);
    void serveGifts(const std::vector<Json>& gifts, double delayMs = 100);
    // The pictures of these merchants, as the image server answers them.
    void servePicture(const std::string& as, double delayMs = 300);

    platform::TableView* merchants() const;
    platform::TableView* gifts() const;
    // The first text of every row (a heading's text, a merchant's or gift's name), top to bottom.
    std::vector<std::string> firstTexts(platform::TableView* table);
    // Taps the row at this index (scrolled into view first).
    void tapRowAt(platform::TableView& table, std::size_t index);
    // The gifts tab, through the tab handler (no tab button shows it).
    void openGifts();
};

platform::DisplayObject* childNamed(platform::Row& row, const std::string& name);
std::string fileBytes(const std::string& path);

}  // namespace loyaltytest
