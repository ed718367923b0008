// The text and link helpers of `util`.
#include <gtest/gtest.h>

#include "app/AppContext.h"
#include "platform/core/Log.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/util.h"

namespace util = shell::util;

namespace {

using Pieces = std::vector<std::string>;

// Checks the text helpers against tables of input and expected output, and the link buttons by
// driving a headless host with simulated touches and clock steps. The text tests call one helper
// per row and share nothing. The link tests share the `UtilLinks` fixture, whose constructor fills
// a scrolling list with links; their listeners note an index in `pressed` or `released`, and
// `aLink` passes the address on to the device, where the test reads it back. A touch shows its
// effect after `advance`, so the order of touch, wait and check matters.
TEST(UtilExplode, SplitsAtEveryPlainSeparator) {
    struct Case {
        std::string separator, text;
        Pieces pieces;
    };
    const Case cases[] = {
        {",", "a,b,c", {"a", "b", "c"}},
        {",", "a,,b", {"a", "", "b"}},   // two in a row: an empty piece between
        {",", "a,b,", {"a", "b", ""}},   // at the end: an empty last piece
        {",", ",a", {"", "a"}},          // at the start: an empty first piece
        {",", "", {""}},                 // nothing to split
        {".", "1.2", {"1", "2"}},        // plain, not a pattern
        {"::", "a::b:c", {"a", "b:c"}},  // a separator of several characters
        {"\n", "l1\nl2\n", {"l1", "l2", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(util::explode(c.separator, c.text), c.pieces);
    }
    // An empty separator gives no result, which differs from empty text: that still gives one
    // empty piece.
    EXPECT_FALSE(util::explode("", "abc")) << "false for an empty separator";
}

TEST(UtilWrap, BreaksBeforeTheWordThatWouldPassTheLimit) {
    struct Case {
        std::string text;
        int limit;
        std::string indent;
        std::optional<std::string> first;
        std::string wrapped;
    };
    // The limit is inclusive and counts the indent. "aaa bbb" is 7 long, so it stays whole at 7
    // and breaks at 6. With the two-character indent it would be 9, over the limit of 8, so each
    // word gets a line. Where `first` is nullopt the first line takes the plain indent; otherwise
    // `first` replaces it on that line alone.
    const Case cases[] = {
        {"aaa bbb ccc", 7, "", std::nullopt, "aaa bbb\nccc"},
        {"aaa bbb ccc", 6, "", std::nullopt, "aaa\nbbb\nccc"},
        {"aaa bbb ccc", 72, "", std::nullopt, "aaa bbb ccc"},
        {"aaa   bbb", 5, "", std::nullopt, "aaa\nbbb"},  // the whole run of blanks becomes the break
        {"aaa bbb ccc", 8, "  ", std::nullopt, "  aaa\n  bbb\n  ccc"},
        {"aaa bbb ccc", 8, "  ", std::string("> "), "> aaa\n  bbb\n  ccc"},
        {"motlongdeplusdedix", 5, "", std::nullopt, "motlongdeplusdedix"},  // one word is never cut
        {"a b ", 72, "", std::nullopt, "a b "},                             // trailing blanks stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.limit));
        // The view points into the string held by `cases`, which outlives the call.
        std::optional<std::string_view> first;
        if (c.first) first = *c.first;
        EXPECT_EQ(util::wrap(c.text, c.limit, c.indent, first), c.wrapped);
    }
    // 69 + 3 characters make exactly 72, so " yy" still fits; " zz" would make 75 and goes to the
    // next line.
    EXPECT_EQ(util::wrap(std::string(69, 'x') + " yy zz"), std::string(69, 'x') + " yy\nzz")
        << "72 by default";
}

TEST(UtilWrappedText, OneTextPerLineLaidOutDownTheGroup) {
    auto group = util::wrappedText("Horaires du marché\nle samedi matin", {.limit = 10, .size = 10});
    ASSERT_EQ(group->numChildren(), 4u);
    // "Horaires du" would be 11, over the limit of 10, so it breaks there. The newline in the
    // source starts a line of its own as well: "marché" and "le" are not joined.
    const Pieces lines = {"Horaires", "du marché", "le samedi", "matin"};
    for (size_t i = 0; i < lines.size(); ++i) {
        auto* t = static_cast<platform::Text*>(group->child(i).get());
        EXPECT_EQ(t->text(), lines[i]);
        EXPECT_DOUBLE_EQ(t->contentBounds().xMin, 0);
        // At size 10 the lines stand 13 points apart, which puts the four at 0, 13, 26 and 39.
        EXPECT_DOUBLE_EQ(t->y, i * 13.0);
        EXPECT_EQ(t->options().font, "Helvetica");
        EXPECT_EQ(t->fill, platform::Color::grey(1));
    }
}

TEST(UtilParseargs, ReadsQuotedAttributes) {
    // Either kind of quote may enclose a value, and the other kind may then stand inside it. `n=3`
    // has no quotes and is left out, without stopping the reading of `id` after it.
    EXPECT_EQ(util::parseargs(R"( href="https://a.fr/?x=1" title='Le "bon" plan' n=3 id="7")"),
              (std::map<std::string, std::string>{
                  {"href", "https://a.fr/?x=1"}, {"title", "Le \"bon\" plan"}, {"id", "7"}}));
    EXPECT_TRUE(util::parseargs("").empty());
    EXPECT_TRUE(util::parseargs(R"(a="open)").empty()) << "an unclosed value is no attribute";
}

TEST(UtilCollect, ReadsElementsTextsAndSelfClosingTags) {
    const auto tree = util::collect(R"(<p class="intro">Bonjour <b>Selbrine</b><br/></p>  fin)");
    // Text after the last closing tag becomes a second root beside `p`. Its leading blanks are
    // kept; only a text made of nothing but blanks is dropped.
    ASSERT_EQ(tree.size(), 2u);
    const util::Markup& p = tree[0];
    EXPECT_EQ(p.label, "p");
    EXPECT_EQ(p.xarg, (std::map<std::string, std::string>{{"class", "intro"}}));
    ASSERT_EQ(p.children.size(), 3u);
    EXPECT_TRUE(p.children[0].isText());
    EXPECT_EQ(p.children[0].text, "Bonjour ");
    EXPECT_EQ(p.children[1].label, "b");
    ASSERT_EQ(p.children[1].children.size(), 1u);
    EXPECT_EQ(p.children[1].children[0].text, "Selbrine");
    EXPECT_EQ(p.children[2].label, "br");
    // `empty` marks the self-closing form.
    EXPECT_TRUE(p.children[2].empty);
    EXPECT_FALSE(p.empty);
    EXPECT_EQ(tree[1].text, "  fin");
    EXPECT_TRUE(util::collect("  \n ").empty()) << "blank texts are left out";
}

TEST(UtilCollect, RaisesItsThreeErrors) {
    struct Case {
        std::string text, error;
    };
    // A closing tag is compared with the innermost element still open. In the second row that is
    // `b`, so `</a>` fails although `a` is open too. `<b/>` opens nothing, which leaves `a` as the
    // unclosed one in the third row; with two left open, the fourth names the inner one.
    const Case cases[] = {
        {"<a>x</a></b>", "nothing to close with b"},
        {"<a><b>x</a></b>", "trying to close b with a"},
        {"<a><b/>x", "unclosed a"},
        {"<a><b>", "unclosed b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            util::collect(c.text);
            // Reached only if `collect` did not throw. It records the failure and lets the loop go
            // on to the next row.
            ADD_FAILURE() << "no error";
        } catch (const util::CollectError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(UtilCollect, RefusesNestingDeeperThanItsLimit) {
    // Wraps one "x" in `depth` elements: 2 gives "<d><d>x</d></d>".
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "<d>";
        text += "x";
        for (int i = 0; i < depth; ++i) text += "</d>";
        return text;
    };
    // The limit itself is still accepted; one level more is the first to be refused.
    EXPECT_EQ(util::collect(nested(util::kMaxMarkupDepth)).size(), 1u);
    // A million nested elements overflowed the stack when the tree was freed.
    for (int depth : {util::kMaxMarkupDepth + 1, 1000000}) {
        try {
            util::collect(nested(depth));
            ADD_FAILURE() << depth << " levels read";
        } catch (const util::CollectError& e) {
            EXPECT_EQ(std::string(e.what()), "nested too deeply") << depth;
        }
    }
}

// A list resting at y 60 with twelve links 80 apart. Link i has y 40 + 80i in the list, so 100 +
// 80i on the stage: the first is at 100, the third at 260 and the sixth at 500, the heights the
// tests touch.
class UtilLinks : public ::testing::Test {
  protected:
    UtilLinks() : ctx(host.platform()) {
        list = std::make_shared<util::LinkList>(ctx);
        list->top = 60;
        list->bottom = 0;
        list->y = 60;
        host.stage.insert(list);
        for (int i = 0; i < 12; ++i) {
            util::LinkOptions o;
            o.defaultFile = "icons/Previous.png";
            o.overFile = "icons/Close.png";
            o.x = 100;
            o.y = 40 + i * 80;
            o.buttonID = "lien" + std::to_string(i);
            o.link = "https://selbrine.tavelo-app.fr/rubriques/" + std::to_string(i) + ".html";
            o.onPress = [this, i](const platform::TouchEvent&) { pressed.push_back(i); };
            o.onRelease = [this, i](const platform::TouchEvent& e) {
                released.push_back(i);
                util::aLink(ctx, e);
            };
            auto link = util::newLink(ctx, o);
            // A fatal gtest assertion can't be used in a constructor, hence the plain check
            // followed by the `if` that keeps a null link out of the list.
            EXPECT_TRUE(link);
            if (link) list->insert(link);
        }
    }
    // `host` must stay declared before `ctx`: members are built in this order, and `ctx` is made
    // from the host's platform.
    platform::HeadlessHost host;
    app::AppContext ctx;
    std::shared_ptr<util::LinkList> list;
    std::vector<int> pressed, released;
};

TEST_F(UtilLinks, ATapOpensTheLinkAndAPressShowsTheOverImage) {
    auto* first = static_cast<util::LinkButton*>(list->child(0).get());
    host.touchDown(100, 100);
    // 150 ms takes the press beyond the 100 ms after which the over image appears. A shorter wait
    // would check too early.
    host.advance(150);
    EXPECT_TRUE(first->overImage->isVisible) << "after 100 ms of pressing";
    host.touchUp(100, 100);
    host.advance(20);
    EXPECT_FALSE(first->overImage->isVisible);
    EXPECT_EQ(pressed, std::vector<int>{0});
    EXPECT_EQ(released, std::vector<int>{0});
    EXPECT_EQ(host.device.openedUrls, Pieces{"https://selbrine.tavelo-app.fr/rubriques/0.html"});
}

TEST_F(UtilLinks, ADragScrollsTheListInsteadOfReleasingAndItSettlesWithinItsBounds) {
    host.drag(100, 500, 100, 300, 200, 10);  // on the sixth link
    // The finger went down on a link, but the list took the touch over, so no release action ran
    // and no address was opened.
    EXPECT_TRUE(released.empty());
    // The finger moved up 200 points; the list must have followed by more than 150 of them, from
    // 60 to below -90.
    EXPECT_LT(list->y, 60 - 150);
    host.advance(3000);
    EXPECT_FALSE(list->isMoving());
    EXPECT_GE(list->y, list->lowerBound());
    EXPECT_LE(list->y, list->upperBound());

    // Pulled down past its top: it moves by half the finger and comes back to the top margin.
    list->y = 60;
    host.drag(100, 260, 100, 360, 200, 10);  // on the third link
    // Following the finger fully would bring the list to 160, half of it to 110. The two checks
    // accept what lies between 60 and 160.
    EXPECT_LT(list->y, 60 + 100);
    EXPECT_GT(list->y, 60);
    host.advance(2000);
    EXPECT_DOUBLE_EQ(list->y, 60);
}

TEST_F(UtilLinks, LinksNeedAnImageAndAReleaseAction) {
    // Three ways to get no link: no release action, no image name, and an image name whose file
    // can't be found.
    EXPECT_FALSE(util::newLink(ctx, {.defaultFile = "icons/Previous.png"}));
    EXPECT_FALSE(util::newLink(ctx, {.onRelease = [](const platform::TouchEvent&) {}}));
    EXPECT_FALSE(util::newLink(
        ctx, {.defaultFile = "icons/absent.png", .onRelease = [](const platform::TouchEvent&) {}}));
    std::vector<std::string> printed;
    platform::setPrintSink([&](std::string_view line) { printed.emplace_back(line); });
    platform::TouchEvent e;
    // The event's target is the list, which carries no link, so `aLink` prints its message and
    // opens nothing.
    e.target = list.get();
    util::aLink(ctx, e);
    // The sink refers to the local `printed`, so it must be taken off before this test returns.
    platform::setPrintSink({});
    EXPECT_EQ(printed, Pieces{"no link found"});
    EXPECT_TRUE(host.device.openedUrls.empty());
}

}  // namespace
