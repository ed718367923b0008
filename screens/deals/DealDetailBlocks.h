#pragma once

// The validity text of the deal detail's body, worked out from the deal's dates.

#include <optional>
#include <string>

namespace screens::deals {

// "Bon plan valide du <start> au <end>", each date written out; none unless both dates are set.
std::optional<std::string> dealValidityText(const std::optional<std::string>& start,
                                            const std::optional<std::string>& end);

}  // namespace screens::deals
