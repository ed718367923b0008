#include "app/MenuLists.h"

#include <algorithm>

#include "shell/myfunctions.h"

namespace app {

namespace {

const char* sideWord(Side side) {
    return side == Side::Before ? "avant" : "après";
}

}  // namespace

void insertMenuEntry(EditionSettings& glob, MenuEntry entry, const std::string& anchor, Side side) {
    std::size_t index =
        std::min(shell::lastbtnpos(glob, "caché", anchor, sideWord(side)), glob.btnmenu.size());
    glob.btnmenu.insert(glob.btnmenu.begin() + static_cast<std::ptrdiff_t>(index), std::move(entry));
}

void insertHomeTile(EditionSettings& glob, HomeTile tile, const std::string& anchor, Side side) {
    insertHomeTileAt(glob, std::move(tile), shell::lastbtnpos(glob, "accueil", anchor, sideWord(side)) + 1);
}

void insertHomeTileAt(EditionSettings& glob, HomeTile tile, std::size_t position) {
    std::size_t index = std::min(position == 0 ? 0 : position - 1, glob.btnaccueil.size());
    glob.btnaccueil.insert(glob.btnaccueil.begin() + static_cast<std::ptrdiff_t>(index), std::move(tile));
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
