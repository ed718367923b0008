#include "app/sync/syncCategories.h"

#include "app/Print.h"
#include "app/ServerRequest.h"
#include "app/sync/CategoryStore.h"
#include "app/sync/CommList.h"

namespace app {

namespace {

void storeReply(AppContext& ctx, const std::string& body) {
    auto items = readCategoryList(body);
    if (!items) {
        print(ctx, "json_cat_multiV.php: the reply is not a category list; the cache stays as it was");
        return;
    }
    if (items->unreadable > 0)
        print(ctx, "json_cat_multiV.php: " + std::to_string(items->unreadable) +
                       " categories of the reply did not read; their rows stay");
    const StoreResult stored =
        storeCategories(ctx.sys.files.path(platform::Dir::Documents, "categories.sqlite"), *items);
    if (!stored || stored.skipped > 0)
        print(ctx, "categories.sqlite: " + std::string(stored ? "some of " : "") +
                       "the categories could not be stored: " + stored.error);
    ctx.session.cat = merchantCategories(items->items);
    ctx.session.testJSON.JSON_cat = true;
}

}  // namespace

void syncCategories(AppContext& ctx) {
    ctx.requests.post({.script = "json_cat_multiV.php"}, [&ctx](const ServerReply& reply) {
        if (reply) storeReply(ctx, *reply.body);
    });
}

}  // namespace app
