#pragma once

// The reading shared by the three pass feed readers (see CongressEvent.h for the rules). The readers
// differ only in the congress dates, the thumbnail rule and the end of a code.

#include <optional>
#include <string>
#include <string_view>

#include "app/feeds/CongressEvent.h"
#include "platform/files/Files.h"

namespace app::feeds {

struct PassDialect {
    bool dates = false;               // reads `dateDebut` and `dateFin`, leaves out items without them
    bool fourPieceThumbnail = false;  // else the thumbnail is the image address itself
    bool codeEnd = false;             // every item of a code ends with the latest of them
};

inline constexpr PassDialect kCongressFeed{true, true, true};
inline constexpr PassDialect kTourismFeed{false, false, false};
inline constexpr PassDialect kMemberFeed{false, true, false};

// The items of a pass feed's bytes; nothing when they are not a well-formed XML document (then
// `error`, when given, tells why). A root without `evenement` children gives an empty list.
std::optional<PassFeedResult> readPassFeed(std::string_view xml, const PassDialect& dialect,
                                           const PassFeedDefaults& defaults, std::string* error = nullptr);

// The same from a file; nothing when it cannot be read.
std::optional<PassFeedResult> readPassFeedFile(const platform::Files& files, std::string_view fileName,
                                               platform::Dir dir, const PassDialect& dialect,
                                               const PassFeedDefaults& defaults,
                                               std::string* error = nullptr);

// The thumbnail of the congress and member feeds: the address's first four dot pieces joined again
// with "." (pieces as the screen kit's split gives them: an empty first piece is skipped, an empty
// rest after the last dot is not a piece); an address of fewer pieces stays whole.
std::string fourDotPieces(std::string_view address);

}  // namespace app::feeds
