#pragma once

// The entry script's diagnostics: one print wrapper behind the print switch, and print_r, a
// readable dump of a table. Nothing is written to files, and no password, token or key is shown.

#include <string>
#include <string_view>

#include "app/AppContext.h"
#include "platform/data/Json.h"

namespace app {

// Hands the line to the platform's print (reallyPrint), which masks secret values, while the
// print switch (globals.printSwitch) is on; drops it otherwise.
void print(const AppContext& ctx, std::string_view line);

// The debug dump of a table: each key, in the table's own order (an array's from 1), gives the
// line "#", indent + 1 tabs, the key, ": " and the value; a table value gives the line ending after
// ": ", followed by its own dump at indent + 1. The value of a key that names a secret (see
// isSecretKey) is "***", whatever it holds. With an indent the text is returned; without one it is
// printed (through print, line by line) at indent 0.
std::string print_r(const platform::Json& table, int indent);
void print_r(const AppContext& ctx, const platform::Json& table);

// Whether a key names a secret: the platform's one rule (platform::isSecretKey), which print's
// masking uses as well.
bool isSecretKey(std::string_view key);

}  // namespace app
