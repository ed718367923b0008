// The pass scripts over loopback: the deals reserved for the tourism pass (whole DealArrays from
// json_bp_multiV.php) and for the members (positions 1 to 11 from json_bonplan.php), dated from the
// server's today, and the notices of an accepted code, checked against the pass's feed.

#include "tests/integration/demo/DemoClient.h"

using namespace demotest;

namespace {

class PassScripts : public DemoServerTest {
  protected:
    std::vector<Json> reserved(const std::string& script, const std::string& type) {
        return commItems(scriptJson(script, "FROMwhere=PAGE_BonsPlans&" + common() + "&type=" + type));
    }
};

}  // namespace

TEST_F(PassScripts, TheReservedDealsOfEachPassAreDatedFromToday) {
    struct Case {
        const char* name;
        std::string script, type;
        std::size_t positions;
    };
    for (const Case& c : {Case{"tourism", "json_bp_multiV.php", "tourisme", 19},
                          Case{"member", "json_bonplan.php", "adh", 11},
                          Case{"congress", "json_bonplan.php", "congres", 11}}) {
        SCOPED_TRACE(c.name);
        const auto items = reserved(c.script, c.type);
        ASSERT_GE(items.size(), 25u);
        std::size_t endingToday = 0, withPicture = 0;
        for (const Json& d : items) {
            ASSERT_TRUE(d.is_array());
            EXPECT_EQ(d.size(), c.positions);
            endingToday += d.at(10) == "13 03 2024";
            withPicture += d.at(7).get<std::string>().rfind("http", 0) == 0;
        }
        EXPECT_GE(endingToday, 2u);
        EXPECT_EQ(withPicture, items.size());
    }
    // Two passes, two sets of deals.
    EXPECT_NE(reserved("json_bp_multiV.php", "tourisme").at(0).at(0),
              reserved("json_bonplan.php", "adh").at(0).at(0));
}

TEST_F(PassScripts, ATourismRequestNeedsItsTypeAndNoTown) {
    // The shops' deals still answer their own form, with the town.
    EXPECT_FALSE(commItems(scriptJson("json_bp_multiV.php",
                                      "FROMwhere=PAGE_BonsPlans&" + common() + "&maVille=Toutes"))
                     .empty());
    const Answer unknown = script("json_bonplan.php", "FROMwhere=PAGE_BonsPlans&" + common() + "&type=autre");
    EXPECT_TRUE(unknown.body.empty());
    EXPECT_FALSE(unknown.header("X-Demo-Error").empty());
}

TEST_F(PassScripts, TheNoticesCheckTheCodeAgainstTheirFeed) {
    struct Case {
        std::string script, code, retour;
    };
    for (const Case& c :
         {Case{"json_tourisme.php", "LAC-SEL", "ok"}, Case{"json_tourisme.php", "lac-sel", "code inconnu"},
          Case{"json_tourisme.php", "UCS-ADH", "code inconnu"}, Case{"json_tourisme.php", "selbpa", "ok"},
          Case{"json_adh.php", "UCS-ADH", "ok"}, Case{"json_adh.php", "UCS-PART", "ok"},
          Case{"json_adh.php", "LAC-SEL", "code inconnu"}}) {
        SCOPED_TRACE(c.script + " " + c.code);
        const Json answer = scriptJson(c.script, "cityCode=selbrine&code=" + c.code);
        EXPECT_EQ(answer.value("retour", ""), c.retour);
    }
    // A notice without its code is refused.
    EXPECT_TRUE(script("json_adh.php", "cityCode=selbrine").body.empty());
}
