#pragma once

// The product page in the real app on the harness: the server's product and merchant replies
// scripted, rows seeded into the caches, the user placed, the screens it leads to stood in for.

#include <string>
#include <vector>

#include "app/scene/MerchantParams.h"
#include "screens/catalogue/PAGE_Catalogue_Fiche.h"
#include "tests/screens/catalogue/CatalogueScreens.h"
#include "tests/screens/deals/DealDetail.h"

namespace producttest {

using dealtest::Shop;
using platform::Json;
using platform::ScriptedReply;

// A product item of "comm1": the catalogue fixture's product with its photos, price and promotion.
struct Item {
    int id = 8004;
    std::string name = "Lampe frontale";
    std::string as = "AS1";  // the product's own merchant column
    std::string prix = "24.90";
    std::string label = "", promo = "0", former = "";
    std::string photo = "--", photo2 = "--", photo3 = "--";
    std::string text = "Une lampe pour la nuit.";
    // More fields of the item, as given (the ordering terms, the variants, the stock).
    Json fields = Json::object();
};
Json productItem(const Item& item);

class ProductDetail : public dealtest::DealDetail {
  protected:
    explicit ProductDetail(const std::string& platformName = "Android", bool realHome = false);

    // The replies of the next openings: the product, and the merchants (AS1 when none is given).
    void serve(const Item& item, double delay = 30);
    void serveMerchant(const Shop& shop, double delay = 30);
    // Opens the page as an opener does, from `from` (a stand-in, or nothing), removed first, and
    // lets both replies come.
    void openProduct(const std::string& prodnum = "8004", const std::string& asnumber = "AS1",
                     const std::string& from = "PAGE_Catalogue_Listing", double wait = 600);
    screens::catalogue::PAGE_Catalogue_Fiche* page() const;
    // Scrolls the page to its end, where the action bar is.
    void scrollToBottom();
    // The header's title as shown.
    std::string headerTitle() const;
    // The texts of the title and price block, in drawing order.
    std::vector<std::string> titlePriceTexts() const;
};

}  // namespace producttest
