#pragma once

// The content of the legal notice: a fixed list of blocks drawn one below the other.

#include <string>
#include <vector>

#include "app/EditionConfig.h"

namespace shell {

struct LegalBlock {
    enum class Type { Title, Text, Button, Link, BigBtn };
    Type type = Type::Text;
    std::string text;  // title, text, link and big button
    std::string file;  // a button's image, a resource file
    std::string url;   // what a button, link or big button opens
    double btnw = 0, btnh = 0;
    std::string class_;  // "fidelite" on the blocks of the loyalty programme (`class` is a keyword)
};

// The editorial lines from the town block of the app options, each ending with a line break and
// present only when its value is set: the federation's name, then "Responsable : ", "Adresse : ",
// "Mail : ", "Tel : " and "Votre contact : " followed by their values in their display form (gsubs:
// trimmed, "@$@" an apostrophe, the HTML references decoded). Empty without any value.
std::string editorialBlock(const app::InfoVille& infoville);

// The blocks in drawing order: all 25 when `hasfidelity` is 1, else without the four blocks of the
// loyalty programme.
std::vector<LegalBlock> legalBlocks(const app::EditionConfig& config, const app::InfoVille& infoville);

}  // namespace shell
