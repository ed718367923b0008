/*
 * Looks icons up by name with a binary search over a constant table compiled in from an include
 * file.
 */
#include "shell/fontawesome.h"

#include <algorithm>
#include <iterator>

namespace shell::fontawesome {
namespace {

constexpr Glyph kGlyphs[] = {
#include "shell/fontawesomeGlyphs.inc"
};

}  // namespace

std::span<const Glyph> table() {
    return kGlyphs;
}

std::optional<Glyph> find(std::string_view name) {
    // Relies on the table being in ascending byte order of name; a misplaced entry could be
    // missed.
    auto it = std::lower_bound(std::begin(kGlyphs), std::end(kGlyphs), name,
                               [](const Glyph& g, std::string_view n) { return g.name < n; });
    if (it == std::end(kGlyphs) || it->name != name) return std::nullopt;
    return *it;
}

std::string glyph(std::string_view name) {
    auto g = find(name);
    return g ? std::string(g->text) : std::string();
}

}  // namespace shell::fontawesome
