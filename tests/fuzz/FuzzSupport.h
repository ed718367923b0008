#pragma once

// What the fuzz targets share: a scratch folder for their SQLite files, table snapshots to compare
// before and after a reply, and the check that stops the run at the first broken invariant.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Files.h"
#include "platform/store/Database.h"

namespace fuzz {

// A broken invariant: says which and ends the run, so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "invariant broken: %s\n%s\n", what, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool holds, const char* what, const std::string& detail = {}) {
    if (!holds) fail(what, detail);
}

// ASCII letters lower-cased, every other byte as it is.
inline std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The input as text.
inline std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process for the whole run, on a memory file system when there is one (every
// reply is committed to a real SQLite file, and a disk's syncs would slow the run down).
class Scratch {
  public:
    Scratch() {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        root_ = base / ("tavelo-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "documents");
        std::filesystem::create_directories(root_ / "tmp");
        std::filesystem::create_directories(root_ / "caches");
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    platform::Files files() const {
        return platform::Files(platform::Roots{"", (root_ / "documents").string(), (root_ / "tmp").string(),
                                               (root_ / "caches").string()});
    }
    std::string document(const std::string& name) const { return (root_ / "documents" / name).string(); }
    void removeDocument(const std::string& name) const {
        std::error_code ec;
        std::filesystem::remove(root_ / "documents" / name, ec);
        std::filesystem::remove(root_ / "documents" / (name + "-journal"), ec);
    }

  private:
    std::filesystem::path root_;
};

// One process-wide scratch folder, removed at exit.
inline const Scratch& scratch() {
    static Scratch s;
    return s;
}

// Every row of a table in id order, each as the text of its columns; empty when the table or the
// file does not exist.
inline std::vector<platform::DbRow> tableRows(const std::string& path, const std::string& table) {
    if (!std::filesystem::exists(path)) return {};
    auto db = platform::Database::open(path);
    if (!db || !db.value.tableExists(table)) return {};
    auto rows = db.value.query("SELECT * FROM " + table + " ORDER BY id");
    return rows ? rows.value : std::vector<platform::DbRow>{};
}

// A row for a message.
inline std::string describe(const platform::DbRow& row) {
    std::string out;
    for (const auto& [k, v] : row) out += k + "=" + v + " ";
    return out;
}

}  // namespace fuzz
