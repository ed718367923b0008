#pragma once

// `PAGE_Adherent`: the member pass, without a tab bar. Each build reads the member feed
// ("adherent.rss") under the bar "Les établissements participants", its items only checking codes;
// once it is read the member deals show for a stored code, else the code form. An accepted code is
// kept (`myAdh` of `adh.sqlite`) and never forgotten; the deals (`mybonsplansadherent` of
// `bpadherent.sqlite`, the rows the server no longer sends purged) are asked for, then the server
// is told the code (`json_adh.php`). A feed that cannot be had leaves the empty feed view.

#include "screens/passes/CodePass.h"

namespace screens::passes {

// The member pass's values.
CodePassLook memberLook();

class PAGE_Adherent : public CodePass {
  public:
    explicit PAGE_Adherent(app::AppContext& ctx);

  private:
    app::FeedSource feedSource() const override;
    std::optional<app::PassFeedResult> readFeed(std::string_view bytes, std::string* error) const override;
    void drawItemRow(platform::Row&, const app::CongressEvent&) override {}
    void tapItem(const app::CongressEvent&) override {}
};

}  // namespace screens::passes
