// The demo loyalty service over loopback: the query read as the app writes it, the account's Basic
// credential, the members' answers in both forms with and without a declaration, the balance at one
// shop or "3008", the error answers; and the fixture members holding the cases the app must handle.

#include <pugixml.hpp>

#include <set>

#include "demo/Fixture.h"
#include "tests/integration/demo/DemoClient.h"

using namespace demotest;

namespace {

// Posts search and show queries to the loyalty service and reads its XML answers, then checks the
// fixture members behind them without a server. details() builds the member element of a query,
// call() sends the query and parses the reply, and XmlAnswer picks out the error code or the
// members' fields. The query pieces are kept already encoded, so that a test decides exactly what
// is sent. A refusal may come with status 200, so the tests look at the errorCode in the document
// and at the X-Demo-Error header, not at the status alone.
const std::string kCredential = "Basic U0IIQlIFXkKLWjC5GkM8l8PzJISwPtk2kFot";  // SELBRINEA73420;selapp:kvmzq

// The query's fixed parts after hex_encode.
const std::string kSearch = "format=xml&d=%3cadelyaapicall%20action=%27search%27%20%2f%3e&details=";
// Differs from kSearch in the action alone. Both end in "details=", so the output of details() is
// appended directly, and the keys must stay in this order: another order is refused with 2001.
const std::string kShow = "format=xml&d=%3cadelyaapicall%20action=%27show%27%20%2f%3e&details=";

// A details element after hex_encode, of fields whose values are already escaped and percent-encoded.
std::string details(const std::vector<std::pair<std::string, std::string>>& fields) {
    // The field idAlpha with value X gives %3cidAlpha%3eX%3c%2fidAlpha%3e between the two
    // FidelityMember tags. Values are inserted untouched, so a raw "&" in one would split the
    // query.
    std::string out = "%3cFidelityMember%3e";
    for (const auto& [tag, value] : fields) {
        // The shop's number sits inside a group element, the same place where entries() reads it
        // in the answers.
        if (tag == "idExternal")
            out += "%3cgroup%3e%3cidExternal%3e" + value + "%3c%2fidExternal%3e%3c%2fgroup%3e";
        else
            out += "%3c" + tag + "%3e" + value + "%3c%2f" + tag + "%3e";
    }
    return out + "%3c%2fFidelityMember%3e";
}

// One reply of the service. Nodes are handles into doc, so they are valid only while the answer
// lives; a test that walks the nodes keeps the pointer from call() in a variable. Without a parsed
// document root() is an empty node, and the readers below return empty values.
struct XmlAnswer {
    int status = 0;
    std::string body, refusal;
    pugi::xml_document doc;
    pugi::xml_node root() const { return doc.document_element(); }
    std::string rootName() const { return root().name(); }
    // The error answer's errorCode, "" when it is no error answer.
    std::string errorCode() const {
        // The first child must be a code element holding ERROR. A successful search also starts
        // with a code, but its OK gives "" here, as does a list of members.
        if (std::string(root().first_child().name()) != "code" ||
            std::string(root().first_child().child_value()) != "ERROR")
            return "";
        return root().child("errorCode").child_value();
    }
    // Gives one value per member in document order, whether the root is a list or a single member.
    // A missing field gives "", so positions still match the entries; any other root gives no
    // values at all.
    std::vector<std::string> entries(const char* field) const {
        std::vector<std::string> out;
        auto read = [&](pugi::xml_node m) {
            out.push_back(std::string(field) == "idExternal" ? m.child("group").child_value("idExternal")
                                                             : m.child_value(field));
        };
        if (rootName() == "list")
            for (auto m : root().children("FidelityMember")) read(m);
        else if (rootName() == "FidelityMember")
            read(root());
        return out;
    }
};

class LoyaltyService : public DemoServerTest {
  protected:
    void SetUp() override {
        // Must come first: it starts the server and fills addresses_. The trailing slash is then
        // cut off, because the client takes only scheme, host and port.
        DemoServerTest::SetUp();
        loyalty_ =
            std::make_unique<httplib::Client>(addresses_.loyalty.substr(0, addresses_.loyalty.size() - 1));
    }

    // Sends a POST whose parameters are all in the query; the body is normally empty. An empty
    // authorization leaves the header out altogether, which is not the same as a wrong one. When
    // no reply comes the status stays 0.
    std::unique_ptr<XmlAnswer> call(const std::string& query, const std::string& authorization = kCredential,
                                    const std::string& body = "") {
        httplib::Headers h;
        if (!authorization.empty()) h.emplace("Authorization", authorization);
        auto r = loyalty_->Post("/apiv1/webapi.do?" + query, h, body, "text/plain");
        auto a = std::make_unique<XmlAnswer>();
        if (!r) return a;
        a->status = r->status;
        a->body = r->body;
        a->refusal = r->get_header_value("X-Demo-Error");
        // Only a 200 is parsed, and it must be well-formed XML of the right type. After any other
        // status doc stays empty, so errorCode() returns "".
        if (r->status == 200) {
            EXPECT_EQ(r->get_header_value("Content-Type"), "text/xml; charset=utf-8");
            EXPECT_TRUE(a->doc.load_string(r->body.c_str())) << r->body;
        }
        return a;
    }

    std::unique_ptr<httplib::Client> loyalty_;
};

const std::string kCamille = details({{"email", "camille.roux%40exemple.fr"}, {"cardNumber", "4848000123"}});

TEST_F(LoyaltyService, ChecksTheAccountsBasicCredential) {
    struct Case {
        std::string authorization, refusal;
    };
    // All four are answered with 200 and errorCode 1001; only the X-Demo-Error header tells a
    // missing credential from a wrong one. The last case is the right value without the word
    // "Basic" before it.
    for (const Case& c :
         {Case{"", "no Authorization header"},
          Case{"Basic U0VMQlJJTkVBNzM0MjA7c2VsYXBwOnh4eHh4", "wrong credential"},
          Case{"Basic U0VMQlJJTkVBNzM0MjA6c2VsYXBwOmt2bXpx", "wrong credential"},  // ":" for ";"
          Case{"U0IIQlIFXkKLWjC5GkM8l8PzJISwPtk2kFot", "wrong credential"}}) {
        auto a = call(kSearch + kCamille, c.authorization);
        EXPECT_EQ(a->status, 200);
        EXPECT_EQ(a->errorCode(), "1001") << c.authorization;
        EXPECT_EQ(a->refusal, c.refusal);
    }
    auto ok = call(kSearch + kCamille);
    EXPECT_EQ(std::string(ok->root().child_value("code")), "OK") << ok->body;
    EXPECT_EQ(ok->refusal, "");
}

TEST_F(LoyaltyService, SearchFindsAMemberByEmailAndCardNumberAsTyped) {
    // Every character that could end an element or a value, escaped then percent-encoded.
    const std::string tricky = "o%26%2339%3Bneil%2Bfid%26amp%3Bco%3D2%2350%25%26lt%3Bb%40exemple.fr";
    struct Case {
        std::string details, code, errorCode;
    };
    // Values are decoded twice, first the percent-encoding and then the XML escapes: %26%2339%3B
    // becomes &#39; and then an apostrophe. The comparison is exact, so capitals in the address, a
    // last digit of 4 for 3 or a blank for the plus all end in 3002.
    for (const Case& c : {
             Case{kCamille, "OK", ""},
             Case{details({{"email", tricky}, {"cardNumber", "4848000789"}}), "OK", ""},
             Case{details({{"email", "camille.roux%40exemple.fr"}, {"cardNumber", "4848000124"}}), "ERROR",
                  "3002"},
             Case{details({{"email", "CAMILLE.ROUX%40exemple.fr"}, {"cardNumber", "4848000123"}}), "ERROR",
                  "3002"},
             // A raw "+" is read as a plus, not as a blank.
             Case{details({{"email", "o%26%2339%3Bneil+fid%26amp%3Bco%3D2%2350%25%26lt%3Bb%40exemple.fr"},
                           {"cardNumber", "4848000789"}}),
                  "OK", ""},
             Case{details({{"email", "o%26%2339%3Bneil%20fid%26amp%3Bco%3D2%2350%25%26lt%3Bb%40exemple.fr"},
                           {"cardNumber", "4848000789"}}),
                  "ERROR", "3002"},
         }) {
        auto a = call(kSearch + c.details);
        // Success and error both start with the code element, so the first child serves for both.
        EXPECT_EQ(std::string(a->root().first_child().child_value()), c.code) << c.details << "\n" << a->body;
        EXPECT_EQ(a->errorCode(), c.errorCode);
    }
}

TEST_F(LoyaltyService, ShowAnswersEachMemberInItsFormWithOrWithoutADeclaration) {
    struct Case {
        std::string details, rootName;
        bool declaration;
        std::vector<std::string> groups;
    };
    // The expected groups of this member, in the order of the answer. The length of the list is
    // used again below.
    const std::vector<std::string> camille = {"4848", "1201", "1202", "1203", "1204", "1205", "1206", "1207"};
    // The last two members both have a single programme, yet one comes as a bare FidelityMember
    // and the other as a list of one. The form therefore cannot be told from the number of
    // entries.
    for (const Case& c : {
             Case{kCamille, "list", true, camille},
             Case{details({{"idAlpha", "ADL7F3K2M9"}}), "list", true, camille},
             Case{details({{"idAlpha", "ADL2Q8W4N6"}}), "list", false, {"4848", "1301", "1302", "1303"}},
             Case{details({{"idAlpha", "ADL9X5R1T3"}}), "FidelityMember", true, {"4848"}},
             Case{details({{"idAlpha", "ADL4H6J8K2"}}), "list", true, {"4848"}},
         }) {
        auto a = call(kShow + c.details);
        EXPECT_EQ(a->rootName(), c.rootName) << a->body;
        // Looked up in the raw text, because root() skips the declaration and returns the first
        // element.
        EXPECT_EQ(a->body.starts_with("<?xml"), c.declaration) << a->body;
        std::vector<std::string> groups;
        // In the single form the member is the root itself, so it is found among the children of
        // the document, not of the root.
        for (auto m : a->rootName() == "list" ? a->root().children("FidelityMember")
                                              : a->doc.children("FidelityMember"))
            groups.push_back(m.child("group").child_value("id"));
        EXPECT_EQ(groups, c.groups) << c.details;
    }
    auto camilleList = call(kShow + kCamille);
    // Every entry repeats the member's idAlpha, so eight groups give eight equal values.
    EXPECT_EQ(camilleList->entries("idAlpha"), std::vector<std::string>(camille.size(), "ADL7F3K2M9"));
    EXPECT_EQ(camilleList->entries("cardnumber").front(), "4848000123");
    // An entry without a shop gives "" and keeps its place, and the numbers keep the capitals or
    // small letters of the answer.
    EXPECT_EQ(
        camilleList->entries("idExternal"),
        (std::vector<std::string>{"", "AS20005", "as20012", "as20064", "as20009", "", "as29990", "as20016"}));
    EXPECT_EQ(call(kShow + details({{"idAlpha", "ADL0000000"}}))->errorCode(), "3004");
}

TEST_F(LoyaltyService, BalanceIsTheEntryAtTheShopOr3008) {
    struct Case {
        std::string idAlpha, asnumber, errorCode, nbPoint, nbCredit;
    };
    // The shop number is matched without regard to case. An unknown member is 3004, even with a
    // shop that exists, while a known member without an entry at the shop is 3008.
    for (const Case& c : {
             Case{"ADL7F3K2M9", "as20005", "", "3", "0"},  // written "AS20005" by the service
             Case{"ADL7F3K2M9", "AS20005", "", "3", "0"},
             Case{"ADL7F3K2M9", "as20012", "", "0", "2.5"},
             Case{"ADL7F3K2M9", "as20009", "", "0", "0"},    // a programme without balance yet
             Case{"ADL7F3K2M9", "as20024", "3008", "", ""},  // a shop of its own programme: none there
             Case{"ADL7F3K2M9", "", "3008", "", ""},         // the collective card is tied to no shop
             Case{"ADL2Q8W4N6", "as20040", "", "7", "0"},
             Case{"ADL2Q8W4N6", "as20051", "", "2", "5"},
             Case{"ADL2Q8W4N6", "as20005", "3008", "", ""},
             Case{"ADL0000000", "as20005", "3004", "", ""},
         }) {
        auto a = call(kShow + details({{"idAlpha", c.idAlpha}, {"idExternal", c.asnumber}}));
        EXPECT_EQ(a->errorCode(), c.errorCode) << c.idAlpha << " " << c.asnumber << "\n" << a->body;
        // An error answer has the root "result" and carries no balance, so the checks below do not
        // apply to it.
        if (!c.errorCode.empty()) {
            EXPECT_EQ(a->rootName(), "result");
            continue;
        }
        // With a shop in the query the answer is a single member, even for one whose full answer
        // is a list. Balances are compared as text, so "2.5" must be spelled just so.
        EXPECT_EQ(a->rootName(), "FidelityMember");
        EXPECT_EQ(std::string(a->root().child_value("nbPoint")), c.nbPoint);
        EXPECT_EQ(std::string(a->root().child_value("nbCredit")), c.nbCredit);
    }
    // The error answer: code, message, errorCode, in that order.
    auto none = call(kShow + details({{"idAlpha", "ADL7F3K2M9"}, {"idExternal", "as20024"}}));
    // The order matters to errorCode() above, which recognises an error by its first child.
    std::vector<std::string> children;
    for (auto c : none->root().children()) children.push_back(c.name());
    EXPECT_EQ(children, (std::vector<std::string>{"code", "message", "errorCode"}));
}

TEST_F(LoyaltyService, RefusesRequestsItCannotRead) {
    struct Case {
        const char* what;
        std::string query, body;
        int status;
        std::string errorCode;
    };
    // Each case changes one thing in a query that would otherwise be accepted. In the one with the
    // raw ampersand, "A&B" ends the details value after the A and turns the rest into a further
    // key.
    for (const Case& c : {
             Case{"lower-case cardnumber",
                  kSearch + details({{"email", "camille.roux%40exemple.fr"}, {"cardnumber", "4848000123"}}),
                  "", 200, "2001"},
             Case{"keys in another order",
                  "d=%3cadelyaapicall%20action=%27show%27%20%2f%3e&format=xml&details=" +
                      details({{"idAlpha", "ADL7F3K2M9"}}),
                  "", 200, "2001"},
             Case{"json format",
                  "format=json&d=%3cadelyaapicall%20action=%27show%27%20%2f%3e&details=" +
                      details({{"idAlpha", "ADL7F3K2M9"}}),
                  "", 200, "2001"},
             Case{"unknown action",
                  "format=xml&d=%3cadelyaapicall%20action=%27delete%27%20%2f%3e&details=" +
                      details({{"idAlpha", "ADL7F3K2M9"}}),
                  "", 200, "2001"},
             Case{"search by idAlpha", kSearch + details({{"idAlpha", "ADL7F3K2M9"}}), "", 200, "2001"},
             Case{"details not XML", kShow + "%3cFidelityMember%3e%3cidAlpha%3eX", "", 200, "2001"},
             Case{"raw ampersand in a value adds a key",
                  kShow + "%3cFidelityMember%3e%3cidAlpha%3eA&B%3c%2fidAlpha%3e%3c%2fFidelityMember%3e", "",
                  200, "2001"},
             Case{"a body", kShow + details({{"idAlpha", "ADL7F3K2M9"}}), "idAlpha=ADL7F3K2M9", 400, ""},
         }) {
        auto a = call(c.query, kCredential, c.body);
        EXPECT_EQ(a->status, c.status) << c.what;
        // The request with a body gets 400, and call() parses no document for it, so there is no
        // errorCode to compare.
        if (c.status == 200) {
            EXPECT_EQ(a->errorCode(), c.errorCode) << c.what << "\n" << a->body;
        }
        EXPECT_NE(a->refusal, "") << c.what;
    }
    // The same query sent as a GET is not found: the service answers to POST only.
    HostClient get(addresses_.loyalty);
    EXPECT_EQ(get.get("/apiv1/webapi.do?" + kShow + details({{"idAlpha", "ADL7F3K2M9"}})).status, 404);
}

// The fixture members hold what the app must cope with, at the edition's loyalty shops.
TEST(LoyaltyFixture, MembersHoldTheCasesAtTheEditionsLoyaltyShops) {
    const demo::Fixture fx = demo::Fixture::load(std::string(TAVELO_SOURCE_DIR) + "/demo/fixtures");
    // Collects a label for each special case met; the comparison after the loop fails if one of
    // the five never turned up.
    std::set<std::string> seen;
    int membersWithShopBalances = 0;
    bool singleForm = false, listForm = false, withDeclaration = false, withoutDeclaration = false;
    for (const auto& m : fx.loyalty.members) {
        // Stops the test here, because front() on an empty list is undefined.
        ASSERT_FALSE(m.programmes.empty());
        EXPECT_EQ(m.programmes.front().group, "4848") << m.idAlpha << ": the collective card comes first";
        (m.listForm ? listForm : singleForm) = true;
        (m.declaration ? withDeclaration : withoutDeclaration) = true;
        bool shopBalance = false;
        // Starts at 1 to leave out the collective card, already checked as the first entry.
        for (std::size_t i = 1; i < m.programmes.size(); ++i) {
            const auto& p = m.programmes[i];
            // Tested before the two early exits below, so an entry without a shop, or with an
            // unknown one, can supply this case too.
            if (p.nbPoint == "0" && p.nbCredit == "0") seen.insert("zero balances");
            if (p.idExternal.empty()) {
                seen.insert("empty idExternal");
                continue;
            }
            // find_first_of looks for either letter, so one capital is enough: "AS20005" counts
            // and "as20012" does not.
            if (p.idExternal.find_first_of("AS") != std::string::npos) seen.insert("AS in capitals");
            const demo::Merchant* shop = fx.merchantByAs(demo::asnumberOf(p.idExternal));
            if (!shop) {
                seen.insert("shop unknown to the server");
                continue;
            }
            EXPECT_TRUE(shop->hasLoyalty()) << p.idExternal;
            EXPECT_EQ(shop->nom, p.salesDescr) << p.idExternal;
            // A balance at such a shop is not counted towards shopBalance, even when it is not
            // zero.
            if (shop->fidind == "--") {
                seen.insert("fidind --");
            } else if (p.nbPoint != "0" || p.nbCredit != "0") {
                shopBalance = true;
            }
        }
        // Adds 0 or 1, so a member with balances at several shops still counts once.
        membersWithShopBalances += shopBalance;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"zero balances", "empty idExternal", "AS in capitals",
                                           "shop unknown to the server", "fidind --"}));
    EXPECT_GE(membersWithShopBalances, 2);
    EXPECT_TRUE(singleForm && listForm && withDeclaration && withoutDeclaration);
    // Ties the constant of these tests to the account in the fixture: if either changes alone,
    // this line fails.
    EXPECT_EQ(fx.loyalty.authorization(), kCredential);
}

}  // namespace
