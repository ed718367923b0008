#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One element of an XML document. Names are compared exactly (case matters). Only elements are
// children; text, CDATA sections, comments and processing instructions are not.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;  // references decoded
    // The element's own text runs (CDATA sections included) that are not blank as written (only
    // spaces, tabs and line ends), joined in order as they stand (not trimmed), references decoded;
    // absent when there is no such run.
    std::optional<std::string> value;
    std::vector<XmlElement> children;

    // The first child element of that name, nullptr when there is none.
    const XmlElement* child(std::string_view childName) const;
    // Every child element of that name, in document order.
    std::vector<const XmlElement*> childrenNamed(std::string_view childName) const;
};

struct XmlResult {
    bool ok = false;
    XmlElement root;    // the document element when ok
    std::string error;  // why the document was refused otherwise
};

// Reads an XML document (UTF-8, or any encoding its declaration or byte-order mark names) into its
// root element. Never throws. A document that is not well-formed is an error value: no or several
// root elements, text outside the root, mismatched tags, duplicate attributes, a bare "&". No DTD is
// read and no entity is expanded: a DOCTYPE that declares entities is refused, and so is any
// reference other than the five predefined ones (&amp; &lt; &gt; &quot; &apos;) and character
// references. Documents nested deeper than kMaxXmlDepth are refused.
XmlResult parseXml(std::string_view text);
inline constexpr int kMaxXmlDepth = 256;

}  // namespace platform
