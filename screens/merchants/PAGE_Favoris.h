#pragma once

// The favourites screen: the merchants the user marked on their merchant pages (`myFavs`), in the
// alphabetical order of their names, each with its address, thumbnail and gift-voucher badge; a tap
// opens the merchant's page.
//
// Every opener removes the screen first, so each arrival reads the favourites anew. With at least
// one favourite, the screen asks the lookup script for them all in one request (the activity
// indicator shows meanwhile), upserts the answer into the merchant cache and lists the favourites
// found there. Without any, nothing is asked and the empty state shows. A failed request shows the
// alert "Attention" with "Reéssayer" (the request again; the list shown stays until its answer) and
// "ok" (only closes), over the list built from what the cache holds. Only the latest request's
// answer builds the list; an answer that comes once the screen is gone is stored and draws nothing.

#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "screens/merchants/FavouritesList.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/lists/RowSpinners.h"

namespace screens::merchants {

class PAGE_Favoris : public shell::ScreenFrame {
  public:
    explicit PAGE_Favoris(app::AppContext& ctx);

    static constexpr const char* kTitle = "Mes Favoris";
    static constexpr const char* kBar = "Voici vos favoris par ordre alphabétique";
    static constexpr const char* kEmpty = "Vous n'avez ajouté aucun\n favoris pour le moment";

  private:
    HeaderText headerText(const platform::Params&) const override { return {kTitle}; }
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    void requestFavourites();
    void offerRetry();
    void buildList();
    void openMerchant(const std::string& asnumber);

    std::shared_ptr<platform::Group> view_;
    double listTop_ = 0;
    std::vector<std::string> favourites_;
    shell::RowSpinners spinners_;
    FavouritesList list_;
    // The number of the latest favourites request: only its answer builds the list.
    unsigned request_ = 0;
};

}  // namespace screens::merchants
