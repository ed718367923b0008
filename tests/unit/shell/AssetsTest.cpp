// The resources the build gathers: every picture of the generator's table at 1x and "@2x", each one
// visible on the colour the screens draw it on, and the static pages copied beside them.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/colorsRGB.h"

namespace {

namespace fs = std::filesystem;

const fs::path kResources = TAVELO_RESOURCE_DIR;
const fs::path kTable = fs::path(TAVELO_SOURCE_DIR) / "tools/assetgen/assets.tsv";
const fs::path kStatic = fs::path(TAVELO_SOURCE_DIR) / "assets";

struct Row {
    std::string file, kind, drawing, colour, ground;
    int w = 0, h = 0;
};

std::vector<Row> readRows() {
    std::vector<Row> rows;
    std::ifstream in(kTable);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        for (std::string s; std::getline(fields, s, '\t');) f.push_back(s);
        if (f.size() != 6) {
            ADD_FAILURE() << "malformed table line: " << line;
            continue;
        }
        Row r{f[0], f[1], f[2], f[3], f[5]};
        if (std::sscanf(f[4].c_str(), "%dx%d", &r.w, &r.h) != 2) ADD_FAILURE() << "bad size: " << line;
        rows.push_back(r);
    }
    return rows;
}

std::string at2x(const std::string& file) {
    auto dot = file.rfind('.');
    return file.substr(0, dot) + "@2x" + file.substr(dot);
}

QImage load(const std::string& file) {
    QImage img(QString::fromStdString((kResources / file).string()));
    return img.convertToFormat(QImage::Format_ARGB32);
}

QColor colourOf(const std::string& name) {
    if (name.rfind("grey:", 0) == 0) {
        double l = std::stod(name.substr(5));
        return QColor::fromRgbF(l, l, l);
    }
    EXPECT_TRUE(app::ColorsRGB().has(name)) << name;
    app::Rgb c = app::ColorsRGB().RGB(name);
    return QColor::fromRgbF(c.r, c.g, c.b);
}

// The share of pixels that, laid over the ground colour, differ from it by at least `by` in some
// channel (0..1).
double visibleShare(const QImage& img, const QColor& ground, double by) {
    long count = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QColor p = QColor::fromRgba(img.pixel(x, y));
            double a = p.alphaF();
            double d = std::max({std::abs(p.redF() - ground.redF()), std::abs(p.greenF() - ground.greenF()),
                                 std::abs(p.blueF() - ground.blueF())});
            if (a * d >= by) ++count;
        }
    return double(count) / (img.width() * img.height());
}

// The share of nearly opaque pixels of the given colour.
double colourShare(const QImage& img, const QColor& c) {
    long count = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QColor p = QColor::fromRgba(img.pixel(x, y));
            if (p.alphaF() > 0.9 && std::abs(p.redF() - c.redF()) < 0.03 &&
                std::abs(p.greenF() - c.greenF()) < 0.03 && std::abs(p.blueF() - c.blueF()) < 0.03)
                ++count;
        }
    return double(count) / (img.width() * img.height());
}

// The mean difference of alpha between the 1x picture and the "@2x" one halved: the same drawing.
double alphaDifference(const QImage& one, const QImage& two) {
    QImage half = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            sum += std::abs(qAlpha(one.pixel(x, y)) - qAlpha(half.pixel(x, y)));
    return sum / 255 / (one.width() * one.height());
}

class Assets : public ::testing::Test {
  protected:
    void SetUp() override {
        rows = readRows();
        ASSERT_GT(rows.size(), 0u) << kTable;
    }
    std::vector<Row> rows;
};

TEST_F(Assets, EveryPictureOfTheTableIsThereAtBothSizes) {
    for (const auto& r : rows) {
        QImage one = load(r.file), two = load(at2x(r.file));
        ASSERT_FALSE(one.isNull()) << r.file;
        ASSERT_FALSE(two.isNull()) << at2x(r.file);
        EXPECT_EQ(one.width(), r.w) << r.file;
        EXPECT_EQ(one.height(), r.h) << r.file;
        EXPECT_EQ(two.width(), 2 * r.w) << r.file;
        EXPECT_EQ(two.height(), 2 * r.h) << r.file;
        EXPECT_GT(visibleShare(one, QColor(0, 0, 0, 0), 0.02) + visibleShare(one, Qt::white, 0.02), 0.0)
            << r.file << " is blank";
        EXPECT_LT(alphaDifference(one, two), 0.05)
            << at2x(r.file) << " is not the 1x drawing at twice the size";
    }
}

// A picture must show on the colour the screens lay it on (a white pictogram on its section's
// square, a grey icon on a light band), and a glyph picture carries its table colour.
TEST_F(Assets, PicturesShowOnTheirGroundInTheirColour) {
    for (const auto& r : rows) {
        QImage img = load(at2x(r.file));
        ASSERT_FALSE(img.isNull()) << r.file;
        if (r.ground != "-") {
            EXPECT_GT(visibleShare(img, colourOf(r.ground), 0.15), 0.02) << r.file << " on " << r.ground;
        }
        if (r.kind == "glyph") {
            EXPECT_GT(colourShare(img, colourOf(r.colour)), 0.01) << r.file << " in " << r.colour;
        }
    }
}

// Masks show (white) in the middle and hide (black) at the border, as the display needs them.
TEST_F(Assets, MasksAreWhiteInsideAndBlackAtTheBorder) {
    int masks = 0;
    for (const auto& r : rows) {
        if (r.drawing.rfind("mask", 0) != 0) continue;
        ++masks;
        QImage img = load(r.file);
        ASSERT_FALSE(img.isNull()) << r.file;
        EXPECT_EQ(QColor(img.pixel(r.w / 2, r.h / 2)), QColor(Qt::white)) << r.file;
        for (auto [x, y] : {std::pair{0, 0}, {r.w - 1, 0}, {0, r.h - 1}, {r.w - 1, r.h - 1}, {r.w / 2, 0}})
            EXPECT_EQ(QColor(img.pixel(x, y)), QColor(Qt::black)) << r.file << " at " << x << "," << y;
    }
    EXPECT_EQ(masks, 3);  // RoundedMask, mask-360x570, mask-80x80
}

// The source folder's own files (web pages) are copied unchanged, with their paths.
TEST(StaticResources, CopiedWithTheirPaths) {
    int copied = 0;
    for (const auto& e : fs::recursive_directory_iterator(kStatic)) {
        if (!e.is_regular_file() || e.path().filename() == "CMakeLists.txt") continue;
        fs::path rel = fs::relative(e.path(), kStatic);
        std::ifstream a(e.path(), std::ios::binary), b(kResources / rel, std::ios::binary);
        ASSERT_TRUE(b) << rel << " missing from the resources";
        std::string sa((std::istreambuf_iterator<char>(a)), {}), sb((std::istreambuf_iterator<char>(b)), {});
        EXPECT_EQ(sa, sb) << rel;
        ++copied;
    }
    EXPECT_GE(copied, 3);
    for (const char* page : {"html/yaller/parkings/parkings.html", "map.html", "mapparkings.html"})
        EXPECT_TRUE(fs::is_regular_file(kResources / page)) << page;
}

}  // namespace
