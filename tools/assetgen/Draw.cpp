#include "tools/assetgen/Draw.h"

#include <QConicalGradient>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/colorsRGB.h"
#include "shell/fontawesome.h"

namespace assetgen {
namespace {

constexpr const char* kAwesomeFile = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
constexpr const char* kRobotoDir = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/";

QString gAwesome, gRoboto;

// A failure in the row being drawn; caught by draw() and reported with the row's line.
struct RowError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QColor colourOf(const std::string& text) {
    if (text.rfind("grey:", 0) == 0) {
        double level = 0;
        try {
            level = std::stod(text.substr(5));
        } catch (const std::exception&) {
            throw RowError("bad grey level \"" + text + "\"");
        }
        if (level < 0 || level > 1) throw RowError("grey level outside 0..1: \"" + text + "\"");
        return QColor::fromRgbF(level, level, level);
    }
    static const app::ColorsRGB palette;
    if (!palette.has(text)) throw RowError("\"" + text + "\" is not a palette colour");
    app::Rgb c = palette.RGB(text);
    return QColor::fromRgbF(c.r, c.g, c.b, c.a);
}

// "A>B" -> the two colours; a single colour gives it twice.
std::pair<QColor, QColor> gradientOf(const std::string& text) {
    auto gt = text.find('>');
    if (gt == std::string::npos) return {colourOf(text), colourOf(text)};
    return {colourOf(text.substr(0, gt)), colourOf(text.substr(gt + 1))};
}

// The drawing field: a first word, then either key=value options or free text.
struct Drawing {
    std::string word;
    std::string rest;               // everything after the first word
    std::vector<std::string> args;  // the words without "=" (with options)
    std::map<std::string, std::string> options;

    double number(const std::string& key, double fallback) const {
        auto it = options.find(key);
        if (it == options.end()) return fallback;
        try {
            return std::stod(it->second);
        } catch (const std::exception&) {
            throw RowError("option " + key + " is not a number: \"" + it->second + "\"");
        }
    }
    bool has(const std::string& key) const { return options.count(key) > 0; }
    void allow(std::initializer_list<const char*> keys) const {
        for (const auto& option : options) {
            const std::string& k = option.first;
            if (std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; }))
                throw RowError("unknown option \"" + k + "\"");
        }
    }
};

Drawing parseDrawing(const std::string& text, bool withOptions) {
    Drawing d;
    auto space = text.find(' ');
    d.word = text.substr(0, space);
    if (space == std::string::npos) return d;
    d.rest = text.substr(space + 1);
    if (!withOptions) return d;
    std::istringstream in(d.rest);
    std::string token;
    while (in >> token) {
        auto eq = token.find('=');
        if (eq == std::string::npos)
            d.args.push_back(token);
        else if (eq == 0)
            throw RowError("option \"" + token + "\" has no name");
        else
            d.options[token.substr(0, eq)] = token.substr(eq + 1);
    }
    return d;
}

QFont robotoFont(bool bold) {
    QFont f(gRoboto);
    f.setPixelSize(100);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath textPath(const QString& text, const QFont& font) {
    QPainterPath path;
    path.addText(0, 0, font, text);
    return path;
}

// Scales and moves a path so that its bounding box fits a w x h box centred on centre.
QPainterPath fitted(const QPainterPath& path, QPointF centre, double w, double h) {
    QRectF b = path.boundingRect();
    if (b.isEmpty()) return path;
    double s = std::min(w / b.width(), h / b.height());
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(s, s);
    t.translate(-b.center().x(), -b.center().y());
    return t.map(path);
}

QPainterPath glyphPath(const std::string& name) {
    auto g = shell::fontawesome::find(name);
    if (!g) throw RowError("\"" + name + "\" is not a Font Awesome 4.0 glyph name");
    QFont f(gAwesome);
    f.setPixelSize(100);
    f.setHintingPreference(QFont::PreferNoHinting);
    return textPath(QString::fromUtf8(g->text.data(), static_cast<int>(g->text.size())), f);
}

// glyph NAME [box=F] [cx=F] [cy=F] [disc=F | ring=F | rounded=F]
// The glyph is fitted into a square of box x the smaller side, centred on (cx, cy) (fractions of
// the width and height). With disc, a disc of that diameter (fraction of the smaller side) is filled
// with the colour and the glyph drawn white on it; ring draws a white disc with a coloured ring and
// a coloured glyph (the pressed look of a disc button); rounded is a rounded square like disc.
void drawGlyph(QPainter& p, const Asset& a, QColor colour) {
    Drawing d = parseDrawing(a.drawing, true);
    d.allow({"box", "cx", "cy", "disc", "ring", "rounded"});
    if (!d.args.empty()) throw RowError("unexpected \"" + d.args.front() + "\" after the glyph name");
    double w = a.width, h = a.height, side = std::min(w, h);
    QPointF centre(d.number("cx", 0.5) * w, d.number("cy", 0.5) * h);
    double box = d.number("box", 0.8) * side;
    QColor ink = colour;
    if (d.has("disc") || d.has("rounded")) {
        double dia = d.number(d.has("disc") ? "disc" : "rounded", 1) * side;
        QRectF r(centre.x() - dia / 2, centre.y() - dia / 2, dia, dia);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        if (d.has("disc"))
            p.drawEllipse(r);
        else
            p.drawRoundedRect(r, dia * 0.22, dia * 0.22);
        ink = Qt::white;
    } else if (d.has("ring")) {
        double dia = d.number("ring", 1) * side;
        double pen = std::max(1.0, dia * 0.07);
        p.setPen(QPen(colour, pen));
        p.setBrush(Qt::white);
        p.drawEllipse(centre, dia / 2 - pen / 2, dia / 2 - pen / 2);
    }
    p.fillPath(fitted(glyphPath(d.word), centre, box, box), ink);
}

// A coloured rounded-square outline holding a short bold text (the parking "P").
void drawSign(QPainter& p, const Asset& a, QColor colour, const std::string& text) {
    double w = a.width, h = a.height, side = std::min(w, h) * 0.9;
    double pen = std::max(1.0, side * 0.08);
    QRectF r((w - side) / 2 + pen / 2, (h - side) / 2 + pen / 2, side - pen, side - pen);
    p.setPen(QPen(colour, pen));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, side * 0.2, side * 0.2);
    double inner = side - 4 * pen;
    p.fillPath(fitted(textPath(QString::fromStdString(text), robotoFont(true)), r.center(), inner * 0.8,
                      inner * 0.62),
               colour);
}

// shape mask rounded|rect [border=P] [radius=P]: white shows, black hides (luminance mask).
// shape spinner: one frame of a turning spinner, a fading arc.
// shape chevron: a right-pointing chevron (list row arrows).
// shape sign TEXT: a rounded-square sign with a short text.
void drawShape(QPainter& p, const Asset& a, QColor colour) {
    Drawing d = parseDrawing(a.drawing, true);
    double w = a.width, h = a.height;
    if (d.word != "sign" && !d.args.empty() && d.word != "mask")
        throw RowError("unexpected \"" + d.args.front() + "\" after " + d.word);
    if (d.word == "mask") {
        d.allow({"border", "radius"});
        std::string form = d.args.size() == 1 ? d.args.front() : "";
        double border = d.number("border", 4), radius = d.number("radius", 0);
        if (form != "rounded" && form != "rect") throw RowError("mask takes one form, rounded or rect");
        p.fillRect(QRectF(0, 0, w, h), Qt::black);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        QRectF r(border, border, w - 2 * border, h - 2 * border);
        if (form == "rounded")
            p.drawRoundedRect(r, radius, radius);
        else
            p.drawRect(r);
    } else if (d.word == "spinner") {
        d.allow({});
        double side = std::min(w, h), pen = side * 0.12, radius = side / 2 - pen;
        QPointF centre(w / 2, h / 2);
        // A 300-degree arc whose solid head is at twelve o'clock and whose tail fades away behind it
        // (counter-clockwise), so that turning it clockwise drags the tail after the head. Qt angles
        // run counter-clockwise from three o'clock, in 1/16 degree for arcs.
        QConicalGradient g(centre, 90);
        QColor clear = colour;
        clear.setAlphaF(0);
        g.setColorAt(0, colour);
        g.setColorAt(300.0 / 360, clear);
        g.setColorAt(1, clear);
        p.setPen(QPen(QBrush(g), pen, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90 * 16,
                  300 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QPointF(centre.x(), centre.y() - radius), pen / 2, pen / 2);
    } else if (d.word == "chevron") {
        d.allow({});
        double pen = std::max(1.0, w * 0.24);
        p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPointF pts[] = {{w * 0.28, h * 0.14}, {w * 0.72, h * 0.5}, {w * 0.28, h * 0.86}};
        p.drawPolyline(pts, 3);
    } else if (d.word == "sign") {
        d.allow({});
        if (d.args.size() != 1) throw RowError("sign takes one short text without blanks");
        drawSign(p, a, colour, d.args.front());
    } else {
        throw RowError("unknown shape \"" + d.word + "\"");
    }
}

// logo wordmark NAME[|TAGLINE]: the name in bold Roboto, an optional tagline in small capitals.
// logo monogram L: a disc of the colour with the letter cut out of it (the ground shows through).
// logo icon L: a rounded square of the colour with the letter in white (the app icon).
// logo pair A|B: two names side by side, split by a thin rule (the partners' strip).
void drawLogo(QPainter& p, const Asset& a, QColor colour) {
    Drawing d = parseDrawing(a.drawing, false);
    QString text = QString::fromStdString(d.rest);
    if (text.isEmpty()) throw RowError("a logo needs its text");
    double w = a.width, h = a.height, side = std::min(w, h);
    QPointF mid(w / 2, h / 2);
    if (d.word == "wordmark") {
        QStringList parts = text.split(QLatin1Char('|'));
        QPainterPath name = textPath(parts[0], robotoFont(true));
        if (parts.size() == 1) {
            p.fillPath(fitted(name, mid, w * 0.9, h * 0.7), colour);
            return;
        }
        QFont small = robotoFont(false);
        small.setLetterSpacing(QFont::PercentageSpacing, 130);
        QPainterPath tag = textPath(parts[1].toUpper(), small);
        QPainterPath top = fitted(name, QPointF(w / 2, h * 0.36), w * 0.9, h * 0.46);
        double nameW = top.boundingRect().width();
        p.fillPath(top, colour);
        p.fillPath(fitted(tag, QPointF(w / 2, h * 0.8), nameW * 0.95, h * 0.14), colour);
        // A thin rule between the name and the tagline.
        p.fillRect(QRectF(w / 2 - nameW * 0.2, h * 0.655, nameW * 0.4, std::max(0.5, h * 0.012)), colour);
    } else if (d.word == "monogram") {
        double dia = side * 0.94;
        QPainterPath disc;
        disc.addEllipse(mid, dia / 2, dia / 2);
        QPainterPath ring;
        ring.addEllipse(mid, dia * 0.41, dia * 0.41);
        ring.addEllipse(mid, dia * 0.385, dia * 0.385);
        QPainterPath letter = fitted(textPath(text, robotoFont(true)), mid, dia * 0.46, dia * 0.46);
        p.fillPath(disc.subtracted(ring).subtracted(letter), colour);
    } else if (d.word == "icon") {
        QRectF r(0, 0, w, h);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, colour.lighter(115));
        g.setColorAt(1, colour.darker(110));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(r, side * 0.22, side * 0.22);
        p.fillPath(fitted(textPath(text, robotoFont(true)), mid, side * 0.56, side * 0.56), Qt::white);
    } else if (d.word == "pair") {
        QStringList parts = text.split(QLatin1Char('|'));
        if (parts.size() != 2) throw RowError("pair needs two names: A|B");
        double half = w / 2;
        p.fillPath(
            fitted(textPath(parts[0], robotoFont(true)), QPointF(half / 2, h / 2), half * 0.8, h * 0.5),
            colour);
        p.fillPath(
            fitted(textPath(parts[1], robotoFont(true)), QPointF(half * 1.5, h / 2), half * 0.8, h * 0.5),
            colour);
        p.fillRect(QRectF(half - 0.5, h * 0.2, 1, h * 0.6), colour);
    } else {
        throw RowError("unknown logo style \"" + d.word + "\"");
    }
}

// splash vertical A>B: a deep vertical gradient with a soft light from above.
void drawSplash(QPainter& p, const Asset& a) {
    Drawing d = parseDrawing(a.drawing, true);
    if (d.word != "vertical" || !d.args.empty()) throw RowError("unknown splash \"" + a.drawing + "\"");
    d.allow({});
    auto [top, bottom] = gradientOf(a.colour);
    double w = a.width, h = a.height;
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, w, h), g);
    QRadialGradient light(QPointF(w / 2, h * 0.3), w * 0.9);
    light.setColorAt(0, QColor(255, 255, 255, 46));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(0, 0, w, h), light);
}

// background soft A>B [skyline=F]: a pale vertical gradient; with skyline, a faint row of town
// roofs along the bottom, F of the height tall, in a slightly deeper shade of B.
void drawBackground(QPainter& p, const Asset& a) {
    Drawing d = parseDrawing(a.drawing, true);
    if (d.word != "soft" || !d.args.empty()) throw RowError("unknown background \"" + a.drawing + "\"");
    d.allow({"skyline"});
    auto [top, bottom] = gradientOf(a.colour);
    double w = a.width, h = a.height;
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, w, h), g);
    double tall = d.number("skyline", 0) * h;
    if (tall <= 0) return;
    // Fixed widths and heights (fractions), so every build draws the same roofs.
    const double widths[] = {0.09, 0.06, 0.11, 0.07, 0.05, 0.12, 0.08, 0.06, 0.1, 0.07, 0.09, 0.1};
    const double heights[] = {0.55, 0.8, 0.45, 1.0, 0.65, 0.5, 0.9, 0.6, 0.4, 0.75, 0.5, 0.62};
    QPainterPath roofs;
    double x = 0;
    for (int i = 0; x < w; ++i) {
        double bw = widths[i % 12] * w, bh = heights[i % 12] * tall;
        QPolygonF house;
        house << QPointF(x, h) << QPointF(x, h - bh);
        if (i % 3 == 1) house << QPointF(x + bw / 2, h - bh - bw * 0.45);  // a gable
        house << QPointF(x + bw, h - bh) << QPointF(x + bw, h);
        roofs.addPolygon(house);
        roofs.closeSubpath();
        x += bw;
    }
    QColor shade = bottom.darker(112);
    shade.setAlphaF(0.55);
    p.fillPath(roofs.simplified(), shade);
}

}  // namespace

bool loadFonts(std::string& error) {
    auto load = [&](const std::string& file, QString& family) {
        int id = QFontDatabase::addApplicationFont(QString::fromStdString(file));
        if (id < 0 || QFontDatabase::applicationFontFamilies(id).isEmpty()) {
            error = file + ": font missing (install fonts-font-awesome and fonts-roboto-unhinted)";
            return false;
        }
        family = QFontDatabase::applicationFontFamilies(id).front();
        return true;
    };
    QString bold;
    return load(kAwesomeFile, gAwesome) && load(std::string(kRobotoDir) + "Roboto-Regular.ttf", gRoboto) &&
           load(std::string(kRobotoDir) + "Roboto-Bold.ttf", bold);
}

bool draw(const Asset& a, int scale, QImage& out, std::string& error) {
    out = QImage(a.width * scale, a.height * scale, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    try {
        if (a.kind == "glyph")
            drawGlyph(p, a, colourOf(a.colour));
        else if (a.kind == "shape")
            drawShape(p, a, colourOf(a.colour));
        else if (a.kind == "logo")
            drawLogo(p, a, colourOf(a.colour));
        else if (a.kind == "splash")
            drawSplash(p, a);
        else if (a.kind == "background")
            drawBackground(p, a);
        else
            throw RowError("unknown kind \"" + a.kind + "\"");
        if (a.ground != "-") colourOf(a.ground);  // the ground must name a colour too
    } catch (const RowError& e) {
        error = "line " + std::to_string(a.line) + " (" + a.file + "): " + e.what();
        return false;
    }
    return true;
}

}  // namespace assetgen
