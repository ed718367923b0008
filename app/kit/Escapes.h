#pragma once

// Text escaped for markup: the map page's HTML and the XML the loyalty service reads.

#include <string>
#include <string_view>

namespace app {

// The text with "&", "<", ">", double and single quotes as character references ("&amp;", "&lt;",
// "&gt;", "&quot;", "&#39;"), so that it can stand as the text of an HTML or XML element or inside
// a quoted attribute value.
std::string htmlText(std::string_view text);

}  // namespace app
