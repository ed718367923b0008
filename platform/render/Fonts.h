#pragma once

#include <QFont>
#include <string>

namespace platform::render {

// Loads the fonts the app draws with (Roboto as the system font, FontAwesome for glyphs) once.
void loadFonts();

// The Qt font for a platform font name at a pixel size. Platform names such as "native.systemFont",
// "Droid Sans" or "HelveticaNeue-Light" map onto the loaded families.
QFont fontFor(const std::string& name, double pixelSize);

}  // namespace platform::render
