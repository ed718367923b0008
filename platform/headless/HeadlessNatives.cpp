#include "platform/headless/HeadlessNatives.h"

namespace platform {

namespace {

// The byte length of the UTF-8 character that starts with `lead`.
std::size_t charLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

HeadlessNatives::HeadlessNatives(NativeViews& natives) : natives_(natives) {
    natives_.setBackend(this);
}

HeadlessNatives::~HeadlessNatives() {
    natives_.setBackend(nullptr);
}

const HeadlessNatives::WebRecord* HeadlessNatives::record(const WebView& view) const {
    auto it = web_.find(view.id());
    return it == web_.end() ? nullptr : &it->second;
}

std::vector<std::string> HeadlessNatives::loads(const WebView& view) const {
    auto* r = record(view);
    return r ? r->loads : std::vector<std::string>{};
}
int HeadlessNatives::stops(const WebView& view) const {
    auto* r = record(view);
    return r ? r->stops : 0;
}
int HeadlessNatives::reloads(const WebView& view) const {
    auto* r = record(view);
    return r ? r->reloads : 0;
}
int HeadlessNatives::backs(const WebView& view) const {
    auto* r = record(view);
    return r ? r->backs : 0;
}

void HeadlessNatives::viewCreated(NativeView& view) {
    if (view.kind() == NativeView::Kind::WebView) web_[view.id()];
}

void HeadlessNatives::viewRemoved(NativeView&) {}

void HeadlessNatives::webLoad(WebView& view, const std::string& url) {
    web_[view.id()].loads.push_back(url);
    if (!autoLoad) return;
    natives_.webEvent(view, WebEvent{url, "other"});
    std::weak_ptr<NativeView> weak = view.shared_from_this();
    natives_.loop().post(
        [this, weak, url] {
            auto v = weak.lock();
            if (v && !v->isRemoved()) natives_.webEvent(static_cast<WebView&>(*v), WebEvent{url, "loaded"});
        },
        loadDelayMs, life_.watch());
}

void HeadlessNatives::webStop(WebView& view) {
    ++web_[view.id()].stops;
}
void HeadlessNatives::webReload(WebView& view) {
    ++web_[view.id()].reloads;
    if (!view.currentUrl().empty()) navigate(view, view.currentUrl(), "reload");
}
void HeadlessNatives::webBack(WebView& view) {
    ++web_[view.id()].backs;
}

void HeadlessNatives::emitUrl(WebView& view, const std::string& url, const std::string& type) {
    natives_.webEvent(view, WebEvent{url, type});
}

void HeadlessNatives::navigate(WebView& view, const std::string& url, const std::string& type) {
    natives_.webEvent(view, WebEvent{url, type});
    natives_.webEvent(view, WebEvent{url, "loaded"});
}

void HeadlessNatives::emitLoadError(WebView& view, int code, const std::string& message,
                                    const std::string& url) {
    natives_.webEvent(view,
                      WebEvent{url.empty() ? view.requestedUrl() : url, "", code == 0 ? -1 : code, message});
}

void HeadlessNatives::typeText(TextField& field, const std::string& text) {
    natives_.userFocus(&field);
    std::string current = field.text();
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
        current += text.substr(i, n);
        natives_.userEdited(field, current);
        i += n;
    }
}

void HeadlessNatives::replaceText(TextField& field, const std::string& text) {
    natives_.userFocus(&field);
    natives_.userEdited(field, text);
}

void HeadlessNatives::submit(TextField& field) {
    natives_.userSubmitted(field);
}

void HeadlessNatives::endEditing(TextField& field) {
    if (natives_.keyboardFocus() == &field) natives_.setKeyboardFocus(nullptr);
}

}  // namespace platform
