#include "platform/render/NativePlaceholders.h"

#include <QFontMetricsF>
#include <algorithm>

#include "platform/render/Fonts.h"

namespace platform::render {

namespace {

QColor toQColor(Color c) {
    return QColor::fromRgbF(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b),
                            static_cast<float>(c.a));
}

QRectF rectOf(const NativeView& v) {
    const Bounds b = v.bounds();
    return QRectF(b.xMin, b.yMin, b.width(), b.height());
}

// Layers go from back to front: background, then text or placeholder, then the focus frame.
void paintField(QPainter& p, const TextField& f) {
    const QRectF r = rectOf(f);
    if (f.hasBackground) {
        p.setPen(QPen(QColor(150, 150, 150), 0.5));
        p.setBrush(Qt::white);
        p.drawRect(r);
    }
    const bool empty = f.text().empty();
    std::string shown = f.text();
    // Masking comes before the placeholder is chosen: an empty secure field has nothing to mask,
    // and its placeholder stays readable instead of turning into stars.
    if (f.isSecure) shown = std::string(shown.size(), '*');
    if (empty) shown = f.placeholder;
    p.setFont(fontFor(f.font, f.fontSize));
    p.setPen(empty ? QColor(160, 160, 160) : toQColor(f.textColor));
    const int align = (f.align == TextAlign::Center  ? Qt::AlignHCenter
                       : f.align == TextAlign::Right ? Qt::AlignRight
                                                     : Qt::AlignLeft) |
                      Qt::AlignVCenter;
    p.drawText(r.adjusted(3, 0, -3, 0), align, QString::fromStdString(shown));
    if (f.hasFocus()) {
        p.setPen(QPen(QColor(0, 120, 215), 1));
        // Without this, drawRect() would fill with the brush set earlier, such as the white of the
        // background, and cover the text just drawn.
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
}

void paintBox(QPainter& p, const QRectF& r, const QString& label, QColor fill) {
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(fill);
    p.drawRect(r);
    p.setFont(fontFor(kSystemFont, 10));
    p.setPen(QColor(60, 60, 60));
    // Breaking anywhere lets a long URL without spaces wrap within the box; line breaks in the
    // label start new lines.
    p.drawText(r.adjusted(6, 6, -6, -6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, label);
}

}  // namespace

void paintNativePlaceholders(QPainter& p, const NativeViews& natives) {
    if (natives.viewsSuspended()) return;
    p.save();
    for (const auto& v : natives.views()) {
        if (!v->isVisible || v->alpha <= 0) continue;
        // setOpacity() replaces the previous value rather than multiplying it, so one view's alpha
        // doesn't carry over to the next. An alpha of 1.5 is drawn as 1.
        p.setOpacity(std::clamp(v->alpha, 0.0, 1.0));
        switch (v->kind()) {
            case NativeView::Kind::TextField:
                // The casts here are unchecked and rely on kind() matching the object's real type.
                paintField(p, static_cast<const TextField&>(*v));
                break;
            case NativeView::Kind::WebView: {
                const auto& w = static_cast<const WebView&>(*v);
                // The requested URL is shown as long as the current one is empty.
                const std::string& url = w.currentUrl().empty() ? w.requestedUrl() : w.currentUrl();
                paintBox(p, rectOf(w), QStringLiteral("web view\n") + QString::fromStdString(url),
                         QColor(236, 240, 246));
                break;
            }
            case NativeView::Kind::MapView: {
                const auto& m = static_cast<const MapView&>(*v);
                QString label = QStringLiteral("map %1, %2").arg(m.centerLatitude()).arg(m.centerLongitude());
                // Each marker adds a line of its own beneath the coordinates.
                for (const auto& marker : m.markers())
                    label += QStringLiteral("\n• ") + QString::fromStdString(marker.title);
                paintBox(p, rectOf(m), label, QColor(226, 238, 222));
                break;
            }
        }
    }
    p.restore();
}

}  // namespace platform::render
