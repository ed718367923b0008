#pragma once

// One merchant as the app holds it: the wire form (the positional MerchantArray of the merchant
// scripts), the stored form (a row of `mycommerces`, every value as text) and the opening state,
// which stays in memory and is never stored.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/sync/FlatList.h"
#include "platform/data/Json.h"

namespace app {

// The 31 columns of `mycommerces`, in table order; only `id` has a declared type.
inline constexpr std::array<std::string_view, 31> kMerchantColumns = {
    "id",       "nom",         "adresse",  "ville",    "cp",      "tel",      "cat1",     "cat2",
    "latitude", "longitude",   "adh",      "cheq",     "parking", "asnumber", "photo",    "photo2",
    "photo3",   "description", "horaires", "site",     "mail",    "ext",      "ext2",     "ext3",
    "fidcol",   "fidind",      "fidcom",   "facebook", "fbid",    "comnum",   "instagram"};

// The 30 value columns (all but `id`), in table order: index 0 is `nom`, 28 `comnum`, 29 `instagram`.
using MerchantValues = std::array<std::string, 30>;
inline constexpr std::size_t kValueOfAsnumber = 12;  // `asnumber` among the value columns
inline constexpr std::size_t kValueOfComnum = 28;    // `comnum`, the merchant's number (position 1)

// The position of the MerchantArray each value column comes from (1-based): the table keeps `ville`
// before `cp`, and the merchant's number (position 1) near the end, after `fbid`.
inline constexpr std::array<int, 30> kColumnPositions = {2,  3,  5,  4,  6,  7,  8,  9,  10, 11,
                                                         12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                                         22, 23, 24, 25, 26, 27, 28, 29, 1,  30};

// The menu search sends its merchants as objects that name each value: the key of each MerchantArray
// position, 1 to 30, in position order.
inline constexpr std::array<std::string_view, 30> kNamedMerchantKeys = {
    "ID",     "nom",         "adresse",  "cp",       "ville",      "tel",       "cat1",       "cat2",
    "lat",    "lon",         "adherent", "cheque",   "parking",    "as",        "photo",      "photo2",
    "photo3", "description", "horaires", "site",     "mail",       "ext_photo", "ext_photo2", "ext_photo3",
    "FidCol", "FidInd",      "FidCom",   "facebook", "idFacebook", "insta"};

// The MerchantArray of a named merchant item: each position from its key, a missing key "--" as
// the cache stores a missing position 30, but a missing `as` (position 14) null, so that an item
// without a merchant number is no merchant.
platform::Json merchantArrayOfNamed(const platform::Json& item);
// The stored values of a named merchant item: merchantValues of its MerchantArray, read from the
// named fields without making the array.
std::optional<MerchantValues> namedMerchantValues(const platform::Json& item);

// What a MerchantArray item is.
enum class MerchantItemKind {
    Merchant,  // a merchant: positions 1 to 29 at least, plain values, a non-empty `asnumber`
    Heading,   // a heading of the advanced search ("iscategory" at position 2), not a merchant
    Invalid,   // anything else
};
MerchantItemKind merchantItemKind(const platform::Json& item);

// The stored values of a merchant item, positions 1 to 30 as text (numbers in decimal); an item
// without position 30 stores "--" in `instagram`. Nullopt unless the item is a Merchant.
std::optional<MerchantValues> merchantValues(const platform::Json& item);

// The same for an item read as the reply streamed (FlatList): the same kind and the same values,
// the texts moved out of the item (its other positions stay as they were).
MerchantItemKind merchantItemKind(const FlatItem& item);
std::optional<MerchantValues> merchantValues(FlatItem& item);
// The same values into `values`, for an item that is a Merchant.
void takeMerchantValues(FlatItem& item, MerchantValues& values);
// A merchant's stored values (as MerchantValues orders them) read from a reply streamed with
// FlatTexts::InReply, to be bound without a copy: a text with no escape stays a view of the reply's
// text (valid as long as it is); a number's text and a text with escapes are kept here, in one
// buffer of the merchant's own.
class MerchantTexts {
  public:
    // The values of an item that is a Merchant, as takeMerchantValues reads them.
    void take(const FlatItem& item);
    std::string_view operator[](std::size_t i) const {
        const Place& p = places_[i];
        return p.own ? std::string_view(own_).substr(p.at, p.size) : std::string_view(p.inReply, p.size);
    }

  private:
    struct Place {
        const char* inReply = nullptr;
        std::size_t at = 0, size = 0;  // in `own_` when `own`
        bool own = true;
    };
    void keep(Place& place, std::string_view text);
    std::array<Place, 30> places_{};
    std::string own_;
};
// The `asnumber` of an item (position 14) where it reads as a key: a text that is not empty, or a
// whole number.
std::optional<std::string> merchantKeyOf(const platform::Json& item);
std::optional<std::string> merchantKeyOf(const FlatItem& item);

// Open now (position 31).
enum class OpenNow { Closed, Open, NotDefined };

struct ExceptionalOpening {
    int ouvert = 0;  // 0 none; 1 (or more, on the detail) an exceptional opening for the period
    std::string dateDbt, dateFin, motif;
};
struct ExceptionalClosing {
    int ferme = 0;  // 0 none; 1 in force; 2 announced (the detail shows it greyed)
    std::string dateDbt, dateFin, motif;
};

// CommerceOpenState: the opening state of one merchant at the time of the reply.
struct CommerceOpenState {
    OpenNow ouvert = OpenNow::NotDefined;
    ExceptionalOpening ouvertExcep;
    ExceptionalClosing fermExcep;
};

// Open states of one screen, keyed by the merchant's number (the text of position 1, as the row's
// `comnum` holds it). A merchant without an entry has no known opening state.
using OpenStateMap = std::map<std::string, CommerceOpenState>;

// The opening state of positions 31 to 33. The forms the scripts send are the number 1, 0 or the
// text "ND"; the number 0 or an object for each exceptional period. Any other form reads as no
// state (ND) and no exceptional period.
CommerceOpenState readOpenState(const platform::Json& item);
CommerceOpenState readOpenState(const FlatItem& item);

// The fields of positions 34 to 36 that only the merchant detail keeps, raw as the reply has them.
struct MerchantDetailFields {
    // Catalogue terms; read only when the catalogue feature is on.
    std::optional<std::string> condCatalog, Catalogsurplace, Cataloglivraison, Catalogautre;
    int hasActionButton = 0;  // 1 when position 35 is an object
    std::string boutonActionURL, boutonActionText;
    std::string siteMarchand = "0";  // "0" when none
};
MerchantDetailFields readDetailFields(const platform::Json& item, bool catalogueOn);

}  // namespace app
