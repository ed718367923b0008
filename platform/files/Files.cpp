/*
 * Maps names relative to one of four root folders onto real paths and does whole-file input and
 * output there. A caller's name passes through normalized(), and path() joins the result to its
 * root, giving an empty string for a refused name or an unset root. The calls that change files
 * turn away Dir::Resource before anything else. Filesystem calls take an error_code, so a failure
 * comes back as false, nullopt or a list cut short. The object holds only its root strings; the
 * one shared state is the counter behind temporary names.
 */
#include "platform/files/Files.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

namespace {

// The name with empty segments dropped, or nullopt when it is not a safe relative name.
std::optional<std::string> normalized(std::string_view relative) {
    // A NUL would cut the path short where the system reads it, and a backslash is a separator on
    // Windows, so neither may pass as an ordinary character.
    if (relative.find('\0') != std::string_view::npos || relative.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    if (!relative.empty() && relative.front() == '/') return std::nullopt;
    std::string out;
    std::size_t i = 0;
    // The bound is inclusive so that the piece after the last slash gets a pass too; substr at
    // size() is valid and empty. "a//b/" yields "a", "", "b", "" and comes out as "a/b".
    while (i <= relative.size()) {
        std::size_t slash = std::min(relative.find('/', i), relative.size());
        std::string_view segment = relative.substr(i, slash - i);
        if (segment == "." || segment == "..") return std::nullopt;
        if (!segment.empty()) {
            if (!out.empty()) out += '/';
            out += segment;
        }
        i = slash + 1;
    }
    return out;
}

// A name for the temporary file of one write, unique within the process.
std::string temporaryName(const fs::path& target) {
    // Atomic, so that writes on different threads never share a name. If the first write is to
    // "a/b.json", its temporary file is ".b.json.part1".
    static std::atomic<unsigned> counter{0};
    return "." + target.filename().string() + ".part" + std::to_string(++counter);
}

}  // namespace

Files::Files(Roots roots) : roots_(std::move(roots)) {}

const std::string& Files::root(Dir dir) const {
    switch (dir) {
        case Dir::Resource:
            return roots_.resource;
        case Dir::Documents:
            return roots_.documents;
        case Dir::Temporary:
            return roots_.temporary;
        case Dir::Caches:
        default:
            return roots_.caches;
    }
}

std::string Files::path(Dir dir, std::string_view relative) const {
    auto name = normalized(relative);
    if (!name) return {};
    const std::string& base = root(dir);
    // Without this, the join below would give "/" plus the name, a path at the top of the
    // filesystem.
    if (base.empty()) return {};  // a root the host did not set holds nothing
    if (name->empty()) return base;
    if (base.back() == '/') return base + *name;
    return base + "/" + *name;
}

bool Files::exists(Dir dir, std::string_view name) const {
    std::string p = path(dir, name);
    std::error_code ec;
    if (p.empty() || !fs::is_regular_file(p, ec)) return false;
    // The file type says nothing about permissions, so only opening the file shows that it can be
    // read.
    std::ifstream in(p, std::ios::binary);
    return in.is_open();
}

std::optional<std::string> Files::read(Dir dir, std::string_view name) const {
    std::string p = path(dir, name);
    std::error_code ec;
    if (p.empty() || !fs::is_regular_file(p, ec)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool Files::write(Dir dir, std::string_view name, std::string_view bytes) const {
    if (dir == Dir::Resource) return false;
    auto rel = normalized(name);
    if (!rel || rel->empty()) return false;
    fs::path target = path(dir, *rel);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec || fs::is_directory(target, ec)) return false;
    // The temporary file sits in the target's own folder because a rename replaces a file in one
    // step only within a single filesystem.
    fs::path temp = target.parent_path() / temporaryName(target);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so a full disk may show only here. The stream is tested
        // afterwards, while the target still has its old content.
        out.close();
        if (!out) {
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

bool Files::remove(Dir dir, std::string_view name) const {
    if (dir == Dir::Resource) return false;
    auto rel = normalized(name);
    if (!rel || rel->empty()) return false;
    std::error_code ec;
    // A missing file gives false without setting ec, so the result rests on ec alone. A folder
    // that still has entries does set it.
    fs::remove(path(dir, *rel), ec);
    return !ec;
}

bool Files::makeFolder(Dir dir, std::string_view name) const {
    if (dir == Dir::Resource) return false;
    std::string p = path(dir, name);
    if (p.empty()) return false;
    std::error_code ec;
    fs::create_directories(p, ec);
    // The disk decides: a folder that was already there is a success, and a file in its place is a
    // failure.
    return fs::is_directory(p, ec);
}

std::vector<std::string> Files::list(Dir dir, std::string_view folder) const {
    std::vector<std::string> names;
    std::string p = path(dir, folder);
    std::error_code ec;
    if (p.empty() || !fs::is_directory(p, ec)) return names;
    for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool Files::removeFolderFiles(Dir dir, std::string_view folder) const {
    if (dir == Dir::Resource) return false;
    std::string p = path(dir, folder);
    if (p.empty()) return false;
    std::error_code ec;
    if (!fs::exists(p, ec)) return true;
    if (!fs::is_directory(p, ec)) return false;
    bool ok = true;
    for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        // Each entry has its own error code, so one that cannot be deleted does not end the loop,
        // while ec keeps track of the iteration itself.
        std::error_code entryEc;
        if (it->is_directory(entryEc)) continue;
        if (!fs::remove(it->path(), entryEc) && entryEc) ok = false;
    }
    return ok && !ec;
}

bool Files::copyFromResources(std::string_view name, Dir to, std::string_view newName) const {
    auto bytes = read(Dir::Resource, name);
    if (!bytes) return false;
    return write(to, newName, *bytes);
}

}  // namespace platform
