#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Life.h"
#include "platform/display/Geometry.h"
#include "platform/display/Text.h"
#include "platform/files/Files.h"

namespace platform {

class NativeViews;

// A view of the system's own (text field, web view, map view). It floats above the whole display
// tree, in content units; screens move it themselves (every frame when it follows a sliding
// page). It lives until removeSelf(), whoever still holds a pointer to it.
class NativeView : public std::enable_shared_from_this<NativeView> {
  public:
    enum class Kind { TextField, WebView, MapView };

    virtual ~NativeView();
    NativeView(const NativeView&) = delete;
    NativeView& operator=(const NativeView&) = delete;

    Kind kind() const { return kind_; }
    uint64_t id() const { return id_; }

    double x = 0, y = 0;
    double width = 0, height = 0;
    double anchorX = 0.5, anchorY = 0.5;  // 0: left or top edge at x or y
    bool isVisible = true;
    double alpha = 1;

    // The view's box in content coordinates.
    Bounds bounds() const;
    // Whether any of it lies inside the content area and it is shown.
    bool isOnScreen(double contentWidth, double contentHeight) const;

    void removeSelf();
    bool isRemoved() const { return !life_.alive(); }
    Watch watch() const { return life_.watch(); }

  protected:
    NativeView(Kind kind, NativeViews& owner, uint64_t id) : kind_(kind), owner_(&owner), id_(id) {}
    NativeViews* owner() const { return owner_; }

  private:
    friend class NativeViews;
    Kind kind_;
    NativeViews* owner_;
    uint64_t id_;
    LifeToken life_;
};

// ---- Text field ------------------------------------------------------------------------------

enum class TextFieldPhase { Began, Editing, Submitted, Ended };

struct TextFieldEvent {
    TextFieldPhase phase = TextFieldPhase::Began;
    std::string text;     // the field's text when the event happened
    std::string oldText;  // Editing: the text before the change
    class TextField* target = nullptr;
};

// A single-line text field. Its text changes as the user types; each change is an Editing event.
class TextField : public NativeView {
  public:
    TextField(NativeViews& owner, uint64_t id) : NativeView(Kind::TextField, owner, id) {}

    const std::string& text() const { return text_; }
    // Set by the app: no Editing event.
    void setText(std::string text);
    uint64_t textRevision() const { return textRevision_; }

    std::string placeholder;
    std::string font = kSystemFont;
    double fontSize = 14;
    Color textColor{0, 0, 0, 1};
    bool hasBackground = true;
    bool isSecure = false;
    std::string inputType = "default";  // "default", "number", "decimal", "phone", "url", "email"
    TextAlign align = TextAlign::Left;

    using Listener = std::function<void(const TextFieldEvent&)>;
    void setListener(Listener fn) { listener_ = std::move(fn); }
    bool hasFocus() const;

  private:
    friend class NativeViews;
    std::string text_;
    uint64_t textRevision_ = 0;
    Listener listener_;
};

// ---- Web view --------------------------------------------------------------------------------

// What a web view tells its listener. An address it is about to load carries url and type:
// "link" (a followed link), "form" (a submitted form), "history" (back or forward), "reload",
// "other" (first load, redirects, scripts) and "loaded" (the page at url has finished loading). An
// error carries errorCode and errorMessage (and the url that failed, when known); a load that was
// merely cancelled (a new address asked for, stop()) is not an error.
struct WebEvent {
    std::string url;
    std::string type;
    int errorCode = 0;
    std::string errorMessage;
    bool isError() const { return errorCode != 0; }
};

class WebView : public NativeView {
  public:
    WebView(NativeViews& owner, uint64_t id) : NativeView(Kind::WebView, owner, id) {}

    // Loads a web address (http or https). Any other scheme is refused with an error event.
    void request(const std::string& url);
    // Loads a file that the app generated in the temporary directory, or one of its resources.
    // Other directories, and names that are missing or leave their root, give an error event.
    void requestFile(Dir dir, const std::string& name);
    void stop();
    void reload();
    void back();

    // The last address asked for by request() or requestFile() (file addresses as "file://...").
    const std::string& requestedUrl() const { return requested_; }
    // The address of the page shown, as the view last reported it.
    const std::string& currentUrl() const { return current_; }
    // The files this view may open: the roots of the temporary and resource directories.
    bool allowsFile(const std::string& absolutePath) const;

    using Listener = std::function<void(const WebEvent&)>;
    void setListener(Listener fn) { listener_ = std::move(fn); }

  private:
    friend class NativeViews;
    std::string requested_;
    std::string current_;
    std::vector<std::string> fileRoots_;
    Listener listener_;
};

// ---- Map view --------------------------------------------------------------------------------

struct MapMarker {
    int id = 0;
    double latitude = 0, longitude = 0;
    std::string title, subtitle;
};

class MapView : public NativeView {
  public:
    MapView(NativeViews& owner, uint64_t id) : NativeView(Kind::MapView, owner, id) {}

    void setCenter(double latitude, double longitude, bool animate = false);
    // The shown region: a centre and the spans of latitude and longitude in degrees.
    void setRegion(double latitude, double longitude, double latitudeSpan, double longitudeSpan,
                   bool animate = false);
    void setMapType(std::string type);  // "standard", "satellite" or "hybrid"
    int addMarker(double latitude, double longitude, std::string title = "", std::string subtitle = "");
    void removeMarker(int id);
    void removeAllMarkers();

    double centerLatitude() const { return latitude_; }
    double centerLongitude() const { return longitude_; }
    double latitudeSpan() const { return latitudeSpan_; }
    double longitudeSpan() const { return longitudeSpan_; }
    const std::string& mapType() const { return mapType_; }
    const std::vector<MapMarker>& markers() const { return markers_; }
    uint64_t revision() const { return revision_; }

  private:
    void changed();
    double latitude_ = 0, longitude_ = 0;
    double latitudeSpan_ = 0.01, longitudeSpan_ = 0.01;
    std::string mapType_ = "standard";
    std::vector<MapMarker> markers_;
    int nextMarker_ = 1;
    uint64_t revision_ = 1;
};

}  // namespace platform
