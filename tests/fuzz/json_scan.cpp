// The streaming lexer of the list readers against the document parser. Each input is any text: the
// lexer takes it exactly when the parser does (nesting refused past the parser's depth, as the list
// readers refuse it), and its values build the parser's document, numbers of the same kinds and
// texts byte for byte.

#include <cstdint>
#include <string>
#include <vector>

#include "app/sync/JsonScan.h"
#include "platform/data/Json.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/JsonScanBuilder.h"

namespace {

using Builder = testsupport::JsonScanBuilder;
using testsupport::jsonKinds;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    Builder built;
    const bool scanned = app::jsonscan::scan(text, built);
    const platform::JsonResult parsed = platform::parseJson(text);
    const std::string shown(text);
    fuzz::check(
        scanned == parsed.ok,
        scanned ? "the lexer takes a text the parser refuses" : "the lexer refuses a text the parser takes",
        shown);
    if (!scanned) return 0;
    fuzz::check(jsonKinds(built.result) == jsonKinds(parsed.value), "the lexer reads the parser's kinds",
                shown);
    fuzz::check(platform::toJsonText(built.result) == platform::toJsonText(parsed.value),
                "the lexer reads the parser's values", shown);
    return 0;
}
