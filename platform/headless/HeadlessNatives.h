#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/native/NativeViews.h"

namespace platform {

// The headless host's native views: every view and every load is recorded, and the test plays
// the user's side (typing, submitting) and the page's side (addresses, load errors). With
// autoLoad on, each load reports its address (type "other") at once and "loaded" a little later,
// as a page without scripts would.
class HeadlessNatives : public NativeBackend {
  public:
    explicit HeadlessNatives(NativeViews& natives);
    ~HeadlessNatives() override;

    bool autoLoad = true;
    double loadDelayMs = 20;

    // Every address each web view was asked to load, in order.
    std::vector<std::string> loads(const WebView& view) const;
    int stops(const WebView& view) const;
    int reloads(const WebView& view) const;
    int backs(const WebView& view) const;

    // The page's side.
    void emitUrl(WebView& view, const std::string& url, const std::string& type = "link");
    // An address followed by its "loaded" event.
    void navigate(WebView& view, const std::string& url, const std::string& type = "link");
    void emitLoadError(WebView& view, int code, const std::string& message, const std::string& url = "");

    // The user's side: focus the field (Began), then one Editing event per typed character.
    void typeText(TextField& field, const std::string& text);
    // Replaces the whole text with one Editing event (a paste).
    void replaceText(TextField& field, const std::string& text);
    void submit(TextField& field);
    // The keyboard closes: the field ends editing.
    void endEditing(TextField& field);

    void viewCreated(NativeView& view) override;
    void viewRemoved(NativeView& view) override;
    void webLoad(WebView& view, const std::string& url) override;
    void webStop(WebView& view) override;
    void webReload(WebView& view) override;
    void webBack(WebView& view) override;

  private:
    struct WebRecord {
        std::vector<std::string> loads;
        int stops = 0, reloads = 0, backs = 0;
    };
    const WebRecord* record(const WebView& view) const;

    NativeViews& natives_;
    std::map<uint64_t, WebRecord> web_;
    LifeToken life_;
};

}  // namespace platform
