#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/NativeViews.h"

namespace platform {

class WebEngine;
struct WebPageCalls;

// The desktop host's native views: real Qt widgets floating over the rendered frame, kept in step
// with the NativeView objects every frame (content units times the window's scale). Text fields are
// QLineEdits, made once the field is first on screen or focused; web views are Qt WebEngine views that all
// share one profile (one cookie store), made by the web engine module, loaded when the first of them is made
// (WebEngine.h); a map view is a web view showing a generated Leaflet page.
class QtNatives : public NativeBackend {
  public:
    // `storagePath`: where the shared web profile keeps its cookies and cache ("" keeps them in memory).
    QtNatives(NativeViews& natives, QWidget* window, double scale, const std::string& storagePath);
    ~QtNatives() override;
    QtNatives(const QtNatives&) = delete;
    QtNatives& operator=(const QtNatives&) = delete;

    // Moves, shows and hides the widgets as their views say; called once per frame.
    void sync();

    void viewCreated(NativeView& view) override;
    void viewRemoved(NativeView& view) override;
    void focusChanged(TextField* field) override;
    void webLoad(WebView& view, const std::string& url) override;
    void webStop(WebView& view) override;
    void webReload(WebView& view) override;
    void webBack(WebView& view) override;

    // The widget behind a view (tests and the host), or null.
    QWidget* widgetOf(const NativeView& view) const;
    // Whether a web view has needed the web engine yet (its module is loaded then).
    bool hasWebEngine() const { return engine_ != nullptr; }

  private:
    struct Entry;
    void syncField(Entry& e, TextField& field);
    void syncMap(Entry& e, MapView& map);
    void makeFieldWidget(Entry& e);
    WebEngine* engine();
    WebPageCalls pageCalls(const std::weak_ptr<NativeView>& view);
    QWidget* webWidget(const NativeView& view) const;

    NativeViews& natives_;
    QWidget* window_;
    double scale_;
    std::string storagePath_;
    std::unique_ptr<WebEngine> engine_;
    bool engineTried_ = false;
    std::map<uint64_t, std::unique_ptr<Entry>> entries_;
    std::vector<QPointer<QWidget>> removed_;  // widgets of removed views awaiting deletion
};

}  // namespace platform
