#include "app/ServerRequest.h"

#include "app/Print.h"
#include "platform/net/Http.h"

namespace app {

void postToRequestFolder(AppContext& ctx, const std::string& script, std::vector<platform::FormField> fields,
                         ReplyFn onReply) {
    platform::postForm(
        ctx.sys.http, ctx.config.RequestFolder() + script, fields,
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

void postContentRequest(AppContext& ctx, const std::string& script, std::vector<platform::FormField> fields,
                        TownRule rule, std::function<void(const std::string& body)> onBody) {
    postToRequestFolder(
        ctx, script, std::move(fields),
        [&ctx, script, rule, town = ctx.session.maville,
         onBody = std::move(onBody)](const std::optional<std::string>& body) {
            if (!body) return;
            if (rule == TownRule::ChosenTownOnly && ctx.session.maville != town) {
                print(ctx, script + ": a reply for " + town + ", no longer the chosen town, is dropped");
                return;
            }
            onBody(*body);
        });
}

}  // namespace app
