/*
 * Prepares server texts for display and answers small lookups on files, tables and the edition's
 * button lists. A text passes through gsubsUp, which chains the helpers above it: clean, trim,
 * decode, upper-case, cut. These helpers work on the bytes of UTF-8 text, so sizes and limits are
 * bytes, not letters.
 */
#include "app/KitCalls.h"

#include <array>
#include <map>

#include "platform/files/SafeName.h"

namespace app::kit {

namespace {

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: it would match at every position and the loop would
// not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string trim(std::string_view text) {
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    // A text of blanks alone has no first position, and substr would throw on npos.
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return std::string(text.substr(first, last - first + 1));
}

std::string upperstr(std::string text) {
    text = replaceAll(std::move(text), "@$@", "'");
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // In UTF-8 the small accented Latin letters are 0xC3 plus a second byte 0x20 above that of
        // their capital: é (C3 A9) becomes É (C3 89). 0xB7 is left out because it is the division
        // sign. Other multi-byte letters are copied unchanged.
        if (c == 0xC3 && i + 1 < text.size()) {
            unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) {
                out += static_cast<char>(0xC3);
                out += static_cast<char>(d - 0x20);
                ++i;
                continue;
            }
            if (d == 0xBF) {  // ÿ
                out += "\xC5\xB8";
                ++i;
                continue;
            }
        }
        out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
    }
    return out;
}

std::string ellips(const std::string& text, size_t n) {
    if (text.size() <= n) return text;
    // Steps back from the middle of a letter to its first byte: "ÉTÉ" is 5 bytes, and a limit of 4
    // gives "ÉT...". The dots come on top of the limit.
    size_t cut = n;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

std::map<std::string, std::array<double, 3>>& paletteAdditions() {
    static std::map<std::string, std::array<double, 3>> added;
    return added;
}

}  // namespace

std::string gsubsUp(std::string_view text, std::size_t maximum) {
    std::string s;
    for (char c : text) {
        if (static_cast<unsigned char>(c) != 0xFF) s += c;
    }
    s = trim(s);
    static const std::pair<const char*, const char*> kReferences[] = {
        {"&#39;", "'"},           {"&lrm;", ""},
        {"&ocirc;", "\xC3\xB4"},  {"&eacute;", "\xC3\xA9"},
        {"&agrave;", "\xC3\xA0"}, {"&egrave;", "\xC3\xA8"},
        {"&nbsp;", "\xC2\xA0"},   {"&euro;", "\xE2\x82\xAC"},
    };
    // Decoded before upper-casing, which would turn "&eacute;" into "&EACUTE;" and hide it from
    // this table. The cut comes last, so that the limit applies to the decoded bytes.
    for (const auto& [ref, with] : kReferences) s = replaceAll(std::move(s), ref, with);
    s = upperstr(std::move(s));
    return maximum > 0 ? ellips(s, maximum) : s;
}

std::string extractImageName(std::string_view url) {
    return platform::safeFileName(url);
}

bool doesFileExist(const platform::Files& files, std::string_view name, platform::Dir dir) {
    return files.exists(dir, name);
}

bool dbColumnExists(platform::Database& db, std::string_view table, std::string_view column) {
    auto names = db.columnNames(table);
    // A failed column query also gives false, so the caller cannot tell it from a missing column.
    if (!names) return false;
    for (const auto& n : names.value) {
        if (n == column) return true;
    }
    return false;
}

std::optional<std::size_t> lastbtnpos(const EditionSettings& glob, std::string_view kind,
                                      std::string_view target, std::string_view side) {
    std::optional<std::size_t> last;
    if (kind == "accueil") {
        for (std::size_t i = 0; i < glob.btnaccueil.size(); ++i) {
            if (glob.btnaccueil[i].goto_ == target) last = i + 1;
        }
    } else {
        for (std::size_t i = 0; i < glob.btnmenu.size(); ++i) {
            if (glob.btnmenu[i].pageAdress && *glob.btnmenu[i].pageAdress == target) last = i + 1;
        }
    }
    if (!last) return std::nullopt;
    // With matches at vector indexes 1 and 3, `last` is 4: "avant" gives 4 and any other side 5.
    // Subtract 1 for a vector position; after the final entry that is the end of the list.
    return side == "avant" ? *last : *last + 1;
}

void setPaletteColor(const std::string& name, double r, double g, double b) {
    paletteAdditions()[name] = {r, g, b};
}

}  // namespace app::kit
