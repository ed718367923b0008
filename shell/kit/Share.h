#pragma once

#include <string_view>

#include "app/AppContext.h"

namespace shell {

// Opens the system share sheet with the image of that name in the temporary directory (left out
// when there is no such file), the address and the text, in this order. While analytics are on
// (the setting `firebaseAnalyticsEnabled`) it first logs "select_content" with content_type
// "Bouton Partage" and item_id "Partage reseau social".
void partageIOS(app::AppContext& ctx, std::string_view imageFile, std::string_view url,
                std::string_view text);

}  // namespace shell
