#include "platform/render/ImageBackend.h"

#include <QImageReader>
#include <filesystem>
#include <map>

#include "platform/display/Backend.h"

namespace platform {
namespace {

double gScale = 1;

struct Entry {
    std::filesystem::file_time_type stamp;
    QImage image;
};
std::map<std::string, Entry>& cache() {
    static std::map<std::string, Entry> c;
    return c;
}

bool isFile(const std::string& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// "dir/name.png" -> "dir/name@2x.png"
std::string withSuffix(const std::string& path, const char* suffix) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + suffix;
    return path.substr(0, dot) + suffix + path.substr(dot);
}

}  // namespace

void backend::setDisplayScale(double scale) {
    gScale = scale;
}
double backend::displayScale() {
    return gScale;
}

std::optional<backend::ImageProbe> backend::probeImage(const std::string& path) {
    struct Choice {
        const char* suffix;
        double minScale, divisor;
    };
    for (Choice c : {Choice{"@4x", 3, 4}, Choice{"@2x", 1.5, 2}, Choice{"", 0, 1}}) {
        if (gScale < c.minScale) continue;
        std::string candidate = c.suffix[0] ? withSuffix(path, c.suffix) : path;
        if (!isFile(candidate)) continue;
        QImageReader reader(QString::fromStdString(candidate));
        QSize size = reader.size();
        if (!size.isValid()) {
            if (!reader.canRead()) continue;
            const QImage* img = render::cachedImage(candidate);
            if (!img) continue;
            size = img->size();
        }
        return ImageProbe{candidate, size.width() / c.divisor, size.height() / c.divisor};
    }
    return std::nullopt;
}

const QImage* render::cachedImage(const std::string& resolvedPath) {
    std::error_code ec;
    auto stamp = std::filesystem::last_write_time(resolvedPath, ec);
    if (ec) return nullptr;
    auto& c = cache();
    auto it = c.find(resolvedPath);
    if (it != c.end() && it->second.stamp == stamp) return &it->second.image;
    QImage img(QString::fromStdString(resolvedPath));
    if (img.isNull()) return nullptr;
    auto& e = c[resolvedPath];
    e.stamp = stamp;
    e.image = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return &e.image;
}

void render::clearImageCache() {
    cache().clear();
}

}  // namespace platform
