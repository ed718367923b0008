#pragma once

#include <QImage>
#include <optional>
#include <string>

namespace platform::render {

// A PNG file of 8-bit RGB or RGBA, not interlaced, without a transparency chunk or colour-space
// chunks, decoded straight into a premultiplied image: one pass per row where Qt's reader decodes
// into its own rows, copies them and converts the image in another pass. The zlib stream's checksum
// is not computed (each chunk's own checksum still is). The pixels are those Qt's reader gives,
// premultiplied as QImage converts them. Nothing for any other file (another kind, depth, colour
// type, or a damaged one): the caller lets Qt's reader decide.
struct DecodedPng {
    QImage image;  // Format_ARGB32_Premultiplied
    bool opaque = false;
};
std::optional<DecodedPng> decodePlainPng(const std::string& path);

}  // namespace platform::render
