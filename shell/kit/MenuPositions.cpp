/*
 * Finds the insertion index for an optional home tile or menu entry by scanning the chosen list
 * for the last entry with a given target.
 */
#include "shell/kit/MenuPositions.h"

#include <optional>

namespace shell {

namespace {

// `targetOf` returns an optional view, so one search serves both lists and an entry without a
// target never matches, not even an empty `target`.
template <class List, class TargetOf>
std::size_t positionIn(const List& list, std::string_view target, std::string_view side, TargetOf targetOf) {
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto t = targetOf(list[i]); t && *t == target) last = i;
    if (!last) return list.size();
    // After the final entry this equals list.size(), which is still a valid insertion index.
    return side == "avant" ? *last : *last + 1;
}

}  // namespace

std::size_t lastbtnpos(const app::EditionSettings& glob, std::string_view kind, std::string_view target,
                       std::string_view side) {
    if (kind == "accueil") {
        return positionIn(glob.btnaccueil, target, side,
                          [](const app::HomeTile& t) { return std::optional<std::string_view>(t.goto_); });
    }
    return positionIn(glob.btnmenu, target, side, [](const app::MenuEntry& e) {
        // The header row has no target.
        return e.pageAdress ? std::optional<std::string_view>(*e.pageAdress) : std::nullopt;
    });
}

}  // namespace shell
