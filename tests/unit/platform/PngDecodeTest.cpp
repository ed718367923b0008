// PNG files decoded by the app's own reader give the pixels Qt's reader gives, premultiplied, and
// whether they are all opaque; files it does not take (other kinds, colour spaces, damaged ones)
// are left to Qt's reader, and the cache then holds what Qt decodes.
#include <gtest/gtest.h>

#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/ImageBackend.h"
#include "platform/render/PngDecode.h"
#include "tests/unit/platform/TempFolder.h"

using namespace platform;

namespace {

// Colours and alphas that premultiplying rounds differently, on rows of odd widths.
QImage sample(QImage::Format format, bool translucent) {
    QImage img(7, 5, format);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int alpha = translucent ? (x * 53 + y * 17) % 256 : 255;
            img.setPixelColor(x, y, QColor((x * 37) % 256, (y * 71) % 256, (x * y * 13) % 256, alpha));
        }
    return img;
}

void save(const QImage& img, const std::string& path) {
    QImageWriter w(QString::fromStdString(path), "png");
    ASSERT_TRUE(w.write(img)) << path;
}

QImage inColourSpace(QImage img, QColorSpace::NamedColorSpace space) {
    img.setColorSpace(space);
    return img;
}

QImage qtDecoded(const std::string& path) {
    return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(PngDecode, PlainFilesGiveQtsPixelsPremultiplied) {
    TempFolder folder;
    struct Case {
        const char* what;
        QImage image;
        bool opaque;
    };
    const std::vector<Case> cases = {
        {"translucent RGBA", sample(QImage::Format_ARGB32, true), false},
        {"opaque RGBA", sample(QImage::Format_ARGB32, false), true},
        {"RGB", sample(QImage::Format_RGB32, false), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder / (std::string(c.what) + ".png");
        save(c.image, path);
        const auto png = render::decodePlainPng(path);
        ASSERT_TRUE(png.has_value());
        EXPECT_EQ(png->image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(png->image, qtDecoded(path));
        EXPECT_EQ(png->opaque, c.opaque);
    }
}

TEST(PngDecode, OtherFilesAreLeftToQtsReader) {
    TempFolder folder;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> write;
        int qtReads;  // 1: Qt decodes it, 0: Qt does not, -1: as Qt's reader decides
    };
    const std::vector<Case> cases = {
        {"with a colour space",
         [](const std::string& p) {
             save(inColourSpace(sample(QImage::Format_ARGB32, true), QColorSpace::DisplayP3), p);
         },
         1},
        {"grey",
         [](const std::string& p) {
             save(sample(QImage::Format_RGB32, false).convertToFormat(QImage::Format_Grayscale8), p);
         },
         1},
        {"indexed",
         [](const std::string& p) {
             save(sample(QImage::Format_RGB32, false).convertToFormat(QImage::Format_Indexed8), p);
         },
         1},
        {"cut short",
         [](const std::string& p) {
             save(sample(QImage::Format_ARGB32, true), p);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) - 20);
         },
         -1},
        {"not a picture", [](const std::string& p) { std::ofstream(p) << "not a picture"; }, 0},
        {"a JPEG",
         [](const std::string& p) {
             ASSERT_TRUE(sample(QImage::Format_RGB32, false).save(QString::fromStdString(p), "jpg"));
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder / (std::string(c.what) + ".png");
        c.write(path);
        EXPECT_FALSE(render::decodePlainPng(path).has_value());
        render::clearImageCache();
        const QImage* cached = render::cachedImage(path);
        const QImage qt = qtDecoded(path);
        EXPECT_EQ(cached == nullptr, qt.isNull());
        if (c.qtReads >= 0) {
            EXPECT_EQ(!qt.isNull(), c.qtReads == 1);
        }
        if (cached && !qt.isNull()) {
            EXPECT_EQ(*cached, qt);
        }
    }
    render::clearImageCache();
}

TEST(PngDecode, TheCacheTellsTheDecodedPicturesOpacity) {
    TempFolder folder;
    save(sample(QImage::Format_ARGB32, true), folder / "see-through.png");
    save(sample(QImage::Format_ARGB32, false), folder / "solid.png");
    render::clearImageCache();
    EXPECT_FALSE(render::imageIsOpaque(folder / "see-through.png"));
    EXPECT_TRUE(render::imageIsOpaque(folder / "solid.png"));
    ASSERT_NE(render::cachedImage(folder / "see-through.png"), nullptr);
    EXPECT_EQ(*render::cachedImage(folder / "see-through.png"), qtDecoded(folder / "see-through.png"));
    render::clearImageCache();
}

}  // namespace
