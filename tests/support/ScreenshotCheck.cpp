/*
 * Takes a frame from the headless host, brings it to one pixel per content unit, and either stores
 * it as the reference or compares it pixel by pixel with the stored one. Each step rests on the
 * one before: the screenshot is written to disk, read back and scaled, and the sizes must agree
 * before the pixel loop may run. A comparison that exceeds the tolerance also saves a picture of
 * the differences beside the screenshot.
 */
#include "tests/support/ScreenshotCheck.h"

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

bool updating() {
    // Exactly "1" switches to writing; unset, empty, "0" and "true" all leave the comparison on.
    const char* v = std::getenv("TAVELO_UPDATE_REFERENCES");
    return v && std::string(v) == "1";
}

// The frame at scale 1: each k x k block of the host's pixels averaged.
QImage atScaleOne(const QImage& frame, double renderScale) {
    const int k = static_cast<int>(std::lround(renderScale));
    QImage in = frame.convertToFormat(QImage::Format_ARGB32);
    if (k <= 1) return in;
    // A fractional scale such as 1.5 rounds to k = 2 but lies 0.5 away from it. No whole block of
    // pixels then matches one content unit, so Qt resamples the picture instead.
    if (std::abs(renderScale - k) > 1e-9)
        return in.scaled(static_cast<int>(in.width() / renderScale),
                         static_cast<int>(in.height() / renderScale), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
    // Whole blocks only: at k = 2 a frame 801 pixels wide gives 400 columns and its last column is
    // dropped, which keeps the reads below inside the image.
    QImage out(in.width() / k, in.height() / k, QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < k; ++dy) {
                const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(y * k + dy));
                for (int dx = 0; dx < k; ++dx) {
                    const QRgb p = line[x * k + dx];
                    sum[0] += qRed(p);
                    sum[1] += qGreen(p);
                    sum[2] += qBlue(p);
                    sum[3] += qAlpha(p);
                }
            }
            // Integer division rounds down: at k = 2, reds of 255, 255, 0 and 0 sum to 510 and
            // give 127.
            const int n = k * k;
            out.setPixel(x, y, qRgba(sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n));
        }
    }
    return out;
}

// The largest of the four channel gaps, not their sum: (10, 20, 30, 255) against (50, 22, 30, 255)
// gives 40, which a tolerance of 40 still accepts because the caller tests with >.
int channelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

bool ignored(const ScreenTolerance& tolerance, int x, int y) {
    // The left and top edges belong to an area, the right and bottom ones do not: x = 10 with
    // width 5 covers pixels 10 to 14.
    for (const ScreenArea& a : tolerance.ignored)
        if (x >= a.x && x < a.x + a.width && y >= a.y && y < a.y + a.height) return true;
    return false;
}

}  // namespace

::testing::AssertionResult matchesReference(const platform::HeadlessHost& host, const std::string& name,
                                            ScreenTolerance tolerance) {
    const fs::path shot = fs::path(TAVELO_BUILD_DIR) / "screenshots" / (name + ".png");
    const fs::path reference = fs::path(TAVELO_SOURCE_DIR) / "tests" / "references" / (name + ".png");
    fs::create_directories(shot.parent_path());
    if (!host.screenshot(shot.string()))
        return ::testing::AssertionFailure() << "no frame was written to " << shot;
    const QImage frame = atScaleOne(QImage(QString::fromStdString(shot.string())), host.options.renderScale);
    // A file that cannot be decoded passes through atScaleOne as a null image, so this one check
    // is enough, and it comes before a reference could be overwritten.
    if (frame.isNull()) return ::testing::AssertionFailure() << "the frame " << shot << " does not read";

    if (updating()) {
        fs::create_directories(reference.parent_path());
        if (!frame.save(QString::fromStdString(reference.string()), "PNG"))
            return ::testing::AssertionFailure() << "the reference " << reference << " could not be written";
        return ::testing::AssertionSuccess() << "the reference " << reference << " was written";
    }
    const QImage expected =
        QImage(QString::fromStdString(reference.string())).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull())
        return ::testing::AssertionFailure()
               << "no reference image " << reference
               << "; run the test with TAVELO_UPDATE_REFERENCES=1 to write it from " << shot
               << ", and look at it";
    // The loop below indexes both images with the frame's width and height, so unequal sizes have
    // to stop here.
    if (expected.size() != frame.size())
        return ::testing::AssertionFailure()
               << "the frame is " << frame.width() << "x" << frame.height() << " at scale 1, the reference "
               << reference << " " << expected.width() << "x" << expected.height();
    QImage diff(frame.size(), QImage::Format_ARGB32);
    diff.fill(qRgba(255, 255, 255, 255));
    long differing = 0;
    int worst = 0;
    for (int y = 0; y < frame.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        for (int x = 0; x < frame.width(); ++x) {
            if (ignored(tolerance, x, y)) continue;
            const int d = channelDifference(a[x], b[x]);
            worst = std::max(worst, d);
            if (d > tolerance.channel) {
                ++differing;
                diff.setPixel(x, y, qRgba(255, 0, 0, 255));
            }
        }
    }
    // Ignored pixels still count in the divisor. At the default share of 0.002, a 320x480 frame
    // (153600 pixels) passes with 307 differing pixels and fails with 308.
    const double share = static_cast<double>(differing) / (frame.width() * frame.height());
    if (share <= tolerance.share) return ::testing::AssertionSuccess();
    const fs::path diffPath = fs::path(TAVELO_BUILD_DIR) / "screenshots" / (name + ".diff.png");
    diff.save(QString::fromStdString(diffPath.string()), "PNG");
    return ::testing::AssertionFailure()
           << differing << " pixels (" << share * 100 << " %) differ from " << reference << " by more than "
           << tolerance.channel << " (at most " << worst << "); the frame is " << shot << ", the differences "
           << diffPath;
}

}  // namespace testsupport
