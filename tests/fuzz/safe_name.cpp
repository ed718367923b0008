// The safe file name of an address or a server text. Each input is any text: the name is never
// empty, "." or "..", never starts with a dot, holds no separator or NUL, stays within its length,
// is the same for the same text, differs for another text, and as a file name of a folder it stays
// in that folder.

#include <cstdint>
#include <filesystem>

#include "platform/files/SafeName.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    const std::string name = platform::safeFileName(text);
    fuzz::check(!name.empty() && name != "." && name != ".." && name.front() != '.', "a plain name", name);
    fuzz::check(name.find_first_of(std::string("/\\\0", 3)) == std::string::npos, "no separator or NUL",
                name);
    fuzz::check(name.size() <= platform::kMaxSafeNameLength, "within its length", name);
    fuzz::check(platform::safeFileName(text) == name, "the same text gives the same name");
    fuzz::check(platform::safeFileName(std::string(text) + "x") != name, "another text gives another name");

    static const platform::Files files = fuzz::scratch().files();
    const std::string path = files.path(platform::Dir::Temporary, name);
    const std::filesystem::path folder =
        (std::filesystem::path(files.path(platform::Dir::Temporary, "")) / "x")
            .lexically_normal()
            .parent_path();
    fuzz::check(!path.empty() && std::filesystem::path(path).lexically_normal().parent_path() == folder,
                "the file stays in its folder", path);
    return 0;
}
