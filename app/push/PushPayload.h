#pragma once

// The custom data of a push message (PushPayload: `titre`, `message`, `id`, `typebp`,
// `actnumber`) and the item it announces.

#include <optional>
#include <string>

#include "app/ContentSlots.h"
#include "platform/data/Json.h"

namespace app {

// A value of the payload as text: a text as it is, an integer in decimal; nullopt otherwise.
std::optional<std::string> payloadText(const platform::Json& custom, const std::string& key);

// The item a message announces, once its kind, channel and number have been checked.
struct PushedItem {
    enum class Kind { None, Deal, News };
    Kind kind = Kind::None;
    std::string slot;    // "a1", "a2", "a3"
    std::string suffix;  // the slot's number suffix: "" for the first slot, "2", "3"
    std::string id;      // the item's number in decimal
    std::string file;    // the slot's SQLite file
    std::string table;   // "mybonsplans" or "myactualites"
    std::string scene;   // the item's detail screen
};

// Reads the kind ("bp" a deal, "act" a news item), the channel (`actnumber`, "1", "2" ... naming
// a slot of that kind) and the number (`id`, an integer). Anything else,
// an unknown channel or a number that is not one, announces nothing: no fetch and no button.
PushedItem pushedItem(const ContentSlots& slots, const platform::Json& custom);

}  // namespace app
