// The kept probes of image files: a picture loaded again is the file as it is now.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Image.h"
#include "tests/unit/platform/PictureFolder.h"

using namespace platform;

namespace {

using ImageProbes = PictureFolder;

TEST_F(ImageProbes, ALoadSeesTheFileAsItIsNow) {
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> change;
        std::string resolved;  // the file name drawn after the change, "" when none
        double width = 0, height = 0;
    };
    const std::vector<Case> cases = {
        {"unchanged", [](const TempFolder&) {}, "pic.png", 40, 20},
        {"rewritten at another size", [](const TempFolder& f) { writePicture(f / "pic.png", 30, 60); },
         "pic.png", 30, 60},
        // At scale 2 the "@2x" file is drawn, at half its pixels.
        {"a @2x variant added", [](const TempFolder& f) { writePicture(f / "pic@2x.png", 100, 50); },
         "pic@2x.png", 50, 25},
        {"removed", [](const TempFolder& f) { std::filesystem::remove(f / "pic.png"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        writePicture(folder / "pic.png", 40, 20);
        const std::string path = folder / "pic.png";
        auto first = Image::load(path);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->naturalWidth(), 40);
        c.change(folder);
        auto again = Image::load(path);
        if (c.resolved.empty()) {
            EXPECT_EQ(again, nullptr);
            continue;
        }
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->resolvedPath(), folder / c.resolved);
        EXPECT_EQ(again->naturalWidth(), c.width);
        EXPECT_EQ(again->naturalHeight(), c.height);
    }
}

}  // namespace

namespace {

// Writes the file's bytes as given.
void writeBytes(const std::string& path, const QByteArray& bytes) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray encoded(const QImage& img, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, format);
    return bytes;
}

}  // namespace

// A probe reads a PNG's size from its header; a file whose header does not hold is left to Qt's
// reader, which takes other formats and refuses a broken file (the plain file is drawn instead of
// a broken "@2x" one).
TEST_F(ImageProbes, ThePictureSizeComesFromTheFileHeaderOrTheReader) {
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 10, 128));
    const QByteArray png = encoded(picture, "PNG");
    QByteArray badChecksum = png;
    badChecksum[19] = static_cast<char>(badChecksum[19] ^ 0x01);  // the width's last byte, under the checksum
    struct Case {
        const char* what;
        QByteArray at2x;       // the "@2x" file's bytes, beside a plain 40 x 20 PNG
        std::string resolved;  // the file drawn
        double width, height;  // its natural size in content units
    };
    const std::vector<Case> cases = {
        {"a PNG", encoded(picture.scaled(80, 40), "PNG"), "pic@2x.png", 40, 20},
        {"a PNG of 16-bit greys",
         encoded(picture.scaled(64, 30).convertToFormat(QImage::Format_Grayscale16), "PNG"), "pic@2x.png", 32,
         15},
        {"a JPEG under a PNG's name", encoded(picture.scaled(90, 50), "JPG"), "pic@2x.png", 45, 25},
        {"a PNG whose header fails its checksum", badChecksum, "pic.png", 40, 20},
        {"a PNG cut after its signature", png.left(8), "pic.png", 40, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        writeBytes(folder / "pic.png", png);
        writeBytes(folder / "pic@2x.png", c.at2x);
        auto img = Image::load(folder / "pic.png");
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->resolvedPath(), folder / c.resolved);
        EXPECT_EQ(img->naturalWidth(), c.width);
        EXPECT_EQ(img->naturalHeight(), c.height);
    }
}
