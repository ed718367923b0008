/*
 * Logs the share event if analytics are on, then gathers picture, address and text and opens the
 * share sheet.
 */
#include "shell/kit/Share.h"

namespace shell {

void partageIOS(app::AppContext& ctx, std::string_view imageFile, std::string_view url,
                std::string_view text) {
    auto& device = ctx.sys.device;
    if (ctx.config.firebaseAnalyticsEnabled) {
        device.logEvent("select_content",
                        {{"content_type", "Bouton Partage"}, {"item_id", "Partage reseau social"}});
    }
    const auto& files = ctx.sys.files;
    platform::ShareItems items;
    // An empty name is ruled out before the lookup; otherwise `imagePath` keeps its initial state
    // and the address and text are still shared.
    if (!imageFile.empty() && files.exists(platform::Dir::Temporary, imageFile)) {
        items.imagePath = files.path(platform::Dir::Temporary, imageFile);
    }
    items.url = std::string(url);
    items.text = std::string(text);
    device.showShareSheet(items);
}

}  // namespace shell
