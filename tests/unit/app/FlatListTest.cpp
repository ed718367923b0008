// The list reply read as it streams gives the very items the decoded reply gives (CommList), for
// lists, error objects, odd items and text that is no JSON at all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sync/CommList.h"
#include "app/sync/FlatList.h"

namespace {

std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + "1" +
           std::string(static_cast<std::size_t>(depth), ']');
}

void expectSame(const app::FlatItem& streamed, const app::FlatItem& decoded) {
    EXPECT_EQ(streamed.isArray, decoded.isArray);
    ASSERT_EQ(streamed.values.size(), decoded.values.size());
    for (std::size_t i = 0; i < streamed.values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(streamed.values[i].kind, decoded.values[i].kind);
        EXPECT_EQ(streamed.values[i].text, decoded.values[i].text);
        EXPECT_EQ(streamed.values[i].plain, decoded.values[i].plain);
        EXPECT_EQ(app::plainText(streamed.values[i]), app::plainText(decoded.values[i]));
    }
}

}  // namespace

TEST(FlatList, GivesTheItemsOfTheDecodedReply) {
    const std::vector<std::string> replies = {
        "{}",
        "[]",
        "\"comm1\"",
        "12",
        "{\"erreur\": \"Ville inconnue\"}",
        "{\"error\": \"maintenance\", \"comm1\": [\"1\"]}",
        // Every kind of value, the item that is a text, the one that is an object, a gap.
        "{\"comm1\": [\"a\", 1, -2, 18446744073709551615, 2.5, 1e300, true, false, null, [1, [2]], {\"k\": "
        "[3]}, "
        "\"\\u00e9\\n\"], \"comm2\": \"texte\", \"comm3\": {\"a\": 1}, \"comm4\": [], \"comm6\": [\"after "
        "the gap\"]}",
        // The last of two members of one name; numbers written otherwise than the list numbers them.
        "{\"comm1\": [\"first\"], \"comm2\": [\"x\"], \"comm1\": [\"second\"]}",
        "{\"comm1\": [\"array\"], \"comm1\": 5}",
        "{\"comm01\": [\"x\"], \"comm0\": [\"zero\"], \"comm2\": [\"two\"]}",
        "{\"comm01\": [\"x\"]}",
        "{\"comm1\": [\"1\"], \"comm99999999999999999999\": [\"far\"], \"other\": {\"comm2\": [\"inside\"]}}",
        // Nesting at the limit and past it, inside an item.
        "{\"comm1\": [" + nested(platform::kMaxJsonDepth - 2) + "]}",
        "{\"comm1\": [" + nested(platform::kMaxJsonDepth - 1) + "]}",
        // Text that is no JSON: cut, trailing matter, broken UTF-8.
        "{\"comm1\": [\"a\", \"b\"",
        "{\"comm1\": [\"a\"]} {}",
        "{\"comm1\": [\"\xff\"]}",
        "",
    };
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply.substr(0, 120));
        const auto streamed = app::readFlatList(reply);
        const auto decoded = app::CommList::parse(reply);
        ASSERT_EQ(streamed.has_value(), decoded.has_value());
        if (!decoded) continue;
        ASSERT_EQ(streamed->size(), decoded->size());
        for (std::size_t i = 0; i < decoded->size(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i + 1));
            expectSame((*streamed)[i], app::flatItem((*decoded)[i]));
        }
    }
}

TEST(FlatList, KeepsTheValuesOfAnItemInTheirPositions) {
    auto items = app::readFlatList("{\"comm1\": [\"12\", [\"x\"], 3, \"\"], \"comm2\": {\"a\": \"b\"}}");
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 2u);
    const app::FlatItem& first = (*items)[0];
    ASSERT_TRUE(first.isArray);
    ASSERT_EQ(first.values.size(), 4u);
    EXPECT_EQ(app::plainText(first.values[0]), "12");
    EXPECT_EQ(app::plainText(first.values[1]), std::nullopt);
    EXPECT_EQ(app::plainText(first.values[2]), "3");
    EXPECT_EQ(app::plainText(first.values[3]), "");
    EXPECT_EQ(first.at(4), nullptr);
    EXPECT_FALSE((*items)[1].isArray);
    EXPECT_TRUE((*items)[1].values.empty());
}

// With the texts left in the reply, an item's texts are those of the decoded reply: a text with no
// escape is a view of its bytes in the reply, one with an escape is decoded on its own (never a
// view of the reader's buffer, which the next text overwrites), a nested text is kept whole.
TEST(FlatList, TextsLeftInTheReplyReadAsTheDecodedOnes) {
    const std::string reply =
        "{\"comm1\": [\"plain\", \"\", \"caf\\u00e9 \\\"ici\\\"\", 7, \"\\n\", [\"in\\tside\"], "
        "\"a text longer than a string holds in its own room\", \"end\\\\\"], "
        "\"comm2\": [\"\\ud83d\\ude00 after\", \"x\"], \"comm3\": [\"\\u00e9\"], "
        "\"comm3\": [\"read again\", \"l\\u00e0\"]}";
    struct Expected {
        std::size_t item, value;
        bool inReply;
    };
    const std::vector<Expected> cases = {
        {1, 0, true},  {1, 1, true},  {1, 2, false}, {1, 4, false}, {1, 6, true},
        {1, 7, false}, {2, 0, false}, {2, 1, true},  {3, 0, true},  {3, 1, false},
    };
    const auto owned = app::readFlatList(reply);
    const auto viewed = app::readFlatList<app::FlatItem>(
        reply, [](app::FlatItem& item, app::FlatItem& into) { into = std::move(item); },
        app::FlatTexts::InReply);
    ASSERT_TRUE(owned.has_value());
    ASSERT_TRUE(viewed.has_value());
    ASSERT_EQ(viewed->size(), owned->size());
    auto all = *viewed;
    for (std::size_t i = 0; i < owned->size(); ++i) {
        const auto& o = (*owned)[i].values;
        const auto& v = all[i].values;
        ASSERT_EQ(v.size(), o.size());
        for (std::size_t j = 0; j < o.size(); ++j) {
            SCOPED_TRACE("item " + std::to_string(i + 1) + " value " + std::to_string(j));
            EXPECT_EQ(v[j].kind, o[j].kind);
            EXPECT_EQ(v[j].textView(), o[j].text);
            EXPECT_EQ(v[j].plain, o[j].plain);
            EXPECT_EQ(app::plainText(v[j]), app::plainText(o[j]));
            EXPECT_FALSE(o[j].inReply);
        }
    }
    const std::string_view body(reply);
    for (const Expected& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " value " + std::to_string(c.value));
        const app::FlatValue& v = all[c.item - 1].values[c.value];
        ASSERT_EQ(v.inReply, c.inReply);
        if (v.inReply) {
            EXPECT_GE(v.view.data(), body.data());
            EXPECT_LE(v.view.data() + v.view.size(), body.data() + body.size());
        }
    }
}
