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

// Which replies to a content request still count once they come.
enum class TownRule {
    // Only while the town chosen when the request left (`maville`) is still the chosen one: a reply
    // that comes after the user picked another town belongs to the earlier pick, and must neither
    // replace the new town's content nor raise the completion flags the town change waits for.
    ChosenTownOnly,
    // Whatever town is chosen by then (a pushed item is wanted in any town).
    AnyTown,
};

// POSTs the form like postToRequestFolder; `onBody` gets the body of a successful reply that still
// counts by the rule.
void postContentRequest(AppContext& ctx, const std::string& script, std::vector<platform::FormField> fields,
                        TownRule rule, std::function<void(const std::string& body)> onBody);

}  // namespace app
