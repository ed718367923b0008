#pragma once

// The share keys of the session as a detail page writes them before it makes its sharing panel (the
// panel copies them as it is made): the picture, the link and the texts of the item on screen.

#include <string>

#include "app/Session.h"

namespace app {

// The texts of one item: its link on the edition's site, the long text, the long text followed by
// " \n\n" and the link (mail and SMS), and the short text (the post).
struct ShareTexts {
    std::string link, longText, linkedText, shortText;
};

// Writes the picture (the cache file name of `photo`, and its address for Facebook; none when it is
// "" or "0"), the link (alone, and as the one-element list), the mail and SMS texts with the link,
// the Facebook text without it, the Facebook title and the short text.
void setShareKeys(Session& session, const std::string& photo, const std::string& title,
                  const ShareTexts& texts);

}  // namespace app
