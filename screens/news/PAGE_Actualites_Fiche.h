#pragma once

// The news detail: one item of the channel being viewed (`quelleactu`), marked read in the
// channel's file before anything is drawn, the channel's counter and badges then following what
// stays unread. Below its header and the "Actualites" bar a scrolling page holds the title band,
// the masked photo area, the dates and the description. The share button opens the system share
// sheet on Apple devices and the sharing panel elsewhere, with the item's texts and page address.
// An item the channel does not hold (a pushed item not stored yet) shows "-" and nothing to share.

#include <memory>
#include <optional>
#include <string>

#include "app/AppContext.h"
#include "screens/news/NewsItemOpen.h"
#include "shell/detail/DetailPage.h"
#include "shell/detail/PictureFrame.h"
#include "shell/frames/ScreenFrame.h"

namespace screens::news {

class PAGE_Actualites_Fiche : public shell::ScreenFrame {
  public:
    explicit PAGE_Actualites_Fiche(app::AppContext& ctx);

  private:
    void prepare(const platform::Params& params) override;
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    void didShow(const platform::Params& params) override;
    void willHide() override;

    shell::DetailBlock titleBlock() const;

    std::string suffix_, actunum_, previous_, title_, text_;
    std::optional<NewsItem> item_;
    std::unique_ptr<shell::DetailPage> page_;
    std::unique_ptr<shell::PictureFrame> photo_;
};

}  // namespace screens::news
