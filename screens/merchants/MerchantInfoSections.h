#pragma once

// The merchant page's "INFOS GENERALES" and "DESCRIPTION" sections.
//
// "INFOS GENERALES" shows unless the edition hides the gift cheques (`affCheqKdo` false) and the
// merchant gives no free parking ticket (`parking` "0"). Its lines, each led by a 32 by 24 icon, in
// 10-point dark grey: with `affCheqKdo`, "Accepte les chèques cadeaux " + `cheqKdo` when the
// merchant's `cheq` is "1", else "N'accepte pas les chèques cadeaux " + `cheqKdo`; with `parking`
// "1", "Ticket parking gratuit". "DESCRIPTION" always shows: its bar, then the cleaned description.

#include <string>
#include <vector>

#include "app/AppContext.h"
#include "screens/merchants/MerchantShown.h"
#include "shell/detail/DetailPage.h"

namespace screens::merchants {

struct InfoLine {
    std::string text;
    std::string icon;  // resource file
};
std::vector<InfoLine> infoLines(bool affCheqKdo, const std::string& cheqKdo, const ShownMerchant& m);

// The section, or an empty block (no height) without lines.
shell::DetailBlock infosSection(app::AppContext& ctx, const std::vector<InfoLine>& lines,
                                const std::string& color);
shell::DetailBlock descriptionSection(app::AppContext& ctx, const ShownMerchant& m, const std::string& color);

}  // namespace screens::merchants
