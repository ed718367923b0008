/*
 * Builds the request of the advanced merchant search and turns its reply into cached merchants and
 * a list of hits. storeAdvancedSearch parses the body once, writes the merchants through
 * upsertCommerces, then walks the same items in order to build the hits.
 */
#include "app/merchants/AdvancedSearch.h"

#include "app/sync/CommList.h"

namespace app {

ContentRequest advancedSearchRequest(const AdvancedQuery& query) {
    return {.script = kAdvancedSearchScript,
            .lead = {{"nom", query.nom}, {"marque", query.marque}, {"motcle", query.motcle}},
            .common = CommonFields::CityVersion,
            .channel = kAdvancedSearchChannel};
}

AdvancedSearchResult storeAdvancedSearch(const platform::Files& files, std::string_view body) {
    AdvancedSearchResult result;
    auto list = CommList::parse(body);
    if (!list) {
        result.store.error = "the reply is not a merchant list";
        return result;
    }
    result.store = upsertCommerces(files, *list, {.keepNumberAndInstagram = true});
    // Set whatever the store result says, so a failed write still leaves a list to show.
    result.listed = true;
    result.hits.reserve(list->size());
    for (const auto& item : *list) {
        switch (merchantItemKind(item)) {
            case MerchantItemKind::Heading: {
                // Indexes count from 0, so 17 is position 18; a missing text gives an empty
                // heading.
                const platform::Json* text = platform::jsonAt(item, 17);
                result.hits.push_back(
                    {.heading = true, .headingText = text ? platform::jsonText(*text) : ""});
                break;
            }
            case MerchantItemKind::Merchant:
                // The dereference relies on merchantItemKind answering Merchant only for items
                // that merchantValues can read.
                result.hits.push_back({.merchant = *merchantValues(item)});
                break;
            case MerchantItemKind::Invalid:
                break;
        }
    }
    return result;
}

}  // namespace app
