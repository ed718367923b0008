#pragma once

// One opening of the city page's Photos tab: the town's photo list asked for, each photo shown from
// the cache folder or downloaded into it, the thumbnails placed in the grid, and the photo viewer
// opened on a tapped thumbnail once every photo is placed.
//
//   a cached photo        its thumbnail placed 150 x i ms after the list came (i from 1), no request
//   a photo to download   a spinner in the spinners' next cell as its download begins; the
//                         thumbnail once it has ended, the spinner then stopped in its cell
//   a failed download     the spinner stopped, no thumbnail: the viewer waits for a new opening
//   after the downloads   the folder cleaned of the files the list no longer names
//   a failed list         the offline alert, the folder as it was
//
// A gallery lives until the tab is left (either tab pressed, the page hidden): then its grid goes
// and whatever its request, downloads and timers still bring changes nothing. A download that was
// under way still stores its file, which the next gallery reuses.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/town/CityPhotos.h"
#include "platform/core/Life.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Image.h"
#include "platform/widget/Spinner.h"
#include "screens/town/PhotoGrid.h"

namespace screens::town {

class CityGallery {
  public:
    // The grid goes into `parent`, its top edge at `top`.
    CityGallery(app::AppContext& ctx, platform::Group& parent, double top);
    ~CityGallery();
    CityGallery(const CityGallery&) = delete;
    CityGallery& operator=(const CityGallery&) = delete;

    // Makes the cache folder when missing and asks for the list.
    void open();

    // What the gallery holds, as the user would see it.
    const std::vector<app::CityPhoto>& photos() const { return photos_; }
    // The viewer's list: each photo's file relative to the temporary directory, in list order.
    const std::vector<std::string>& viewerList() const { return viewer_; }
    int placedCount() const { return placed_; }
    const platform::Group& grid() const { return *grid_; }
    // The thumbnail of the photo at list index i (from 1), null while it is not placed.
    std::shared_ptr<platform::Image> thumbnail(int index) const;
    // The spinner of the photo at list index i (from 1), null when its download never began.
    std::shared_ptr<platform::Spinner> spinner(int index) const;

  private:
    void listCame(const std::optional<std::string>& body);
    void fetch(int index);
    void downloadBegan(int index);
    void downloadEnded(int index, bool ok);
    void place(int index);
    void tapped(int index);

    app::AppContext& ctx_;
    double top_;
    std::shared_ptr<platform::Group> grid_;
    std::vector<app::CityPhoto> photos_;
    std::vector<std::string> viewer_;
    int placed_ = 0;
    CellSequence thumbnailCells_, spinnerCells_;
    std::map<int, std::shared_ptr<platform::Image>> thumbnails_;
    std::map<int, std::shared_ptr<platform::Spinner>> spinners_;
    // Ends with the gallery: every reply, download event and timer of it checks it first.
    platform::LifeToken life_;
};

}  // namespace screens::town
