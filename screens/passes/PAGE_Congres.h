#pragma once

// `PAGE_Congres`: the congress pass. The list tab lists the congresses and events of the congress
// feed ("congresorvel.rss"): the thumbnail, the title, the place and the date line, a touch opening
// the event's detail (PAGE_Congressiste_Fiche); the deals tab lists the deals reserved for congress
// visitors (`mybonsplanscongres`); the pass tab takes a congress code and shows the pass card. An
// accepted code is kept on the device only (`myCongres` of `congres.sqlite`).

#include "screens/passes/CodePass.h"

namespace screens::passes {

// The congress pass's values.
CodePassLook congressLook();

class PAGE_Congres : public CodePass {
  public:
    explicit PAGE_Congres(app::AppContext& ctx);

  private:
    app::FeedSource feedSource() const override;
    std::optional<app::PassFeedResult> readFeed(std::string_view bytes, std::string* error) const override;
    void drawItemRow(platform::Row& row, const app::CongressEvent& item) override;
    void tapItem(const app::CongressEvent& item) override;
};

// The date line of a congress item: "Le " and its day when it starts and ends on one day, else
// "Du ", the first day, " au " and the last.
std::string congressDateLine(const app::CongressEvent& item);

}  // namespace screens::passes
