#pragma once

// The film and show details, on the feed detail's frame: the picture frame, the identity (title,
// credits, and for a show the button of its web page), then the film's synopsis and showings, or the
// show's dates and description. Their header and bars take the edition's main colours; the back
// arrow and the back key lead to whichever screen was shown before.

#include "screens/feeds/FeedDetail.h"
#include "screens/feeds/ProgrammeTexts.h"

namespace screens::feeds {

class ProgrammeDetail : public FeedDetail {
  public:
    ProgrammeDetail(app::AppContext& ctx, Programme kind);

  private:
    std::string providerBar(const std::optional<std::string>& propulsor) const override;
    void drawBlocks(shell::DetailPage& page, const app::FeedStory& story) override;
    std::string returnTarget() const override;
    void goBack(const shell::BackArrow& arrow) override;

    const Programme kind_;
};

}  // namespace screens::feeds
