/*
 * Checks the XML reader through parseXml, which returns a result holding ok, error and a root
 * element. Accepted documents are flattened by describe into one line and compared with the
 * expected text; refused ones must give an error message and an empty root. Both kinds live in
 * tables, so a new case is one more entry. Separate tests cover looking up children by name and
 * the nesting limit, whose two sides are tested with strings from nested.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/Xml.h"

using namespace platform;

namespace {

// A compact picture of a tree: name[attr=value,...]="text"(children...).
std::string describe(const XmlElement& e) {
    std::string out = e.name;
    if (!e.attributes.empty()) {
        out += '[';
        bool first = true;
        for (const auto& [k, v] : e.attributes) {
            if (!first) out += ',';
            out += k + "=" + v;
            first = false;
        }
        out += ']';
    }
    // The value is optional: an element without text prints nothing here, which keeps it distinct
    // from one holding an empty string.
    if (e.value) out += "=\"" + *e.value + "\"";
    if (!e.children.empty()) {
        out += '(';
        // Recurses into the children, with a space before each but the first, so document order is
        // part of the comparison.
        for (std::size_t i = 0; i < e.children.size(); ++i) out += (i ? " " : "") + describe(e.children[i]);
        out += ')';
    }
    return out;
}

// The name becomes the suffix of the generated test, so it must be unique within its table and
// made of letters and digits.
struct TreeCase {
    const char* name;
    std::string xml;
    std::string tree;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of the type.
// Failures then show the case name instead of raw bytes.
void PrintTo(const TreeCase& c, std::ostream* os) {
    *os << c.name;
}

class XmlTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(XmlTree, ReadsElementsAndTheirText) {
    XmlResult r = parseXml(GetParam().xml);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(describe(r.root), GetParam().tree);
}

// An element's text is joined around comments and children, so "x" and "y" become "xy". Plain or
// CDATA text made only of blanks is dropped, but a blank written as a character reference is kept.
// References inside CDATA stay as written. The Latin-1 case feeds single bytes and expects UTF-8
// back.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlTree,
    ::testing::Values(
        TreeCase{"elementChildrenOnly", "<a>x<!-- note --><b/>y<?pi z?><c>1</c></a>", "a=\"xy\"(b c=\"1\")"},
        TreeCase{"blankTextDropped", "<a>\n  <b> t </b>\n  <c>\n  </c>\n</a>", "a(b=\" t \" c)"},
        TreeCase{"cdataIsText", "<a><![CDATA[<x> & y]]></a>", "a=\"<x> & y\""},
        TreeCase{"blankCdataIsNoText", "<a><![CDATA[  ]]></a>", "a"},
        TreeCase{"cdataJoinsText", "<a>x <![CDATA[&lt;]]></a>", "a=\"x &lt;\""},
        TreeCase{"referencesDecoded", "<a t='&lt;&#65;&#x42;'>&amp;&quot;&apos;&gt;&#233;&#x20AC;</a>",
                 "a[t=<AB]=\"&\"'>é€\""},
        TreeCase{"entityReferenceOfBlankIsText", "<a>&#32;</a>", "a=\" \""},
        TreeCase{"caseKept", "<Feed><ITEM/><item/></Feed>", "Feed(ITEM item)"},
        TreeCase{"lineEndsNormalised", "<a>x\r\ny</a>", "a=\"x\ny\""},
        TreeCase{"latin1Declared", "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xe9t\xe9</a>",
                 "a=\"été\""},
        TreeCase{"externalDtdNotRead", "<!DOCTYPE rss SYSTEM \"http://example.com/rss.dtd\"><rss>x</rss>",
                 "rss=\"x\""},
        TreeCase{"namespacedNames", "<rss xmlns:dc='u'><dc:creator>Me</dc:creator></rss>",
                 "rss[xmlns:dc=u](dc:creator=\"Me\")"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names match by exact case: "item" finds two elements in document order, "Item" finds the other
// one, and "ITEM" gives a null pointer.
TEST(Xml, ChildLookupIsExactAndOrdered) {
    XmlResult r = parseXml("<r><item>1</item><Item>x</Item><item>2</item><other/></r>");
    ASSERT_TRUE(r.ok) << r.error;
    auto items = r.root.childrenNamed("item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->value, "1");
    EXPECT_EQ(items[1]->value, "2");
    ASSERT_NE(r.root.child("Item"), nullptr);
    EXPECT_EQ(r.root.child("Item")->value, "x");
    EXPECT_EQ(r.root.child("ITEM"), nullptr);
    // An empty element has no value at all, rather than an empty string.
    EXPECT_FALSE(r.root.child("other")->value.has_value());
}

// Each level repeats the one before ten times, so expanding lol9 would give 10^9 copies of "lol",
// about 3 GB. The reader has to refuse the document without expanding it.
const char* kBillionLaughs = R"(<?xml version="1.0"?>
<!DOCTYPE lolz [
 <!ENTITY lol "lol">
 <!ENTITY lol1 "&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;">
 <!ENTITY lol2 "&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;">
 <!ENTITY lol3 "&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;">
 <!ENTITY lol4 "&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;">
 <!ENTITY lol5 "&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;">
 <!ENTITY lol6 "&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;">
 <!ENTITY lol7 "&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;">
 <!ENTITY lol8 "&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;">
 <!ENTITY lol9 "&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;">
]>
<lolz>&lol9;</lolz>)";

// Builds depth elements, one inside the other: 2 gives "<d><d></d></d>".
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<d>";
    for (int i = 0; i < depth; ++i) s += "</d>";
    return s;
}

struct BadCase {
    const char* name;
    std::string xml;
};

void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class XmlRefused : public ::testing::TestWithParam<BadCase> {};

// Refusal comes back as a result, not an exception, and the root stays empty so that a caller
// cannot mistake a half-read tree for a document.
TEST_P(XmlRefused, IsAnErrorValue) {
    XmlResult r = parseXml(GetParam().xml);
    EXPECT_FALSE(r.ok) << describe(r.root);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.root.name.empty());
    EXPECT_TRUE(r.root.children.empty());
}

// Declaring an entity is enough for refusal, even if the text never uses it. An external DTD
// reference alone is accepted in the table above, but since it is not read, "&nbsp;" stays
// undeclared and fails here. The last case goes one level past the limit.
INSTANTIATE_TEST_SUITE_P(
    Table, XmlRefused,
    ::testing::Values(
        BadCase{"empty", ""}, BadCase{"blank", "  \n "}, BadCase{"plainText", "Service unavailable"},
        BadCase{"mismatchedTags", "<a><b></a></b>"}, BadCase{"unclosed", "<a><b/>"},
        BadCase{"caseMismatch", "<a></A>"}, BadCase{"twoRoots", "<a/><b/>"},
        BadCase{"textBeforeRoot", "Error <b>x</b>"}, BadCase{"textAfterRoot", "<a/>tail"},
        BadCase{"duplicateAttribute", "<a x='1' x='2'/>"}, BadCase{"unquotedAttribute", "<a x=1/>"},
        BadCase{"ltInAttribute", "<a x='<'/>"}, BadCase{"bareAmpersand", "<a>Tom & Jerry</a>"},
        BadCase{"htmlEntity", "<a>caf&eacute;</a>"}, BadCase{"entityInAttribute", "<a x='&nbsp;'/>"},
        BadCase{"nulReference", "<a>&#0;</a>"}, BadCase{"surrogateReference", "<a>&#xD800;</a>"},
        BadCase{"cdataEndInText", "<a>]]></a>"}, BadCase{"billionLaughs", kBillionLaughs},
        BadCase{"externalEntity",
                "<?xml version=\"1.0\"?><!DOCTYPE foo [<!ENTITY xxe SYSTEM "
                "\"file:///etc/passwd\">]><foo>&xxe;</foo>"},
        BadCase{"declaredButUnused", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>plain</a>"},
        BadCase{"parameterEntity",
                "<!DOCTYPE a [<!ENTITY % p SYSTEM \"http://example.com/evil.dtd\"> %p;]><a/>"},
        BadCase{"undeclaredWithExternalDtd",
                "<!DOCTYPE rss SYSTEM \"http://example.com/rss.dtd\"><rss>&nbsp;</rss>"},
        BadCase{"tooDeep", nested(kMaxXmlDepth + 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// The limit itself is allowed: kMaxXmlDepth levels are read, one more is refused.
TEST(Xml, NestingUpToTheLimitIsRead) {
    XmlResult r = parseXml(nested(kMaxXmlDepth));
    EXPECT_TRUE(r.ok) << r.error;
}

}  // namespace
