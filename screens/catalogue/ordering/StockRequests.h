#pragma once

// The ordering block's questions to the content server, both the one-product form of
// `json_prod_multiV.php` (cityCode, VERS, maVille, idprod) through the app's one request path:
// the variant list, once as the block is built, and the stock, at once for a product without
// variants, else 100 ms after each selection in the variant picker. Every request is answered on
// its own (no channel): quick selections send several, and each reply, in the order they come,
// is handed over, so the last to arrive decides. Nothing of these replies is stored.

#include <functional>

#include "app/AppContext.h"
#include "app/ServerRequest.h"
#include "platform/core/Life.h"

namespace screens::ordering {

inline constexpr double kSelectionDelay = 100;

app::ContentRequest productRequest(const std::string& prodnum);

class StockRequests {
  public:
    StockRequests(app::AppContext& ctx, std::string prodnum) : ctx_(ctx), prodnum_(std::move(prodnum)) {}

    void askVariants(app::ServerReplyFn onReply) { ask(std::move(onReply)); }
    void askStock(app::ServerReplyFn onReply) { ask(std::move(onReply)); }
    // `then` runs kSelectionDelay after the selection (the picker is read then), unless the
    // block is gone.
    void afterSelection(std::function<void()> then);

  private:
    void ask(app::ServerReplyFn onReply);

    app::AppContext& ctx_;
    std::string prodnum_;
    platform::LifeToken life_;
};

}  // namespace screens::ordering
