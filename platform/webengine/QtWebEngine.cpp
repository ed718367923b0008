// The web engine module: the desktop's web views on Qt WebEngine, loaded by the host when the first
// web or map view is made (platform/qt/WebEngine.h).
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>
#include <utility>

#include "platform/qt/WebEngine.h"

namespace platform {
namespace {

std::string typeName(QWebEnginePage::NavigationType type) {
    switch (type) {
        case QWebEnginePage::NavigationTypeLinkClicked:
            return "link";
        case QWebEnginePage::NavigationTypeFormSubmitted:
            return "form";
        case QWebEnginePage::NavigationTypeBackForward:
            return "history";
        case QWebEnginePage::NavigationTypeReload:
            return "reload";
        default:
            return "other";
    }
}

// The loads of the app's own schemes: the navigation was reported, the app opens the address itself,
// and the view stays on its page (an aborted load is no error).
class AppSchemeHandler : public QWebEngineUrlSchemeHandler {
  public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestAborted);
    }
};

// A page that asks its owner about every address it is about to load.
class ReportingPage : public QWebEnginePage {
  public:
    ReportingPage(QWebEngineProfile* profile, QObject* parent, WebPageCalls calls)
        : QWebEnginePage(profile, parent), calls_(std::move(calls)) {}
    const WebPageCalls& calls() const { return calls_; }

  protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        return calls_.navigation(url, typeName(type), isMainFrame);
    }

  private:
    WebPageCalls calls_;
};

QWebEnginePage* pageOf(QWidget* view) {
    auto* web = qobject_cast<QWebEngineView*>(view);
    return web ? web->page() : nullptr;
}

class QtWebEngine : public WebEngine {
  public:
    QtWebEngine(const std::string& storagePath, const std::vector<std::string>& schemes) {
        // The schemes are known to the engine before it starts, which the first profile does.
        for (const auto& name : schemes) {
            QWebEngineUrlScheme scheme(QByteArray::fromStdString(name));
            scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
            QWebEngineUrlScheme::registerScheme(scheme);
        }
        if (storagePath.empty()) {
            profile_ = new QWebEngineProfile();  // off the record: in memory only
        } else {
            profile_ = new QWebEngineProfile(QStringLiteral("tavelo"));
            profile_->setPersistentStoragePath(QString::fromStdString(storagePath));
            profile_->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
        }
        for (const auto& name : schemes)
            profile_->installUrlSchemeHandler(QByteArray::fromStdString(name),
                                              new AppSchemeHandler(profile_));
    }
    // The host deletes every view, and so every page, before the engine.
    ~QtWebEngine() override { delete profile_; }

    QWidget* newView(QWidget* window, WebPageCalls calls) override {
        auto* web = new QWebEngineView(window);
        auto* page = new ReportingPage(profile_, web, std::move(calls));
        page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
        web->setPage(page);
        if (page->calls().urlChanged)
            QObject::connect(page, &QWebEnginePage::urlChanged,
                             [page](const QUrl& url) { page->calls().urlChanged(url); });
        if (page->calls().loadEnded) {
            QObject::connect(
                page, &QWebEnginePage::loadingChanged, [page](const QWebEngineLoadingInfo& info) {
                    if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
                        page->calls().loadEnded(info.url(), true, 0, QString());
                    else if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                        page->calls().loadEnded(info.url(), false, info.errorCode(), info.errorString());
                });
        }
        return web;
    }

    void load(QWidget* view, const QUrl& url) override {
        if (auto* page = pageOf(view)) page->load(url);
    }

    void setHtml(QWidget* view, const QString& html, const QUrl& base) override {
        if (auto* page = pageOf(view)) page->setHtml(html, base);
    }

    void trigger(QWidget* view, Action action) override {
        auto* page = pageOf(view);
        if (!page) return;
        page->triggerAction(action == Action::Stop     ? QWebEnginePage::Stop
                            : action == Action::Reload ? QWebEnginePage::Reload
                                                       : QWebEnginePage::Back);
    }

  private:
    QWebEngineProfile* profile_ = nullptr;
};

}  // namespace
}  // namespace platform

extern "C" platform::WebEngine* tavelo_make_web_engine(const std::string& storagePath,
                                                       const std::vector<std::string>& schemes) {
    return new platform::QtWebEngine(storagePath, schemes);
}
