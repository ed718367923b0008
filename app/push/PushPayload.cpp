/*
 * Turns the loosely typed custom data of a push message into a checked item. Each value is first
 * read as text, whether it was sent as a string or as an integer. The result is filled only after
 * the kind, channel, number and slot have all passed, so a caller gets either a complete item or
 * one whose kind is still None.
 */
#include "app/push/PushPayload.h"

#include <charconv>
#include <cstdint>

#include "app/scene/SceneNames.h"

namespace app {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text has to leave here, because substr would throw when started at npos.
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The number of the item as decimal text, or nullopt when the value is not an integer.
std::optional<std::string> itemNumber(const platform::Json& custom) {
    auto text = payloadText(custom, "id");
    if (!text) return std::nullopt;
    const std::string t = trimmed(*text);
    std::int64_t n = 0;
    // Parsing stops at the first character that does not fit, so the end check refuses "12a"; a
    // value beyond 64 bits sets the error.
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    // Printing the parsed value normalises it: " 007 " gives "7".
    return std::to_string(n);
}

}  // namespace

std::optional<std::string> payloadText(const platform::Json& custom, const std::string& key) {
    if (!custom.is_object()) return std::nullopt;
    auto it = custom.find(key);
    if (it == custom.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // Unsigned first: is_number_integer() holds for unsigned numbers too, which would wrap as int64.
    if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    return std::nullopt;
}

PushedItem pushedItem(const ContentSlots& slots, const platform::Json& custom) {
    PushedItem item;
    const auto kind = payloadText(custom, "typebp");
    const auto channel = payloadText(custom, "actnumber");
    const auto number = itemNumber(custom);
    if (!kind || !channel || !number) return item;
    const bool deal = *kind == "bp";
    if (!deal && *kind != "act") return item;
    const std::string ch = trimmed(*channel);
    if (ch.empty() || ch.find_first_not_of("0123456789") != std::string::npos) return item;
    // The channel stays text: "2" looks up "a2", while "02" would look up "a02".
    const ContentSlot* slot = slots.byKey(deal ? SlotKind::Deal : SlotKind::News, "a" + ch);
    if (!slot || slot->sqlite.empty()) return item;
    item.kind = deal ? PushedItem::Kind::Deal : PushedItem::Kind::News;
    item.slot = slot->key();
    item.suffix = slot->suffix();
    item.id = *number;
    item.file = slot->sqlite;
    item.table = slot->table;
    item.scene = deal ? scene::PAGE_BonsPlans_Fiche : scene::PAGE_Actualites_Fiche;
    return item;
}

}  // namespace app
