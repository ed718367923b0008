// The start-up scripts over loopback: app options and its switches, the contest check, the category tree,
// the deals and news of every channel, and the refusal of requests that lack what the scripts need.

#include <set>

#include "tests/integration/demo/DemoClient.h"

using namespace demotest;

namespace {

// Sends the requests the app makes at start-up and compares each reply with the fixture edition:
// its blocks, array sizes, value types and links between replies. Most tests read the items
// through `commItems`; some change a server switch or the clock and ask again. A table of
// `Refusal` entries then feeds one parameterised test with faulty requests, and the last test
// looks at the connection instead of the content. This constant is the complete body for the
// options script, and the first entries of that table are the same body with one field dropped or
// altered.
const std::string kOptions = "FROMwhere=PAGE_Actu&cityCode=selbrine&VERS=20231019&no=bzmayti";

// Adds nothing to the base fixture; it gives the tests their suite name, which the connection test
// at the end shares.
class StartupScripts : public DemoServerTest {};

TEST_F(StartupScripts, OptionsCarryEveryBlockWithTheirTypes) {
    Json o = scriptJson("json_options_multiV.php", kOptions);
    for (const char* block : {"maj", "infoville", "passtourisme", "passadh", "catalog", "commerces",
                              "multivilles", "nouvHorairesTuile", "parking", "accueilOptions", "actu", "bp"})
        EXPECT_TRUE(o.contains(block)) << block;
    // The type is checked apart from the value, since the number 0 and the text "0" are different
    // things in JSON.
    EXPECT_TRUE(o["maj"]["needMaj"].is_number_integer());
    EXPECT_EQ(o["maj"]["needMaj"], 0);
    EXPECT_TRUE(o["infoville"]["affCheqKdo"].is_boolean());
    EXPECT_EQ(o["catalog"]["go"], true);
    // The merchant count is a lower bound, so fixture merchants can be added without touching the
    // test.
    EXPECT_GE(o["commerces"]["nb"].get<int>(), 300);
    EXPECT_EQ(o["multivilles"]["go"], false);
    // The editorial address holds an apostrophe, written in its wire form.
    EXPECT_NE(o["infoville"]["adresse"].get<std::string>().find("l@$@H"), std::string::npos);

    // Home options: HomeOptions of every kind, with six images on this server.
    std::set<std::string> kinds;
    // The kinds are gathered over the whole array and compared at the end, which proves both that
    // each expected kind occurs and that no other does.
    for (const auto& h : o["accueilOptions"]) {
        kinds.insert(h["actu"].get<std::string>());
        EXPECT_TRUE(h["go"].is_boolean());
        for (const char* img : {"accueil1x", "accueil2x", "accueil4x", "picto1x", "picto2x", "picto4x"}) {
            std::string url = h[img].get<std::string>();
            // Each image address must start with this server's own base, so that the page never
            // fetches from elsewhere, and the next check makes sure the file is really there.
            EXPECT_EQ(url.rfind(addresses_.www, 0), 0u) << url;
            EXPECT_EQ(www_->getAddress(url).status, 200) << url;
        }
        for (const char* c : {"r", "g", "b"}) EXPECT_TRUE(h["color"][c].is_number_integer());
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"pageoption", "linkoption", "linkappoption", "catoption"}));

    // The extra channels are on, with their titles, colours and images.
    for (const auto& slot : {o["actu"]["actuBis"], o["actu"]["actuTer"], o["bp"]["bpBis"]}) {
        // "go" is a boolean, whereas "bpbiscat" further down is the text "on"; the two kinds of
        // switch are not interchangeable.
        EXPECT_EQ(slot["go"], true);
        EXPECT_FALSE(slot["titre"].get<std::string>().empty());
        EXPECT_TRUE(slot.contains("picto4x"));
    }
    EXPECT_EQ(o["bp"]["bpBis"]["bpbiscat"], "on");
}

TEST_F(StartupScripts, OptionSwitchesChangeTheReply) {
    // The switches are set on a server that is already running and must show in the next reply,
    // without a restart.
    server_->setUpdateRequired(true);
    server_->setMultiTown(true);
    server_->setExtraSlots(false);
    Json o = scriptJson("json_options_multiV.php", kOptions);
    EXPECT_EQ(o["maj"]["needMaj"], 1);
    EXPECT_EQ(o["multivilles"]["go"], true);
    // JSON arrays compare in order, so the towns must come in this sequence.
    EXPECT_EQ(o["multivilles"]["villes"], Json::array({"Selbrine", "Varonne", "Castel-Mirande"}));
    // A channel that is switched off keeps its block and only turns "go" to false, so a reader can
    // look it up in either case.
    EXPECT_EQ(o["actu"]["actuBis"]["go"], false);
    EXPECT_EQ(o["actu"]["actuTer"]["go"], false);
    EXPECT_EQ(o["bp"]["bpBis"]["go"], false);
}

TEST_F(StartupScripts, ContestCheckAnswersOuiOrNonAsFirstElement) {
    // "jcconcours=1" is the marker of this request; the same form without it is refused.
    std::string body = "whereFrom=tavelojc&jcconcours=1&" + common();
    EXPECT_EQ(commItems(scriptJson("jsonjc.php", body)).at(0).at(0), "oui");
    // The same body is sent again, so only the switch can account for the changed answer.
    server_->setContestRunning(false);
    EXPECT_EQ(commItems(scriptJson("jsonjc.php", body)).at(0).at(0), "non");
}

TEST_F(StartupScripts, CategoriesAreCategoryArraysWithConsistentCounts) {
    Json reply = scriptJson("json_cat_multiV.php", common() + "&maVille=Toutes");
    auto cats = commItems(reply);
    ASSERT_GE(cats.size(), 12u);
    // `commItems` returns what it can reach from the reply; if the sizes differ, an item sits
    // under a key outside the numbering and a client would miss it.
    EXPECT_EQ(reply.size(), cats.size()) << "every item is reachable from comm1";
    std::set<std::string> names;
    bool withoutSub = false;
    for (const auto& c : cats) {
        // A category holds its number, its name, a map of sub-categories and its count of
        // merchants, in that order.
        ASSERT_EQ(c.size(), 4u);
        EXPECT_TRUE(c[0].is_number_integer());
        names.insert(c[1].get<std::string>());
        // The map holds three parallel objects for names, numbers and counts, whose keys are the
        // texts "1" to "k" and not array indexes from 0.
        const Json& map = c[2];
        int k = static_cast<int>(map["sscatnom"].size());
        // One category lists its merchants without any sub-category.
        if (k == 0) {
            // The name is compared in its wire form, where "@$@" stands for the apostrophe of
            // "d'art".
            EXPECT_EQ(c[1], "Artisans d@$@art");
            EXPECT_GT(c[3].get<int>(), 0);
            withoutSub = true;
            continue;
        }
        // Adds up the sub-category counts, to be compared with the category's own count at
        // position 3.
        int sum = 0;
        for (int i = 1; i <= k; ++i) {
            std::string key = std::to_string(i);
            EXPECT_TRUE(map["sscatnom"][key].is_string());
            EXPECT_TRUE(map["sscatid"][key].is_number_integer());
            sum += map["sscatnbc"][key].get<int>();
        }
        // Together with the lookups of keys 1 to k, equal sizes show that no object has an entry
        // the others lack.
        EXPECT_EQ(map["sscatid"].size(), static_cast<size_t>(k));
        EXPECT_EQ(map["sscatnbc"].size(), static_cast<size_t>(k));
        // 998 and 999 are exempt: they gather merchants by loyalty card or voucher, and their
        // sub-category counts are not required to add up to the total.
        if (c[0] != 998 && c[0] != 999) {
            EXPECT_EQ(sum, c[3].get<int>()) << c[1];
        }
    }
    EXPECT_TRUE(names.count("Chèques cadeaux") && names.count("Carte de fidélité") &&
                names.count("Parkings"));
    // Fails if no category took the branch above, in which case its checks would never have run.
    EXPECT_TRUE(withoutSub);
}

TEST_F(StartupScripts, CategoriesFollowTheTownAndTheOpenNowMode) {
    // Adds up the merchants of the ordinary categories for one form body. 998 and 999 are left out
    // because they pick merchants by a flag, so a merchant could be counted a second time through
    // them.
    auto total = [&](const std::string& body) {
        int n = 0;
        for (const auto& c : commItems(scriptJson("json_cat_multiV.php", body)))
            if (c[0] != 998 && c[0] != 999) n += c[3].get<int>();
        return n;
    };
    int all = total(common() + "&maVille=Toutes");
    int varonne = total(common() + "&maVille=Varonne");
    // Counts the merchants open at the fixture's default time, which must be more than none but
    // fewer than all.
    int open = total(common() + "&maVille=Toutes&ouvert=1");
    EXPECT_GT(varonne, 0);
    EXPECT_LT(varonne, all);
    // The literal text "null" in place of a town counts as no filter and gives the same total as
    // "Toutes".
    EXPECT_EQ(total(common() + "&maVille=null"), all);
    EXPECT_GT(open, 0);
    EXPECT_LT(open, all);
    // An unknown town gives an empty reply; only a request with no town at all is refused.
    EXPECT_TRUE(scriptJson("json_cat_multiV.php", common() + "&maVille=Atlantide").empty());
}

TEST_F(StartupScripts, DealsAreNineteenPositionDealArraysAroundToday) {
    auto deals = commItems(
        scriptJson("json_bp_multiV.php", "FROMwhere=PAGE_BonsPlans&" + common() + "&maVille=Toutes"));
    ASSERT_GE(deals.size(), 30u);
    std::set<int> sections;
    std::set<std::string> promos;
    for (const auto& d : deals) {
        ASSERT_EQ(d.size(), 19u);
        EXPECT_TRUE(d[0].is_number_integer());
        EXPECT_TRUE(d[3].get<std::string>().starts_with("as"));
        // Position 9 is the first day and position 10 the last, both with spaces as separators,
        // hence the checks at indexes 2 and 5.
        for (int pos : {9, 10}) {  // "DD MM YYYY"
            std::string date = d[pos].get<std::string>();
            ASSERT_EQ(date.size(), 10u) << date;
            EXPECT_TRUE(date[2] == ' ' && date[5] == ' ') << date;
        }
        sections.insert(d[13].get<int>());
        promos.insert(d[18].get<std::string>());
    }
    // Both sets are exact, so the fixture deals must cover all four sections and both promo
    // values, the latter sent as texts and not numbers.
    EXPECT_EQ(sections, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(promos, (std::set<std::string>{"0", "1"}));

    // The first fixture deal runs from 20 days ago to today, resolved against the server's clock.
    EXPECT_EQ(deals[0][9], "22 02 2024");
    // The default day is 13 March 2024. Twenty days earlier is 22 February, since that year's
    // February has 29 days: 13 days lead back to the 29th and 7 more to the 22nd.
    EXPECT_EQ(deals[0][10], "13 03 2024");
    // The clock moves without a restart, and the same deal must now end on 2 April: its dates are
    // worked out for each reply, not once when the server starts.
    now_ = localEpoch(2024, 4, 2, 9, 0);
    auto later = commItems(
        scriptJson("json_bp_multiV.php", "FROMwhere=PAGE_BonsPlans&" + common() + "&maVille=Toutes"));
    EXPECT_EQ(later[0][10], "02 04 2024");
}

TEST_F(StartupScripts, DealFormsSelectTheSecondChannelThePushedDealAndOneMerchant) {
    auto first = commItems(
        scriptJson("json_bp_multiV.php", "FROMwhere=PAGE_BonsPlans&" + common() + "&maVille=Toutes"));
    auto second = commItems(
        scriptJson("json_bp_multiV.php", "FROMwhere=PAGE_BonsPlansBis&" + common() + "&maVille=Toutes"));
    // This minimum also makes index 2 valid further down, where the third deal is taken.
    ASSERT_GE(second.size(), 10u);
    // Deal numbers must not overlap between the channels, because the pushed form finds a deal by
    // its number alone.
    std::set<int> firstNumbers;
    for (const auto& d : first) firstNumbers.insert(d[0].get<int>());
    for (const auto& d : second) {
        EXPECT_FALSE(firstNumbers.count(d[0].get<int>()));
        EXPECT_GT(d[14].get<int>(), 0) << "second-channel deals carry a deal category";
    }
    EXPECT_GE(first.size() + second.size(), 40u);

    // A second-channel deal is chosen to show that PAGE_Push searches beyond the first channel.
    int pushed = second[2][0].get<int>();
    auto one =
        commItems(scriptJson("json_bp_multiV.php", "FROMwhere=PAGE_Push&" + common() +
                                                       "&maVille=Toutes&ID=" + std::to_string(pushed)));
    ASSERT_EQ(one.size(), 1u);
    // The pushed form must give the same whole array as the list, not a shortened one.
    EXPECT_EQ(one[0], second[2]);
    EXPECT_TRUE(
        scriptJson("json_bp_multiV.php", "FROMwhere=PAGE_Push&" + common() + "&maVille=Toutes&ID=1").empty());

    // Position 3 is the merchant's key, sent as "asnum"; every deal that comes back must carry it.
    std::string as = first[0][3].get<std::string>();
    auto ofMerchant = commItems(scriptJson(
        "json_bp_multiV.php", "FROMwhere=PAGE_Commerce&asnum=" + as + "&" + common() + "&maVille=Toutes"));
    ASSERT_FALSE(ofMerchant.empty());
    for (const auto& d : ofMerchant) EXPECT_EQ(d[3], as);
}

TEST_F(StartupScripts, NewsItemsAreKeyedObjectsOverThreeChannels) {
    size_t total = 0;
    // Kept across the three channels, so an item that appeared in two of them would be noticed.
    std::set<int> ids;
    for (const char* from : {"PAGE_Actu", "PAGE_ActuBis", "PAGE_ActuTer"}) {
        auto news = commItems(scriptJson("json_actu_v2_multiV.php", std::string("FROMwhere=") + from + "&" +
                                                                        common() + "&maVille=Toutes"));
        ASSERT_FALSE(news.empty()) << from;
        total += news.size();
        for (const auto& n : news) {
            // News are objects with seven keys, unlike deals, which are read by position.
            EXPECT_EQ(n.size(), 7u);
            EXPECT_TRUE(n["ID"].is_number_integer());
            // insert() reports false in `second` when the number is already in the set.
            EXPECT_TRUE(ids.insert(n["ID"].get<int>()).second) << "a news item stands in one channel";
            EXPECT_EQ(n["date_dbt"].get<std::string>().size(), 10u);
            // An item without an end day carries a blank one.
            const auto end = n["date_fin"].get<std::string>();
            EXPECT_TRUE(end.empty() || end.size() == 10u) << end;
            int sect = n["sect"].get<int>();
            EXPECT_TRUE(sect >= 1 && sect <= 4);
        }
    }
    EXPECT_GE(total, 30u);

    // The pushed form carries ID and no town.
    auto pushed =
        commItems(scriptJson("json_actu_v2_multiV.php",
                             "FROMwhere=PAGE_ActuTer&" + common() + "&ID=" + std::to_string(*ids.rbegin())));
    // The greatest number seen is asked for. The set cannot be empty at this point, because each
    // channel was asserted to hold news.
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0]["ID"], *ids.rbegin());
}

TEST_F(StartupScripts, ServerTextsWriteApostrophesInTheirWireForm) {
    // Collects the strings of three replies, so that one check covers deals, news and merchants
    // alike.
    std::vector<std::string> texts;
    for (const auto& [name, body] : std::vector<std::pair<std::string, std::string>>{
             {"json_bp_multiV.php", "FROMwhere=PAGE_BonsPlans&" + common() + "&maVille=Toutes"},
             {"json_actu_v2_multiV.php", "FROMwhere=PAGE_Actu&" + common() + "&maVille=Toutes"},
             {"json_multiV.php", "IDcat=102&IDsscat=0&" + common() + "&maVille=Toutes&ouvert=0"}})
        collectTexts(scriptJson(name, body), texts);
    size_t marked = 0;
    for (const auto& t : texts) {
        // No plain apostrophe may remain in any text: "d'art" has to be sent as "d@$@art".
        EXPECT_EQ(t.find('\''), std::string::npos) << t;
        if (t.find("@$@") != std::string::npos) ++marked;
    }
    // Without this the test would also pass on replies whose texts never needed an apostrophe.
    EXPECT_GT(marked, 10u);
}

// One faulty request. The name becomes part of the test's name, so it must be unique in the table
// and hold only letters, digits or underscores.
struct Refusal {
    const char* name;
    const char* script;
    std::string body;
};

// GoogleTest finds this function through the type's namespace, so it must stay beside `Refusal`.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

// Joins the server fixture with the parameter, so each entry of the table runs as a test of its
// own.
class RefusedRequests : public DemoServerTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedRequests, GetAnEmptyBodyAndAReason) {
    const Refusal& r = GetParam();
    Answer a = script(r.script, r.body);
    EXPECT_EQ(a.status, 400);
    EXPECT_TRUE(a.body.empty());
    EXPECT_FALSE(a.header("X-Demo-Error").empty());
    auto log = server_->requestLog();
    // The log must hold this one request and nothing else, so neither the fixture nor the helper
    // may send another beforehand. The size is asserted because log[0] is read next.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].status, 400);
    // The reason sent to the client and the one kept in the log must be the same text.
    EXPECT_EQ(log[0].error, a.header("X-Demo-Error"));
}

// Most entries leave out one field or spoil one value, so the name tells what is refused. In the
// last one, 4294967397 is 2 to the power 32 plus 101: cut down to 32 bits it would become 101, a
// real category, and the request would wrongly be answered. 99999999999 likewise lies beyond the
// largest int, 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RefusedRequests,
    ::testing::Values(
        Refusal{"OptionsWithoutCityCode", "json_options_multiV.php",
                "FROMwhere=PAGE_Actu&VERS=20231019&no=bzmayti"},
        Refusal{"OptionsWithoutVers", "json_options_multiV.php",
                "FROMwhere=PAGE_Actu&cityCode=selbrine&no=bzmayti"},
        Refusal{"OptionsOfAnotherEdition", "json_options_multiV.php",
                "FROMwhere=PAGE_Actu&cityCode=montclar&VERS=20231019&no=bzmayti"},
        Refusal{"OptionsWithAVersionThatIsNoDate", "json_options_multiV.php",
                "FROMwhere=PAGE_Actu&cityCode=selbrine&VERS=1.5&no=bzmayti"},
        Refusal{"ContestWithoutItsMarker", "jsonjc.php",
                "whereFrom=tavelojc&cityCode=selbrine&VERS=20231019"},
        Refusal{"CategoriesWithoutTown", "json_cat_multiV.php", "cityCode=selbrine&VERS=20231019"},
        Refusal{"DealsOfAnUnknownChannel", "json_bp_multiV.php",
                "FROMwhere=PAGE_BonsPlansTer&cityCode=selbrine&VERS=20231019&maVille=Toutes"},
        Refusal{"PushedDealWithoutNumber", "json_bp_multiV.php",
                "FROMwhere=PAGE_Push&cityCode=selbrine&VERS=20231019&maVille=Toutes"},
        Refusal{"NewsWithoutTownOrNumber", "json_actu_v2_multiV.php",
                "FROMwhere=PAGE_Actu&cityCode=selbrine&VERS=20231019"},
        Refusal{"SearchWithoutText", "json_search_v2_multiV.php",
                "whereFrom=mainsearchinput&cityCode=selbrine&VERS=20231019&maVille=Toutes"},
        Refusal{"ThemesWithoutMail", "json_login_theme.php", "cityCode=selbrine&VERS=20231019"},
        Refusal{"FavouritesCountingMoreThanSent", "json.php",
                "&cityCode=selbrine&VERS=20231019&whereFrom=fav&AS1=as20001&nb=2"},
        Refusal{"MerchantListWithoutOpenFlag", "json_multiV.php",
                "IDcat=102&IDsscat=0&cityCode=selbrine&VERS=20231019&maVille=Toutes"},
        Refusal{"MerchantDetailWithoutSystem", "json_multiV.php",
                "whereFrom=comm&as=as20001&cityCode=selbrine&VERS=20231019"},
        Refusal{"ProductsOfALetterCategory", "json_prod_multiV.php",
                "&cityCode=selbrine&VERS=20231019&cat=x&sscat=0&maVille=Toutes"},
        // Digits only, but beyond an int: the script answered 500 from an exception.
        Refusal{"PushedDealWithAnOverflowingNumber", "json_bp_multiV.php",
                "FROMwhere=PAGE_Push&cityCode=selbrine&VERS=20231019&maVille=Toutes&ID=99999999999"},
        Refusal{"MerchantsOfAnOverflowingCategory", "json.php",
                "IDcat=4294967397&IDsscat=0&cityCode=selbrine&VERS=20231019"}),
    [](const auto& info) { return info.param.name; });

}  // namespace

namespace {

// A connection kept open for a next request holds one of the server's threads awake until its
// keep-alive time has passed: every reply, script or page, on either host, closes its connection,
// even to a client that asks to keep it.
TEST_F(StartupScripts, EveryReplyClosesItsConnection) {
    // Builds a client from a base address, dropping its last character: the bases end in a slash,
    // while httplib expects scheme, host and port without a path.
    auto client = [](const std::string& base) {
        auto c = std::make_unique<httplib::Client>(base.substr(0, base.size() - 1));
        // The client asks to keep the connection, so a "close" in the reply is the server's own
        // decision.
        c->set_keep_alive(true);
        c->set_read_timeout(10, 0);
        return c;
    };
    auto www = client(addresses_.www);
    auto city = client(addresses_.city);
    const std::string form = "application/x-www-form-urlencoded";
    // The result is checked before it is dereferenced, since a failed request holds no response. A
    // fatal failure leaves only this lambda, so the calls after it still run.
    auto closes = [](const std::string& what, const httplib::Result& answer) {
        ASSERT_TRUE(answer) << what;
        EXPECT_EQ(answer->get_header_value("Connection"), "close") << what;
    };
    closes("a script", www->Post("/app/requestbdd/json_options_multiV.php", kOptions, form));
    // The empty body takes the refusal path, which must close the connection just as a normal
    // reply does.
    closes("a refused script", www->Post("/app/requestbdd/json_options_multiV.php", "", form));
    closes("a page of the city site", city->Get("/ajax/majMiniPanierAppli/?siteV3=1"));
}

}  // namespace
