#pragma once

// `PAGE_Congressiste_Fiche`: one item of the congress feed, opened by a touch on a row of the
// congress pass's list tab (`story`). Under the header (titled with the item) the date band, then
// the page: the picture frame, the title, "Lieu : " and the place sliding in, the link line
// (PassLink.h) opening the web page overlay, and the description. Its back arrow leads back to
// PAGE_Congres only when that was the screen before; the back key always does.

#include <memory>

#include "app/feeds/CongressEvent.h"
#include "shell/detail/DetailPage.h"
#include "shell/detail/PictureFrame.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::passes {

class PAGE_Congressiste_Fiche : public shell::ScreenFrame {
  public:
    explicit PAGE_Congressiste_Fiche(app::AppContext& ctx);

    shell::DetailPage* page() const { return page_.get(); }
    shell::PictureFrame* pictureFrame() const { return picture_.get(); }

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;
    void goBack(const shell::BackArrow& arrow) override;

    shell::DetailBlock informationBlock(const app::CongressEvent& story);
    void openLink(const std::string& link);

    std::unique_ptr<shell::DetailPage> page_;
    std::unique_ptr<shell::PictureFrame> picture_;
};

// The date band's text, upper-cased: "LE " and the day, or "DU ", the first day, " AU " and the
// last.
std::string passEventDateBand(const app::CongressEvent& story);

}  // namespace screens::passes
