/*
 * Keeps one Entry per native view and makes its Qt widget follow it. Changes flow down through
 * sync(), which copies text, look, map page, place and visibility to the widgets, using revisions
 * and remembered values to skip what has not changed. What the user or a page does flows up
 * through Qt signals, the focus filter and the page callbacks into natives_. These hold their view
 * weakly and do nothing once it is gone or removed. The web engine is loaded on first need and
 * must outlive the pages made from it, which fixes the order of the destructor.
 */
#include "platform/qt/QtNatives.h"

#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <cmath>
#include <optional>

#include "platform/data/Json.h"
#include "platform/qt/WebEngine.h"
#include "platform/qt/WebSchemes.h"
#include "platform/render/Fonts.h"

namespace platform {

namespace {

// Chromium's code for a load that was cancelled (a new address asked for, stop()).
constexpr int kAbortedError = -3;

// Turns a line edit's focus changes into the field's Began and Ended.
class FocusWatch : public QObject {
  public:
    FocusWatch(QObject* parent, NativeViews& natives, std::weak_ptr<NativeView> view)
        : QObject(parent), natives_(natives), view_(std::move(view)) {}

  protected:
    // Only observes: the base class returns false, so the line edit still gets the event.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto v = view_.lock();
        if (v && !v->isRemoved()) {
            auto* field = static_cast<TextField*>(v.get());
            if (event->type() == QEvent::FocusIn) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // When the field already holds the keyboard in natives_, the activation merely
                // gives back a focus the user had chosen, and it stays.
                if (reason == Qt::ActiveWindowFocusReason && natives_.keyboardFocus() != field) {
                    // The window got activated and Qt handed the focus to its first text field:
                    // the user did not choose it, so it goes back to the window.
                    static_cast<QWidget*>(watched)->window()->setFocus(Qt::OtherFocusReason);
                    return QObject::eventFilter(watched, event);
                }
                natives_.userFocus(field);
            } else if (event->type() == QEvent::FocusOut) {
                const auto reason = static_cast<QFocusEvent*>(event)->reason();
                // Losing the focus to another window or to a popup such as the context menu leaves
                // the field its keyboard, so it can resume afterwards. The last test matters when
                // the focus moves between fields: if natives_ already names the new field, the old
                // one's FocusOut must not clear it.
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                    natives_.keyboardFocus() == field)
                    natives_.setKeyboardFocus(nullptr);
            }
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    NativeViews& natives_;
    std::weak_ptr<NativeView> view_;
};

QString jsString(const std::string& text) {
    std::string json = toJsonText(Json(text));
    std::string safe;
    for (char c : json) {
        if (c == '<') {
            safe += "\\u003c";
        } else {
            safe += c;
        }
    }
    return QString::fromStdString(safe);
}

// The page of a map view: Leaflet from the system's copy when there is one, else a plain list.
QString mapPage(const MapView& map) {
    const QString leaflet = QStringLiteral("/usr/share/javascript/leaflet/");
    QString markers;
    // Seventeen significant digits bring a double back exactly. Title and subtitle go in through
    // one arg call, so a %4 inside a title is not taken for the subtitle's place. The comma left
    // after the last marker is allowed in a JavaScript array.
    for (const auto& m : map.markers()) {
        markers += QStringLiteral("[%1,%2,%3,%4],")
                       .arg(m.latitude, 0, 'g', 17)
                       .arg(m.longitude, 0, 'g', 17)
                       .arg(jsString(m.title), jsString(m.subtitle));
    }
    // Each zoom level halves the degrees across a tile, from 360 at level 0. A span of 0.1 gives
    // log2(3600), about 11.8, which the cast below cuts to 11, the wider view. A span of 360 gives
    // 0 and is raised to 1; a span of 0 is taken as 1e-6, about 28.4, and lowered to 18.
    const double zoom = std::clamp(std::log2(360.0 / std::max(1e-6, map.longitudeSpan())), 1.0, 18.0);
    // Without Leaflet the markers are listed as text; textContent keeps markup in a title from
    // being read as HTML.
    if (!QFileInfo::exists(leaflet + QStringLiteral("leaflet.js"))) {
        return QStringLiteral(
                   "<html><body style='font-family:sans-serif'><p>Map %1, %2</p><ul id='m'></ul><script>"
                   "var ms=[%3];for(var i=0;i<ms.length;i++){var li=document.createElement('li');"
                   "li.textContent=ms[i][2]+' '+ms[i][3];document.getElementById('m').appendChild(li);}"
                   "</script></body></html>")
            .arg(map.centerLatitude())
            .arg(map.centerLongitude())
            .arg(markers);
    }
    // Every type but "standard" gets the imagery. The two servers order row and column differently
    // in their paths.
    const QString tiles = map.mapType() == "standard"
                              ? QStringLiteral("https://{s}.tile.openstreetmap.org/{z}/{x}/{y}.png")
                              : QStringLiteral(
                                    "https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/"
                                    "MapServer/tile/{z}/{y}/{x}");
    // leaflet.css and leaflet.js are relative names, found through the base address syncMap passes
    // along. The tiles and markers are filled in by one arg call, so percent signs in marker text
    // stay as they are.
    return QStringLiteral(
               "<html><head><meta charset='utf-8'><link rel='stylesheet' href='leaflet.css'>"
               "<script src='leaflet.js'></script><style>html,body,#map{height:100%;margin:0}</style></head>"
               "<body><div id='map'></div><script>var map=L.map('map').setView([%1,%2],%3);"
               "L.tileLayer('%4',{attribution:'&copy; OpenStreetMap contributors'}).addTo(map);"
               "var ms=[%5];for(var i=0;i<ms.length;i++){L.marker([ms[i][0],ms[i][1]]).addTo(map)"
               ".bindPopup(document.createTextNode(ms[i][2]+' \\u2014 '+ms[i][3]));}</script></body></html>")
        .arg(map.centerLatitude(), 0, 'g', 17)
        .arg(map.centerLongitude(), 0, 'g', 17)
        .arg(static_cast<int>(zoom))
        .arg(tiles, markers);
}

// What a text field's widget was last given of the field's look. The frames compare it with the
// field, member by member, without building anything: the widget is restyled only when it differs.
struct FieldLook {
    std::string font;
    double fontSize = 0;
    Color color;
    bool background = false, secure = false;
    std::string placeholder;
    TextAlign align = TextAlign::Left;
    std::string inputType;

    static FieldLook of(const TextField& f) {
        return {f.font,     f.fontSize,    f.textColor, f.hasBackground,
                f.isSecure, f.placeholder, f.align,     f.inputType};
    }
    // Numbers and flags are compared before the strings, which cost more. A property added to the
    // look has to be added here and in of(), or a change to it alone will not restyle the widget.
    bool matches(const TextField& f) const {
        return fontSize == f.fontSize && color == f.textColor && background == f.hasBackground &&
               secure == f.isSecure && align == f.align && font == f.font && placeholder == f.placeholder &&
               inputType == f.inputType;
    }
};

}  // namespace

// The view is held weakly, so an entry does not keep it alive. The widget pointer turns null by
// itself if Qt deletes the widget, for instance along with its parent window. The revisions are
// those last passed to the widget.
struct QtNatives::Entry {
    std::weak_ptr<NativeView> view;
    QPointer<QWidget> widget;
    bool web = false;           // a web engine view (web or map)
    bool pendingField = false;  // a text field whose line edit is not made yet
    uint64_t textRevision = 0;
    uint64_t mapRevision = 0;
    std::optional<FieldLook> look;  // the text field's last applied style
};

QtNatives::QtNatives(NativeViews& natives, QWidget* window, double scale, const std::string& storagePath)
    : natives_(natives), window_(window), scale_(scale), storagePath_(storagePath) {
    natives_.setBackend(this);
}

WebEngine* QtNatives::engine() {
    // Loaded when the first web view needs it: the web engine starts its helper processes then.
    if (!engineTried_) {
        // Set before loading, so a failed load is not tried again for each new web view; engine_
        // then stays null and those views have no widget.
        engineTried_ = true;
        engine_ = loadWebEngine(storagePath_);
    }
    return engine_.get();
}

WebPageCalls QtNatives::pageCalls(const std::weak_ptr<NativeView>& weak) {
    // The callbacks capture this, so no page may outlive this object; the destructor deletes the
    // widgets for that reason.
    WebPageCalls calls;
    // Every main-frame address the page is about to load is reported; file addresses outside the
    // view's own directories are refused. A map view's page reports nothing.
    calls.navigation = [this, weak](const QUrl& url, const std::string& type, bool mainFrame) {
        auto v = weak.lock();
        // Returning false refuses the load.
        if (!v || v->isRemoved()) return false;
        if (v->kind() != NativeView::Kind::WebView) return true;
        auto& web = static_cast<WebView&>(*v);
        // This check covers frames inside the page as well, while the report further down is for
        // the main frame only.
        if (url.isLocalFile() && !web.allowsFile(url.toLocalFile().toStdString())) {
            natives_.webEvent(web, WebEvent{addressAsWritten(url), "", -1002, "file access refused"});
            return false;
        }
        if (mainFrame) natives_.webEvent(web, WebEvent{addressAsWritten(url), type});
        return true;
    };
    // A map view's page leaves with the navigation callback alone: the two below cast the view to
    // WebView without asking its kind.
    if (auto target = weak.lock(); !target || target->kind() != NativeView::Kind::WebView) return calls;
    // A link to another place of the same page (its fragment) is no navigation the engine asks
    // about: the view reports it as a link once the address has changed.
    auto shown = std::make_shared<QUrl>();
    calls.urlChanged = [this, weak, shown](const QUrl& url) {
        // The previous address is kept on every change, reported or not. Going from a.html#one to
        // a.html#two is a link; going to b.html#two is not, as the part before the fragment
        // differs, nor is going back to plain a.html, which has no fragment.
        const QUrl before = *shown;
        *shown = url;
        auto v = weak.lock();
        if (!v || v->isRemoved() || !url.hasFragment() || url.fragment() == before.fragment() ||
            url.adjusted(QUrl::RemoveFragment) != before.adjusted(QUrl::RemoveFragment))
            return;
        natives_.webEvent(static_cast<WebView&>(*v), WebEvent{addressAsWritten(url), "link"});
    };
    calls.loadEnded = [this, weak](const QUrl& address, bool succeeded, int errorCode, const QString& error) {
        auto v = weak.lock();
        if (!v || v->isRemoved()) return;
        auto& w = static_cast<WebView&>(*v);
        const std::string url = addressAsWritten(address);
        // An aborted load is passed over in silence, neither loaded nor failed. A failure that
        // comes with code 0 is reported as -1, so a failed load does not carry a zero code.
        if (succeeded) {
            natives_.webEvent(w, WebEvent{url, "loaded"});
        } else if (errorCode != kAbortedError) {
            natives_.webEvent(w, WebEvent{url, "", errorCode != 0 ? errorCode : -1, error.toStdString()});
        }
    };
    return calls;
}

QtNatives::~QtNatives() {
    // Detached first, so natives_ does not call into a backend that is being taken apart.
    natives_.setBackend(nullptr);
    // Every page goes before the engine's profile they share.
    for (auto& [id, e] : entries_) {
        if (e->widget) delete e->widget.data();
    }
    entries_.clear();
    // Widgets of removed views may still be waiting for the event loop, which would delete them
    // only after the engine is gone. Those already deleted read as null.
    for (auto& w : removed_) {
        if (w) delete w.data();
    }
    engine_.reset();
}

QWidget* QtNatives::widgetOf(const NativeView& view) const {
    auto it = entries_.find(view.id());
    return it == entries_.end() ? nullptr : it->second->widget.data();
}

void QtNatives::makeFieldWidget(Entry& e) {
    auto* edit = new QLineEdit(window_);
    edit->setFrame(false);
    // The line edit is the filter's parent and deletes it.
    edit->installEventFilter(new FocusWatch(edit, natives_, e.view));
    std::weak_ptr<NativeView> weak = e.view;
    // textEdited is emitted for the user's edits but not for setText, so text that syncField
    // writes does not come back as typed.
    QObject::connect(edit, &QLineEdit::textEdited, [this, weak](const QString& text) {
        if (auto v = weak.lock(); v && !v->isRemoved())
            natives_.userEdited(static_cast<TextField&>(*v), text.toStdString());
    });
    QObject::connect(edit, &QLineEdit::returnPressed, [this, weak] {
        if (auto v = weak.lock(); v && !v->isRemoved()) natives_.userSubmitted(static_cast<TextField&>(*v));
    });
    // Stays hidden until sync() has given it its text, look and place.
    edit->hide();
    e.widget = edit;
}

void QtNatives::viewCreated(NativeView& view) {
    auto e = std::make_unique<Entry>();
    // Needs the view to be owned by a shared_ptr already: with an empty weak pointer sync() would
    // pass the entry over, and pageCalls could not tell the view's kind.
    e->view = view.weak_from_this();
    switch (view.kind()) {
        case NativeView::Kind::TextField:
            // The line edit is made once the field is first on screen or given the keyboard (sync,
            // focusChanged): the start-up makes fields that stay parked out of sight until their
            // screen or menu opens, and a line edit's making and first styling cost milliseconds.
            e->pendingField = true;
            break;
        case NativeView::Kind::WebView:
        case NativeView::Kind::MapView: {
            // Without an engine the widget stays null, and sync() and the web calls skip the view.
            if (WebEngine* web = engine()) e->widget = web->newView(window_, pageCalls(e->view));
            e->web = true;
            if (e->widget) e->widget->hide();
            break;
        }
    }
    entries_[view.id()] = std::move(e);
    // Run after the entry is stored, so the new view is placed now and not a frame later.
    sync();
}

void QtNatives::viewRemoved(NativeView& view) {
    auto it = entries_.find(view.id());
    if (it == entries_.end()) return;
    if (it->second->widget) {
        it->second->widget->hide();
        // Deleted later, not here, so that a signal of this same widget that led to the removal
        // can still return into it.
        it->second->widget->deleteLater();
        removed_.push_back(it->second->widget);
    }
    entries_.erase(it);
    // Drops the pointers whose widgets Qt has deleted by now, so the list does not grow with every
    // view ever removed.
    std::erase_if(removed_, [](const QPointer<QWidget>& w) { return w.isNull(); });
}

void QtNatives::focusChanged(TextField* field) {
    if (field) {
        // A field can be given the keyboard before it has been on screen. The flag is cleared
        // first, or the sync() below could make a second line edit; that sync() also fills, places
        // and shows the widget before it takes the focus.
        if (auto it = entries_.find(field->id()); it != entries_.end() && it->second->pendingField) {
            it->second->pendingField = false;
            makeFieldWidget(*it->second);
            sync();
        }
        if (auto* w = widgetOf(*field)) w->setFocus(Qt::OtherFocusReason);
    } else {
        window_->setFocus(Qt::OtherFocusReason);
    }
}

// Null for text fields and when the engine could not be loaded; the web calls below then do
// nothing.
QWidget* QtNatives::webWidget(const NativeView& view) const {
    auto it = entries_.find(view.id());
    return it == entries_.end() || !it->second->web || !engine_ ? nullptr : it->second->widget.data();
}

void QtNatives::webLoad(WebView& view, const std::string& url) {
    QWidget* w = webWidget(view);
    if (!w) return;
    QUrl target = url.rfind("file://", 0) == 0 ? QUrl::fromLocalFile(QString::fromStdString(url.substr(7)))
                                               : QUrl(QString::fromStdString(url));
    engine_->load(w, target);
}

void QtNatives::webStop(WebView& view) {
    if (QWidget* w = webWidget(view)) engine_->trigger(w, WebEngine::Action::Stop);
}

void QtNatives::webReload(WebView& view) {
    if (QWidget* w = webWidget(view)) engine_->trigger(w, WebEngine::Action::Reload);
}

void QtNatives::webBack(WebView& view) {
    if (QWidget* w = webWidget(view)) engine_->trigger(w, WebEngine::Action::Back);
}

// The caller makes sure that the widget exists and the view is a text field, as the cast is
// unchecked.
void QtNatives::syncField(Entry& e, TextField& field) {
    auto* edit = static_cast<QLineEdit*>(e.widget.data());
    if (e.textRevision != field.textRevision()) {
        e.textRevision = field.textRevision();
        // setText moves the cursor to the end and clears the undo history, so it is skipped when
        // the widget already shows the text, as it does after the user's own typing.
        if (edit->text().toStdString() != field.text()) edit->setText(QString::fromStdString(field.text()));
    }
    // Everything below runs only when the look has changed, so a setting applied there must be
    // part of FieldLook.
    if (e.look && e.look->matches(field)) return;
    e.look = FieldLook::of(field);
    const QColor c =
        QColor::fromRgbF(static_cast<float>(field.textColor.r), static_cast<float>(field.textColor.g),
                         static_cast<float>(field.textColor.b), static_cast<float>(field.textColor.a));
    // Font sizes are in content units: 16 at a scale of 1.5 is set as 24.
    edit->setFont(render::fontFor(field.font, field.fontSize * scale_));
    edit->setStyleSheet(
        QStringLiteral("QLineEdit { color: %1; background: %2; border: none; }")
            .arg(c.name(), field.hasBackground ? QStringLiteral("white") : QStringLiteral("transparent")));
    edit->setEchoMode(field.isSecure ? QLineEdit::Password : QLineEdit::Normal);
    edit->setPlaceholderText(QString::fromStdString(field.placeholder));
    edit->setAlignment((field.align == TextAlign::Center  ? Qt::AlignHCenter
                        : field.align == TextAlign::Right ? Qt::AlignRight
                                                          : Qt::AlignLeft) |
                       Qt::AlignVCenter);
    // An unknown input type leaves no hints. They advise an input method or on-screen keyboard and
    // do not reject characters.
    Qt::InputMethodHints hints = Qt::ImhNone;
    if (field.inputType == "number") hints = Qt::ImhDigitsOnly;
    if (field.inputType == "decimal") hints = Qt::ImhFormattedNumbersOnly;
    if (field.inputType == "phone") hints = Qt::ImhDialableCharactersOnly;
    if (field.inputType == "email") hints = Qt::ImhEmailCharactersOnly;
    if (field.inputType == "url") hints = Qt::ImhUrlCharactersOnly;
    edit->setInputMethodHints(hints);
}

void QtNatives::syncMap(Entry& e, MapView& map) {
    // The revision is recorded only once there is a widget and an engine to show it. Any change
    // rebuilds the whole page.
    if (e.mapRevision == map.revision() || !e.widget || !engine_) return;
    e.mapRevision = map.revision();
    engine_->setHtml(e.widget, mapPage(map),
                     QUrl::fromLocalFile(QStringLiteral("/usr/share/javascript/leaflet/")));
}

void QtNatives::sync() {
    const bool suspended = natives_.viewsSuspended();
    // The window's size in content units: 960 pixels at a scale of 1.5 are 640.
    const double contentWidth = window_->width() / scale_, contentHeight = window_->height() / scale_;
    for (auto& [id, e] : entries_) {
        auto view = e->view.lock();
        if (!view || view->isRemoved()) continue;
        if (e->pendingField && view->isOnScreen(contentWidth, contentHeight)) {
            e->pendingField = false;
            makeFieldWidget(*e);
        }
        if (!e->widget) continue;
        if (view->kind() == NativeView::Kind::TextField) syncField(*e, static_cast<TextField&>(*view));
        if (view->kind() == NativeView::Kind::MapView) syncMap(*e, static_cast<MapView&>(*view));
        const Bounds b = view->bounds();
        // Place and size are rounded separately. A side never falls below one pixel: a width of
        // 0.2 at a scale of 1.5 rounds to 0 and becomes 1.
        const QRect r(static_cast<int>(std::lround(b.xMin * scale_)),
                      static_cast<int>(std::lround(b.yMin * scale_)),
                      std::max(1, static_cast<int>(std::lround(b.width() * scale_))),
                      std::max(1, static_cast<int>(std::lround(b.height() * scale_))));
        // Compared first, so a view at rest costs no geometry call per frame.
        if (e->widget->geometry() != r) e->widget->setGeometry(r);
        // The view's alpha only decides between shown and hidden: at 0.01 the widget is hidden, at
        // 0.02 it is shown in full.
        const bool shown = view->isVisible && view->alpha > 0.01 && !suspended;
        if (shown != e->widget->isVisible()) {
            e->widget->setVisible(shown);
            // A widget that has just appeared goes above its siblings; one that stays visible
            // keeps its place in the stack.
            if (shown) e->widget->raise();
        }
    }
}

}  // namespace platform
