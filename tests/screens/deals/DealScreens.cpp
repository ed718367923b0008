/*
 * Finds parts of the deal screens by walking the live view tree, so that tests check and tap what
 * is really drawn. Row lookups start from the current scene's table and identify a row by its
 * first text. Nothing is cached: each call searches again, and a missing scene, view or table
 * gives an empty result.
 */
#include "tests/screens/deals/DealScreens.h"

namespace dealtest {

namespace {

// Depth-first, so the first match in child order wins when an id occurs twice.
platform::Button* findButton(const platform::Group& g, const std::string& id) {
    for (const auto& c : g.children()) {
        if (auto* b = dynamic_cast<platform::Button*>(c.get()); b && b->id() == id) return b;
        if (auto* group = dynamic_cast<const platform::Group*>(c.get()))
            if (auto* b = findButton(*group, id)) return b;
    }
    return nullptr;
}

}  // namespace

platform::Button* DealScreens::buttonById(const std::string& id) const {
    platform::Scene* scene = host.scenes.currentScene();
    return scene && scene->view() ? findButton(*scene->view(), id) : nullptr;
}

platform::TableView* DealScreens::table() const {
    platform::Scene* scene = host.scenes.getScene(current());
    return scene && scene->view() ? apptest::findTableView(*scene->view()) : nullptr;
}

platform::Text* DealScreens::titleOf(const platform::Row& row) {
    for (const auto& c : row.children())
        if (auto* t = dynamic_cast<platform::Text*>(c.get())) return t;
    return nullptr;
}

std::vector<std::string> DealScreens::rowTitles() const {
    std::vector<std::string> out;
    platform::TableView* t = table();
    if (!t) return out;
    for (std::size_t i = 0; i < t->getNumRows(); ++i) {
        platform::Row* row = t->getRowAtIndex(i);
        // A row index may have no row object; such rows are skipped, so positions in the result
        // can differ from table indexes.
        if (!row) continue;
        platform::Text* text = titleOf(*row);
        out.push_back(text ? text->text() : "");
    }
    return out;
}

platform::Row* DealScreens::rowOf(const std::string& title) const {
    platform::TableView* t = table();
    if (!t) return nullptr;
    for (std::size_t i = 0; i < t->getNumRows(); ++i) {
        platform::Row* row = t->getRowAtIndex(i);
        if (!row) continue;
        if (platform::Text* text = titleOf(*row); text && text->text() == title) return row;
    }
    return nullptr;
}

int DealScreens::arrows(const std::string& title) const {
    platform::Row* row = rowOf(title);
    // Tells a missing row, -1, from a row without arrows, 0.
    if (!row) return -1;
    int n = 0;
    for (const auto& c : row->children()) n += c->name == "rowArrow";
    return n;
}

bool DealScreens::tapRow(const std::string& title) {
    platform::Row* row = rowOf(title);
    if (!row) return false;
    const auto b = row->contentBounds();
    // Taps 60 in from the left edge at mid-height, then waits 600 ms for the page change.
    host.tap(b.xMin + 60, (b.yMin + b.yMax) / 2);
    advance(600);
    return true;
}

}  // namespace dealtest
