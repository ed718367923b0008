#pragma once

#include <QImage>
#include <string>

namespace assetgen {

// Writes the picture as a PNG file of 8-bit channels, without an alpha channel when no pixel is
// transparent. Every row is stored unfiltered: the generator's flat colours and gradients compress
// as well that way (deflate finds the repeats itself), and the app's first frames decode such a
// file about twice as fast as one whose rows must be unfiltered, by the neighbour predictor most of
// all. The rows are deflated at the fastest level: its longer runs of literals inflate faster
// (the town picture and its mask, the home tiles: a quarter to a half less decoding time) for files
// two to three times larger, tens of kilobytes at most. False when the file cannot be written.
bool writePng(const QImage& image, const std::string& path);

// Whether no pixel of the picture is transparent at all.
bool isOpaque(const QImage& image);

}  // namespace assetgen
