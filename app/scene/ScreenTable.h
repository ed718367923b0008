#pragma once

// The screen table: one row per screen with what the rest of the app needs to know of it, and the
// factory that builds it. The rows are written in screens/ScreenTable.cpp, next to the screens
// they build; the app assembly hands them to the context (AppContext::screenTable) and registers
// each factory with the scene manager. The side menu, the home tiles, the page header and the
// screen frames read the facts from here, so that a screen's routing is written once.

#include <span>
#include <string_view>

#include "platform/scene/SceneManager.h"

namespace app {

struct AppContext;

// Makes the scene factory of a screen, once, when the app is assembled. `screen<S>` serves a screen
// built from the context alone (screens/ScreenTable.h); a module whose screens share a part (the
// city choice's town change) makes it here.
using SceneMaker = platform::SceneFactory (*)(AppContext& ctx);

// How many bytes of the title the page header keeps (gsubs "up").
struct TitleLimit {
    int tavelo = 23;
    int whiteLabel = 23;  // on an edition that is not Tavelo's own (`isnotavelo`)
};

struct ScreenRow {
    const char* name;
    // The edition section whose colour and pictogram the screen's side-menu row takes ("": the
    // favourites' star on the other editions' grey).
    std::string_view section = "";
    // The section whose pictogram the page header shows ("": the information pictogram).
    std::string_view headerPicto = "";
    // The header shows the chosen news slot's own pictogram (17 by 17) when it came in.
    bool newsSlotPicto = false;
    // Read from the current scene when a header is drawn.
    TitleLimit titleLimit = {};

    // A home tile removes (recycles) the screen before opening it: it is built afresh at each visit
    // from a tile, with that tile's parameters.
    bool rebuilt = false;
    // A side-menu row removes (recycles) the screen before going to it.
    bool removedFirst = false;
    // A side-menu row reaches it through PAGE_Blank, so that it is rebuilt even when it is the
    // screen being left.
    bool viaBlank = false;
    // `purgeUnusedScenes` recycles it (unless it is current), in the order of the table.
    bool purged = false;

    // The analytics `item_category` of "view_item_list", logged by the screen frame each time the
    // screen has been shown ("": the screen logs its own, or none).
    std::string_view analytics = "";

    // Null for a screen not built yet: going there is dropped by the scene manager as an unknown
    // scene.
    SceneMaker make = nullptr;
};

class ScreenTable {
  public:
    ScreenTable() = default;
    explicit ScreenTable(std::span<const ScreenRow> rows) : rows_(rows) {}

    std::span<const ScreenRow> rows() const { return rows_; }
    // The row of that very name, or null.
    const ScreenRow* find(std::string_view name) const;

  private:
    std::span<const ScreenRow> rows_;
};

}  // namespace app
