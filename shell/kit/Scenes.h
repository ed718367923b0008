#pragma once

#include "app/AppContext.h"

namespace shell {

// Frees the views of the heavy list and detail screens: recycles every scene the screen table marks
// `purged`, in the table's order, but never the current scene; a scene that is not loaded is left
// alone. Each rebuilds its view on its next visit.
void purgeUnusedScenes(app::AppContext& ctx);

}  // namespace shell
