/*
 * Decodes simple PNG files with libpng straight into the rows of a QImage, and returns nothing for
 * the others. decodePlainPng owns the file handle, while readRows checks the header, asks for
 * 32-bit pixels and premultiplies each row as it arrives. The conversions must be requested before
 * png_read_update_info, and the rows read after it.
 */
#include "platform/render/PngDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace platform::render {
namespace {

// Drops warnings, which libpng would otherwise print to stderr.
void quietWarning(png_structp, png_const_charp) {}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads the file's rows into `image` (made here once the header is read). False on any error or a
// file this reader leaves to Qt. Only plain values live across the jump back from an error.
bool readRows(std::FILE* file, QImage& image, bool& opaque) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, quietWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // An error in a later libpng call jumps back here with a nonzero value, and both structures
    // are freed. The image may be half filled by then; decodePlainPng discards it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int depth = png_get_bit_depth(png, info), colour = png_get_color_type(png, info);
    const bool plain = depth == 8 && (colour == PNG_COLOR_TYPE_RGB || colour == PNG_COLOR_TYPE_RGBA) &&
                       png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                       !png_get_valid(png, info,
                                      PNG_INFO_tRNS | PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP |
                                          PNG_INFO_cHRM | PNG_INFO_sBIT);
    if (!plain || w > 32767 || h > 32767) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Blue, green, red, alpha in memory: a 32-bit ARGB pixel on a little-endian machine.
    png_set_bgr(png);
    // Adds an opaque alpha byte after each blue, green, red triple, so that a row fills the four
    // bytes per pixel of the QImage row it is read into.
    if (colour == PNG_COLOR_TYPE_RGB) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    image = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Gathers the bitwise AND of the pixels: its alpha stays 255 only if each pixel's is 255, as a
    // single 254 clears a bit for good. RGB files leave it untouched and so count as opaque.
    QRgb all = 0xffffffffu;
    for (int y = 0; y < static_cast<int>(h); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        png_read_row(png, reinterpret_cast<png_bytep>(row), nullptr);
        if (colour == PNG_COLOR_TYPE_RGBA)
            for (int x = 0; x < static_cast<int>(w); ++x) {
                all &= row[x];
                row[x] = qPremultiply(row[x]);
            }
    }
    // Reads on to the end chunk, so a file cut off after its last row still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    opaque = qAlpha(all) == 255;
    return true;
}

}  // namespace

std::optional<DecodedPng> decodePlainPng(const std::string& path) {
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "the rows are read as little-endian ARGB pixels");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    DecodedPng out;
    if (!readRows(file.get(), out.image, out.opaque)) return std::nullopt;
    return out;
}

}  // namespace platform::render
