#include "platform/render/ImageBackend.h"

#include <sys/stat.h>
#include <zlib.h>
#include <QImageReader>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unordered_map>

#include "platform/display/Backend.h"
#include "platform/render/PngDecode.h"

namespace platform {
namespace {

double gScale = 1;

// When a file was last written, as the file system tells.
struct Stamp {
    int64_t seconds = 0, nanoseconds = 0;
    bool operator==(const Stamp&) const = default;
};

struct Entry {
    bool present = false;  // the file was there at its last look
    Stamp stamp;
    uint64_t checked = 0;  // the last frame it was looked up in
    std::chrono::steady_clock::time_point checkedAt;
    uint64_t version = 0;
    bool opaque = false;
    QImage image;
};
std::unordered_map<std::string, Entry>& cache() {
    static std::unordered_map<std::string, Entry> c;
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

uint32_t bigEndian(const unsigned char* b) {
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

// The pixel size a PNG file's header chunk gives, read in one go: a probe needs nothing more, and
// Qt's reader would set up a whole decoder for it. Nothing when the file is no PNG, or its header
// is not one the decoder takes (its checksum, its size, its depth for its colour type): the reader
// then decides.
std::optional<QSize> pngHeaderSize(const std::string& path) {
    unsigned char b[33];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    const size_t got = std::fread(b, 1, sizeof b, f);
    std::fclose(f);
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof b || std::memcmp(b, kSignature, 8) != 0 || bigEndian(b + 8) != 13 ||
        std::memcmp(b + 12, "IHDR", 4) != 0 || ::crc32(0, b + 12, 17) != bigEndian(b + 29))
        return std::nullopt;
    const uint32_t w = bigEndian(b + 16), h = bigEndian(b + 20);
    const int depth = b[24], colour = b[25];
    const bool depthFits = colour == 0 ? (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)
                           : colour == 3
                               ? (depth == 1 || depth == 2 || depth == 4 || depth == 8)
                               : (colour == 2 || colour == 4 || colour == 6) && (depth == 8 || depth == 16);
    // libpng's own limit on either side; compression, filter and interlace methods as defined.
    constexpr uint32_t kMaxSide = 1000000;
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || !depthFits || b[26] != 0 || b[27] != 0 ||
        b[28] > 1)
        return std::nullopt;
    return QSize(static_cast<int>(w), static_cast<int>(h));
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
        if (const auto png = pngHeaderSize(candidate))
            return ImageProbe{candidate, png->width() / c.divisor, png->height() / c.divisor};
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

namespace {

uint64_t gFrame = 1;
uint64_t gLoads = 0;
uint64_t gChanges = 0;  // files loaded, changed or gone
std::chrono::steady_clock::time_point gLastSweep;
std::chrono::steady_clock::duration gRecheck{0};

// The alpha of every pixel of a row is and-ed together: one test per row, a loop the compiler
// widens.
bool allOpaque(const QImage& premultiplied) {
    const int w = premultiplied.width(), h = premultiplied.height();
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(premultiplied.constScanLine(y));
        QRgb all = 0xffffffffu;
        for (int x = 0; x < w; ++x) all &= row[x];
        if (qAlpha(all) != 255) return false;
    }
    return true;
}

// Looks at the file again: its image is loaded anew when the file changed, and dropped when it
// is gone (the entry stays, so that the file is looked for again).
void recheck(const std::string& path, Entry& e, std::chrono::steady_clock::time_point now) {
    e.checked = gFrame;
    e.checkedAt = now;
    // Asked of the system with the path as it is (every file kept is looked at twice a second).
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (e.version != 0 || e.present) ++gChanges;
        e = Entry{.checked = gFrame, .checkedAt = now};
        return;
    }
    const Stamp stamp{st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    if (e.present && e.stamp == stamp) return;
    e.present = true;
    e.stamp = stamp;
    e.version = ++gLoads;
    ++gChanges;
    if (auto png = render::decodePlainPng(path)) {
        e.image = std::move(png->image);
        e.opaque = png->opaque;
        return;
    }
    // Converted where it was decoded: a copy would be one more screen-sized image to fill.
    QImage img(QString::fromStdString(path));
    const bool alpha = img.hasAlphaChannel();
    if (!img.isNull()) img.convertTo(QImage::Format_ARGB32_Premultiplied);
    e.image = std::move(img);
    e.opaque = !e.image.isNull() && (!alpha || allOpaque(e.image));
}

Entry* lookUp(const std::string& resolvedPath) {
    auto& c = cache();
    auto it = c.find(resolvedPath);
    if (it == c.end()) {
        it = c.emplace(resolvedPath, Entry{}).first;
        recheck(resolvedPath, it->second, std::chrono::steady_clock::now());
    } else if (it->second.checked != gFrame) {
        // The clock is read once per file and frame: a look that still holds counts for the frame.
        const auto now = std::chrono::steady_clock::now();
        if (now - it->second.checkedAt < gRecheck) {
            it->second.checked = gFrame;
        } else {
            recheck(resolvedPath, it->second, now);
        }
    }
    return it->second.image.isNull() ? nullptr : &it->second;
}

}  // namespace

const QImage* render::cachedImage(const std::string& resolvedPath) {
    Entry* e = lookUp(resolvedPath);
    return e ? &e->image : nullptr;
}

uint64_t render::imageVersion(const std::string& resolvedPath) {
    Entry* e = lookUp(resolvedPath);
    return e ? e->version : 0;
}

bool render::imageIsOpaque(const std::string& resolvedPath) {
    Entry* e = lookUp(resolvedPath);
    return e && e->opaque;
}

void backend::prepareImage(const std::string& resolvedPath) {
    lookUp(resolvedPath);
}

uint64_t render::imageDecodes() {
    return gLoads;
}

void render::beginImageFrame() {
    ++gFrame;
    // Every file kept is looked at again once its last look no longer holds, drawn this frame or
    // not: a change of any shows in imageFileChanges() before the frame is compared.
    const auto now = std::chrono::steady_clock::now();
    if (now - gLastSweep < gRecheck) return;
    gLastSweep = now;
    for (auto& [path, e] : cache())
        if (now - e.checkedAt >= gRecheck) recheck(path, e, now);
}

uint64_t render::imageFileChanges() {
    return gChanges;
}

void render::setImageRecheckInterval(double ms) {
    gRecheck = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double, std::milli>(std::max(0.0, ms)));
}

void render::clearImageCache() {
    cache().clear();
    ++gChanges;
}

}  // namespace platform
