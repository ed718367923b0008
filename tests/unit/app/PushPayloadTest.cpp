/*
 * Runs app::pushedItem over a table of push payloads and checks which item, if any, comes out of
 * each. A row pairs a payload with the kind, slot, suffix, id and file expected of it, and one
 * parameterised body does the comparing. The table and scene are worked out from the kind in that
 * body, so rows do not carry them.
 */
#include <gtest/gtest.h>

#include "app/ContentSlots.h"
#include "app/push/PushPayload.h"

namespace {

using app::PushedItem;
using platform::Json;

// Rows fill this by position, so the member order matters. Rows expecting None leave the strings
// out; they stay empty and are not compared.
struct PayloadCase {
    std::string name;
    Json custom;
    PushedItem::Kind kind;
    std::string slot, suffix, id, file;
};

class PushedItemOf : public ::testing::TestWithParam<PayloadCase> {
  protected:
    // Left as constructed, so the channels the rows expect are those ContentSlots starts with.
    app::ContentSlots slots;
};

TEST_P(PushedItemOf, ChecksKindChannelAndNumberBeforeNamingASlot) {
    const auto& c = GetParam();
    const PushedItem item = app::pushedItem(slots, c.custom);
    // Fatal, because comparing the other fields of an item of the wrong kind would only add noise.
    ASSERT_EQ(item.kind, c.kind);
    if (c.kind == PushedItem::Kind::None) return;
    EXPECT_EQ(item.slot, c.slot);
    EXPECT_EQ(item.suffix, c.suffix);
    EXPECT_EQ(item.id, c.id);
    EXPECT_EQ(item.file, c.file);
    EXPECT_EQ(item.table, c.kind == PushedItem::Kind::Deal ? "mybonsplans" : "myactualites");
    EXPECT_EQ(item.scene,
              c.kind == PushedItem::Kind::Deal ? "PAGE_BonsPlans_Fiche" : "PAGE_Actualites_Fiche");
}

// The parameters are Json, not strings, so that a row can send "2" or 2 for the same member.
Json payload(Json typebp, Json actnumber, Json id) {
    return Json{{"titre", "T"}, {"message", "M"}, {"typebp", typebp}, {"actnumber", actnumber}, {"id", id}};
}

using K = PushedItem::Kind;

// Channel 1 has an empty suffix and a plain file name: "act" with "1" gives a1 and actu.sqlite,
// while "3" gives a3 and actu3.sqlite.
INSTANTIATE_TEST_SUITE_P(
    Cases, PushedItemOf,
    ::testing::Values(
        PayloadCase{"DealFirstChannel", payload("bp", "1", "512"), K::Deal, "a1", "", "512", "bp.sqlite"},
        PayloadCase{"DealSecondChannel", payload("bp", "2", "512"), K::Deal, "a2", "2", "512", "bp2.sqlite"},
        PayloadCase{"NewsThirdChannel", payload("act", "3", "77"), K::News, "a3", "3", "77", "actu3.sqlite"},
        PayloadCase{"NewsFirstChannel", payload("act", "1", "77"), K::News, "a1", "", "77", "actu.sqlite"},
        // Numbers may come as JSON numbers; the number is written in decimal.
        PayloadCase{"NumbersAsNumbers", payload("bp", 2, 512), K::Deal, "a2", "2", "512", "bp2.sqlite"},
        PayloadCase{"LeadingZeros", payload("act", " 2 ", "0077"), K::News, "a2", "2", "77", "actu2.sqlite"},
        // A channel the settings do not hold for that kind names no file, table or counter.
        PayloadCase{"NoThirdDealChannel", payload("bp", "3", "512"), K::None},
        PayloadCase{"NoFourthNewsChannel", payload("act", "4", "77"), K::None},
        PayloadCase{"ChannelZero", payload("bp", "0", "512"), K::None},
        PayloadCase{"ChannelPath", payload("act", "1/../../x", "77"), K::None},
        PayloadCase{"EmptyChannel", payload("bp", "", "512"), K::None},
        PayloadCase{"OtherKind", payload("info", "1", "512"), K::None},
        PayloadCase{"NumberNotANumber", payload("bp", "1", "12; DROP TABLE"), K::None},
        PayloadCase{"NumberWithFraction", payload("bp", "1", "12.5"), K::None},
        // Beyond int64 the number is no item number (read as int64 it wrapped to -1).
        PayloadCase{"NumberBeyondInt64", payload("bp", "1", Json(18446744073709551615ull)), K::None},
        PayloadCase{"NumberMissing", Json{{"typebp", "bp"}, {"actnumber", "1"}}, K::None},
        PayloadCase{"NotAnObject", Json::array({"bp", "1", "512"}), K::None}),
    [](const auto& info) { return info.param.name; });

}  // namespace
