/*
 * Answers image probes from a map that lives as long as the process, and turns to the backend when
 * an entry is absent or its stamp no longer matches. Failed probes are not kept, so a missing file
 * is looked for again at the next call.
 */
#include "platform/display/ImageProbes.h"

#include <sys/stat.h>

#include <map>
#include <utility>

namespace platform {
namespace {

// What a kept probe was made against.
struct Stamp {
    timespec folder{}, file{};
    off_t size = 0;
};

bool same(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::optional<Stamp> stampOf(const std::string& file) {
    const auto slash = file.find_last_of('/');
    // "img/a.png" gives "img", "/a.png" gives "/" and "a.png" gives ".".
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
    struct stat f {
    }, d{};
    if (::stat(file.c_str(), &f) != 0 || ::stat(folder.c_str(), &d) != 0) return std::nullopt;
    return Stamp{d.st_mtim, f.st_mtim, f.st_size};
}

struct Kept {
    backend::ImageProbe probe;
    Stamp stamp;
};

}  // namespace

std::optional<backend::ImageProbe> probeImageFile(const std::string& path) {
    static std::map<std::pair<std::string, double>, Kept> kept;
    const auto key = std::make_pair(path, backend::displayScale());
    if (auto it = kept.find(key); it != kept.end()) {
        // The stamp follows the resolved file, which may differ from the path in the key.
        const auto now = stampOf(it->second.probe.resolvedPath);
        const Stamp& then = it->second.stamp;
        if (now && same(now->folder, then.folder) && same(now->file, then.file) && now->size == then.size)
            return it->second.probe;
        kept.erase(it);
    }
    auto probe = backend::probeImage(path);
    if (!probe) return std::nullopt;
    // If the file can no longer be stamped, the probe is still returned but not kept.
    if (auto stamp = stampOf(probe->resolvedPath)) kept[key] = Kept{*probe, *stamp};
    return probe;
}

}  // namespace platform
