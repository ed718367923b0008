#pragma once

// The frame of the feed details (an event of the agenda, a film, a show): the header titled with
// the record and its provider's logo, the provider bar under it, and the page of stacked blocks the
// screen draws from the record it was given (`story`). It names the record for analytics
// (`fluxFicheNom`), declares its way back, and removes its picture frame as it begins to hide.
// Each detail is built anew at every opening: the list removes it first.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "app/feeds/FeedStory.h"
#include "shell/detail/DetailPage.h"
#include "shell/detail/IdentityBlock.h"
#include "shell/detail/PictureFrame.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::feeds {

class FeedDetail : public shell::ScreenFrame {
  public:
    // The page and its picture frame, once built (the frame is null without a picture, and once the
    // screen has begun to hide).
    shell::DetailPage* page() const { return page_.get(); }
    shell::PictureFrame* pictureFrame() const { return picture_.get(); }

  protected:
    FeedDetail(app::AppContext& ctx, shell::FrameOptions frame, std::optional<std::string> color);

    // The provider bar's text, from the provider the list left in the session.
    virtual std::string providerBar(const std::optional<std::string>& propulsor) const = 0;
    virtual void drawBlocks(shell::DetailPage& page, const app::FeedStory& story) = 0;
    // The back key's target, set each time the screen has come into view.
    virtual std::string returnTarget() const = 0;

    // The picture frame of the record's `photo`, when it has one.
    void addPicture(shell::DetailPage& page, const app::FeedStory& story);
    // The "Informations / Réservations" button opening the address outside the app, in the section's
    // dark shade (its plain shade while pressed); none unless the address is a web address.
    std::optional<shell::LinkButton> linkButton(const app::FeedText& address) const;
    platform::Color paletteColor(const std::string& key) const;

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    // The header's and the bar's palette key (none: `maincolor` and `secondarycolor`).
    const std::optional<std::string> color_;
    std::unique_ptr<shell::DetailPage> page_;
    std::unique_ptr<shell::PictureFrame> picture_;
};

}  // namespace screens::feeds
