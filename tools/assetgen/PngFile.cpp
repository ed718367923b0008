#include "tools/assetgen/PngFile.h"

#include <QByteArray>
#include <QFile>
#include <array>
#include <cstdint>

namespace assetgen {

namespace {

uint32_t crc32(const QByteArray& bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xffffffffu;
    for (char b : bytes) c = table[(c ^ static_cast<uint8_t>(b)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void appendBigEndian(QByteArray& out, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.append(static_cast<char>((v >> shift) & 0xff));
}

// Length, type, data and the CRC of type and data.
void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    QByteArray typed(type, 4);
    typed.append(data);
    out.append(typed);
    appendBigEndian(out, crc32(typed));
}

}  // namespace

bool isOpaque(const QImage& image) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(row[x]) != 255) return false;
    }
    return true;
}

bool writePng(const QImage& image, const std::string& path) {
    const bool alpha = !isOpaque(image);
    // Straight (not premultiplied) channels in the file's order.
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int w = pixels.width(), h = pixels.height();
    const qsizetype rowBytes = static_cast<qsizetype>(w) * (alpha ? 4 : 3);

    QByteArray header;
    appendBigEndian(header, static_cast<uint32_t>(w));
    appendBigEndian(header, static_cast<uint32_t>(h));
    // 8 bits a channel; RGBA or RGB; deflate; adaptive filtering; not interlaced.
    for (int field : {8, alpha ? 6 : 2, 0, 0, 0}) header.append(static_cast<char>(field));

    QByteArray rows;
    rows.reserve((rowBytes + 1) * h);
    for (int y = 0; y < h; ++y) {
        rows.append(char(0));  // the row's filter: none
        rows.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    }
    // qCompress gives a zlib stream after four bytes of the uncompressed length (see the header for
    // the level).
    const QByteArray compressed = qCompress(rows, 1).mid(4);

    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", compressed);
    appendChunk(file, "IEND", QByteArray());
    QFile out(QString::fromStdString(path));
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(file) == file.size();
}

}  // namespace assetgen
