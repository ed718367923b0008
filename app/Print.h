#pragma once

// The entry script's diagnostics: one print wrapper behind the print switch, and print_r, a
// readable dump of a table. Nothing is written to files, and no password, token or key is shown.

#include <string>
#include <string_view>
#include <vector>

#include "app/AppContext.h"
#include "platform/data/Json.h"

namespace app {

// Hands the line to the platform's print (reallyPrint), which masks secret values, while the
// print switch (globals.printSwitch) is on; drops it otherwise.
void print(const AppContext& ctx, std::string_view line);

// Writes a readable dump of the table through print: each key with its value, nested tables
// indented one step per level, arrays numbered from 1. The value of a key that names a secret
// (see isSecretKey) is shown as "***", whatever it holds.
void print_r(const AppContext& ctx, const platform::Json& table);
// The lines print_r writes.
std::vector<std::string> print_rLines(const platform::Json& table);

// Whether a key names a secret: the platform's one rule (platform::isSecretKey), which print's
// masking uses as well.
bool isSecretKey(std::string_view key);

}  // namespace app
