/*
 * Loads a city's photo list and fills a grid with thumbnails that open a full-size viewer. open()
 * posts the request, listCame() keeps the list and calls fetch() for each photo, and a photo
 * reaches place() either from the cache after a delay or from a download with a spinner. Photos
 * are known throughout by their 1-based place in the list, while grid cells are taken in the order
 * photos arrive. The life_ watch stops late replies, timers and downloads from reaching a gallery
 * that is gone.
 */
#include "screens/town/CityGallery.h"

#include "app/Print.h"
#include "app/ServerRequest.h"
#include "app/kit/OfflineAlert.h"
#include "app/scene/PhotoParams.h"
#include "app/scene/SceneNames.h"

namespace screens::town {

namespace {

using platform::Dir;

constexpr double kCachedStep = 150;  // ms between two cached photos placed
// The third photo waits 3 * 75 = 225 ms from its own placing; if it was cached it was placed at 3
// * 150 = 450 ms, so it starts to grow at 675 ms.
constexpr double kGrowStep = 75;     // ms of delay before a thumbnail grows, per list index
constexpr double kGrowTime = 600;
constexpr double kSpinnerSide = 30;

}  // namespace

CityGallery::CityGallery(app::AppContext& ctx, platform::Group& parent, double top)
    : ctx_(ctx), top_(top), grid_(std::make_shared<platform::Group>()) {
    grid_->name = "photo grid";
    parent.insert(grid_);
}

// The life ends first, so that no pending callback runs on a dying gallery. The parent also holds
// the grid, which has to be taken out by hand along with the thumbnails, whose touch listeners
// point to this object.
CityGallery::~CityGallery() {
    life_.end();
    grid_->removeSelf();
}

void CityGallery::open() {
    ctx_.sys.files.makeFolder(Dir::Temporary, app::kCityPhotoFolder);
    // The list is the edition's: the form carries the city code alone. A newer gallery's request
    // supersedes this one's.
    ctx_.requests.post({.script = app::kCityPhotoScript,
                        .common = app::CommonFields::City,
                        .town = app::TownRule::AnyTown,
                        .channel = "city photos"},
                       [this, watch = life_.watch()](const app::ServerReply& reply) {
                           if (watch.alive()) listCame(reply.body);
                       });
}

void CityGallery::listCame(const std::optional<std::string>& body) {
    auto photos = body ? app::readCityPhotos(*body) : std::nullopt;
    if (!photos) {
        // No answer, or one that is no list: the tab stays empty and the folder as it was.
        if (body) app::print(ctx_, std::string(app::kCityPhotoScript) + ": the reply is no photo list");
        app::showOfflineAlert(ctx_);
        return;
    }
    photos_ = std::move(*photos);
    // The viewer's paths are complete before the first fetch, because place() reads viewer_ at the
    // same index. They are appended, so the two lists match for one reply per gallery.
    for (const app::CityPhoto& p : photos_) viewer_.push_back(p.cachePath());
    for (int i = 1; i <= static_cast<int>(photos_.size()); ++i) fetch(i);
    app::cleanCityPhotoFolder(ctx_.sys.files, photos_);
}

void CityGallery::fetch(int index) {
    // index counts from 1, the vector from 0.
    const app::CityPhoto& photo = photos_[index - 1];
    if (ctx_.sys.files.exists(Dir::Temporary, photo.cachePath())) {
        // The delay follows the place in the whole list, not among the cached photos: if only the
        // fourth is cached it still waits 600 ms.
        ctx_.sys.loop.after(
            kCachedStep * index, [this, index] { place(index); }, life_.watch());
        return;
    }
    ctx_.sys.http.download(
        photo.address, Dir::Temporary, photo.cachePath(),
        [this, index](const platform::DownloadEvent& e) {
            if (e.phase == platform::DownloadEvent::Phase::Began) {
                downloadBegan(index);
            } else {
                downloadEnded(index, !e.isError);
            }
        },
        life_.watch());
}

void CityGallery::downloadBegan(int index) {
    // Spinners take cells from their own sequence, in the order downloads begin, so a photo's
    // spinner and its thumbnail may stand in different cells.
    const GridCell cell = spinnerCells_.take();
    auto spinner =
        platform::newSpinner(ctx_.sys, {.x = cell.centreX(),
                                        .y = cell.centreY(top_),
                                        .width = kSpinnerSide,
                                        .height = kSpinnerSide,
                                        .path = ctx_.sys.files.path(Dir::Resource, "images/spinner.png"),
                                        .deltaAngle = 10,
                                        .incrementEvery = 20});
    grid_->insert(spinner);
    spinner->start();
    spinners_[index] = spinner;
}

void CityGallery::downloadEnded(int index, bool ok) {
    // A download can fail before it has begun, and then has no spinner.
    if (auto it = spinners_.find(index); it != spinners_.end()) it->second->stop();
    if (!ok) {
        app::print(ctx_, "city photos: a photo could not be downloaded: " + photos_[index - 1].fileName);
        return;
    }
    place(index);
}

void CityGallery::place(int index) {
    auto image = platform::Image::load(ctx_.sys.files.path(Dir::Temporary, viewer_[index - 1]));
    // The size test also keeps the divisions below from a zero side.
    if (!image || image->naturalWidth() <= 0 || image->naturalHeight() <= 0) {
        // A file that is no picture: the photo counts as not loaded, and the next opening of the tab
        // downloads it again.
        app::print(ctx_, "city photos: not a picture: " + photos_[index - 1].fileName);
        ctx_.sys.files.remove(Dir::Temporary, viewer_[index - 1]);
        return;
    }
    // The shorter side measures one cell; the mask cuts the rest.
    const double w = image->naturalWidth(), h = image->naturalHeight();
    // A 1600 by 1200 picture becomes 4/3 of a cell wide and one cell high; a 1200 by 1600 one, one
    // cell wide and 4/3 high. A square one takes the second branch and fills the cell exactly.
    if (w > h) {
        image->setSize(kPhotoCell * w / h, kPhotoCell);
    } else {
        image->setSize(kPhotoCell, kPhotoCell * h / w);
    }
    image->mask = platform::Mask{ctx_.sys.files.path(Dir::Resource, "images/mask-80x80.png")};
    // Taken only once the picture is known to be good, so a failed photo leaves no gap in the
    // grid.
    const GridCell cell = thumbnailCells_.take();
    image->x = cell.centreX();
    image->y = cell.centreY(top_);
    // Starts at nothing, for the transition below to grow it to full size.
    image->xScale = image->yScale = 0;
    // The thumbnail keeps the touch it began, and acts as it ends.
    image->addTouchListener([this, index](const platform::TouchEvent& e) {
        if (e.phase == platform::TouchPhase::Ended) tapped(index);
        return true;
    });
    grid_->insert(image);
    ctx_.sys.transitions.to(image, {.time = kGrowTime,
                                    .delay = kGrowStep * index,
                                    .xScale = 1,
                                    .yScale = 1,
                                    .easing = platform::Easing::OutBack});
    thumbnails_[index] = image;
    // Counts the photo as soon as it is in the grid, before it has finished growing.
    ++placed_;
}

void CityGallery::tapped(int index) {
    // The viewer receives the paths of the whole list, so it opens only when each of them has been
    // placed: with 11 of 12 in the grid, a tap raises the alert.
    if (placed_ != static_cast<int>(photos_.size())) {
        ctx_.sys.native.showAlert("Soyez patients", "Veuillez attendre le chargement de toutes les photos",
                                  {"OK"});
        return;
    }
    ctx_.sys.scenes.showOverlay(app::scene::slideView, {true, platform::Effect::Fade, 250,
                                                        app::SlideViewParams{viewer_, index}.toParams()});
}

std::shared_ptr<platform::Image> CityGallery::thumbnail(int index) const {
    auto it = thumbnails_.find(index);
    return it == thumbnails_.end() ? nullptr : it->second;
}

// A spinner stays in the map after it is stopped, so this returns it even when the download has
// ended; null means that no download began for that index.
std::shared_ptr<platform::Spinner> CityGallery::spinner(int index) const {
    auto it = spinners_.find(index);
    return it == spinners_.end() ? nullptr : it->second;
}

}  // namespace screens::town
