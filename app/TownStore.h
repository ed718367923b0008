#pragma once

// The town store `ville.sqlite` (table `maville`: `id` INTEGER PRIMARY KEY, `nom`) and the cache
// files that go with a town.

#include <optional>
#include <string>

#include "platform/files/Files.h"

namespace app {

class TownStore {
  public:
    static constexpr const char* kFile = "ville.sqlite";

    explicit TownStore(const platform::Files& files) : files_(files) {}

    // Whether the table (created when missing) holds a row.
    bool hasTown() const;
    // The town read last, in `id` order (the highest `id` wins); nullopt when none is stored.
    std::optional<std::string> currentTown() const;
    // Empties the table and stores the one town.
    bool storeTown(const std::string& nom) const;

    // The launch's town check: with no town stored, the content caches of the documents directory
    // are deleted (a missing file is no error). Returns whether they were.
    bool purgeCachesWithoutTown() const;

    // The cache files that belong to a town's content.
    static constexpr const char* kCacheFiles[] = {"app.sqlite",        "actu.sqlite", "actu2.sqlite",
                                                  "actu3.sqlite",      "bp.sqlite",   "bp2.sqlite",
                                                  "categories.sqlite", "prod.sqlite"};

  private:
    const platform::Files& files_;
};

// Creates the favourites table `myFavs` of `fav.sqlite` when it is missing.
void createFavouritesTable(const platform::Files& files);

}  // namespace app
