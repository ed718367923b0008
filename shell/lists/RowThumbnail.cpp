/*
 * Draws a row's picture from the temporary directory, or downloads it there first.
 * placeRowThumbnail tries the cached file, then the download, and both ways end in draw(). The
 * wait and the download outlast the call, so their callbacks hold the row weakly and ask
 * rowStillDrawn before touching it.
 */
#include "shell/lists/RowThumbnail.h"

#include "app/kit/ImageNames.h"
#include "shell/kit/PageFrame.h"
#include "shell/overlays/WebAddress.h"

namespace shell {

namespace {

using platform::Dir;

// A file that does not load, or has no width or height, counts as missing, so placeRowThumbnail
// goes on to download it again under the same name.
std::shared_ptr<platform::Image> cachedPicture(const app::AppContext& ctx, const std::string& name) {
    if (!ctx.sys.files.exists(Dir::Temporary, name)) return nullptr;
    auto image = platform::Image::load(ctx.sys.files.path(Dir::Temporary, name));
    if (!image || image->width() <= 0 || image->height() <= 0) return nullptr;
    return image;
}

void draw(app::AppContext& ctx, platform::Row& row, const std::shared_ptr<platform::Image>& image,
          const ThumbnailBox& box, bool fade) {
    if (box.stretch) {
        image->setSize(box.width, box.height);
    } else {
        fitImage(*image, box.width, box.height, true);
    }
    // With W at 320, a width of 75 and a rightGap of 2, the centre is 320 - 37.5 - 2 = 280.5,
    // which puts the box's right edge at 318.
    image->x = ctx.globals.W - box.width / 2 - box.rightGap;
    image->y = box.centreY.value_or(row.contentHeight() / 2);
    image->name = "thumbnail";
    row.insert(image);
    if (fade) {
        image->alpha = 0;
        ctx.sys.transitions.to(image, {.time = kThumbnailFade, .alpha = box.alpha});
    } else {
        image->alpha = box.alpha;
    }
    if (box.onDrawn) box.onDrawn(row, *image);
}

}  // namespace

bool rowStillDrawn(const std::weak_ptr<platform::DisplayObject>& weak) {
    auto object = weak.lock();
    if (!object || object->isRemoved()) return false;
    // The cast is unchecked: the weak pointer must have been made from a Row, though its type
    // admits any display object.
    auto* row = static_cast<platform::Row*>(object.get());
    const platform::TableView* table = row->table();
    // The index is checked against the row count before the lookup, and the pointer comparison
    // then rejects a row that another has replaced at the same index.
    return table && !table->isRemoved() && row->index < table->getNumRows() &&
           table->getRowAtIndex(row->index) == row;
}

bool placeRowThumbnail(app::AppContext& ctx, platform::Row& row, std::string_view url, ThumbnailBox box) {
    const std::string name = app::extractImageName(url);
    if (name.empty()) {
        if (box.onFailed) box.onFailed(row);
        return false;
    }
    // The cache is asked before the address is checked, so a picture already stored shows even if
    // its address would be refused below.
    if (auto image = cachedPicture(ctx, name)) {
        draw(ctx, row, image, box, false);
        return true;
    }
    const std::optional<std::string> address = webAddress(url);
    if (!address) {
        if (box.onFailed) box.onFailed(row);
        return false;
    }

    std::weak_ptr<platform::DisplayObject> weak = row.shared_from_this();
    app::AppContext* context = &ctx;
    auto download = [context, weak, name, address = *address, box] {
        if (!rowStillDrawn(weak)) return;
        context->sys.http.download(
            address, Dir::Temporary, name,
            [context, weak, name, box](const platform::DownloadEvent& e) {
                if (e.phase != platform::DownloadEvent::Phase::Ended || !rowStillDrawn(weak)) return;
                auto& row = static_cast<platform::Row&>(*weak.lock());
                auto image = e.isError ? nullptr : cachedPicture(*context, name);
                if (!image) {
                    if (box.onFailed) box.onFailed(row);
                    return;
                }
                draw(*context, row, image, box, true);
            },
            weak.lock()->watch());
    };
    if (box.delay <= 0) {
        download();
    } else {
        ctx.sys.loop.after(box.delay, std::move(download), row.watch());
    }
    // False also covers a download still to come; onDrawn or onFailed then reports the outcome, if
    // the row is still displayed.
    return false;
}

}  // namespace shell
