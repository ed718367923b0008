#pragma once

// Posts to the scripts of the app's request folder. Every value of the form body is
// percent-encoded as a form value. A request fails when no answer comes or the status is not a
// success; the failure is logged and the caller gets no body.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/data/Encoding.h"

namespace app {

using ReplyFn = std::function<void(const std::optional<std::string>& body)>;

// POSTs the form to RequestFolder + `script`; `onReply` gets the body, or nullopt on failure.
void postToRequestFolder(AppContext& ctx, const std::string& script, std::vector<platform::FormField> fields,
                         ReplyFn onReply);

// Whether a reply to a request sent for `town` still concerns the town chosen now. A reply that
// comes after the user picked another town belongs to the earlier pick: it must neither replace
// the new town's content nor raise the completion flags the town change waits for.
bool stillTheChosenTown(AppContext& ctx, const std::string& script, const std::string& town);

}  // namespace app
