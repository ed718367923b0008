#pragma once

// The screen-kit operations that the start-up and the content sync call, gathered in one place.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "app/glob.h"
#include "platform/files/Files.h"
#include "platform/store/Database.h"

namespace app::kit {

// `gsubs` in mode "up": the display form of a server text, upper-cased and cut past `maximum`
// bytes with "..." (0: no cut).
std::string gsubsUp(std::string_view text, std::size_t maximum);

// `extractImageName`: the cache file name of an image address.
std::string extractImageName(std::string_view url);

// `doesFileExist`: a readable file of that name in the directory.
bool doesFileExist(const platform::Files& files, std::string_view name, platform::Dir dir);

// `dbColumnExists`: whether the table has a column of exactly that name.
bool dbColumnExists(platform::Database& db, std::string_view table, std::string_view column);

// `lastbtnpos`: the 1-based insertion index before ("avant") or after ("après") the last entry of
// the home tiles (kind "accueil", by `goto`) or of the side menu (any other kind, by `pageAdress`)
// that leads to `target`; nullopt when no entry leads there.
std::optional<std::size_t> lastbtnpos(const EditionSettings& glob, std::string_view kind,
                                      std::string_view target, std::string_view side);

// Adds a colour to the palette under `name` (components 0 to 255).
void setPaletteColor(const std::string& name, double r, double g, double b);

}  // namespace app::kit
