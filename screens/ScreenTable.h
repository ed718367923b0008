#pragma once

// The rows of the screen table (app/scene/ScreenTable.h), one per screen, with their factories:
// screens/ScreenTable.cpp. Adding a screen is its module and its row there.

#include <memory>
#include <span>
#include <string_view>

#include "app/AppContext.h"
#include "app/scene/ScreenTable.h"

namespace screens {

// The factory of a screen built from the context alone.
template <class S>
platform::SceneFactory screen(app::AppContext& ctx) {
    return [&ctx] { return std::make_unique<S>(ctx); };
}

// Every screen's row.
std::span<const app::ScreenRow> screenRows();

// Hands the table to the context, for the frames, the header, the side menu and the home tiles.
void useScreenTable(app::AppContext& ctx);
// Registers the screen of that row with the scene manager; false when the row has no factory (a
// screen not built yet) or there is no such row.
bool registerScreen(app::AppContext& ctx, const app::ScreenRow& row);
bool registerScreen(app::AppContext& ctx, std::string_view name);

}  // namespace screens
