#pragma once

#include <string>

namespace testsupport {

// A folder of its own under the system's temporary directory, made on first use.
std::string scratchDir();

// Writes a PNG of w x h pixels into the scratch folder and returns its path: a filled rounded
// square in the colour (0..255), or, with `arrow`, a spinner-like arc on transparency.
std::string writeTestImage(const std::string& name, int w, int h, int r, int g, int b, bool arc = false);

}  // namespace testsupport
