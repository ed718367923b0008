#pragma once

// The showings of a film, or the dates of a show: under the section bar, a dark grey panel as wide
// as the screen with a pink band per day and the day's time chips in one row under it, 52 points
// apart. A row with more chips than the screen holds scrolls sideways instead of wrapping.

#include <string_view>
#include <vector>

#include "app/AppContext.h"
#include "screens/feeds/ProgrammeTexts.h"
#include "shell/detail/DetailPage.h"

namespace screens::feeds {

inline constexpr double kChipPitch = 52;

shell::DetailBlock showingsBlock(app::AppContext& ctx, std::string_view barTitle,
                                 const std::vector<DayBand>& bands, Programme kind);

}  // namespace screens::feeds
