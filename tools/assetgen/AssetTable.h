#pragma once

#include <string>
#include <vector>

namespace assetgen {

// One picture of the app's resources, as one line of the table:
//   file  kind  drawing  colour  size  ground
// file: path under the resource root ("graphicsCommon/picto_house.png"); the "@2x" file is made too.
// kind: glyph, shape, logo, splash or background.
// drawing: what to draw (a glyph name with options, a shape, a logo style with its text).
// colour: a palette name, "grey:L" (L in 0..1), or "A>B" for the two ends of a gradient.
// size: "WxH" in points (the "@2x" file has twice the pixels).
// ground: the colour the screens draw the picture on ("-" when it varies); documents the picture
// and lets the tests check that it shows on it.
struct Asset {
    int line = 0;
    std::string file, kind, drawing, colour, ground;
    int width = 0, height = 0;
};

// Reads the table; blank lines and lines starting with "#" are skipped. Returns false and sets
// error (with the line number) on a malformed line.
bool readTable(const std::string& path, std::vector<Asset>& out, std::string& error);

// "dir/name.png" -> "dir/name@2x.png"
std::string at2x(const std::string& file);

}  // namespace assetgen
