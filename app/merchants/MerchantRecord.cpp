/*
 * Turns one merchant item of a reply into the texts the table stores, its opening state and its
 * detail fields. An item comes as a JSON array, as an object with named fields or as a streamed
 * FlatItem, and the readers of these forms must keep agreeing on what a merchant is and on each
 * stored text. An item is classified first, its values are then reordered from wire positions to
 * table columns through kColumnPositions, and positions 31 onwards are read apart from the stored
 * values.
 */
#include "app/merchants/MerchantRecord.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace app {

using platform::Json;

namespace {

// Positions count from 1, as in the header, so position 14 reads index 13; position 0 would wrap
// to a huge index.
const Json* at(const Json& item, int position) {
    return platform::jsonAt(item, static_cast<std::size_t>(position - 1));
}

bool isPlain(const Json* v) {
    return v && (v->is_string() || v->is_number() || v->is_boolean() || v->is_null());
}

// The number 0 and the text "0" are keys; an empty text, 12.5, true and null are not.
bool isKey(const Json* v) {
    if (!v) return false;
    if (v->is_string()) return !v->get_ref<const std::string&>().empty();
    return v->is_number_integer() || v->is_number_unsigned();
}

// A flag of an exceptional period: a whole number, sent as a number or as its text; 0 otherwise,
// and 0 for a number out of the range of int (read as int it would wrap: 4294967297 would be 1).
int flagOf(const Json* v) {
    if (!v) return 0;
    // Tested before the signed case: 18446744073709551615 read as a signed 64-bit number would
    // become -1 and pass the range check below.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(u) : 0;
    }
    if (v->is_number_integer()) {
        const auto n = v->get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()
                   ? static_cast<int>(n)
                   : 0;
    }
    if (v->is_number_float()) {
        const double d = v->get<double>();
        // The bound keeps the cast within int: 2.0 gives 2, while 2.5 and 1e9 give 0.
        return std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e6 ? static_cast<int>(d) : 0;
    }
    if (v->is_string()) {
        const auto& s = v->get_ref<const std::string&>();
        int n = 0;
        // The whole text must be the number: "2" gives 2, but "2 ", "+2", an empty text and a
        // number too large for int give 0.
        auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
        return error == std::errc() && end == s.data() + s.size() ? n : 0;
    }
    return 0;
}

std::string textOf(const Json& object, const char* key) {
    const Json* v = platform::jsonAt(object, key);
    return isPlain(v) ? platform::jsonText(*v) : std::string();
}

// The value of a streamed item at a position (1-based) as a document value: its plain value or its
// array or object; none for a text (no open state or period is a text).
const Json* jsonAt(const FlatItem& item, int position) {
    const FlatValue* v = item.at(static_cast<std::size_t>(position - 1));
    return v && v->kind != FlatValue::Kind::Text ? &v->plain : nullptr;
}

// Both readOpenState forms end here, so they can't differ. The three values are read
// independently: a missing or malformed one leaves its own default and doesn't spoil the others.
CommerceOpenState openStateOf(const Json* now, const Json* opening, const Json* closing) {
    CommerceOpenState state;
    if (const Json* o = now) {
        // Compared as a double, so 1.0 counts as 1; true or the text "1" leaves the state not
        // defined.
        if (o->is_number() && o->get<double>() == 1) {
            state.ouvert = OpenNow::Open;
        } else if (o->is_number() && o->get<double>() == 0) {
            state.ouvert = OpenNow::Closed;
        }
    }
    if (const Json* e = opening; e && e->is_object()) {
        state.ouvertExcep = {flagOf(platform::jsonAt(*e, "ouvert")), textOf(*e, "dateDbt"),
                             textOf(*e, "dateFin"), textOf(*e, "motif")};
    }
    if (const Json* f = closing; f && f->is_object()) {
        state.fermExcep = {flagOf(platform::jsonAt(*f, "ferme")), textOf(*f, "dateDbt"),
                           textOf(*f, "dateFin"), textOf(*f, "motif")};
    }
    return state;
}

}  // namespace

MerchantItemKind merchantItemKind(const Json& item) {
    if (!item.is_array()) return MerchantItemKind::Invalid;
    const Json* second = at(item, 2);
    // Tested before the size, so that a heading shorter than 29 positions is still a heading and
    // not invalid.
    if (second && second->is_string() && second->get_ref<const std::string&>() == "iscategory")
        return MerchantItemKind::Heading;
    if (item.size() < 29) return MerchantItemKind::Invalid;
    // An item of 36 positions is checked up to 30 only, since the later ones may rightly be
    // objects; one of 29 is checked to its end.
    const int last = item.size() >= 30 ? 30 : 29;
    for (int p = 1; p <= last; ++p) {
        if (!isPlain(at(item, p))) return MerchantItemKind::Invalid;
    }
    return isKey(at(item, 14)) ? MerchantItemKind::Merchant : MerchantItemKind::Invalid;
}

Json merchantArrayOfNamed(const Json& item) {
    constexpr std::size_t kAsnumberPosition = 14;
    Json array = Json::array();
    for (std::size_t p = 0; p < kNamedMerchantKeys.size(); ++p) {
        const Json* v = platform::jsonAt(item, kNamedMerchantKeys[p]);
        if (v) {
            array.push_back(*v);
        } else {
            // A missing `as` can't be "--" like the others: that is a non-empty text, so isKey
            // would accept it and the item would pass as a merchant.
            array.push_back(p + 1 == kAsnumberPosition ? Json(nullptr) : Json("--"));
        }
    }
    return array;
}

std::optional<MerchantValues> namedMerchantValues(const Json& item) {
    // Indexes from 0 into kNamedMerchantKeys: 13 is position 14 (`as`), 1 is position 2 (`nom`),
    // where the array form looks for "iscategory".
    constexpr std::size_t kAsnumber = 13, kNom = 1;
    if (!item.is_object()) return std::nullopt;
    std::array<const Json*, kNamedMerchantKeys.size()> at{};
    for (std::size_t p = 0; p < at.size(); ++p) {
        at[p] = platform::jsonAt(item, kNamedMerchantKeys[p]);
        // A missing field is "--", a plain value; only a missing `as` makes no merchant.
        if (at[p] && !isPlain(at[p])) return std::nullopt;
    }
    if (at[kNom] && at[kNom]->is_string() && at[kNom]->get_ref<const std::string&>() == "iscategory")
        return std::nullopt;
    if (!isKey(at[kAsnumber])) return std::nullopt;
    MerchantValues values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // For i = 2 (`ville`) the position is 5, so at[4], the key "ville"; for i = 28 (`comnum`)
        // it is 1, so at[0], the key "ID".
        const Json* v = at[static_cast<std::size_t>(kColumnPositions[i] - 1)];
        values[i] = v ? platform::jsonText(*v) : std::string("--");
    }
    return values;
}

std::optional<MerchantValues> merchantValues(const Json& item) {
    if (merchantItemKind(item) != MerchantItemKind::Merchant) return std::nullopt;
    MerchantValues values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Json* v = at(item, kColumnPositions[i]);
        values[i] = v ? platform::jsonText(*v) : std::string("--");  // only position 30 may be missing
    }
    return values;
}

CommerceOpenState readOpenState(const Json& item) {
    return openStateOf(at(item, 31), at(item, 32), at(item, 33));
}

CommerceOpenState readOpenState(const FlatItem& item) {
    return openStateOf(jsonAt(item, 31), jsonAt(item, 32), jsonAt(item, 33));
}

MerchantItemKind merchantItemKind(const FlatItem& item) {
    if (!item.isArray) return MerchantItemKind::Invalid;
    // FlatItem::at counts from 0, unlike the helper at() above: this is position 2.
    const FlatValue* second = item.at(1);
    if (second && second->kind == FlatValue::Kind::Text && second->textView() == "iscategory")
        return MerchantItemKind::Heading;
    if (item.values.size() < 29) return MerchantItemKind::Invalid;
    const std::size_t last = item.values.size() >= 30 ? 30 : 29;
    for (std::size_t p = 0; p < last; ++p) {
        if (item.values[p].kind == FlatValue::Kind::Composite) return MerchantItemKind::Invalid;
    }
    return merchantKeyOf(item) ? MerchantItemKind::Merchant : MerchantItemKind::Invalid;
}

// The kind is checked before the texts are taken, because taking can move the `asnumber` out of
// the item. Read anything else needed from the stored positions before this call.
std::optional<MerchantValues> merchantValues(FlatItem& item) {
    if (merchantItemKind(item) != MerchantItemKind::Merchant) return std::nullopt;
    MerchantValues values;
    takeMerchantValues(item, values);
    return values;
}

void takeMerchantValues(FlatItem& item, MerchantValues& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        FlatValue* v = item.at(static_cast<std::size_t>(kColumnPositions[i] - 1));
        if (!v) {
            values[i] = "--";  // only position 30 may be missing
        } else if (v->kind == FlatValue::Kind::Text) {
            // A view doesn't own its bytes, so it is copied; a text the item owns can be moved.
            values[i] = v->inReply ? std::string(v->view) : std::move(v->text);
        } else {
            values[i] = platform::jsonText(v->plain);
        }
    }
}

void MerchantTexts::keep(Place& place, std::string_view text) {
    // Notes an offset and not a pointer, because own_ may reallocate as it grows. It must come
    // before the append: with "12" already kept, "--" gets offset 2 and size 2.
    place = Place{nullptr, own_.size(), text.size(), true};
    own_.append(text);
}

// Starts the buffer afresh for each merchant, so views got from operator[] for the previous one
// must no longer be used.
void MerchantTexts::take(const FlatItem& item) {
    own_.clear();
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const FlatValue* v = item.at(static_cast<std::size_t>(kColumnPositions[i] - 1));
        Place& place = places_[i];
        if (!v) {
            keep(place, "--");  // only position 30 may be missing
        } else if (v->kind != FlatValue::Kind::Text) {
            keep(place, platform::jsonText(v->plain));
        } else if (v->inReply) {
            // Points into the reply and not into the item, so the reply must stay in place until
            // the value has been bound.
            place = Place{v->view.data(), 0, v->view.size(), false};
        } else {
            keep(place, v->text);
        }
    }
}

// The number 42 and the text "42" give the same key.
std::optional<std::string> merchantKeyOf(const Json& item) {
    const Json* v = item.is_array() ? at(item, 14) : nullptr;
    if (!isKey(v)) return std::nullopt;
    return platform::jsonText(*v);
}

std::optional<std::string> merchantKeyOf(const FlatItem& item) {
    const FlatValue* v = item.isArray ? item.at(13) : nullptr;
    if (!v) return std::nullopt;
    if (v->kind == FlatValue::Kind::Text) {
        if (v->textView().empty()) return std::nullopt;
        return std::string(v->textView());
    }
    if (v->kind == FlatValue::Kind::Plain && v->plain.is_number_integer())
        return platform::jsonText(v->plain);
    return std::nullopt;
}

// With the catalogue on and an object at position 34, a missing term becomes an empty text;
// otherwise the four terms stay unset. The other two positions don't depend on `catalogueOn`.
MerchantDetailFields readDetailFields(const Json& item, bool catalogueOn) {
    MerchantDetailFields fields;
    if (const Json* terms = at(item, 34); catalogueOn && terms && terms->is_object()) {
        fields.condCatalog = textOf(*terms, "condCatalog");
        fields.Catalogsurplace = textOf(*terms, "CatalogSurplace");
        fields.Cataloglivraison = textOf(*terms, "Cataloglivraison");
        fields.Catalogautre = textOf(*terms, "Catalogautre");
    }
    if (const Json* action = at(item, 35); action && action->is_object()) {
        // Set for any object, even one without "lien" or "texteBtn", whose texts are then empty.
        fields.hasActionButton = 1;
        fields.boutonActionURL = textOf(*action, "lien");
        fields.boutonActionText = textOf(*action, "texteBtn");
    }
    // An empty text or a value that isn't a text keeps the default "0".
    if (const Json* shop = at(item, 36);
        shop && shop->is_string() && !shop->get_ref<const std::string&>().empty())
        fields.siteMarchand = shop->get<std::string>();
    return fields;
}

}  // namespace app
