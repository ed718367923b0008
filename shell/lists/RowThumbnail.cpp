#include "shell/lists/RowThumbnail.h"

#include "shell/kit/CachedImage.h"
#include "shell/kit/PageFrame.h"

namespace shell {

void placeRowThumbnail(app::AppContext& ctx, platform::Row& row, std::string_view url, ThumbnailBox box) {
    const double x = ctx.globals.W - box.width / 2 - 2;
    const double y = row.contentHeight() / 2;
    std::weak_ptr<platform::DisplayObject> weakRow = row.shared_from_this();
    loadCachedImage(
        ctx, url, CacheUse::Reuse,
        [&ctx, weakRow, box, x, y](std::shared_ptr<platform::Image> image) {
            auto drawn = std::dynamic_pointer_cast<platform::Group>(weakRow.lock());
            if (!drawn) return;
            fitImage(*image, box.width, box.height, true);
            image->x = x;
            image->y = y;
            image->alpha = 0;
            image->name = "thumbnail";
            drawn->insert(image);
            ctx.sys.transitions.to(image, {.time = kThumbnailFade, .alpha = 1});
        },
        row.watch());
}

}  // namespace shell
