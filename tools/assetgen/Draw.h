#pragma once

#include <QImage>
#include <string>

#include "tools/assetgen/AssetTable.h"

namespace assetgen {

// Loads the icon font and Roboto; false with an error when a font file is missing.
bool loadFonts(std::string& error);

// Draws one picture of the table at a scale of 1 or 2 (pixels per point). Returns false and sets
// error when the row names an unknown kind, glyph, colour or option.
bool draw(const Asset& asset, int scale, QImage& out, std::string& error);

}  // namespace assetgen
