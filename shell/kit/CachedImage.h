#pragma once

// The ImageCache: a picture downloaded from the network is kept in the temporary directory under
// extractImageName of its address, and shown from that file. Lists, details and headers load their
// pictures through here, so a picture is fetched once per address for as long as the temporary
// directory keeps it (the provider logos excepted, which are fetched at every showing).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/AppContext.h"
#include "platform/display/Image.h"

namespace shell {

enum class CacheUse {
    Reuse,    // the cached file when there is one, else a download
    Refresh,  // always a download (it replaces the cached file once it succeeds)
};

using ShowImage = std::function<void(std::shared_ptr<platform::Image>)>;

// Shows the picture at `url`: `show` gets it loaded at its natural size, at once from the cache
// (Reuse) or once its download has succeeded, and only while `owner` is alive (a row scrolled away,
// a screen gone: the file is still kept). Only web addresses are fetched. A missing or blank
// address, a failed download or a file that is no picture shows nothing. True when the picture
// was shown at once.
bool loadCachedImage(app::AppContext& ctx, std::string_view url, CacheUse use, ShowImage show,
                     platform::Watch owner);

// The provider logo of a feed at the right end of a header, mirroring the menu button (its centre
// at the content width less the menu button's centre less 5, 25 below the status bar), fitted in
// 40 by 40 without enlarging and faded in. It is fetched anew at every call; nothing shows while
// the address is absent or its download fails, or once `header` has left the screen.
void showProviderLogo(app::AppContext& ctx, platform::Group& header, const std::optional<std::string>& url);

}  // namespace shell
