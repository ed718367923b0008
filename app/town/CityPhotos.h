#pragma once

// The town's photos: the list the photo script answers and the cache folder they are kept in. The
// folder `MesPhotosVille` of the temporary directory holds each photo under the image kit's safe
// name of its address (extractImageName), so that a photo once downloaded is shown again without
// network traffic, and two addresses that end alike keep two files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Files.h"

namespace app {

inline constexpr const char* kCityPhotoFolder = "MesPhotosVille";
inline constexpr const char* kCityPhotoScript = "json_photos_ville.php";

struct CityPhoto {
    std::string address;   // position 1 of the reply's item
    std::string fileName;  // its name in the folder

    // The file relative to the temporary directory: the folder, "/" and the name.
    std::string cachePath() const;
    // Only web addresses are downloaded: a photo under any other scheme is never fetched.
    bool downloadable() const;
};

// The photos of a reply of the photo script, in reply order: a CommList whose items are arrays with
// the photo's absolute address at position 1. An item without an http or https address there is no
// photo and is skipped. Nullopt when the reply is no list (not a JSON object, or the server's error object):
// a failed request, which must leave the folder as it was.
std::optional<std::vector<CityPhoto>> readCityPhotos(std::string_view body);

// After a successful refresh: deletes every regular file directly in the folder that no photo of
// the list is named by. Sub-folders and anything that is not a regular file stay. Returns the
// names deleted.
std::vector<std::string> cleanCityPhotoFolder(const platform::Files& files,
                                              const std::vector<CityPhoto>& photos);

}  // namespace app
