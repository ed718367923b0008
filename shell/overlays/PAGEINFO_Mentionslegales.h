#pragma once

// `PAGEINFO_Mentionslegales`: the app's legal notice, one scrolling column of blocks (LegalBlocks.h)
// under the page header, opened from the side menu's information button; its back button and the
// back key lead home.

#include <memory>

#include "app/AppContext.h"
#include "platform/widget/ScrollView.h"
#include "shell/frames/ScreenFrame.h"
#include "shell/overlays/LegalBlocks.h"

namespace shell {

class PAGEINFO_Mentionslegales : public ScreenFrame {
  public:
    explicit PAGEINFO_Mentionslegales(app::AppContext& ctx);

    platform::ScrollView* scrollView() const { return scroll_.get(); }

  private:
    HeaderText headerText(const platform::Params& params) const override;
    void drawContent(platform::Group& view, const platform::Params& params) override;
    // Draws one block with its top at y; returns its bottom.
    double drawBlock(const LegalBlock& block, double top);
    void open(const std::string& url);

    std::shared_ptr<platform::ScrollView> scroll_;
};

inline constexpr const char* kLegalNoticeTitle = "Mentions légales régissant cette application";

}  // namespace shell
