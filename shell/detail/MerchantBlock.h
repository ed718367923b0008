#pragma once

// The merchant of a detail page (a deal, a product), from its row of the merchant cache: the block
// with its name and address, and the record its map button hands to the map overlay.

#include <functional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "platform/data/Json.h"
#include "platform/store/DbTypes.h"
#include "shell/detail/ActionBand.h"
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

// The action bar's buttons of a merchant's detail page (a deal, a product), in order: the map (the
// place-on-map overlay, removed first, shown with a 400 ms fade, the merchant as its place), the
// merchant page (removed first, slid in from the right in 400 ms, with `asnumber`), then the call
// and mail columns the merchant can answer (contactActions, the mail cut at 12 bytes). Each tap
// first tells `onTap` "Voir sur la carte", "Voir fiche commercant", "Appeler" or "Envoi mail".
std::vector<ActionButton> merchantActions(app::AppContext& ctx, const platform::DbRow& merchant,
                                          const std::string& asnumber,
                                          std::function<void(const char*)> onTap);

// The title band at the top of a detail page's texts: the title, bold and white, wrapped at 280
// points, on a box of the dark shade of the palette colour.
DetailBlock titleBand(app::AppContext& ctx, const std::string& title, const std::string& color);

}  // namespace shell
