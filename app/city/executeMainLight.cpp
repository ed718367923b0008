#include "app/city/executeMainLight.h"

#include <array>

#include "app/Print.h"
#include "app/ProductTable.h"
#include "app/city/CitiesButton.h"
#include "app/kit/OfflineAlert.h"
#include "app/scene/SceneNames.h"
#include "app/sync/syncCategories.h"
#include "app/sync/syncSlot.h"

namespace app {

namespace {

// Every content slot's download, and the categories' (not `JSON_bp3`), is waited for.
bool everyDownloadIn(const AppContext& ctx) {
    if (!ctx.session.testJSON.JSON_cat) return false;
    for (const ContentSlot& slot : ctx.slots.all())
        if (!slot.reported) return false;
    return true;
}

}  // namespace

void TownChange::executeMainLight() {
    stop();
    DownloadFlags& flags = ctx_.session.testJSON;
    flags.JSON_cat = flags.JSON_bp3 = false;
    for (ContentSlot& slot : ctx_.slots.all()) slot.reported = false;
    if (!resetProductTable(ctx_.sys.files)) print(ctx_, "prod.sqlite: the product table could not be reset");

    syncCategories(ctx_);
    // The first slots, then the extra ones that are active; one that is not reports at once.
    for (SlotKind kind : {SlotKind::Deal, SlotKind::News})
        syncSlot(ctx_, ctx_.slots.first(kind), SyncMode::TownChange);
    for (SlotKind kind : {SlotKind::News, SlotKind::Deal}) {
        for (ContentSlot& slot : ctx_.slots.all()) {
            if (slot.kind != kind || slot.number == 1) continue;
            if (slot.active) {
                syncSlot(ctx_, slot, SyncMode::TownChange);
            } else {
                slot.reported = true;
            }
        }
    }

    // Checked on the first frame after the last download came in; until then it runs no frames.
    watcher_ = ctx_.sys.loop.addFrameListener([this](double) { watch(); }, life_.watch(),
                                              [this] { return everyDownloadIn(ctx_); });
    timeout_ = ctx_.sys.loop.after(
        kTimeoutMs, [this] { timedOut(); }, life_.watch());
}

void TownChange::watch() {
    if (!everyDownloadIn(ctx_)) return;
    stop();
    finish();
}

void TownChange::timedOut() {
    if (!underWay()) return;
    stop();
    print(ctx_, "town change: not every download came in; the home screen opens with the cache");
    finish();
    showOfflineAlert(ctx_);
}

void TownChange::finish() {
    auto& scenes = ctx_.sys.scenes;
    scenes.removeHidden();
    ctx_.ports.sideMenu->relabelCitiesButton();
    // The side menu's badges show the new town's counts, as the home screen built for it does.
    for (const ContentSlot& slot : ctx_.slots.all()) ctx_.slots.countsChanged(slot);
    scenes.gotoScene(scene::PAGE_Accueil, {platform::Effect::Fade, 0});
    ctx_.sys.native.setActivityIndicator(false);
}

void TownChange::stop() {
    if (watcher_ != 0) ctx_.sys.loop.removeFrameListener(watcher_);
    watcher_ = 0;
    ctx_.sys.loop.cancel(timeout_);
    timeout_ = {};
}

}  // namespace app
