#include "app/city/executeMainLight.h"

#include <array>

#include "app/Print.h"
#include "app/ProductTable.h"
#include "app/city/CitiesButton.h"
#include "app/sync/syncActualites.h"
#include "app/sync/syncBonsPlans.h"
#include "app/sync/syncCategories.h"

namespace app {

namespace {

// The flags a town change resets, and the six it waits for (not `JSON_bp3`).
constexpr std::array<const char*, 7> kResetFlags{"JSON_cat",   "JSON_bp",  "JSON_actu", "JSON_actu2",
                                                 "JSON_actu3", "JSON_bp2", "JSON_bp3"};
constexpr std::array<const char*, 6> kAwaitedFlags{"JSON_cat",   "JSON_bp",    "JSON_actu",
                                                   "JSON_actu2", "JSON_actu3", "JSON_bp2"};

bool slotActive(const std::map<std::string, bool>& switches, const std::string& number) {
    auto it = switches.find(number);
    return it != switches.end() && it->second;
}

}  // namespace

void TownChange::executeMainLight() {
    stop();
    EditionSettings& g = ctx_.glob;
    for (const char* flag : kResetFlags) g.testJSON[flag].isOK = false;
    if (!resetProductTable(ctx_.sys.files)) print(ctx_, "prod.sqlite: the product table could not be reset");

    syncCategories(ctx_);
    syncBonsPlans(ctx_, "a1", SyncMode::TownChange);
    syncActualites(ctx_, "a1", SyncMode::TownChange);
    if (slotActive(g.isactu, "2"))
        syncActualites(ctx_, "a2", SyncMode::TownChange);
    else
        g.testJSON["JSON_actu2"].isOK = true;
    if (slotActive(g.isactu, "3"))
        syncActualites(ctx_, "a3", SyncMode::TownChange);
    else
        g.testJSON["JSON_actu3"].isOK = true;
    if (slotActive(g.isbp, "2"))
        syncBonsPlans(ctx_, "a2", SyncMode::TownChange);
    else
        g.testJSON["JSON_bp2"].isOK = true;

    watcher_ = ctx_.sys.loop.addFrameListener([this](double) { watch(); }, life_.watch());
    timeout_ = ctx_.sys.loop.after(
        kTimeoutMs, [this] { timedOut(); }, life_.watch());
}

void TownChange::watch() {
    for (const char* flag : kAwaitedFlags)
        if (!ctx_.glob.testJSON[flag].isOK) return;
    stop();
    finish();
}

void TownChange::timedOut() {
    if (!underWay()) return;
    stop();
    print(ctx_, "town change: not every download came in; the home screen opens with the cache");
    finish();
    ctx_.sys.native.showAlert(
        "Attention",
        "Vous n'êtes pas connecté a internet. Les données se feront a partir du cache et "
        "ne seront pas géolocalisées",
        {"ok"});
}

void TownChange::finish() {
    auto& scenes = ctx_.sys.scenes;
    scenes.removeHidden();
    relabelCitiesButton(ctx_);
    scenes.gotoScene("PAGE_Accueil", {platform::Effect::Fade, 0});
    ctx_.sys.native.setActivityIndicator(false);
}

void TownChange::stop() {
    if (watcher_ != 0) ctx_.sys.loop.removeFrameListener(watcher_);
    watcher_ = 0;
    ctx_.sys.loop.cancel(timeout_);
    timeout_ = {};
}

}  // namespace app
