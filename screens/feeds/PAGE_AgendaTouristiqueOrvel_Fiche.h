#pragma once

// `PAGE_AgendaTouristiqueOrvel_Fiche`: one event of the agenda feed. Under the header and the
// provider bar, the page stacks the title tag, the picture frame, the identity (title, address,
// contact lines, the web page's button), the action band (map, call, mail), the dates and hours of
// its opening periods and its description. Opened by the agenda list only, it goes back to it.

#include "screens/feeds/FeedDetail.h"

namespace screens::feeds {

class PAGE_AgendaTouristiqueOrvel_Fiche : public FeedDetail {
  public:
    explicit PAGE_AgendaTouristiqueOrvel_Fiche(app::AppContext& ctx);

  private:
    std::string providerBar(const std::optional<std::string>& propulsor) const override;
    void drawBlocks(shell::DetailPage& page, const app::FeedStory& story) override;
    std::string returnTarget() const override;
    // Back to the list only when it was the screen before; otherwise the arrow does nothing.
    void goBack(const shell::BackArrow& arrow) override;

    shell::DetailBlock titleTagBlock(const app::FeedStory& story) const;
    void openMap(const app::FeedStory& story);
};

}  // namespace screens::feeds
