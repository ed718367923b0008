#pragma once

// The catalogue screens in the real app on the harness: the product categories and products as the
// server sends them, the user placed, the product detail stood in for, and the row helpers of the
// deal screens' fixture (titles row by row, a tap on a row by its title).

#include <string>
#include <vector>

#include "tests/screens/deals/DealScreens.h"

namespace cataloguetest {

using platform::Json;

// A CategoryArray: entry "1" the whole category, then the sub-categories named (ids cat * 10 + i).
Json category(int cat, const std::string& name, const std::vector<std::string>& subs, int count = 5);
// The same with exactly the entries given, keyed "1".."k" (none: an empty map).
Json categoryWithEntries(int cat, const std::string& name, const std::vector<std::string>& entries,
                         int count = 5);

// A product item at `metres` north of the user, priced as given.
Json product(int id, const std::string& name, double metres, const Json& price, int cat = 1, int sscat = 11);

// A CommList from comm1 (products) or from comm0 (categories).
std::string commList(const std::vector<Json>& items, int first = 1);

class CatalogueScreens : public dealtest::DealScreens {
  protected:
    CatalogueScreens();

    void serveCategories(const Json& reply);
    void serveProducts(const std::vector<Json>& items, double delay = 30);
    // The category screen opened as the menu row does (kept when it exists).
    void openCategories(double wait = 300);
    // The product list opened as the category screens do: removed first, built anew.
    void openList(const std::string& cat, const Json& sscat, const std::string& catname = "Mode",
                  const std::string& sscatnom = "Vêtements", double wait = 300);
    // Taps a tab of the product list by its label.
    bool pressTab(const std::string& label);
    // The back arrow of the header.
    void tapBack();
    // The texts of a drawn row, in drawing order.
    std::vector<std::string> rowTexts(const std::string& title) const;
};

}  // namespace cataloguetest
