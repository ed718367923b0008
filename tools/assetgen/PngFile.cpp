#include "tools/assetgen/PngFile.h"

#include <QByteArray>
#include <QFile>
#include <cstdint>

#include <zlib.h>

namespace assetgen {

namespace {

uint32_t crcOf(const QByteArray& bytes) {
    return static_cast<uint32_t>(
        ::crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size())));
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
    appendBigEndian(out, crcOf(typed));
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
