// The XML reader. Each input is any document: the reader never throws and says why it refuses one;
// an accepted document is no deeper than its limit, every element has a name, and the child
// lookups agree with the children.

#include <cstdint>

#include "platform/data/Xml.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

int walk(const platform::XmlElement& e) {
    fuzz::check(!e.name.empty(), "every element has a name");
    int deepest = 0;
    for (const auto& c : e.children) {
        fuzz::check(e.child(c.name) != nullptr, "a child is found by its name", c.name);
        fuzz::check(!e.childrenNamed(c.name).empty(), "a child is listed under its name", c.name);
        deepest = std::max(deepest, walk(c));
    }
    return deepest + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const platform::XmlResult doc = platform::parseXml(fuzz::text(data, size));
    if (!doc.ok) {
        fuzz::check(!doc.error.empty(), "a refused document says why");
        return 0;
    }
    fuzz::check(walk(doc.root) <= platform::kMaxXmlDepth, "an accepted document is within the depth");
    return 0;
}
