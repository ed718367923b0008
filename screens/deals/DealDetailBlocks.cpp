#include "screens/deals/DealDetailBlocks.h"

#include "shell/kit/Headings.h"

namespace screens::deals {

std::optional<std::string> dealValidityText(const std::optional<std::string>& start,
                                            const std::optional<std::string>& end) {
    if (!start || !end || start->empty() || end->empty()) return std::nullopt;
    return "Bon plan valide du " + shell::getdatestring(*start) + " au " + shell::getdatestring(*end);
}

}  // namespace screens::deals
