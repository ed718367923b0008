/*
 * Wires a complete platform around a virtual clock and drives it on behalf of a test. The
 * constructor builds the services on one another, using scripted ones where no real factory is
 * given, and gathers them in platform_. Input enters through the stage, the keys or the native
 * views at the current virtual time, and advance() then moves the clock so that the app can react.
 * The query side walks the stage's tree to find texts and judge what is visible, and tapText()
 * joins both sides.
 */
#include "platform/headless/HeadlessHost.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "platform/display/Backend.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/NativePlaceholders.h"

namespace platform {

namespace {

std::string makeDataRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavelo-host-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
    // afterwards pattern itself holds the path of the new folder.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the host's data folder");
    for (const char* sub : {"documents", "tmp", "caches"})
        std::filesystem::create_directories(pattern + "/" + sub);
    return pattern;
}

std::unique_ptr<Http> makeHttp(const HeadlessOptions& o, RunLoop& loop, const Files& files) {
    if (o.realHttp) return o.realHttp(loop, files);
    return std::make_unique<ScriptedHttp>(loop, &files);
}

std::unique_ptr<Reachability> makeReachability(const HeadlessOptions& o, RunLoop& loop) {
    if (o.realReachability) return o.realReachability(loop);
    return std::make_unique<ScriptedReachability>(loop);
}

}  // namespace

// Members are initialised in the order the class declares them, not the order of this list, and
// later ones are built from earlier ones: transitions needs loop, files needs dataRoot, and
// platform_ needs nearly all of them. A new member must be declared after whatever it uses.
HeadlessHost::HeadlessHost(HeadlessOptions opts)
    : options(opts),
      loop(0),
      stage(ContentArea::forScreen(opts.pixelWidth, opts.pixelHeight)),
      transitions(loop),
      scenes(stage, transitions, loop),
      dataRoot(makeDataRoot()),
      files(Roots{opts.resourceDir, dataRoot + "/documents", dataRoot + "/tmp", dataRoot + "/caches"}),
      native(loop, stage, keys, files),
      natives(native),
      device(loop, makeSystemInfo(opts.platformName, opts.pixelWidth, opts.pixelHeight, stage.area().width,
                                  opts.apiLevel, opts.simulator, opts.model)),
      http_(makeHttp(opts, loop, files)),
      renderer_(std::make_unique<render::FrameRenderer>()),
      reachability_(makeReachability(opts, loop)),
      platform_{loop, keys, stage, transitions, scenes, *http_, files, native, device, *reachability_} {
    loop.setWallClockBase(opts.wallClockEpoch);
    // The virtual screen shows the stage at each frame: what changed before a frame is on it then.
    loop.addFrameHook([this](double now) { stage.drawn(now); }, [this] { return stage.awaitsDrawing(); });
    backend::setDisplayScale(opts.renderScale);
}

HeadlessHost::~HeadlessHost() {
    // With an error_code a failed deletion is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(dataRoot, ec);
}

ScriptedHttp& HeadlessHost::net() {
    // The cast gives null when realHttp supplied another type of client, and the throw then names
    // the cause instead of letting a null pointer be used.
    auto* scripted = dynamic_cast<ScriptedHttp*>(http_.get());
    if (!scripted) throw std::logic_error("this host uses a real HTTP client");
    return *scripted;
}

ScriptedReachability& HeadlessHost::reach() {
    auto* scripted = dynamic_cast<ScriptedReachability*>(reachability_.get());
    if (!scripted) throw std::logic_error("this host uses a real reachability probe");
    return *scripted;
}

void HeadlessHost::typeText(TextField& field, const std::string& text) {
    natives.typeText(field, text);
    advance(RunLoop::kFramePeriod);
}

void HeadlessHost::submit(TextField& field) {
    natives.submit(field);
    advance(RunLoop::kFramePeriod);
}

void HeadlessHost::endEditing(TextField& field) {
    natives.endEditing(field);
    advance(RunLoop::kFramePeriod);
}

bool HeadlessHost::pressAlert(std::string_view label) {
    const bool pressed = native.pressAlertButton(label);
    // The frame runs even when no button matched, so virtual time moves on either way.
    advance(RunLoop::kFramePeriod);
    return pressed;
}

bool HeadlessHost::dismissAlert() {
    const bool dismissed = native.dismissAlert();
    advance(RunLoop::kFramePeriod);
    return dismissed;
}

void HeadlessHost::advance(double ms) {
    // advanceTo() takes an absolute time, so the step is added to the current one.
    loop.advanceTo(loop.now() + ms);
}

void HeadlessHost::touchDown(double x, double y) {
    lastX_ = x;
    lastY_ = y;
    // Sends the touch at the current time without moving the clock; a test that uses the single
    // phases must call advance() itself.
    stage.touch(TouchPhase::Began, x, y, 0, loop.now());
}

void HeadlessHost::touchMove(double x, double y) {
    lastX_ = x;
    lastY_ = y;
    stage.touch(TouchPhase::Moved, x, y, 0, loop.now());
}

void HeadlessHost::touchUp(double x, double y) {
    lastX_ = x;
    lastY_ = y;
    stage.touch(TouchPhase::Ended, x, y, 0, loop.now());
}

void HeadlessHost::tap(double x, double y) {
    touchDown(x, y);
    // The frame in between lets the app react to the press before the release arrives; the one at
    // the end lets it react to the release.
    advance(RunLoop::kFramePeriod);
    touchUp(x, y);
    advance(RunLoop::kFramePeriod);
}

void HeadlessHost::drag(double x0, double y0, double x1, double y1, double ms, int steps) {
    // At least one step, as zero would divide by zero below.
    steps = std::max(1, steps);
    touchDown(x0, y0);
    for (int i = 1; i <= steps; ++i) {
        // Time passes before each move. The defaults give 300 / 10 = 30 ms a step, and a drag from
        // x = 0 to 100 moves to 10, 20 and so on up to 100, so the last move already lies on the
        // end point.
        advance(ms / steps);
        touchMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    }
    touchUp(x1, y1);
    advance(RunLoop::kFramePeriod);
}

bool HeadlessHost::pressKey(const std::string& name) {
    bool handled = keys.dispatch({name, KeyPhase::Down});
    // The release is sent whether or not the press was handled, but only the press decides the
    // result.
    keys.dispatch({name, KeyPhase::Up});
    return handled;
}

std::vector<Text*> HeadlessHost::texts(bool all) const {
    std::vector<Text*> out;
    // A std::function, because the lambda calls itself. A parent comes before its children, and
    // hidden groups are entered too; isOnScreen() then decides for each text.
    std::function<void(const DisplayObject&)> walk = [&](const DisplayObject& o) {
        if (o.kind() == DisplayObject::Kind::Text) {
            // This method is const and so sees a const stage; the cast gives tests a text they can
            // act on. The pointer owns nothing and must not outlive the display object.
            auto* t = const_cast<Text*>(static_cast<const Text*>(&o));
            if (all || isOnScreen(*t)) out.push_back(t);
        }
        if (o.isGroup())
            for (auto& c : static_cast<const Group&>(o).children()) walk(*c);
    };
    walk(stage);
    return out;
}

std::vector<std::string> HeadlessHost::visibleTexts() const {
    std::vector<std::string> out;
    for (auto* t : texts()) out.push_back(t->text());
    return out;
}

Text* HeadlessHost::findText(std::string_view piece) const {
    for (auto* t : texts())
        if (t->text().find(piece) != std::string::npos) return t;
    return nullptr;
}

bool HeadlessHost::isOnScreen(const DisplayObject& object) const {
    // An object can be shown and yet belong to another stage, so both conditions are needed.
    if (!object.isShownOnStage() || object.stage() != &stage) return false;
    Bounds b = object.contentBounds();
    if (b.isEmpty()) return false;
    Bounds screen{0, 0, stage.area().width, stage.area().height};
    if (!b.intersects(screen)) return false;
    for (Group* p = object.parent(); p; p = p->parent()) {
        // Other groups do not count as clipping and are passed over. A row scrolled out of its
        // container may still lie within the screen's bounds, and it is rejected here.
        if (p->kind() == DisplayObject::Kind::Container && !b.intersects(p->contentBounds())) return false;
    }
    return true;
}

bool HeadlessHost::tapText(std::string_view piece) {
    Text* t = findText(piece);
    if (!t) return false;
    // The bounds are copied out first, and t is not touched after the tap, because the app may
    // remove the text during the frames it runs.
    Bounds b = t->contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    return true;
}

bool HeadlessHost::screenshot(const std::string& path) const {
    renderer_->update(stage, options.renderScale);
    // The deep copy keeps the placeholders painted below out of the renderer's own frame, which
    // the next screenshot updates only in part.
    QImage shot = renderer_->frame().copy();
    {
        // The inner scope ends the painter before the image is saved.
        QPainter p(&shot);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                         QPainter::TextAntialiasing);
        // Placeholders are painted in content units: at a scale of 2, the point (100, 50) lands on
        // pixel (200, 100).
        p.scale(options.renderScale, options.renderScale);
        render::paintNativePlaceholders(p, native);
    }
    return shot.save(QString::fromStdString(path), "PNG");
}

}  // namespace platform
