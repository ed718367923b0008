#include "app/town/CityPhotos.h"

#include <set>

#include "app/kit/ImageNames.h"
#include "app/sync/CommList.h"

namespace app {

std::string CityPhoto::cachePath() const {
    return std::string(kCityPhotoFolder) + "/" + fileName;
}

bool CityPhoto::downloadable() const {
    return address.starts_with("http://") || address.starts_with("https://");
}

std::optional<std::vector<CityPhoto>> readCityPhotos(std::string_view body) {
    const auto list = CommList::parse(body);
    if (!list) return std::nullopt;
    std::vector<CityPhoto> photos;
    for (const platform::Json& item : *list) {
        if (!item.is_array() || item.empty() || !item[0].is_string()) continue;
        CityPhoto photo;
        photo.address = item[0].get<std::string>();
        // Only web addresses are fetched: any other is no photo of the list, so that the viewer does
        // not wait for a photo that never comes.
        if (!photo.downloadable()) continue;
        photo.fileName = extractImageName(photo.address);
        if (photo.fileName.empty()) continue;
        photos.push_back(std::move(photo));
    }
    return photos;
}

std::vector<std::string> cleanCityPhotoFolder(const platform::Files& files,
                                              const std::vector<CityPhoto>& photos) {
    std::set<std::string> named;
    for (const CityPhoto& p : photos) named.insert(p.fileName);
    std::vector<std::string> deleted;
    for (const std::string& name : files.list(platform::Dir::Temporary, kCityPhotoFolder)) {
        if (named.count(name)) continue;
        const std::string path = std::string(kCityPhotoFolder) + "/" + name;
        // Only regular files: a sub-folder, even an empty one, is not the cache's.
        if (!files.exists(platform::Dir::Temporary, path)) continue;
        if (files.remove(platform::Dir::Temporary, path)) deleted.push_back(name);
    }
    return deleted;
}

}  // namespace app
