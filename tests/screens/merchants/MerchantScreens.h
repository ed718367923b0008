#pragma once

// The merchant categories, sub-categories and list in the real app on the harness: the user placed,
// the merchant page and home screen stood in for, replies of the category and list scripts built
// from small records, and what the tables show row by row.

#include <optional>
#include <string>
#include <vector>

#include "app/BackKey.h"
#include "app/EditionRecords.h"
#include "platform/display/Text.h"
#include "platform/widget/TableView.h"
#include "tests/support/AppHarness.h"

namespace merchanttest {

using platform::Json;

// The user's place, and places at a distance north of it (metres on the distances' sphere).
inline constexpr double kUserLat = 45.0, kUserLon = 6.0;
std::string northOf(double metres);

// A category with sub-categories named as given (keys "1".."k", ids cat * 100 + i, counts i).
app::MerchantCategory category(int id, const std::string& catnumber, const std::string& nom,
                               const std::vector<std::string>& subs, const std::string& nbcomm = "7");
// The same as a CategoryArray item of the category script.
Json categoryItem(const std::string& catnumber, const std::string& nom, const std::vector<std::string>& subs,
                  int count = 7);

// A merchant of the list script (36 positions).
struct Shop {
    std::string as;
    std::string nom;
    int comnum = 1000;
    double metres = 100;  // north of the user
    std::string cat1 = "101", cat2 = "10101";
    std::string adh = "0", cheq = "0", fidcol = "--", fidind = "--";
    std::string ext = "0";  // the thumbnail's address
    Json ouvert = 1;
    Json ouvertExcep = 0;
    Json fermExcep = 0;
    std::string adresse = "2 rue du Lac";
};
Json shopItem(const Shop& s);
std::string listReply(const std::vector<Shop>& shops);

class MerchantScreens : public apptest::AppTest {
  protected:
    MerchantScreens();

    platform::TableView* table() const;
    // The first text of each drawn row: a heading's text, a category's or merchant's title, the
    // banner's two lines.
    std::vector<std::string> rowTitles() const;
    platform::Row* rowOf(const std::string& title) const;
    static platform::Text* titleOf(const platform::Row& row);
    // A drawn child of a row by name, and a text of the row holding the piece.
    static platform::DisplayObject* childNamed(const platform::Row& row, const std::string& name);
    bool tapRow(const std::string& title);
    // The back arrow beside the menu button.
    void tapBackArrow();
    // The categories as a home tile or menu row opens them (removed first), in the mode given.
    void openCategories(bool openNow = false, double wait = 300);
    // The list as a category screen opens it, and its reply let come.
    void openList(const std::string& cat, const std::string& sscat = "0",
                  const std::string& catname = "Alimentation", const std::string& sscatnom = "",
                  double wait = 300);
    void serveList(const std::vector<Shop>& shops, double delayMs = 50);
};

}  // namespace merchanttest
