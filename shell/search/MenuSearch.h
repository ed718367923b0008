#pragma once

// The search of the side menu: its field and its validate and cancel buttons in the search bar,
// the user and city blocks below the bar, the search request, the storing of its hits and the
// results list that covers the menu while the stage is pushed off screen.

#include <memory>
#include <string>

#include "app/AppContext.h"
#include "app/ServerRequest.h"
#include "platform/widget/TableView.h"
#include "shell/search/SearchHits.h"

namespace shell {

class SideMenu;

// One results list: the hits it shows and the text of the search that found them.
struct SearchResults {
    std::string text;
    SearchResultSet set;
};

class MenuSearch : public std::enable_shared_from_this<MenuSearch> {
  public:
    static constexpr const char* kScript = "json_search_v2_multiV.php";
    // The request channel of the search: a newer search supersedes the one still out.
    static constexpr const char* kChannel = "menu search";

    MenuSearch(app::AppContext& ctx, SideMenu& menu);

    // The field (off screen) and the validate and cancel buttons, in the search bar.
    void buildField(platform::Group& searchBar);
    // The user block (with the account feature) and the city block, below the search bar.
    void buildBlocks();

    // A text longer than 2 bytes runs the search; a shorter one only shows the alert.
    void submit(const std::string& text);
    // Sends one search; a search sent earlier and not answered yet is dropped.
    void runSearch(const std::string& text);
    // The per-frame listener: runs the search a detail page asked for, once, when it is due (asked
    // for and allowed).
    void researchLastRequest();
    bool researchDue() const { return !lastrequest_.empty() && lastrequestok_; }
    // The search a detail page asks for (`lastrequest`), and its go-ahead once the results' screen
    // is back (`lastrequestok`).
    void rememberRequest(const std::string& text) { lastrequest_ = text; }
    void allowResearch() { lastrequestok_ = true; }

    // Leaving the search: the reply of a search still out is dropped when it comes.
    void cancelPending();
    // Removes the results list, if one is up.
    void removeResults();
    bool hasResults() const;
    // The field emptied and parked out of sight.
    void clearField();

  private:
    void onFieldEvent(const platform::TextFieldEvent& e);
    void onValidate();
    void onCancel();
    void onReply(const std::string& text, const app::ServerReply& reply);
    void showNetworkError(const std::string& text);
    void showResults(std::shared_ptr<SearchResults> results);
    void touchResult(const platform::RowTouchEvent& e, const SearchResults& results);
    void openHit(const SearchHit& hit, const std::string& text);
    void dropKeyboard();
    void hideAnyOverlay(double time);

    app::AppContext& ctx;
    SideMenu& menu_;
    std::string lastrequest_;
    bool lastrequestok_ = false;
};

}  // namespace shell
