#pragma once

// A fresh folder of the system's temporary directory for one benchmark, with a documents folder,
// removed with everything in it at the end.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/Files.h"

class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavelo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
        std::filesystem::create_directories(path_ / "documents");
        files_ = std::make_unique<platform::Files>(
            platform::Roots{"", (path_ / "documents").string(), (path_ / "tmp").string(), ""});
    }
    ~BenchFolder() { std::filesystem::remove_all(path_); }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    // The folder's documents directory, as the stores find it.
    const platform::Files& files() const { return *files_; }
    // A file of the documents directory.
    std::string file(const std::string& name) const { return (path_ / "documents" / name).string(); }

  private:
    std::filesystem::path path_;
    std::unique_ptr<platform::Files> files_;
};
