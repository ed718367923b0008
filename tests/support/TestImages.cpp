/*
 * Draws small PNG files for tests into a folder shared by the whole process.
 */
#include "tests/support/TestImages.h"

#include <unistd.h>
#include <QImage>
#include <QPainter>
#include <filesystem>

namespace testsupport {

std::string scratchDir() {
    static const std::string dir = [] {
        // The process id keeps test programs running at the same time out of each other's files.
        auto d = std::filesystem::temp_directory_path() / ("tavelo-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

std::string writeTestImage(const std::string& name, int w, int h, int r, int g, int b, bool arc) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (arc) {
        QPen pen(QColor(r, g, b), w / 8.0);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Qt counts in sixteenths of a degree: the arc starts at twelve o'clock and runs 300
        // degrees clockwise, leaving a 60 degree gap.
        p.drawArc(QRectF(w / 8.0, h / 8.0, w * 0.75, h * 0.75), 90 * 16, -300 * 16);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(r, g, b));
        p.drawRoundedRect(QRectF(0, 0, w, h), w / 6.0, h / 6.0);
    }
    // Painting has to be finished before the image is saved.
    p.end();
    const std::string path = scratchDir() + "/" + name;
    img.save(QString::fromStdString(path), "PNG");
    return path;
}

}  // namespace testsupport
