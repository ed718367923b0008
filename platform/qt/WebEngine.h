#pragma once

// The desktop's web views, as the web engine module makes them. Qt WebEngine is a large library
// (loading and relocating it, with the libraries it pulls in, costs a tenth of a second of CPU at
// start): the desktop host loads the module that links it only when the first web or map view is
// made (loadWebEngine). This header names no class of the web engine, so that the host does not link it.

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace platform {

// What a web view's page tells its owner.
struct WebPageCalls {
    // A navigation the page is about to make ("link", "form", "history", "reload" or "other"); false
    // refuses it.
    std::function<bool(const QUrl& url, const std::string& type, bool mainFrame)> navigation;
    // The page's address changed (a link to another place of the same page is no navigation).
    std::function<void(const QUrl& url)> urlChanged;
    // A load ended: succeeded, or failed with the engine's error code (0 when it gave none).
    std::function<void(const QUrl& url, bool succeeded, int errorCode, const QString& error)> loadEnded;
};

class WebEngine {
  public:
    enum class Action { Stop, Reload, Back };

    virtual ~WebEngine() = default;
    // A web view floating in `window`, hidden; its page shares the engine's one profile (one cookie
    // store) and reports to `calls`. The window owns it.
    virtual QWidget* newView(QWidget* window, WebPageCalls calls) = 0;
    virtual void load(QWidget* view, const QUrl& url) = 0;
    virtual void setHtml(QWidget* view, const QString& html, const QUrl& base) = 0;
    virtual void trigger(QWidget* view, Action action) = 0;
};

// Loads the web engine module and makes its engine: the shared profile keeps its cookies and cache
// under `storagePath` ("" keeps them in memory), and the app's own schemes (WebSchemes.h) load
// nothing. Null, with the reason on standard error, when the module cannot be loaded.
std::unique_ptr<WebEngine> loadWebEngine(const std::string& storagePath);

}  // namespace platform

// The module's entry point (looked up by name): the engine, made with `new`, for the given storage
// path and the schemes to register before the engine starts.
extern "C" platform::WebEngine* tavelo_make_web_engine(const std::string& storagePath,
                                                       const std::vector<std::string>& schemes);
