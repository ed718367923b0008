#pragma once

// The news detail's rules, worked out before anything moves: where its back button and back key
// lead by the scene it was opened from, what it shares of an item, and its analytics label.

#include <string>
#include <string_view>

#include "app/EditionConfig.h"
#include "app/Session.h"

namespace screens::news {

// The back button: PAGE_Commerces_Fiche and PAGE_Actualites lead back to themselves, any other
// scene home.
const char* newsDetailBack(std::string_view previous);
// The back key: the list when the detail was opened from it, else home.
const char* newsDetailReturnTo(std::string_view previous);

// The item's page on the edition site, over http: the site, "a" + the channel suffix, "/", the
// number and "/".
std::string newsPageAddress(const app::EditionConfig& config, std::string_view suffix,
                            std::string_view actunum);

// What an item's detail shares, as it is shown: its cleaned title and text, its photo's address
// and cache name.
struct NewsShare {
    std::string suffix, actunum, title, text, photo, photoName;
};
// Fills the share keys of the session for that item (the sharing panel copies them when it is
// built, the share sheet reads them when it opens).
void setNewsShareTexts(app::Session& session, const app::EditionConfig& config, const NewsShare& item);
// Empties them: an item the channel does not hold shares nothing.
void clearShareTexts(app::Session& session);

// "view_item" of the detail: item_id, item_name, item_category by the channel.
struct NewsAnalytics {
    std::string itemId, itemName, itemCategory;
};
NewsAnalytics newsDetailAnalytics(std::string_view suffix, std::string_view actuNom);

}  // namespace screens::news
