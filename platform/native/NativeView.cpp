#include "platform/native/NativeView.h"

#include <algorithm>
#include <filesystem>

#include "platform/native/NativeViews.h"

namespace platform {

NativeView::~NativeView() = default;

Bounds NativeView::bounds() const {
    const double left = x - anchorX * width;
    const double top = y - anchorY * height;
    return Bounds{left, top, left + width, top + height};
}

bool NativeView::isOnScreen(double contentWidth, double contentHeight) const {
    if (isRemoved() || !isVisible || alpha <= 0) return false;
    const Bounds b = bounds();
    return !b.isEmpty() && b.intersects(Bounds{0, 0, contentWidth, contentHeight});
}

void NativeView::removeSelf() {
    if (isRemoved()) return;
    life_.end();
    owner_->removeView(*this);
}

void TextField::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    ++textRevision_;
}

bool TextField::hasFocus() const {
    return !isRemoved() && owner()->keyboardFocus() == this;
}

void WebView::request(const std::string& url) {
    if (isRemoved()) return;
    requested_ = url;
    owner()->load(*this, url);
}

void WebView::requestFile(Dir dir, const std::string& name) {
    if (isRemoved()) return;
    const Files& files = owner()->files();
    const std::string path =
        (dir == Dir::Temporary || dir == Dir::Resource) ? files.path(dir, name) : std::string();
    if (path.empty() || !files.exists(dir, name)) {
        requested_ = path.empty() ? name : "file://" + path;
        owner()->webEvent(*this, WebEvent{requested_, "", -1100, "The requested file was not found."});
        return;
    }
    requested_ = "file://" + path;
    owner()->load(*this, requested_);
}

bool WebView::allowsFile(const std::string& absolutePath) const {
    std::error_code ec;
    const auto target = std::filesystem::weakly_canonical(absolutePath, ec);
    if (ec) return false;
    const Files& files = owner()->files();
    for (Dir dir : {Dir::Temporary, Dir::Resource}) {
        const std::string root = files.path(dir, "");
        if (root.empty()) continue;
        const auto base = std::filesystem::weakly_canonical(root, ec);
        if (ec) continue;
        auto rel = target.lexically_relative(base);
        if (!rel.empty() && *rel.begin() != ".." && rel != ".") return true;
    }
    return false;
}

void WebView::stop() {
    if (isRemoved()) return;
    if (auto* b = owner()->backend_) b->webStop(*this);
}

void WebView::reload() {
    if (isRemoved()) return;
    if (auto* b = owner()->backend_) b->webReload(*this);
}

void WebView::back() {
    if (isRemoved()) return;
    if (auto* b = owner()->backend_) b->webBack(*this);
}

void MapView::changed() {
    ++revision_;
}

void MapView::setCenter(double latitude, double longitude, bool) {
    latitude_ = latitude;
    longitude_ = longitude;
    changed();
}

void MapView::setRegion(double latitude, double longitude, double latitudeSpan, double longitudeSpan, bool) {
    latitude_ = latitude;
    longitude_ = longitude;
    latitudeSpan_ = std::max(0.0, latitudeSpan);
    longitudeSpan_ = std::max(0.0, longitudeSpan);
    changed();
}

void MapView::setMapType(std::string type) {
    if (type != "standard" && type != "satellite" && type != "hybrid") type = "standard";
    mapType_ = std::move(type);
    changed();
}

int MapView::addMarker(double latitude, double longitude, std::string title, std::string subtitle) {
    const int id = nextMarker_++;
    markers_.push_back({id, latitude, longitude, std::move(title), std::move(subtitle)});
    changed();
    return id;
}

void MapView::removeMarker(int id) {
    std::erase_if(markers_, [id](const MapMarker& m) { return m.id == id; });
    changed();
}

void MapView::removeAllMarkers() {
    markers_.clear();
    changed();
}

}  // namespace platform
