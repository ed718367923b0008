// The merchant lookup script: the three forms as the server receives them, and what each way of
// storing leaves in the merchant cache, answers that must leave it as it was included.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/merchants/MerchantCache.h"
#include "app/merchants/MerchantLookup.h"
#include "platform/headless/HeadlessHost.h"
#include "tests/support/Replies.h"

namespace {

using platform::Json;
using platform::ScriptedReply;
using replies::merchant;

// An empty nom becomes "Shop " plus the key, so shop("as9") is named "Shop as9". The comnum
// matters in one case below, where two items share an asnumber and 3 must give way to 33.
Json shop(const std::string& as, const std::string& nom = "", int comnum = 1000) {
    return merchant({.as = as, .nom = nom.empty() ? "Shop " + as : nom, .comnum = comnum});
}

class MerchantLookupTest : public ::testing::Test {
  protected:
    // The town is set so that its absence from a request proves something: the form test searches
    // the sent body for maVille, which would be a weak check with no town in the session.
    MerchantLookupTest() : ctx(host.platform()) { ctx.session.maville = "Selbrine"; }

    // The answer of the next json.php request.
    void answer(const std::string& body) { host.net().once("json.php", ScriptedReply::ok(body)); }
    void answerItems(const std::vector<Json>& items) { answer(replies::text(replies::commList(items))); }

    using LookupCall = std::optional<app::LookupResult>;
    // Sends a lookup, gives the headless host time to deliver the answer, and hands back what the
    // callback received. The result stays empty when the callback did not run, so tests assert on
    // it before they dereference it. If the callback ran twice, the later result would win.
    LookupCall run(const std::function<void(app::LookupFn)>& send) {
        std::optional<app::LookupResult> got;
        send([&](const app::LookupResult& r) { got = r; });
        host.advance(100);
        return got;
    }

    // The cache as "asnumber/nom", in table order.
    std::vector<std::string> cache() {
        // Rows are compared as a whole list, so a leftover row, a missing row and a changed order
        // each fail the same check.
        std::vector<std::string> out;
        for (auto& r : app::readCommerces(host.files)) out.push_back(r["asnumber"] + "/" + r["nom"]);
        return out;
    }
    // Fills the cache with as1 and as2.
    void seed() {
        // The seeding goes through a category lookup, which refills the table. Rows left by an
        // earlier case are therefore dropped, and seed() can be called again in a loop. A failing
        // ASSERT leaves seed() but not the test that called it.
        answerItems({shop("as1", "Un"), shop("as2", "Deux")});
        ASSERT_TRUE(run([&](app::LookupFn f) { app::lookupCategory(ctx, "101", "0", f); })->ok());
        ASSERT_EQ(cache(), (std::vector<std::string>{"as1/Un", "as2/Deux"}));
    }

    // The host must stay declared before the context: members are built in declaration order, and
    // ctx is constructed from host.platform().
    platform::HeadlessHost host;
    app::AppContext ctx;
};

TEST_F(MerchantLookupTest, TheThreeFormsReachTheServerInTheirOrderWithoutTheTown) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    // The expected city and version are taken from the context's own configuration, so the cases
    // hold whatever values it carries.
    const std::string city = ctx.config.citycode, vers = ctx.config.verscode;
    struct Case {
        const char* what;
        std::function<void()> send;
        // A vector of pairs, not a map, because the order of the fields is part of what is
        // compared and a map would sort it away.
        Fields fields;
    };
    // The one-merchant form names its key before the city and version, while the favourites form
    // puts those two first, numbers the keys from AS1 and ends with their count: three keys give
    // AS1, AS2, AS3 and nb=3. Keys holding & and + must come out as one unbroken value. The
    // callbacks are empty since these cases look at the request alone.
    const std::vector<Case> cases = {
        {"one merchant",
         [&] { app::lookupMerchant(ctx, "as20001", app::LookupStoring::RefillWithFirst, {}); },
         {{"whereFrom", "comm"}, {"as", "as20001"}, {"cityCode", city}, {"VERS", vers}}},
        {"an asnumber holding & and +",
         [&] { app::lookupMerchant(ctx, "as&1+2=3", app::LookupStoring::UpsertFirst, {}); },
         {{"whereFrom", "comm"}, {"as", "as&1+2=3"}, {"cityCode", city}, {"VERS", vers}}},
        {"one favourite",
         [&] { app::lookupFavourites(ctx, {"as7"}, {}); },
         {{"cityCode", city}, {"VERS", vers}, {"whereFrom", "fav"}, {"AS1", "as7"}, {"nb", "1"}}},
        {"three favourites in their order",
         [&] {
             app::lookupFavourites(ctx, {"as9", "as+1", "as3"}, {});
         },
         {{"cityCode", city},
          {"VERS", vers},
          {"whereFrom", "fav"},
          {"AS1", "as9"},
          {"AS2", "as+1"},
          {"AS3", "as3"},
          {"nb", "3"}}},
        {"the car parks",
         [&] { app::lookupCategory(ctx, "915", "0", {}); },
         {{"IDcat", "915"}, {"IDsscat", "0"}, {"cityCode", city}, {"VERS", vers}}},
        {"the loyalty merchants",
         [&] { app::lookupCategory(ctx, "998", "0", {}); },
         {{"IDcat", "998"}, {"IDsscat", "0"}, {"cityCode", city}, {"VERS", vers}}},
    };
    // A standing reply, unlike the one-shot replies of answer(), because the loop sends one
    // request per case. An empty object is a valid list without items.
    host.net().on("json.php", ScriptedReply::ok("{}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is cleared so that the count of one below covers this case and not the requests
        // before it.
        host.net().clearLog();
        c.send();
        host.advance(100);
        ASSERT_EQ(host.net().countTo("json.php"), 1u);
        const auto sent = *host.net().last("json.php");
        EXPECT_EQ(sent.url, ctx.config.RequestFolder() + "json.php");
        Fields got;
        for (const auto& f : sent.fields) got.emplace_back(f.key, f.value);
        EXPECT_EQ(got, c.fields);
        // Searched in the raw body as well as through the field list, so the town's name would be
        // caught anywhere in the text.
        EXPECT_EQ(sent.body.find("maVille"), std::string::npos);
    }
}

// An empty list of favourites is refused at once: the call returns false, no request leaves, and
// the callback is not run. The clock is advanced before the checks so that a request or callback
// merely delayed would still show.
TEST_F(MerchantLookupTest, NoFavouriteSendsNothing) {
    bool called = false;
    EXPECT_FALSE(app::lookupFavourites(ctx, {}, [&](const app::LookupResult&) { called = true; }));
    host.advance(100);
    EXPECT_EQ(host.net().countTo("json.php"), 0u);
    EXPECT_FALSE(called);
}

TEST_F(MerchantLookupTest, EachWayOfStoringLeavesWhatItsCallerReadsBack) {
    // One way of storing, tried on a cache that starts as as1 and as2. A refill must lose those
    // two rows, an upsert must keep them.
    struct Case {
        const char* what;
        std::vector<Json> items;
        std::function<void(app::LookupFn)> send;
        std::vector<std::string> cache;
        std::optional<std::string> readBack;                  // the one-merchant form's row found, by its nom
        // The default lets the cases that do not look at comnum leave the member out.
        std::optional<std::string> as3Number = std::nullopt;  // the `comnum` as3's row then holds
    };
    // In the second case as5 is asked for but as8 comes back: the row is stored under as8, so the
    // read by as5 finds nothing. In the favourites case as2 is rewritten in its old place, as3 is
    // appended, and as4, asked for but not answered, gets no row. In the repeated case as3 keeps
    // its first position but takes the name and comnum 33 of the third item.
    const std::vector<Case> cases = {
        {"a one-merchant refill keeps comm1 alone",
         {shop("as5", "Cinq"), shop("as6", "Six")},
         [&](app::LookupFn f) { app::lookupMerchant(ctx, "as5", app::LookupStoring::RefillWithFirst, f); },
         {"as5/Cinq"},
         "Cinq"},
        {"a one-merchant answer of another key is stored but not found",
         {shop("as8", "Huit")},
         [&](app::LookupFn f) { app::lookupMerchant(ctx, "as5", app::LookupStoring::RefillWithFirst, f); },
         {"as8/Huit"},
         std::nullopt},
        {"a one-merchant upsert adds comm1 alone",
         {shop("as5", "Cinq"), shop("as6", "Six")},
         [&](app::LookupFn f) { app::lookupMerchant(ctx, "as5", app::LookupStoring::UpsertFirst, f); },
         {"as1/Un", "as2/Deux", "as5/Cinq"},
         "Cinq"},
        {"a favourites upsert keeps the other rows and updates its own",
         {shop("as2", "Deux bis"), shop("as3", "Trois")},
         [&](app::LookupFn f) {
             app::lookupFavourites(ctx, {"as2", "as3", "as4"}, f);
         },
         {"as1/Un", "as2/Deux bis", "as3/Trois"},
         std::nullopt},
        {"a category refill keeps one row of a repeated asnumber, with the later values",
         {shop("as3", "Trois", 3), shop("as4", "Quatre"), shop("as3", "Trois encore", 33)},
         [&](app::LookupFn f) { app::lookupCategory(ctx, "915", "0", f); },
         {"as3/Trois encore", "as4/Quatre"},
         std::nullopt,
         "33"},
        {"an answer without items empties a refill",
         {},
         [&](app::LookupFn f) { app::lookupCategory(ctx, "998", "0", f); },
         {},
         std::nullopt},
        {"an answer without items adds nothing to an upsert",
         {},
         [&](app::LookupFn f) { app::lookupFavourites(ctx, {"as9"}, f); },
         {"as1/Un", "as2/Deux"},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seeding comes before the case's answer is scripted, because seed() sends a lookup of its
        // own and uses up a one-shot answer.
        seed();
        answerItems(c.items);
        auto got = run(c.send);
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->ok()) << got->failure;
        EXPECT_EQ(cache(), c.cache);
        // Turning the found row into an optional name lets one comparison cover both outcomes: the
        // right row found, or no row at all.
        EXPECT_EQ(got->merchant ? std::optional<std::string>((*got->merchant)["nom"]) : std::nullopt,
                  c.readBack);
        if (c.as3Number) {
            // A missing as3 row falls back to an empty one, whose comnum reads as "", so the
            // comparison fails cleanly instead of dereferencing nothing.
            EXPECT_EQ(app::readCommerce(host.files, "as3").value_or(platform::DbRow{})["comnum"],
                      *c.as3Number);
        }
    }
}

TEST_F(MerchantLookupTest, ItemsAreReadUpToTheFirstMissingNumber) {
    seed();
    // With comm3 absent, reading stops after comm2 and as4 is not stored. The two stored rows
    // equal the seeded ones, so the count of 2 is what shows that this answer was written.
    Json body = Json::object(
        {{"comm1", shop("as1", "Un")}, {"comm2", shop("as2", "Deux")}, {"comm4", shop("as4", "Quatre")}});
    answer(body.dump());
    auto got = run([&](app::LookupFn f) { app::lookupCategory(ctx, "101", "0", f); });
    ASSERT_TRUE(got && got->ok());
    EXPECT_EQ(got->stored.stored, 2u);
    EXPECT_EQ(cache(), (std::vector<std::string>{"as1/Un", "as2/Deux"}));
}

// The caller can read comm1 straight from the answer, by position, where index 13 holds the
// asnumber. This is separate from the merchant member, which is the row read back from the cache.
TEST_F(MerchantLookupTest, TheLoyaltyCardReadsComm1OfTheAnswer) {
    answerItems({shop("as5", "Cinq"), shop("as6", "Six")});
    auto got =
        run([&](app::LookupFn f) { app::lookupMerchant(ctx, "as5", app::LookupStoring::UpsertFirst, f); });
    ASSERT_TRUE(got && got->first());
    EXPECT_EQ((*got->first())[13], "as5");
    answer("{}");
    got = run([&](app::LookupFn f) { app::lookupMerchant(ctx, "as7", app::LookupStoring::UpsertFirst, f); });
    ASSERT_TRUE(got && got->ok());
    // An answer without items still succeeds, so ok() alone does not promise a first item: the
    // pointer is null and must be tested. as7 was not cached either, hence no merchant.
    EXPECT_EQ(got->first(), nullptr);
    EXPECT_FALSE(got->merchant);
}

// An answer that is not a merchant list, or no answer at all, is a failed request in each way of
// storing: nothing is written, the cached merchant stays readable.
TEST_F(MerchantLookupTest, AFailedRequestOrAnAnswerThatIsNoListKeepsTheCache) {
    struct Way {
        const char* what;
        std::function<void(app::LookupFn)> send;
    };
    // Both one-merchant ways ask for as1, which the seed has stored, so a row is there to be read
    // back after the failure.
    const std::vector<Way> ways = {
        {"one-merchant refill",
         [&](app::LookupFn f) { app::lookupMerchant(ctx, "as1", app::LookupStoring::RefillWithFirst, f); }},
        {"one-merchant upsert",
         [&](app::LookupFn f) { app::lookupMerchant(ctx, "as1", app::LookupStoring::UpsertFirst, f); }},
        {"favourites upsert", [&](app::LookupFn f) { app::lookupFavourites(ctx, {"as1"}, f); }},
        {"category refill", [&](app::LookupFn f) { app::lookupCategory(ctx, "915", "0", f); }},
    };
    struct Answer {
        const char* what;
        ScriptedReply reply;
    };
    // Some answers carry a well-formed merchant as9 in the wrong wrapping: a bare array, or a
    // proper list under status 500. Neither may reach the cache. The error object is JSON too, but
    // unlike "{}" it counts as a failure, not as an empty list.
    const std::vector<Answer> answers = {
        {"text that is not JSON", ScriptedReply::ok("<html>Erreur</html>")},
        {"a JSON array", ScriptedReply::ok("[" + shop("as9").dump() + "]")},
        {"the server's error object", ScriptedReply::ok(R"({"erreur":"base indisponible"})")},
        {"an empty body", ScriptedReply::ok("")},
        {"a cut-off body", ScriptedReply::broken()},
        {"a server error", ScriptedReply::httpStatus(500, replies::text(replies::commList({shop("as9")})))},
        {"no network", ScriptedReply::failure()},
    };
    // Seeded once, outside the loops: no case may write, so a row changed by one failure would
    // also show in those after it.
    seed();
    for (const Way& w : ways) {
        for (const Answer& a : answers) {
            SCOPED_TRACE(std::string(w.what) + ", " + a.what);
            host.net().once("json.php", a.reply);
            auto got = run(w.send);
            ASSERT_TRUE(got);
            EXPECT_FALSE(got->ok());
            EXPECT_EQ(cache(), (std::vector<std::string>{"as1/Un", "as2/Deux"}));
            // A prefix test on the label picks out the two one-merchant ways. For them a failed
            // result still carries the cached row, so a caller can show the merchant while ok() is
            // false.
            if (std::string(w.what).rfind("one-merchant", 0) == 0) {
                ASSERT_TRUE(got->merchant) << "the cached row is read back";
                EXPECT_EQ((*got->merchant)["nom"], "Un");
            }
        }
    }
}

}  // namespace
