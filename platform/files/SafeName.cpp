/*
 * Turns a URL or any text into a short file name with a readable stem. safeFileName() narrows the
 * input to its last path segment, replaces unusual characters, splits off a short extension, trims
 * the stem, and joins stem, hash and extension. The hash covers the untouched input, so the parts
 * dropped on the way, such as a query, still affect the name.
 */
#include "platform/files/SafeName.h"

#include <cstdint>

namespace platform {

namespace {

std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (char c : bytes) {
        // Where char is signed, a byte above 127 would be sign-extended into the upper bits and
        // change the hash; the cast prevents that.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string hex16(std::uint64_t v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Fills from the last digit backwards, which keeps the leading zeros: 0x2f becomes fourteen
    // zeros and "2f".
    for (int i = 15; i >= 0; --i, v >>= 4) out[static_cast<std::size_t>(i)] = kDigits[v & 0xF];
    return out;
}

bool isAsciiAlnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isKept(char c) {
    return isAsciiAlnum(c) || c == '.' || c == '_' || c == '-';
}

constexpr std::size_t kMaxExtension = 8;
constexpr std::string_view kFallbackStem = "file";

}  // namespace

std::string safeFileName(std::string_view urlOrText) {
    std::string_view segment = urlOrText.substr(0, urlOrText.find_first_of("?#"));
    if (std::size_t slash = segment.find_last_of("/\\"); slash != std::string_view::npos) {
        segment = segment.substr(slash + 1);
    }

    // Readable characters only; a run of anything else becomes a single "_".
    std::string cleaned;
    for (char c : segment) {
        if (isKept(c)) {
            cleaned += c;
        } else if (cleaned.empty() || cleaned.back() != '_') {
            cleaned += '_';
        }
    }

    // A short extension of letters and digits is kept as it is.
    std::string extension;
    // A dot at the very start begins no extension, so ".png" ends up with the stem "png".
    if (std::size_t dot = cleaned.rfind('.'); dot != std::string::npos && dot > 0) {
        std::string_view ext = std::string_view(cleaned).substr(dot + 1);
        bool safe = !ext.empty() && ext.size() <= kMaxExtension;
        for (char c : ext) safe = safe && isAsciiAlnum(c);
        if (safe) {
            // ext is a view into cleaned, so it is copied before the resize cuts those characters
            // off.
            extension = ext;
            cleaned.resize(dot);
        }
    }

    // No leading dots (hidden files, "." and ".."), no separators at the ends of the stem.
    std::size_t start = cleaned.find_first_not_of("._-");
    std::string stem = start == std::string::npos ? std::string() : cleaned.substr(start);
    while (!stem.empty() && (stem.back() == '.' || stem.back() == '_' || stem.back() == '-')) stem.pop_back();
    if (stem.empty()) stem = kFallbackStem;

    const std::string hash = hex16(fnv1a64(urlOrText));
    // For "jpg" this is 1 + 16 + 4 = 21, which leaves 59 bytes for the stem. The longest extension
    // makes it 26, so the subtraction below cannot wrap.
    const std::size_t suffix = 1 + hash.size() + (extension.empty() ? 0 : 1 + extension.size());
    if (stem.size() + suffix > kMaxSafeNameLength) stem.resize(kMaxSafeNameLength - suffix);

    std::string name = stem + "_" + hash;
    if (!extension.empty()) name += "." + extension;
    return name;
}

}  // namespace platform
