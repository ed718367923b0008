#pragma once

#include "app/AppContext.h"

namespace app {

// Downloads the merchant category tree for the current town: when the reply comes, `cat` of the
// session and the tables of `categories.sqlite` are rebuilt in the reply's order and the flag
// `JSON_cat` is set. A failed request, or a reply that is not a list of categories, changes
// nothing.
void syncCategories(AppContext& ctx);

}  // namespace app
