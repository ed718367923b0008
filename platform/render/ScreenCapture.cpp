/*
 * Renders the whole stage, cuts out the requested area and writes it in the format chosen from the
 * path's extension.
 */
#include "platform/render/ScreenCapture.h"

#include <QImageWriter>
#include <QString>

#include "platform/render/Renderer.h"

namespace platform {

bool captureScreenArea(const Stage& stage, const Bounds& area, const std::string& path, double scale) {
    const QImage full = render::renderFrame(stage, scale);
    // Fractional edges widen outwards, so 10.4 to 20.2 becomes 10 to 21, before the cut to the
    // frame.
    const QRect r = QRectF(area.xMin * scale, area.yMin * scale, area.width() * scale, area.height() * scale)
                        .toAlignedRect()
                        .intersected(full.rect());
    if (r.isEmpty()) return false;
    const QString file = QString::fromStdString(path);
    QByteArray format = "png";
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    // A dot counts only after the last slash: "shots.v2/frame" has no extension and stays PNG.
    // With neither dot nor slash both searches give -1, and the test fails too.
    if (dot > file.lastIndexOf(QLatin1Char('/'))) {
        const QByteArray ext = file.mid(dot + 1).toLower().toLatin1();
        if (QImageWriter::supportedImageFormats().contains(ext)) format = ext;
    }
    QImage part = full.copy(r);
    // Formats without an alpha channel get the picture on white rather than on black.
    if (format == "jpg" || format == "jpeg" || format == "bmp") {
        QImage flat(part.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, part);
        painter.end();
        part = flat;
    }
    // The format is passed explicitly, so an unknown extension still gets PNG data under the name
    // given.
    return part.save(file, format.constData());
}

}  // namespace platform
