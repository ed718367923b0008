/*
 * Registers the font files with Qt and turns platform font names into ready QFont objects.
 * fontFor() runs loadFonts() first, which registers the files once per process and stores the
 * family names Qt reports in two globals. Those globals start as fallback names, so a font file
 * that fails to load still leaves a usable family name.
 */
#include "platform/render/Fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <map>
#include <mutex>

namespace platform::render {
namespace {

struct Family {
    QString family;
    bool bold = false;
    bool italic = false;
    int weight = QFont::Normal;
};

// Qt returns a negative id when a file can't be loaded; that case and a file without families both
// give the fallback.
QString familyOf(const char* file, const QString& fallback) {
    int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
    if (id < 0) return fallback;
    auto families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? fallback : families.front();
}

QString gRoboto = QStringLiteral("Sans Serif");
QString gAwesome = QStringLiteral("FontAwesome");

}  // namespace

void loadFonts() {
    static std::once_flag once;
    std::call_once(once, [] {
        const char* dir = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/";
        for (const char* f :
             {"Roboto-Regular.ttf", "Roboto-Bold.ttf", "Roboto-Italic.ttf", "Roboto-BoldItalic.ttf",
              "Roboto-Light.ttf", "Roboto-LightItalic.ttf", "Roboto-Medium.ttf"}) {
            QString fam = familyOf((std::string(dir) + f).c_str(), gRoboto);
            // The regular face comes first in the list, so its family becomes the fallback for the
            // faces after it. Their own results are dropped: they are registered so that Qt can
            // find the bold, italic and light faces.
            if (std::string(f) == "Roboto-Regular.ttf") gRoboto = fam;
        }
        gAwesome = familyOf("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf", gAwesome);
    });
}

QFont fontFor(const std::string& name, double pixelSize) {
    loadFonts();
    // Built on the first call and copies gRoboto, so loadFonts() must have run before it;
    // otherwise the entries would keep the initial "Sans Serif".
    static const std::map<std::string, Family> known = {
        {"native.systemFont", {gRoboto}},
        {"native.systemFontBold", {gRoboto, true}},
        {"Droid Sans", {gRoboto}},
        {"Droid Sans Bold", {gRoboto, true}},
        {"HelveticaNeue", {gRoboto}},
        {"HelveticaNeue-Light", {gRoboto, false, false, QFont::Light}},
        {"HelveticaNeue-LightItalic", {gRoboto, false, true, QFont::Light}},
        {"HelveticaNeue-Bold", {gRoboto, true}},
        {"Helvetica-BoldItalic", {gRoboto, true, true}},
    };
    QFont font;
    if (name == "FontAwesome") {
        font = QFont(gAwesome);
    } else {
        auto it = known.find(name);
        Family f = it != known.end() ? it->second : Family{gRoboto};
        font = QFont(f.family);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        // Bold wins over a listed weight, since setWeight() would replace what setBold() set.
        if (!f.bold && f.weight != QFont::Normal) font.setWeight(static_cast<QFont::Weight>(f.weight));
    }
    // Rounds to the nearest pixel, 12.5 giving 13, and keeps at least 1 because Qt rejects sizes
    // of zero or less: 0.3 gives 1.
    font.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace platform::render
