// The asset generator: draws every picture of the table into the resource folder, at 1x and "@2x".
//   tavelo_assetgen --table assets.tsv --out DIR [--keep DIR]
// --keep names the folder of hand-made resources: a file found there is not drawn (the build copies
// it instead), so a designer's picture replaces the generated one file by file.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/AssetTable.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/PngFile.h"

namespace {

int usage() {
    std::fputs("usage: tavelo_assetgen --table FILE --out DIR [--keep DIR]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string table, out, keep;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) return usage();
        if (a == "--table")
            table = argv[++i];
        else if (a == "--out")
            out = argv[++i];
        else if (a == "--keep")
            keep = argv[++i];
        else
            return usage();
    }
    if (table.empty() || out.empty()) return usage();

    // Drawing needs no screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);

    std::vector<assetgen::Asset> assets;
    std::string error;
    if (!assetgen::readTable(table, assets, error) || !assetgen::loadFonts(error)) {
        std::fprintf(stderr, "tavelo_assetgen: %s\n", error.c_str());
        return 1;
    }
    int drawn = 0, kept = 0;
    for (const auto& asset : assets) {
        for (int scale : {1, 2}) {
            std::string file = scale == 1 ? asset.file : assetgen::at2x(asset.file);
            if (!keep.empty() && std::filesystem::is_regular_file(std::filesystem::path(keep) / file)) {
                ++kept;
                continue;
            }
            QImage image;
            if (!assetgen::draw(asset, scale, image, error)) {
                std::fprintf(stderr, "tavelo_assetgen: %s:%s\n", table.c_str(), error.c_str());
                return 1;
            }
            QString path = QString::fromStdString(out + "/" + file);
            QDir().mkpath(QFileInfo(path).path());
            if (!assetgen::writePng(image, path.toStdString())) {
                std::fprintf(stderr, "tavelo_assetgen: cannot write %s\n", path.toUtf8().constData());
                return 1;
            }
            ++drawn;
        }
    }
    std::printf("tavelo_assetgen: %d pictures drawn, %d hand-made kept, into %s\n", drawn, kept, out.c_str());
    return 0;
}
