#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/SafeName.h"

namespace platform {

// The app's directories. Resource holds the files shipped with the app and is read-only.
enum class Dir { Resource, Documents, Temporary, Caches };

// The folders behind each Dir; the host makes them (a fresh folder per test in the headless host).
struct Roots {
    std::string resource, documents, temporary, caches;
};

// Files of the app's directories, named relative to their root ("imgs_bp1/photo_ab12.jpg"). A name
// that could leave its root is refused: absolute names, "." and ".." segments, backslashes and NUL
// bytes. Empty segments ("a//b", a trailing "/") are ignored. Every call reports failure by its
// result; nothing throws.
class Files {
  public:
    explicit Files(Roots roots);

    // The full path of a name ("" gives the root itself); "" when the name is refused or the root
    // was not set.
    std::string path(Dir dir, std::string_view relative) const;

    // Whether a readable regular file of that name exists.
    bool exists(Dir dir, std::string_view name) const;
    // The whole content of a file; nullopt when it is missing or cannot be read.
    std::optional<std::string> read(Dir dir, std::string_view name) const;
    // Writes the bytes to a temporary name beside the file and renames it over the file, so a reader
    // sees the old or the new content, never a part. Missing parent folders are made. Fails for
    // Resource.
    bool write(Dir dir, std::string_view name, std::string_view bytes) const;
    // Deletes a file (or an empty folder); a missing one is no error.
    bool remove(Dir dir, std::string_view name) const;
    // Makes a folder and its missing parents; true when it exists afterwards.
    bool makeFolder(Dir dir, std::string_view name) const;
    // The names of the entries of a folder ("" is the root), sorted; empty when it does not exist.
    std::vector<std::string> list(Dir dir, std::string_view folder) const;
    // Deletes the files directly in a folder (not its sub-folders); a missing folder is no error.
    bool removeFolderFiles(Dir dir, std::string_view folder) const;
    // Copies a resource file to `to` under `newName`; false when the resource is missing.
    bool copyFromResources(std::string_view name, Dir to, std::string_view newName) const;

  private:
    const std::string& root(Dir dir) const;

    Roots roots_;
};

}  // namespace platform
