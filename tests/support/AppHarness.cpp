#include "tests/support/AppHarness.h"
#include "tests/support/ScreenshotCheck.h"

#include <algorithm>
#include <filesystem>

#include "app/main.h"
#include "screens/AppAssembly.h"
#include "screens/ScreenTable.h"

namespace apptest {

platform::HeadlessOptions device(const std::string& platformName, int apiLevel, bool simulator) {
    platform::HeadlessOptions o;
    o.resourceDir = TAVELO_RESOURCE_DIR;
    o.platformName = platformName;
    o.apiLevel = apiLevel;
    o.simulator = simulator;
    return o;
}

platform::TableView* findTableView(const platform::Group& group) {
    for (const auto& child : group.children()) {
        // A removed or hidden child is skipped with its whole subtree, so a visible table inside a
        // hidden group is not found.
        if (child->isRemoved() || !child->isVisible) continue;
        if (auto* table = dynamic_cast<platform::TableView*>(child.get())) return table;
        if (child->isGroup())
            if (auto* found = findTableView(static_cast<const platform::Group&>(*child))) return found;
    }
    return nullptr;
}

platform::Image* findImage(const platform::Group& group, const std::string& piece) {
    for (const auto& child : group.children()) {
        // Unlike findTableView, this also finds hidden and removed images. The piece may match
        // anywhere in the path, and an empty piece matches the first image met.
        if (child->kind() == platform::DisplayObject::Kind::Image) {
            auto* image = static_cast<platform::Image*>(child.get());
            if (image->path().find(piece) != std::string::npos) return image;
        } else if (child->isGroup()) {
            if (auto* found = findImage(static_cast<const platform::Group&>(*child), piece)) return found;
        }
    }
    return nullptr;
}

// The header declares host before ctx, so the platform exists when ctx is built on it and outlives
// it. The callback holds `this`, which is one reason the harness cannot be copied.
AppHarness::AppHarness(platform::HeadlessOptions options, app::EditionConfig edition)
    : host(std::move(options)), ctx(host.platform(), std::move(edition)) {
    host.scenes.onUnknownScene = [this](const std::string& name) { unknownScenes.push_back(name); };
}

AppHarness::~AppHarness() = default;

void AppHarness::assemble() {
    screens::assembleApp(ctx);
}

void AppHarness::registerScreens(std::initializer_list<const char*> names) {
    screens::useScreenTable(ctx);
    // EXPECT rather than ASSERT: a name that fails is reported and the remaining ones are still
    // registered.
    for (const char* name : names) EXPECT_TRUE(screens::registerScreen(ctx, name)) << name;
}

void AppHarness::standIn(const std::string& scene, StandInLook look) {
    // The factory keeps its own copy of the look but refers to this harness's ctx and visits, so
    // it must not run after the harness is gone.
    host.scenes.registerScene(
        scene, [this, look = std::move(look)] { return std::make_unique<StandInScene>(ctx, visits, look); });
}

void AppHarness::standIns(std::initializer_list<const char*> scenes, const StandInLook& look) {
    for (const char* scene : scenes) standIn(scene, look);
}

void AppHarness::launch(app::LaunchArgs args) {
    app::runMain(ctx, std::move(args));
}

void AppHarness::goTo(const std::string& scene, platform::Params params) {
    host.scenes.gotoScene(scene, {platform::Effect::None, 0, std::move(params)});
    host.advance(50);
}

void AppHarness::openOverlay(const std::string& scene, platform::Params params, platform::Effect effect,
                             double time) {
    host.scenes.removeScene(scene);
    host.scenes.showOverlay(scene, {true, effect, time, std::move(params)});
}

platform::Group* AppHarness::overlayView() const {
    auto* overlay = host.scenes.overlay();
    return overlay ? overlay->view() : nullptr;
}

long AppHarness::asked(const std::string& scene) const {
    const auto& r = host.scenes.requests();
    // Exact names only: requests of A, B, A give 2 for A.
    return std::count(r.begin(), r.end(), scene);
}

void AppHarness::shoot(const std::string& name) const {
    EXPECT_TRUE(testsupport::matchesReference(host, "overlays/" + name));
}

std::vector<platform::DbRow> AppHarness::rows(const std::string& file, const std::string& sql,
                                              const std::vector<platform::SqlValue>& params) const {
    // A missing file, a failed open and a failed query all give an empty list, so a test that
    // expects no rows also passes on a mistyped statement.
    if (!documentExists(file)) return {};
    auto db = platform::Database::open(host.files.path(platform::Dir::Documents, file));
    if (!db) return {};
    auto r = db.value.query(sql, params);
    return r ? r.value : std::vector<platform::DbRow>{};
}

std::vector<std::string> AppHarness::column(const std::string& file, const std::string& sql,
                                            const std::string& name,
                                            const std::vector<platform::SqlValue>& params) const {
    std::vector<std::string> out;
    // A row without the column adds an empty string, which keeps one entry per row: three rows and
    // a misspelled name give three empty strings.
    for (const auto& r : rows(file, sql, params)) out.push_back(r.count(name) ? r.at(name) : "");
    return out;
}

}  // namespace apptest
