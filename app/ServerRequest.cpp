#include "app/ServerRequest.h"

#include "app/Print.h"
#include "platform/net/Http.h"

namespace app {

void postToRequestFolder(AppContext& ctx, const std::string& script, std::vector<platform::FormField> fields,
                         ReplyFn onReply) {
    platform::postForm(
        ctx.sys.http, ctx.glob.RequestFolder() + script, fields,
        [&ctx, script, onReply = std::move(onReply)](const platform::HttpResponse& r) {
            if (r.isError || r.status < 200 || r.status > 299) {
                print(ctx, script + ": request failed (" +
                               (r.isError ? r.errorMessage : "status " + std::to_string(r.status)) + ")");
                onReply(std::nullopt);
                return;
            }
            onReply(r.response);
        });
}

bool stillTheChosenTown(AppContext& ctx, const std::string& script, const std::string& town) {
    if (ctx.glob.maville == town) return true;
    print(ctx, script + ": a reply for " + town + ", no longer the chosen town, is dropped");
    return false;
}

}  // namespace app
