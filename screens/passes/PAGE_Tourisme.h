#pragma once

// `PAGE_Tourisme`: the tourism pass, named by the app options (`passTourismeNom`). Its tabs are
// "Mon pass", "Bons plans" and "Etablissements", the last one opened first: the establishments of
// the tourism feed ("tourisme.rss"), inert rows of a title and a description with the
// establishment's picture. The first read of each build goes to "Mon pass" (the card for a stored
// code, else the code form); later reads list the establishments. A code that an establishment
// carries is kept alone (`myHotel` of `congres.sqlite`, no validity window) until "se deconnecter",
// whatever later feeds hold, and the server is told it (`json_tourisme.php`). The deals tab lists
// the deals reserved for the pass's holders (`mybonsplanstourisme` of `bptourisme.sqlite`).

#include "screens/passes/CodePass.h"

namespace screens::passes {

// The tourism pass's values, for the pass of this name.
CodePassLook tourismLook(const std::string& passName);

class PAGE_Tourisme : public CodePass {
  public:
    explicit PAGE_Tourisme(app::AppContext& ctx);

  private:
    app::FeedSource feedSource() const override;
    std::optional<app::PassFeedResult> readFeed(std::string_view bytes, std::string* error) const override;
    void drawItemRow(platform::Row& row, const app::CongressEvent& item) override;
    void tapItem(const app::CongressEvent&) override {}
};

}  // namespace screens::passes
