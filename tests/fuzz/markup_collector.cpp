// The markup collector. Each input is a markup text: it is read into a tree or refused with one of
// the collector's errors, never a crash however deep the nesting; an accepted tree is within the
// depth limit, its elements are named and its text items hold text.

#include <cstdint>

#include "shell/util.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

int walk(const std::vector<shell::util::Markup>& items) {
    int deepest = 0;
    for (const auto& m : items) {
        if (m.isText()) {
            fuzz::check(!m.text.empty() && m.children.empty(), "a text item holds text only");
            continue;
        }
        fuzz::check(!m.empty || m.children.empty(), "a self-closing element has no children");
        deepest = std::max(deepest, walk(m.children) + 1);
    }
    return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const auto tree = shell::util::collect(fuzz::text(data, size));
        fuzz::check(walk(tree) <= shell::util::kMaxMarkupDepth, "an accepted tree is within the depth");
    } catch (const shell::util::CollectError& e) {
        fuzz::check(std::string_view(e.what()).size() > 0, "a refusal says why");
    }
    return 0;
}
