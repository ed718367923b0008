/*
 * Posts one and the same question for variants and stock; the callback captured with each post
 * decides how its reply is read.
 */
#include "screens/catalogue/ordering/StockRequests.h"

namespace screens::ordering {

app::ContentRequest productRequest(const std::string& prodnum) {
    return {.script = "json_prod_multiV.php", .tail = {{"idprod", prodnum}}};
}

void StockRequests::ask(app::ServerReplyFn onReply) {
    ctx_.requests.post(productRequest(prodnum_),
                       [watch = life_.watch(), onReply = std::move(onReply)](const app::ServerReply& reply) {
                           if (watch.alive()) onReply(reply);
                       });
}

void StockRequests::afterSelection(std::function<void()> then) {
    // The wait is in milliseconds and does not replace an earlier one, so each selection leads to
    // its own call.
    ctx_.sys.loop.after(kSelectionDelay, std::move(then), life_.watch());
}

}  // namespace screens::ordering
