#pragma once

// The parameters of the news screens.

#include <optional>
#include <string>

#include "platform/scene/Scene.h"

namespace app {

// PAGE_Actualites: the news of one channel.
struct NewsListParams {
    // The channel's number suffix ("" or absent: the first channel, "2", "3": the extra ones).
    std::optional<std::string> actunumber;
    // 2 once the second news channel is on (a home tile tells), else 1.
    int actutype = 1;

    platform::Params toParams() const;
    static NewsListParams fromParams(const platform::Params& params);
};

// PAGE_Actualites_Fiche: one news item.
struct NewsDetailParams {
    std::string actunum;

    platform::Params toParams() const;
    static NewsDetailParams fromParams(const platform::Params& params);
};

}  // namespace app
