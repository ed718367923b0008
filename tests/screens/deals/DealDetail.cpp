/*
 * Finds the detail scene's buttons by walking its display tree anew on each call, then taps one by
 * id or lists those of the action bar from left to right. The scene searched is the one named by
 * `detailScene`. If it does not exist or has no view, callers get null, false or an empty list.
 * The pointers belong to the scene, so they must not be kept once it is rebuilt.
 */
#include "tests/screens/deals/DealDetail.h"

#include <algorithm>

namespace dealtest {

namespace {

void collectButtons(const platform::Group& g, std::vector<platform::Button*>& out) {
    for (const auto& c : g.children()) {
        if (auto* b = dynamic_cast<platform::Button*>(c.get())) out.push_back(b);
        // Not an else: a button that is also a group is collected and its children are searched
        // too.
        if (auto* group = dynamic_cast<const platform::Group*>(c.get())) collectButtons(*group, out);
    }
}

std::vector<platform::Button*> buttonsOf(const platform::SceneManager& scenes, const std::string& scene) {
    std::vector<platform::Button*> out;
    if (platform::Scene* s = scenes.getScene(scene); s && s->view()) collectButtons(*s->view(), out);
    return out;
}

}  // namespace

platform::Button* DealDetail::button(const std::string& id) const {
    for (platform::Button* b : buttonsOf(host.scenes, detailScene))
        if (b->id() == id && !b->isRemoved()) return b;
    return nullptr;
}

bool DealDetail::tapButton(const std::string& id) {
    platform::Button* b = button(id);
    if (!b) return false;
    const auto box = b->contentBounds();
    tap((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    advance(50);
    return true;
}

std::vector<std::string> DealDetail::actionIds() const {
    std::vector<platform::Button*> bar;
    for (platform::Button* b : buttonsOf(host.scenes, detailScene))
        if (b->parent() && b->parent()->name == "actionBand") bar.push_back(b);
    // The order of the display tree need not be the order on screen, so the x positions decide.
    // They can be compared because the buttons share the band as parent.
    std::sort(bar.begin(), bar.end(), [](platform::Button* a, platform::Button* b) { return a->x < b->x; });
    std::vector<std::string> ids;
    for (platform::Button* b : bar) ids.push_back(b->id());
    return ids;
}

}  // namespace dealtest
