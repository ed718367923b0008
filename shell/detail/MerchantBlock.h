#pragma once

// The merchant of a detail page (a deal, a product), from its row of the merchant cache: the block
// with its name and address, and the record its map button hands to the map overlay.

#include <string>

#include "app/AppContext.h"
#include "platform/data/Json.h"
#include "platform/store/DbTypes.h"
#include "shell/detail/DetailPage.h"

namespace shell {

// The merchant's name as the block shows it: cleaned, upper-cased, cut at 25 bytes.
std::string merchantBlockName(const platform::DbRow& merchant);
// Its address: `adresse` cleaned and without line breaks, a line break, `cp`, " - " and the town
// upper-cased.
std::string merchantBlockAddress(const platform::DbRow& merchant);

// The block: the name in bold in the dark shade of the palette colour, the address under it
// sliding in from the left edge (200 ms, 500 ms after the block is made).
DetailBlock merchantBlock(app::AppContext& ctx, const platform::DbRow& merchant, const std::string& color);

// The merchant as the map overlay takes it: its row, the name upper-cased and the address cleaned.
platform::Json merchantMapRecord(const platform::DbRow& merchant);

// The title band at the top of a detail page's texts: the title, bold and white, wrapped at 280
// points, on a box of the dark shade of the palette colour.
DetailBlock titleBand(app::AppContext& ctx, const std::string& title, const std::string& color);

}  // namespace shell
