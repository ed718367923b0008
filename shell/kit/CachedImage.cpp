/*
 * Shows pictures from files in the temporary directory, downloading them when needed.
 * loadCachedImage turns the address into a file name, tries that file under Reuse, and otherwise
 * starts a download whose end loads the same file. showProviderLogo goes through it with Refresh,
 * then places and fades in the result.
 */
#include "shell/kit/CachedImage.h"

#include "app/Print.h"
#include "app/kit/ImageNames.h"
#include "platform/core/Log.h"
#include "shell/kit/Header.h"
#include "shell/kit/PageFrame.h"
#include "shell/overlays/WebAddress.h"

namespace shell {

namespace {

using platform::Dir;

constexpr double kLogoBox = 40;
constexpr double kLogoFade = 400;
// Where the menu button stands when no header made one.
constexpr double kMenuButtonX = 22.5;

std::shared_ptr<platform::Image> loadFile(const app::AppContext& ctx, const std::string& name) {
    if (!ctx.sys.files.exists(Dir::Temporary, name)) return nullptr;
    return platform::Image::load(ctx.sys.files.path(Dir::Temporary, name));
}

}  // namespace

bool loadCachedImage(app::AppContext& ctx, std::string_view url, CacheUse use, ShowImage show,
                     platform::Watch owner) {
    const std::string name = app::extractImageName(url);
    if (name.empty()) return false;
    if (use == CacheUse::Reuse) {
        // A cached file that does not load as a picture falls through to the download, as a
        // missing one does. The cache is tried before the address is checked.
        if (auto image = loadFile(ctx, name)) {
            show(std::move(image));
            return true;
        }
    }
    const std::optional<std::string> address = webAddress(url);
    if (!address) {
        app::print(ctx, "image cache: not a web address: " + platform::addressForLog(url));
        return false;
    }
    ctx.sys.http.download(
        *address, Dir::Temporary, name,
        [&ctx, name, show = std::move(show), owner](const platform::DownloadEvent& e) {
            // The owner is tested when the download ends, as it may have gone in the meantime.
            if (e.phase != platform::DownloadEvent::Phase::Ended || !owner.alive()) return;
            if (e.isError) {
                app::print(ctx, "image cache: the download failed: " + platform::addressForLog(e.url));
                return;
            }
            if (auto image = loadFile(ctx, name)) show(std::move(image));
        },
        owner);
    return false;
}

void showProviderLogo(app::AppContext& ctx, platform::Group& header, const std::optional<std::string>& url) {
    if (!url) return;
    const auto menu = ctx.globals.btn_menu.lock();
    // With a width of 320 and the menu button at 22.5, the logo is centred at 292.5.
    const double x = ctx.globals.W - (menu ? menu->x : kMenuButtonX) - 5;
    const double y = 25 + statusBarHeight(ctx);
    // The callback holds the header weakly, so a pending download does not keep a removed header
    // alive.
    std::weak_ptr<platform::DisplayObject> weakHeader = header.shared_from_this();
    loadCachedImage(
        ctx, *url, CacheUse::Refresh,
        [&ctx, weakHeader, x, y](std::shared_ptr<platform::Image> logo) {
            auto group = std::dynamic_pointer_cast<platform::Group>(weakHeader.lock());
            if (!group) return;
            fitImage(*logo, kLogoBox, kLogoBox, false);
            logo->x = x;
            logo->y = y;
            // The logo is made transparent before it is inserted, so it does not flash at full
            // strength before the fade.
            logo->alpha = 0;
            logo->name = "providerLogo";
            group->insert(logo);
            ctx.sys.transitions.to(logo, {.time = kLogoFade, .alpha = 1});
        },
        header.watch());
}

}  // namespace shell
