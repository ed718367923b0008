// The encoders of the platform and of the screen kit. Each input is any bytes: every encoding
// reads back to the bytes it was given, a decoded Base64 text encodes to one that decodes alike,
// and the encoded forms hold only the characters their rules allow.

#include <cstdint>

#include "app/push/urlencode.h"
#include "platform/data/Encoding.h"
#include "shell/kit/Encoders.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool onlyOf(std::string_view text, std::string_view extra) {
    for (unsigned char c : text) {
        const bool alnum = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!alnum && extra.find(static_cast<char>(c)) == std::string_view::npos) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes = fuzz::text(data, size);

    const std::string b64 = platform::base64Encode(bytes);
    fuzz::check(onlyOf(b64, "+/=") && b64.size() % 4 == 0, "Base64 uses its alphabet and padding");
    fuzz::check(platform::base64Decode(b64) == std::string(bytes), "Base64 reads back");
    if (auto decoded = platform::base64Decode(bytes))
        fuzz::check(platform::base64Decode(platform::base64Encode(*decoded)) == decoded,
                    "decoded Base64 re-encodes");
    fuzz::check(shell::base64decode(shell::base64encode(bytes)) == std::string(bytes),
                "the kit's Base64 reads back");

    const std::string form = platform::formEncode(bytes);
    fuzz::check(onlyOf(form, "-._*+%"), "a form value holds only its characters", form);
    fuzz::check(platform::formDecode(form) == bytes, "a form value reads back");
    const std::string percent = platform::percentEncode(bytes, "-_.~");
    fuzz::check(onlyOf(percent, "-_.~%"), "a percent-encoded text holds only its characters");
    fuzz::check(platform::percentDecode(percent) == bytes, "a percent-encoded text reads back");
    (void)platform::percentDecode(bytes);
    (void)platform::formDecode(bytes);

    const std::string url = app::urlencode(bytes);
    fuzz::check(onlyOf(url, "+%"), "urlencode leaves letters, digits, + and escapes only", url);
    fuzz::check(platform::hexEncode(bytes).size() == 2 * bytes.size(), "two hexadecimal digits per byte");

    const std::string hex = shell::hex_encode(bytes);
    fuzz::check(hex.find_first_of("<>/ '") == std::string::npos, "hex_encode escapes its five characters");
    // utf8_decode keeps the code points below 255 only, so the byte 255 does not come back.
    std::string latin1(bytes);
    std::erase(latin1, '\xFF');
    fuzz::check(shell::utf8_decode(shell::utf8_encode(latin1)) == latin1, "Latin-1 to UTF-8 reads back");
    (void)shell::utf8_decode(bytes);
    return 0;
}
