/*
 * Finds the table, rows and buttons of a scene by walking its display tree, and turns them into
 * texts to compare or points to tap. Row lookups start from table(), which looks the scene up
 * afresh, and give an empty, null or false result when there is no table. Rows out of view are
 * null in the table and are skipped, so a list longer than the screen needs allRowTitles(), which
 * scrolls through it.
 */
#include "tests/screens/support/ListScreens.h"

#include <algorithm>

namespace screentest {

namespace {

// Depth first, in child order; the first button with the id wins.
platform::Button* findButton(const platform::Group& g, const std::string& id) {
    for (const auto& c : g.children()) {
        if (auto* b = dynamic_cast<platform::Button*>(c.get()); b && b->id() == id) return b;
        if (auto* group = dynamic_cast<const platform::Group*>(c.get()))
            if (auto* b = findButton(*group, id)) return b;
    }
    return nullptr;
}

}  // namespace

platform::Button* ListScreens::buttonById(const std::string& id) const {
    platform::Scene* scene = host.scenes.currentScene();
    return scene && scene->view() ? findButton(*scene->view(), id) : nullptr;
}

void ListScreens::tapButton(const platform::Button& button) {
    const auto b = button.contentBounds();
    tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
}

platform::TableView* ListScreens::table() const {
    platform::Scene* scene = host.scenes.getScene(current());
    return scene && scene->view() ? apptest::findTableView(*scene->view()) : nullptr;
}

// Looks at direct children only, so a text inside a nested group is not taken for the title.
platform::Text* ListScreens::titleOf(const platform::Row& row) {
    for (const auto& c : row.children())
        if (auto* t = dynamic_cast<platform::Text*>(c.get())) return t;
    return nullptr;
}

// Positions in the result are not row indices, since undrawn rows are skipped. A drawn row without
// a text gives an empty entry.
std::vector<std::string> ListScreens::rowTitles() const {
    std::vector<std::string> out;
    platform::TableView* t = table();
    if (!t) return out;
    for (std::size_t i = 0; i < t->getNumRows(); ++i) {
        platform::Row* row = t->getRowAtIndex(i);
        if (!row) continue;
        platform::Text* text = titleOf(*row);
        out.push_back(text ? text->text() : "");
    }
    return out;
}

std::vector<std::string> ListScreens::allRowTitles() {
    std::vector<std::string> seen;
    platform::TableView* t = table();
    if (!t) return seen;
    // Rows are drawn as they come into view: scroll down a screen at a time and collect them.
    std::vector<std::pair<std::size_t, std::string>> byIndex;
    // Stops once each row has been seen or a step shows none; the limit of 67 steps ends the loop
    // otherwise.
    for (double y = 0; y > -20000; y -= 300) {
        t->scrollToY({y, 0, {}});
        advance(50);
        bool any = false;
        for (std::size_t i = 0; i < t->getNumRows(); ++i) {
            platform::Row* row = t->getRowAtIndex(i);
            if (!row) continue;
            any = true;
            // A row can stay drawn over several steps. Comparing indices rather than titles keeps
            // two rows with the same title apart.
            if (std::none_of(byIndex.begin(), byIndex.end(), [&](const auto& p) { return p.first == i; })) {
                platform::Text* text = titleOf(*row);
                byIndex.emplace_back(i, text ? text->text() : "");
            }
        }
        if (!any || byIndex.size() == t->getNumRows()) break;
    }
    t->scrollToY({0, 0, {}});
    advance(50);
    // Orders by row index; indices are unique, so the titles do not decide.
    std::sort(byIndex.begin(), byIndex.end());
    for (auto& [i, text] : byIndex) seen.push_back(std::move(text));
    return seen;
}

platform::Row* ListScreens::rowOf(const std::string& title) const {
    platform::TableView* t = table();
    if (!t) return nullptr;
    for (std::size_t i = 0; i < t->getNumRows(); ++i) {
        platform::Row* row = t->getRowAtIndex(i);
        if (!row) continue;
        if (platform::Text* text = titleOf(*row); text && text->text() == title) return row;
    }
    return nullptr;
}

bool ListScreens::tapRow(const std::string& title) {
    platform::Row* row = rowOf(title);
    if (!row) return false;
    const auto b = row->contentBounds();
    // Bounds are in screen coordinates, hence host.tap without conversion.
    host.tap(b.xMin + 60, (b.yMin + b.yMax) / 2);
    advance(600);
    return true;
}

}  // namespace screentest
