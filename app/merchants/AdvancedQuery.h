#pragma once

// The query of the advanced merchant search: the three texts of its form, and the rule that says
// which of them may be sent. Lengths are counted in bytes of the UTF-8 text as typed, blanks
// included (an accented letter counts 2), so that three blanks make a text and "é" does not.

#include <string>
#include <string_view>

namespace app {

struct AdvancedQuery {
    std::string nom;     // a shop's name or sign
    std::string marque;  // a brand
    std::string motcle;  // product words

    bool empty() const { return nom.empty() && marque.empty() && motcle.empty(); }
    bool operator==(const AdvancedQuery&) const = default;
};

// A text of 1 or 2 bytes: too short to search for, and refused in a query.
inline bool isShortEntry(std::string_view text) {
    return !text.empty() && text.size() <= 2;
}

// A query may be sent when at least one text holds more than 2 bytes and none is short; empty
// texts stand beside a filled one.
inline bool isValidQuery(const AdvancedQuery& q) {
    for (std::string_view t :
         {std::string_view(q.nom), std::string_view(q.marque), std::string_view(q.motcle)})
        if (isShortEntry(t)) return false;
    return !q.empty();
}

}  // namespace app
