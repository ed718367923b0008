#pragma once

// The advanced merchant search's script `json_search.php`: its request, and what its reply gives.
//
// The request carries `nom`, `marque`, `motcle` (the three texts as typed, "" for a field left
// empty), then `cityCode` and `VERS`; no `maVille`. The request path percent-encodes every value, so
// that "&", "=", "+" and "%" reach the server as typed.
//
// The reply is a CommList of positional items, in the order the server wants them listed: merchant
// items (MerchantArray, positions 1 to 29 read) and headings ("iscategory" at position 2, the
// heading's text at position 18), anywhere in the list. Storing it adds or refreshes its merchants
// in the merchant cache, never deleting a row: a new merchant is inserted with `instagram` "--", a
// cached one keeps its `id`, `comnum` and `instagram` and has `nom` to `fbid` refreshed. The list
// holds one entry per heading and per merchant, in reply order, whether or not its row could be
// written. A reply that is not a JSON object (an error page) or is the server's error object is a
// failed request: nothing stored, no list.

#include <string>
#include <vector>

#include "app/ServerRequest.h"
#include "app/merchants/AdvancedQuery.h"
#include "app/merchants/MerchantCache.h"
#include "platform/files/Files.h"

namespace app {

inline constexpr const char* kAdvancedSearchScript = "json_search.php";
// A newer search supersedes the one still out: only the latest builds a list.
inline constexpr const char* kAdvancedSearchChannel = "advanced search";

ContentRequest advancedSearchRequest(const AdvancedQuery& query);

// One item of the results list: a heading, or a merchant's stored values (MerchantValues: the
// values as the reply has them, apostrophes still "@$@").
struct AdvancedSearchHit {
    bool heading = false;
    std::string headingText;  // unchanged
    MerchantValues merchant;
};

struct AdvancedSearchResult {
    MerchantStoreResult store;  // ok unless the reply was no list, or the file could not be written
    bool listed = false;        // the reply was a list: `hits` is what it holds
    std::vector<AdvancedSearchHit> hits;
};

// Stores a reply's body and gives its list: the headings and the merchant items, in reply order
// (an item that is neither is left out).
AdvancedSearchResult storeAdvancedSearch(const platform::Files& files, std::string_view body);

}  // namespace app
