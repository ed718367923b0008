// The map page of a place. Each input is the place parameter as the screens pass it (a JSON object;
// any other text is taken as the place's name): the page keeps its three script blocks and its
// comment-free markup whatever the texts hold, every value declared in its first script is one
// whole string literal, and the popup's markup holds no other tag than the page's own.

#include <cstdint>

#include "platform/data/Json.h"
#include "shell/overlays/MapPage.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::size_t count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The end of the double-quoted literal that opens at `open`: the index of its closing quote. A raw
// line break or line separator inside ends the check.
std::size_t literalEnd(std::string_view page, std::size_t open) {
    for (std::size_t i = open + 1; i < page.size(); ++i) {
        const char c = page[i];
        fuzz::check(c != '\n' && c != '\r', "no raw line break in a string literal");
        fuzz::check(
            !page.substr(i).starts_with("\xE2\x80\xA8") && !page.substr(i).starts_with("\xE2\x80\xA9"),
            "no raw line separator in a string literal");
        if (c == '\\') {
            ++i;
        } else if (c == '"') {
            return i;
        }
    }
    fuzz::fail("a string literal ends");
}

// The value of a literal whose escapes are those jsString writes.
std::string literalValue(std::string_view literal) {
    std::string out;
    for (std::size_t i = 0; i < literal.size(); ++i) {
        if (literal[i] != '\\') {
            out += literal[i];
            continue;
        }
        const char e = literal[++i];
        if (e == 'u') {
            const unsigned code = std::stoul(std::string(literal.substr(i + 1, 4)), nullptr, 16);
            out += code < 0x80 ? static_cast<char>(code) : '?';
            i += 4;
        } else {
            out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    platform::JsonResult doc = platform::parseJson(text);
    if (!doc.ok || !doc.value.is_object()) doc.value = platform::Json{{"nom", std::string(text)}};
    const shell::MapPlace place = shell::readMapPlace(doc.value);
    const std::string page = shell::mapPageHtml(place, place.ville);

    const std::string folded = fuzz::lower(page);
    fuzz::check(count(folded, "<script") == 3 && count(folded, "</script") == 3, "three script blocks", page);
    fuzz::check(count(folded, "<!--") == 0, "no comment opens in the page", page);
    fuzz::check(count(folded, "</head>") == 1 && count(folded, "</body>") == 1, "one head and one body");

    // Every declaration of the first script: `var name = "...";` on its own line.
    const std::size_t first = page.find("<script>\n");
    const std::size_t firstEnd = page.find("</script>", first);
    for (std::size_t at = page.find("= \"", first); at != std::string::npos && at < firstEnd;
         at = page.find("= \"", at + 1)) {
        const std::size_t end = literalEnd(page, at + 2);
        fuzz::check(page.compare(end + 1, 2, ";\n") == 0, "a declaration is one whole literal", page);
        at = end;
    }
    // The popup: the name in bold, line breaks and the paragraph are its only tags.
    // A literal holds no raw line break, so the page's own call is the one that starts a line.
    const std::string bind = "\nmarker.bindPopup(";
    const std::size_t popupAt = page.find(bind);
    fuzz::check(popupAt != std::string::npos, "the marker has its popup");
    const std::size_t open = popupAt + bind.size();
    const std::size_t end = literalEnd(page, open);
    fuzz::check(page.compare(end + 1, 2, ").") == 0, "the popup is one literal", page);
    const std::string popup = literalValue(std::string_view(page).substr(open + 1, end - open - 1));
    for (std::size_t lt = popup.find('<'); lt != std::string::npos; lt = popup.find('<', lt + 1)) {
        const std::string_view tag = std::string_view(popup).substr(lt);
        fuzz::check(tag.starts_with("<p>") || tag.starts_with("</p>") || tag.starts_with("<b>") ||
                        tag.starts_with("</b>") || tag.starts_with("<br>"),
                    "the popup's texts are escaped", popup);
    }
    return 0;
}
