// The glyph table of the Font Awesome 4.0 set, and the installed font that draws it.
#include <gtest/gtest.h>

#include <QRawFont>
#include <QString>
#include <set>
#include <string>

#include "shell/fontawesome.h"

namespace {

namespace fa = shell::fontawesome;

std::string utf8Of(char32_t cp) {
    char32_t one[] = {cp};
    return QString::fromUcs4(one, 1).toStdString();
}

TEST(FontAwesome, NamesGiveTheirCodePoints) {
    const std::pair<const char*, char32_t> cases[] = {
        {"COG", 0xF013},
        {"INFO_CIRCLE", 0xF05A},
        {"CLOCK_O", 0xF017},
        {"EXCLAMATION_TRIANGLE", 0xF071},
        {"FACEBOOK", 0xF09A},
        {"FACEBOOK_SQUARE", 0xF082},
        {"TWITTER_SQUARE", 0xF081},
        {"ENVELOPE_O", 0xF003},
        {"COMMENT", 0xF075},
        {"SHARE_SQUARE_O", 0xF045},
        {"TIMES", 0xF00D},
        {"ENVELOPE", 0xF0E0},
        {"PHONE", 0xF095},
        {"DESKTOP", 0xF108},
        {"INSTAGRAM", 0xF16D},
        {"ARROW_CIRCLE_O_DOWN", 0xF01A},
        {"GLASS", 0xF000},
        {"PLUS_SQUARE_O", 0xF196},
        {"MAIL_REPLY_ALL", 0xF122},
        {"REPLY_ALL", 0xF122},
        // The two names whose code points the later font versions swapped keep their 4.0 ones.
        {"SORT_ASC", 0xF0DD},
        {"SORT_DESC", 0xF0DE},
    };
    for (auto [name, cp] : cases) {
        auto g = fa::find(name);
        ASSERT_TRUE(g) << name;
        EXPECT_EQ(g->codePoint, cp) << name;
        EXPECT_EQ(fa::glyph(name), utf8Of(cp)) << name;
        EXPECT_EQ(fa::glyph(name).size(), 3u) << name;
    }
}

// 369 names on 368 code points from U+F000 to U+F196; each entry is found by its own name and its
// text is the UTF-8 of its code point.
TEST(FontAwesome, TableIsTheWholeSet) {
    auto table = fa::table();
    EXPECT_EQ(table.size(), 369u);
    std::set<char32_t> codes;
    for (const auto& g : table) {
        codes.insert(g.codePoint);
        EXPECT_EQ(std::string(g.text), utf8Of(g.codePoint)) << g.name;
        auto found = fa::find(g.name);
        ASSERT_TRUE(found) << g.name;
        EXPECT_EQ(found->codePoint, g.codePoint) << g.name;
        EXPECT_EQ(g.name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"), std::string::npos)
            << g.name;
    }
    EXPECT_EQ(codes.size(), 368u);
    EXPECT_EQ(*codes.begin(), 0xF000u);
    EXPECT_EQ(*codes.rbegin(), 0xF196u);
}

TEST(FontAwesome, NamesOutsideTheSetGiveNothing) {
    // Lower case, the published "fa-" form, blanks, and icons that came after 4.0.
    for (const char* name :
         {"", "cog", "fa-cog", "COG ", "SORT_A", "ID_CARD", "BICYCLE", "BUILDING", "ZZZ"}) {
        EXPECT_FALSE(fa::find(name)) << name;
        EXPECT_EQ(fa::glyph(name), "") << name;
    }
}

// The installed font, which the app carries as "FontAwesome", has a glyph for every code point.
TEST(FontAwesome, InstalledFontDrawsEveryGlyph) {
    QRawFont font(QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"), 16);
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.familyName(), QString::fromUtf8(fa::kFontName));
    for (const auto& g : fa::table()) EXPECT_TRUE(font.supportsCharacter(uint(g.codePoint))) << g.name;
}

}  // namespace
