#pragma once

// Documents no server of the edition sends: nested a million levels deep, ten megabytes long, or
// declaring entities. The tests check that each is refused (or stored, when it is well-formed) and
// leaves the cache as it was; bench/hostile_reply_bench times them.

#include <cstddef>
#include <string>
#include <string_view>

namespace hostile {

inline constexpr std::size_t kDeep = 1000000;
inline constexpr std::size_t kHuge = 10 * 1024 * 1024;

// A deal list whose first item is an array nested `depth` levels deep.
inline std::string deepJson(std::size_t depth = kDeep) {
    return "{\"comm1\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}
// Ten megabytes of an unterminated text in a deal list.
inline std::string hugeBrokenJson(std::size_t bytes = kHuge) {
    return "{\"comm1\":[\"1\",\"" + std::string(bytes, 'x');
}
// A well-formed deal list of one deal whose text is ten megabytes long.
inline std::string hugeDealReply(std::size_t bytes = kHuge) {
    return "{\"comm1\":[\"9\",\"Titre\",\"" + std::string(bytes, 'x') +
           "\",\"4711\",\"Boutique\",\"61.1\",\"5.7\",\"p.jpg\",\"0\",\"01 12 2026\",\"31 01 "
           "2027\",\"\",\"0\",\"2\","
           "\"3\",\"0\",\"\",\"\",\"0\"]}";
}

// `depth` opening tags of one element, then as many closing ones.
inline std::string nested(std::string_view tag, std::size_t depth) {
    const std::string open = "<" + std::string(tag) + ">", close = "</" + std::string(tag) + ">";
    std::string text;
    text.reserve(depth * (open.size() + close.size()));
    for (std::size_t i = 0; i < depth; ++i) text += open;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

inline std::string deepXml(std::size_t depth = kDeep) {
    return nested("a", depth);
}
inline std::string hugeXml(std::size_t bytes = kHuge) {
    return "<rss><channel><item><title>" + std::string(bytes, 'x') + "</title></item></channel></rss>";
}
// Entity declarations: the exponential "billion laughs", an external file and a parameter entity.
inline const char* const kEntityXml[] = {
    "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
    "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
    "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
    "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]><lolz>&lol3;</lolz>",
    "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><r>&x;</r>",
    "<!DOCTYPE r [<!ENTITY % p SYSTEM \"http://127.0.0.1:9/evil.dtd\"> %p;]><r/>",
    "<r>&undeclared;</r>",
};

inline std::string deepMarkup(std::size_t depth = kDeep) {
    return nested("p", depth);
}
inline std::string hugeMarkup(std::size_t bytes = kHuge) {
    return "<p><b>" + std::string(bytes, 'x') + "</b></p>";
}

}  // namespace hostile
