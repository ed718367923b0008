/*
 * Most functions here hand their bytes straight to the platform's encoders; utf8_decode alone does
 * its own work. hex_encode chains percent escaping into utf8_encode, and utf8_decode goes the
 * other way, folding UTF-8 sequences into single bytes without rejecting malformed input.
 */
#include "app/kit/Encoders.h"

#include "platform/data/Encoding.h"

namespace app {

std::string base64encode(std::string_view bytes) {
    return platform::base64Encode(bytes);
}

std::optional<std::string> base64decode(std::string_view text) {
    return platform::base64Decode(text);
}

std::string hex_encode(std::string_view text) {
    // The escapes are plain ASCII, so the second pass leaves them as they are and changes bytes of
    // 128 or more only.
    return utf8_encode(platform::percentEscape(text, "<>/ '", platform::HexCase::Lower));
}

std::string utf8_encode(std::string_view bytes) {
    return platform::latin1ToUtf8(bytes);
}

std::string utf8_decode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i++]);
        unsigned long value = lead;
        int more = 0;
        if (lead >= 0xC0 && lead <= 0xDF) {
            // For C3 A9 the lead leaves 3 and asks for one more byte: (3 << 6) | 0x29 = 233,
            // written as the single byte E9.
            value = lead & 0x1F;
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            value = lead & 0x0F;
            more = 2;
        } else if (lead >= 0xF0 && lead <= 0xF7) {
            value = lead & 0x07;
            more = 3;
        } else if (lead >= 0xF8 && lead <= 0xFB) {
            value = lead & 0x03;
            more = 4;
        } else if (lead == 0xFC || lead == 0xFD) {
            value = lead & 0x01;
            more = 5;
        }
        // Tested before the loop below, whose bytes[i++] has no bounds check of its own.
        if (i + static_cast<std::size_t>(more) > bytes.size()) break;  // cut short: dropped
        for (int k = 0; k < more; ++k) value = (value << 6) | (static_cast<unsigned char>(bytes[i++]) & 0x3F);
        if (value < 255) out += static_cast<char>(value);
    }
    return out;
}

}  // namespace app
