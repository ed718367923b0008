/*
 * Turns XML text into a tree of XmlElement values in two stages. pugixml first parses the buffer
 * into its own document; parseXml then checks the top-level nodes and has Converter copy the root
 * element recursively. References are still raw at that point, so decodeText resolves them while
 * attributes and text are copied. The first failure stops the work: its message reaches the result
 * and the partly built tree is dropped.
 */
#include "platform/data/Xml.h"

#include "platform/data/Encoding.h"

#include <pugixml.hpp>

#include <cstdint>
#include <set>
#include <utility>

namespace platform {

namespace {

// Appends the UTF-8 form of a code point that XML allows in a document; false for one it forbids.
bool appendCodePoint(std::uint32_t cp, std::string& out) {
    // The gaps between the ranges are deliberate: control characters other than tab, line feed and
    // carriage return, the surrogates 0xD800 to 0xDFFF, and 0xFFFE and 0xFFFF. A reference such as
    // "&#0;" therefore fails instead of putting a NUL into the text.
    bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                   (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    if (!allowed) return false;
    appendUtf8(out, cp);
    return true;
}

// Decodes one reference, the text between "&" and ";".
bool decodeReference(std::string_view ref, std::string& out) {
    static constexpr std::pair<std::string_view, char> kPredefined[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, c] : kPredefined) {
        if (ref == name) {
            out += c;
            return true;
        }
    }
    // The size test comes first so that ref[1] exists. Unknown names such as "nbsp" end here.
    if (ref.size() < 2 || ref[0] != '#') return false;
    // Only a lower-case "x" marks hexadecimal; with "X" the letter is read as a decimal digit and
    // refused.
    bool hex = ref[1] == 'x';
    std::string_view digits = ref.substr(hex ? 2 : 1);
    // Eight digits at most keep cp within 32 bits: the largest hexadecimal value is 0xFFFFFFFF.
    // Leading zeros count towards the limit.
    if (digits.empty() || digits.size() > 8) return false;
    std::uint32_t cp = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return false;
        }
        // "#x41" gives 4, then 4 * 16 + 1 = 65, the letter "A"; "#65" reaches the same value
        // through 6 * 10 + 5.
        cp = cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    return appendCodePoint(cp, out);
}

// Text as the parser left it (references untouched) to its decoded form; false when it holds a
// reference that is not allowed (an entity we do not expand) or a bare "&".
bool decodeText(std::string_view raw, std::string& out) {
    out.clear();
    out.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        std::size_t amp = raw.find('&', i);
        if (amp == std::string_view::npos) {
            out.append(raw.substr(i));
            break;
        }
        out.append(raw.substr(i, amp - i));
        std::size_t semi = raw.find(';', amp + 1);
        // The longest reference decodeReference accepts is "#x" with eight digits, which puts the
        // semicolon 11 places after the "&", so this limit turns away nothing valid.
        if (semi == std::string_view::npos || semi - amp > 12) return false;
        if (!decodeReference(raw.substr(amp + 1, semi - amp - 1), out)) return false;
        // Scanning resumes after the semicolon and decoded output is not read again, so "&amp;lt;"
        // becomes the text "&lt;", not "<".
        i = semi + 1;
    }
    return true;
}

bool isBlank(std::string_view s) {
    return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Carries the message out of the recursion, so that convert can return a plain bool at each level.
struct Converter {
    std::string error;

    bool fail(std::string message) {
        error = std::move(message);
        return false;
    }

    // Fills `out` from `node`, attributes first, then children in document order. When it returns
    // false, `out` is left partly filled and the caller has to discard it.
    bool convert(const pugi::xml_node& node, XmlElement& out, int depth) {
        // The root counts as depth 1, so 256 levels pass and the 257th is refused, which also
        // bounds this recursion.
        if (depth > kMaxXmlDepth) return fail("XML nested too deeply");
        out.name = node.name();
        std::set<std::string_view> seen;
        for (const pugi::xml_attribute& a : node.attributes()) {
            std::string_view rawValue = a.value();
            // The set is needed because emplace on the attribute map would silently keep the first
            // of two equal names. Its views point into the pugixml document, which outlives this
            // call.
            if (!seen.insert(a.name()).second) return fail("duplicate attribute " + std::string(a.name()));
            // Tested on the raw value, before decoding, so that an escaped "&lt;" is still
            // accepted.
            if (rawValue.find('<') != std::string_view::npos) return fail("\"<\" in an attribute value");
            std::string decoded;
            if (!decodeText(rawValue, decoded))
                return fail("undeclared entity or bare \"&\" in an attribute");
            out.attributes.emplace(a.name(), std::move(decoded));
        }
        std::string text;
        bool hasText = false;
        for (const pugi::xml_node& c : node.children()) {
            switch (c.type()) {
                case pugi::node_element:
                    out.children.emplace_back();
                    // The child is built in place. The reference from back() stays valid because
                    // the recursion grows the child's own vector, not this one.
                    if (!convert(c, out.children.back(), depth + 1)) return false;
                    break;
                case pugi::node_pcdata: {
                    std::string_view raw = c.value();
                    if (raw.find("]]>") != std::string_view::npos) return fail("\"]]>\" in text");
                    std::string decoded;
                    if (!decodeText(raw, decoded)) return fail("undeclared entity or bare \"&\" in text");
                    // Blank as written: a character reference to a space is deliberate text.
                    if (!isBlank(raw)) {
                        // Text on both sides of a child element is joined: "a", an element, then
                        // "c" gives "ac".
                        text += decoded;
                        hasText = true;
                    }
                    break;
                }
                case pugi::node_cdata:
                    if (!isBlank(c.value())) {
                        // CDATA content is literal and skips decodeText, so "&amp;" stays five
                        // characters here.
                        text += c.value();
                        hasText = true;
                    }
                    break;
                default:
                    break;
            }
        }
        if (hasText) out.value = std::move(text);
        return true;
    }
};

}  // namespace

// The pointer refers into `children`, so it holds only while that vector is unchanged.
const XmlElement* XmlElement::child(std::string_view childName) const {
    for (const XmlElement& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(std::string_view childName) const {
    std::vector<const XmlElement*> found;
    for (const XmlElement& c : children)
        if (c.name == childName) found.push_back(&c);
    return found;
}

XmlResult parseXml(std::string_view text) {
    XmlResult result;
    // References are left in place (no parse_escapes) so that they can be checked and decoded here:
    // pugixml would otherwise pass an unknown entity through silently. The fragment mode keeps text
    // outside the root visible, and the DOCTYPE node is kept to be inspected.
    const unsigned options = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol |
                             pugi::parse_doctype | pugi::parse_fragment;
    pugi::xml_document doc;
    // load_buffer works on its own copy and converts it to UTF-8. The nodes belong to `doc`, which
    // must stay alive until convert is done.
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!parsed) {
        result.error = std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset);
        return result;
    }
    pugi::xml_node root;
    for (const pugi::xml_node& n : doc.children()) {
        switch (n.type()) {
            case pugi::node_element:
                if (root) {
                    result.error = "more than one root element";
                    return result;
                }
                root = n;
                break;
            case pugi::node_doctype:
                if (root || std::string_view(n.value()).find("<!ENTITY") != std::string_view::npos) {
                    result.error = root ? "DOCTYPE after the root element" : "DOCTYPE declares entities";
                    return result;
                }
                break;
            // Whitespace between top-level nodes does not arrive here, since pugixml drops blank
            // text unless asked to keep it.
            case pugi::node_pcdata:
            case pugi::node_cdata:
                result.error = "text outside the root element";
                return result;
            default:
                break;
        }
    }
    // Fragment mode lets pugixml accept input without an element, so empty text is caught here.
    if (!root) {
        result.error = "no root element";
        return result;
    }
    Converter converter;
    if (!converter.convert(root, result.root, 1)) {
        result.root = XmlElement();
        result.error = converter.error;
        return result;
    }
    // Set only at the very end, so every earlier return leaves ok false.
    result.ok = true;
    return result;
}

}  // namespace platform
