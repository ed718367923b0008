/*
 * Finds where an optional entry belongs in the side menu or among the home tiles by scanning for
 * the last entry with a given target, then inserts it there. Menu entries go in at the index
 * found; home tiles pass through a 1-based position that is turned back into an index. Each
 * insertion shifts what follows it, so an index is used at once and not kept.
 */
#include "app/MenuLists.h"

#include <algorithm>
#include <optional>

namespace app {

namespace {

template <class List, class TargetOf>
std::size_t positionIn(const List& list, std::string_view target, std::string_view side, TargetOf targetOf) {
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto t = targetOf(list[i]); t && *t == target) last = i;
    // With targets A, B, A, asking for A gives 2 with "avant" and 3 otherwise; asking for C gives
    // 3, the end.
    if (!last) return list.size();
    return side == "avant" ? *last : *last + 1;
}

const char* sideWord(Side side) {
    return side == Side::Before ? "avant" : "après";
}

}  // namespace

std::size_t lastbtnpos(const EditionConfig& config, std::string_view kind, std::string_view target,
                       std::string_view side) {
    if (kind == "accueil") {
        // The view points into the tile's own string, so the tile must be taken by reference.
        return positionIn(config.btnaccueil, target, side,
                          [](const HomeTile& t) { return std::optional<std::string_view>(t.goto_); });
    }
    return positionIn(config.btnmenu, target, side, [](const MenuEntry& e) {
        // The header row has no target.
        return e.pageAdress ? std::optional<std::string_view>(*e.pageAdress) : std::nullopt;
    });
}

void insertMenuEntry(EditionConfig& config, MenuEntry entry, const std::string& anchor, Side side) {
    std::size_t index = std::min(lastbtnpos(config, "caché", anchor, sideWord(side)), config.btnmenu.size());
    config.btnmenu.insert(config.btnmenu.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
}

void insertHomeTile(EditionConfig& config, HomeTile tile, const std::string& anchor, Side side) {
    // The + 1 makes the index a 1-based position: after an anchor at index 2 comes index 3, passed
    // as position 4.
    insertHomeTileAt(config, std::move(tile), lastbtnpos(config, "accueil", anchor, sideWord(side)) + 1);
}

void insertHomeTileAt(EditionConfig& config, HomeTile tile, std::size_t position) {
    // Position 0 counts as 1; without the test the unsigned subtraction would wrap and the tile
    // would land at the end.
    std::size_t index = std::min(position == 0 ? 0 : position - 1, config.btnaccueil.size());
    config.btnaccueil.insert(config.btnaccueil.begin() + static_cast<std::ptrdiff_t>(index), std::move(tile));
}

MenuEntry menuEntry(std::string name, std::string pageAdress) {
    MenuEntry e;
    e.name = std::move(name);
    e.pageAdress = std::move(pageAdress);
    e.options = "";
    return e;
}

HomeTile homeTile(std::string text, std::string color, std::string goTo, std::string picto) {
    HomeTile t;
    t.text = std::move(text);
    t.color = std::move(color);
    t.goto_ = std::move(goTo);
    t.picto = std::move(picto);
    t.visible = 1;
    t.options = "";
    return t;
}

}  // namespace app
