/*
 * Lays out text with QTextLayout, measures it and draws it. measureText and drawText each take the
 * layout from a cache if its revision matches the text's, and otherwise call layOut and store the
 * result. The layout works in units kLayoutScale times finer than the content's, while the sizes
 * kept beside it are in content units, so drawText scales the painter down only after placing the
 * box.
 */
#include "platform/render/TextBackend.h"

#include <QTextLayout>
#include <algorithm>
#include <memory>

#include "platform/display/Backend.h"
#include "platform/render/Fonts.h"

namespace platform {
namespace {

// Text is laid out at this multiple of its content size so that fractional sizes and positions
// keep their precision, then drawn scaled back.
constexpr double kLayoutScale = 16;

struct Laid {
    std::unique_ptr<QTextLayout> layout;
    double width = 0, height = 0, natural = 0;
    int lines = 0;
};

Laid layOut(const TextOptions& o) {
    Laid out;
    QString s = QString::fromUtf8(o.text.data(), static_cast<qsizetype>(o.text.size()));
    // QTextLayout does not break lines at a newline character; a line separator forces the break
    // within one layout.
    s.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QFont font = render::fontFor(o.font, o.fontSize * kLayoutScale);
    auto build = [&](double lineWidth, bool wrap) {
        auto layout = std::make_unique<QTextLayout>(s, font);
        QTextOption opt;
        opt.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        opt.setAlignment(o.align == TextAlign::Left     ? Qt::AlignLeft
                         : o.align == TextAlign::Center ? Qt::AlignHCenter
                                                        : Qt::AlignRight);
        layout->setTextOption(opt);
        layout->setCacheEnabled(true);
        double y = 0, natural = 0;
        int lines = 0;
        layout->beginLayout();
        // A maxLines of zero or less means no limit. Text past the limit gets no line, so it is
        // neither drawn nor counted in the height.
        while (o.maxLines <= 0 || lines < o.maxLines) {
            QTextLine line = layout->createLine();
            if (!line.isValid()) break;
            // The width decides how much text falls on the line, so it is set before the height
            // and natural width are read.
            line.setLineWidth(lineWidth);
            line.setPosition(QPointF(0, y));
            y += line.height();
            natural = std::max(natural, line.naturalTextWidth());
            ++lines;
        }
        layout->endLayout();
        return std::make_tuple(std::move(layout), y, natural, lines);
    };
    const bool wrap = o.width > 0;
    // Without a box width, the huge line width leaves only the forced breaks, and this pass finds
    // the widest line. Other alignments need the second pass, or the lines would be placed within
    // that huge width. With lines of 320 and 160 layout units, centring starts the shorter one at
    // 80, which is 5 content units.
    auto [layout, y, natural, lines] = build(wrap ? o.width * kLayoutScale : 1e9, wrap);
    if (!wrap && o.align != TextAlign::Left) {
        // Align the lines within the widest one.
        std::tie(layout, y, natural, lines) = build(std::max(1.0, natural), false);
    }
    // An empty text still takes the height of one line; it is in layout units, like the sum it
    // replaces.
    if (o.text.empty()) y = QFontMetricsF(font).height();
    out.layout = std::move(layout);
    out.natural = natural / kLayoutScale;
    out.width = wrap ? o.width : out.natural;
    // A height set in the options wins over that of the lines; drawText then clips to it.
    out.height = o.height > 0 ? o.height : y / kLayoutScale;
    out.lines = lines;
    return out;
}

struct Cache {
    uint64_t revision = 0;
    Laid laid;
};

}  // namespace

backend::TextMetrics backend::measureText(const TextOptions& options, uint64_t revision,
                                          std::shared_ptr<void>& layoutCache) {
    // The pointer carries no type, so whatever is stored in it must be a Cache.
    auto cache = std::static_pointer_cast<Cache>(layoutCache);
    if (!cache || cache->revision != revision) {
        cache = std::make_shared<Cache>();
        cache->revision = revision;
        cache->laid = layOut(options);
    }
    const Laid& l = cache->laid;
    const TextMetrics metrics{l.width, l.height, l.natural, l.lines};
    layoutCache = std::move(cache);
    return metrics;
}

void render::drawText(QPainter& painter, const Text& text) {
    auto cache = std::static_pointer_cast<Cache>(text.renderCache);
    if (!cache || cache->revision != text.revision()) {
        cache = std::make_shared<Cache>();
        cache->revision = text.revision();
        cache->laid = layOut(text.options());
        text.renderCache = cache;
    }
    const Laid& l = cache->laid;
    if (!l.layout) return;
    const double w = l.width, h = l.height;
    painter.save();
    // Puts the anchor point at the local origin: a box 100 wide with anchorX 0.5 starts at -50.
    painter.translate(-text.anchorX * w, -text.anchorY * h);
    // Set before the scaling below, because the box is in content units.
    if (text.options().height > 0) painter.setClipRect(QRectF(0, 0, w, h), Qt::IntersectClip);
    painter.scale(1 / kLayoutScale, 1 / kLayoutScale);
    const Color& c = text.fill;
    painter.setPen(QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                                    static_cast<float>(c.a)));
    l.layout->draw(&painter, QPointF(0, 0));
    painter.restore();
}

}  // namespace platform
