#pragma once

// `PAGE_WebviewPanier`: the basket overlay. A page of the edition's site (theURL: the basket page or
// the add page) in the web page frame under the header "Mon Panier" in the product section's
// colour, with the button "Revenir à mes achats" in place of the close button. It closes by that
// button, by the back key, or when the site goes to its order page; each closing starts one basket
// status refresh.

#include "shell/overlays/WebPageOverlay.h"

namespace screens {

class PAGE_WebviewPanier : public shell::WebPageOverlay {
  public:
    explicit PAGE_WebviewPanier(app::AppContext& ctx);

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void willHide() override;
    void load(platform::WebView& view) override;
    void onWebEvent(const platform::WebEvent& event) override;
    void close() override;

    bool closing_ = false;
};

// The label of the header's back button.
inline constexpr const char* kBackToShopping = "Revenir \nà mes achats";

}  // namespace screens
