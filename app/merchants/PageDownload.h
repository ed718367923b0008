#pragma once

// The merchant page's downloads of its deals and products, one road for both: the activity
// indicator on while the request is out, the reply stored, the offline alert when the request
// failed or its reply is no list (the cache stays), then the selection from what the cache holds.
// A reply that comes once `owner` is gone is still stored and tells nobody (the indicator goes off
// either way).

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AppContext.h"
#include "app/ServerRequest.h"
#include "app/kit/OfflineAlert.h"
#include "platform/core/Life.h"

namespace app {

template <typename Item>
void downloadThenSelect(AppContext& ctx, ContentRequest request,
                        std::function<bool(std::string_view body)> store,
                        std::function<std::vector<Item>()> select,
                        std::function<void(std::vector<Item>)> done, platform::Watch owner) {
    ctx.sys.native.setActivityIndicator(true);
    ctx.requests.post(std::move(request),
                      [&ctx, store = std::move(store), select = std::move(select), done = std::move(done),
                       owner = std::move(owner)](const ServerReply& reply) {
                          const bool stored = reply && store(*reply.body);
                          ctx.sys.native.setActivityIndicator(false);
                          if (!owner.alive()) return;
                          if (!stored) showOfflineAlert(ctx);
                          if (done) done(select());
                      });
}

}  // namespace app
