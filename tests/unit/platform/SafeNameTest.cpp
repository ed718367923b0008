/*
 * Matches the output of safeFileName against patterns, not fixed strings. One parameterized test
 * builds a regex from each case's stem and extension and accepts any 16 hex digits as the hash. A
 * second test takes inputs whose readable parts collide and requires distinct names, even after
 * lowercasing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>

#include "platform/files/SafeName.h"

using namespace platform;

namespace {

struct NameCase {
    const char* name;
    std::string input;
    std::string stem;       // the readable part before the hash
    std::string extension;  // "" when none is kept
};

// GoogleTest finds this by argument-dependent lookup, so a failure prints the case's name, not the
// bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class SafeName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeName, KeepsTheReadablePartAndAddsAHash) {
    const auto& c = GetParam();
    std::string name = safeFileName(c.input);
    // Dots in the stem are escaped so that they match only a dot: archive.verylongext becomes
    // archive\.verylongext before the hash part is added.
    std::string pattern = std::regex_replace(c.stem, std::regex("\\."), "\\.") + "_[0-9a-f]{16}" +
                          (c.extension.empty() ? "" : "\\." + c.extension);
    EXPECT_TRUE(std::regex_match(name, std::regex(pattern))) << name << " !~ " << pattern;
    EXPECT_LE(name.size(), kMaxSafeNameLength);
    // The first character class leaves out the dot, so a result can be neither a hidden file nor
    // "." or "..".
    EXPECT_TRUE(std::regex_match(name, std::regex("[A-Za-z0-9_-][A-Za-z0-9._-]*"))) << name;
    EXPECT_EQ(safeFileName(c.input), name);
}

// The long case counts back from 80: underscore, 16 hex digits and ".png" take 21, which leaves 59
// for the stem. The nul case passes its length, 7, because a plain C string would end after the
// "a".
INSTANTIATE_TEST_SUITE_P(
    Table, SafeName,
    ::testing::Values(NameCase{"empty", "", "file", ""}, NameCase{"dot", ".", "file", ""},
                      NameCase{"dotDot", "..", "file", ""}, NameCase{"parentInPath", "a/../b", "b", ""},
                      NameCase{"endsInParent", "imgs/..", "file", ""},
                      NameCase{"query", "x.jpg?v=2", "x", "jpg"},
                      NameCase{"url", "https://cdn.example.com/img/photo.jpg#top", "photo", "jpg"},
                      NameCase{"encodedDots", "%2e%2e", "2e_2e", ""},
                      NameCase{"encodedSlash", "a%2F..%2Fb.png", "a_2F.._2Fb", "png"},
                      NameCase{"hidden", ".htaccess", "htaccess", ""},
                      NameCase{"backslashes", "C:\\temp\\evil.exe", "evil", "exe"},
                      NameCase{"spacesAndAccents", "Fête de l'été.JPEG", "F_te_de_l_t", "JPEG"},
                      NameCase{"longExtensionDropped", "archive.verylongext", "archive.verylongext", ""},
                      NameCase{"oddExtensionDropped", "a.b-c", "a.b-c", ""},
                      NameCase{"trailingSlash", "https://example.com/dir/", "file", ""},
                      NameCase{"nul", std::string("a\0b.png", 7), "a_b", "png"},
                      NameCase{"long", std::string(400, 'n') + ".png", std::string(80 - 21, 'n'), "png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SafeNames, DifferentInputsNeverShareAName) {
    // Both photo URLs reduce to photo and jpg, and the two long names differ only past the point
    // where the stem is cut, so the hash has to cover the whole input.
    const std::vector<std::string> inputs = {"https://a.example.com/x/photo.jpg",
                                             "https://b.example.com/y/photo.jpg",
                                             "photo.jpg",
                                             "x.jpg?v=2",
                                             "x.jpg?v=3",
                                             "x.jpg",
                                             "",
                                             ".",
                                             "..",
                                             "A.jpg",
                                             "a.jpg",
                                             "a.jpg#",
                                             std::string(400, 'n') + "1.png",
                                             std::string(400, 'n') + "2.png",
                                             "%2e%2e"};
    std::set<std::string> names, folded;
    for (const auto& in : inputs) {
        std::string name = safeFileName(in);
        std::string lower = name;
        // The lambda takes an unsigned char because tolower is undefined for negative values other
        // than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        names.insert(name);
        folded.insert(lower);  // distinct on case-insensitive file systems too
    }
    EXPECT_EQ(names.size(), inputs.size());
    EXPECT_EQ(folded.size(), inputs.size());
}

}  // namespace
