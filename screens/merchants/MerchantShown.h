#pragma once

// The merchant the merchant page shows, filled from its row of the merchant cache each time the row
// is read: the values as stored, the name cleaned and upper-cased, the address, town, description,
// hours and loyalty text cleaned without change of case, and the three photos.

#include <array>
#include <string>
#include <vector>

#include "platform/store/DbTypes.h"

namespace screens::merchants {

struct ShownMerchant {
    std::string asnumber, comnum, cp, latitude, longitude, tel, mail, site, cheq, parking;
    std::string facebook, fbid, instagram, adh, fidcol, fidind, cat1, cat2;
    std::string nom;                                            // cleaned, upper-cased
    std::string adresse, ville, description, horaires, fidcom;  // cleaned
    std::array<std::string, 3> photos;  // `photo`, `photo2`, `photo3` as stored ("0": none)
    bool loyalty = false;               // `fidcol` or `fidind` is not "--"
};

ShownMerchant shownMerchant(const platform::DbRow& row);

// The carousel's photos: those whose address is not "0" (nor empty), in order.
std::vector<std::string> carouselPhotos(const ShownMerchant& m);

// The address lines of the identity block: `adresse` without its line breaks, a line break, the
// postcode, " - " and the town upper-cased.
std::string addressLines(const ShownMerchant& m);

}  // namespace screens::merchants
