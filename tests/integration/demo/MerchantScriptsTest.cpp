// The merchant scripts over loopback: the three forms of the lookup, the list and detail with their
// opening state at the server's time, the menu search, the advanced search and the car parks.

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "tests/integration/demo/DemoClient.h"

using namespace demotest;

namespace {

// Each helper builds a form body, sends it to one of the merchant scripts and returns the items of
// the reply, which the tests then check by array position or by key. `list` and `detail` give
// merchants as positional arrays, while `search` gives keyed hits. The tests take a merchant's key
// from position 13 of a listed item and use it in later requests. The opening state at position 30
// depends on `now_`, so a test that needs a given moment sets `now_` before it sends the request.
class MerchantScripts : public DemoServerTest {
  protected:
    // A `sub` of 0 asks for the whole category, and `open` set to 1 keeps only the merchants open
    // at the server's time. The town goes into the body as it stands, so a name holding "&" or "+"
    // would have to be encoded by the caller.
    std::vector<Json> list(int cat, int sub, const std::string& town = "Toutes", int open = 0) {
        return commItems(scriptJson("json_multiV.php",
                                    "IDcat=" + std::to_string(cat) + "&IDsscat=" + std::to_string(sub) + "&" +
                                        common() + "&maVille=" + town + "&ouvert=" + std::to_string(open)));
    }
    // The detail form needs SYST: the same request without it is among the refusals tested for the
    // start-up scripts.
    Json detail(const std::string& as) {
        auto items = commItems(
            scriptJson("json_multiV.php", "whereFrom=comm&as=" + as + "&" + common() + "&SYST=Android"));
        // This is EXPECT and not ASSERT because a fatal assertion cannot stand in a function that
        // returns a value. On an empty reply the caller gets a null Json, so its own comparison
        // fails too instead of reading past the end of the vector.
        EXPECT_EQ(items.size(), 1u) << as;
        return items.empty() ? Json() : items[0];
    }
    // The first merchant of the restaurants category: open at lunch and in the evening, closed on Mondays.
    Json restaurant() { return list(102, 10201).at(0); }
    // The menu search's hits for a text, under the phrase of the header each one stands under.
    std::map<std::string, std::vector<Json>> search(const std::string& text,
                                                    const std::string& town = "Toutes") {
        // Only spaces are encoded, as "+": "dolce pizzas" is sent as "dolce+pizzas". Accented
        // letters go out as raw UTF-8 bytes, and a "%" or "&" in the text would change the form.
        std::string typed = text;
        std::replace(typed.begin(), typed.end(), ' ', '+');
        auto items =
            commItems(scriptJson("json_search_v2_multiV.php", "whereFrom=mainsearchinput&IDrequest=" + typed +
                                                                  "&" + common() + "&maVille=" + town));
        // The reply is flat: a header item, then its hits, then the next header. The last phrase
        // seen is the key for the hits after it, so the order of the items matters, and a hit
        // before the first header would land under the empty key.
        std::map<std::string, std::vector<Json>> out;
        std::string section;
        for (const auto& i : items) {
            if (i["type"] == "iscategory")
                section = i["phrase"].get<std::string>();
            else
                out[section].push_back(i);
        }
        return out;
    }
    // A set drops order and repeats, so a comparison with it tells which names were found but not
    // how often each came.
    static std::set<std::string> names(const std::vector<Json>& hits, const char* key = "nom") {
        std::set<std::string> out;
        for (const auto& h : hits) out.insert(h[key].get<std::string>());
        return out;
    }
};

TEST_F(MerchantScripts, ListItemsAreThirtySixPositionMerchantArrays) {
    // Sub-category 0 brings back the whole category, which is why position 6 is checked here and
    // position 7 only in the narrower list at the end.
    auto items = list(102, 0);
    ASSERT_GE(items.size(), 15u);
    for (const auto& m : items) {
        // The size is asserted before the positions are read, since indexing a const json array
        // past its end is undefined.
        ASSERT_EQ(m.size(), 36u);
        EXPECT_TRUE(m[0].is_number_integer());  // comnum
        EXPECT_EQ(m[6], 102);                   // cat1
        for (int pos : {3, 8, 9, 10, 11, 12, 13})
            EXPECT_TRUE(m[pos].is_string()) << pos;  // cp, coordinates, flags
        // Position 30 is the opening state, either a number or the text "ND", so a reader must not
        // take it for an integer without looking.
        EXPECT_TRUE(m[30].is_number_integer() || m[30] == "ND");
        // Positions 31 and 32 hold the exceptional opening and closing; the number 0 takes the
        // object's place when there is none.
        EXPECT_TRUE(m[31] == 0 || m[31].is_object());
        EXPECT_TRUE(m[32] == 0 || m[32].is_object());
        EXPECT_TRUE(m[33].is_object() && m[33].contains("CatalogSurplace"));
        EXPECT_TRUE(m[34] == 0 || (m[34].contains("lien") && m[34].contains("texteBtn")));
        // The three empty forms are tested first because get<std::string>() throws on a number;
        // with 0 at position 35 the last operand is never reached.
        EXPECT_TRUE(m[35] == "0" || m[35] == "" || m[35] == 0 ||
                    m[35].get<std::string>().starts_with("http"));
    }
    // With a sub-category given, position 7 of each merchant must equal it.
    for (const auto& m : list(102, 10202)) EXPECT_EQ(m[7], 10202);
}

TEST_F(MerchantScripts, OpeningStateFollowsTheHoursAtTheServersTime) {
    // Position 13 is the key that `detail` sends as "as". The list must not be empty, or at(0) in
    // `restaurant` throws and the test fails there.
    std::string as = restaurant()[13].get<std::string>();
    struct Moment {
        int day, hour, minute, ouvert;
    };
    // March 2024: the 11th is a Monday, the 13th a Wednesday.
    for (const Moment& t : {Moment{13, 12, 30, 1}, Moment{13, 16, 0, 0}, Moment{13, 22, 29, 1},
                            Moment{13, 22, 30, 0}, Moment{11, 12, 30, 0}}) {
        // The clock is moved before the request because the state is worked out for the moment of
        // the reply. The closing minute is already closed: 22:29 gives 1 and 22:30 gives 0. Monday
        // the 11th at 12:30 gives 0, although the same time on Wednesday gives 1.
        now_ = localEpoch(2024, 3, t.day, t.hour, t.minute);
        EXPECT_EQ(detail(as)[30], t.ouvert) << t.day << " " << t.hour << ":" << t.minute;
    }
}

TEST_F(MerchantScripts, OpenNowListsOnlyOpenMerchants) {
    now_ = localEpoch(2024, 3, 13, 16, 0);  // between lunch and dinner
    // This holds only while no restaurant of the sub-category stays open through the afternoon;
    // one fixture merchant with unbroken hours would make it fail.
    EXPECT_TRUE(list(102, 10201, "Toutes", 1).empty());
    now_ = localEpoch(2024, 3, 13, 12, 30);
    auto open = list(102, 10201, "Toutes", 1);
    // Without this check an empty list would pass the loop below without testing anything.
    ASSERT_FALSE(open.empty());
    for (const auto& m : open) EXPECT_EQ(m[30], 1);
}

TEST_F(MerchantScripts, TheVoucherLoyaltyAndUnsortedCategoriesListByTheirRule) {
    struct Case {
        int cat, sub;
        std::function<bool(const Json&)> rule;
    };
    // The first two rules look at flags and not at position 6: 999 takes merchants with "1" at
    // position 11, and 998 those with something other than "--" at position 24 or 25. Category 114
    // is an ordinary one whose merchants have 0 as their sub-category.
    const std::vector<Case> cases = {
        {999, 0, [](const Json& m) { return m[11] == "1"; }},
        {998, 0, [](const Json& m) { return m[24] != "--" || m[25] != "--"; }},
        {114, 0, [](const Json& m) { return m[6] == 114 && m[7] == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cat);
        // The rule must hold with and without the open filter, so that filtering by hours does not
        // let in merchants of other categories.
        for (int open : {0, 1}) {
            auto items = list(c.cat, c.sub, "Toutes", open);
            // Only the unfiltered list has to hold something; with the filter on, a category may
            // have nobody open at that moment.
            if (open == 0) {
                ASSERT_FALSE(items.empty());
            }
            for (const auto& m : items) {
                EXPECT_TRUE(c.rule(m)) << m.dump();
                if (open == 1) {
                    EXPECT_EQ(m[30], 1) << m.dump();
                }
            }
        }
    }
}

TEST_F(MerchantScripts, ExceptionalPeriodsAreObjectsWithDatesAndReason) {
    // Counts the periods met, so that the test fails if the fixture merchants have none and the
    // checks in the loop never ran.
    int closings = 0, openings = 0;
    for (int cat : {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113}) {
        for (const auto& m : list(cat, 0)) {
            for (int pos : {31, 32}) {
                // A merchant without a period has the number 0 here and is passed over.
                if (!m[pos].is_object()) continue;
                (pos == 31 ? openings : closings)++;
                EXPECT_EQ(m[pos]["dateDbt"].get<std::string>().size(), 10u);
                EXPECT_FALSE(m[pos]["motif"].get<std::string>().empty());
            }
            // A closing under way wins over the weekly hours: with "ferme" at 1 the state must be
            // 0 even at an hour when the merchant is usually open.
            if (m[32].is_object() && m[32]["ferme"] == 1) {
                EXPECT_EQ(m[30], 0) << "closed during its closing";
            }
        }
    }
    EXPECT_GT(closings, 0);
    EXPECT_GT(openings, 0);
}

TEST_F(MerchantScripts, LookupAnswersOneMerchantFavouritesAndCategories) {
    Json r = restaurant();
    std::string as = r[13].get<std::string>();
    auto one = commItems(scriptJson("json.php", "whereFrom=comm&as=" + as + "&" + common()));
    ASSERT_EQ(one.size(), 1u);
    // json.php gives the short form of a merchant, positions 0 to 29, so the opening state and the
    // exceptional periods that start at 30 are not in it.
    ASSERT_EQ(one[0].size(), 30u);
    // Compares the whole reply with the first 30 positions of the listed merchant, so both scripts
    // must agree on every one of them.
    EXPECT_EQ(one[0], Json(std::vector<Json>(r.begin(), r.begin() + 30)));
    // A well-formed request for an unknown merchant gives an empty JSON value, not a refusal.
    EXPECT_TRUE(scriptJson("json.php", "whereFrom=comm&as=as1&" + common()).empty());

    // Favourites: the body begins with "&"; unknown merchants are left out.
    auto favs = commItems(
        scriptJson("json.php", "&" + common() + "&whereFrom=fav&AS1=" + as + "&AS2=as1&AS3=as20001&nb=3"));
    // Three keys are sent with nb=3 and "as1" is unknown, so two merchants come back, in the order
    // asked. An nb greater than the number of keys sent is another matter and is refused.
    ASSERT_EQ(favs.size(), 2u);
    EXPECT_EQ(favs[0][13], as);
    EXPECT_EQ(favs[1][13], "as20001");

    // Car parks come from the same lookup as merchants, under category 915.
    auto parks = commItems(scriptJson("json.php", "IDcat=915&IDsscat=0&" + common()));
    ASSERT_EQ(parks.size(), 11u);
    for (const auto& p : parks) EXPECT_EQ(p[6], 915);
    auto loyalty = commItems(scriptJson("json.php", "IDcat=998&IDsscat=0&" + common()));
    ASSERT_FALSE(loyalty.empty());
    for (const auto& m : loyalty) EXPECT_TRUE(m[24] != "--" || m[25] != "--");
}

TEST_F(MerchantScripts, MenuSearchGroupsHitsUnderHeadersAndIgnoresAccents) {
    Json reply = scriptJson("json_search_v2_multiV.php",
                            "whereFrom=mainsearchinput&IDrequest=" + std::string("fromagerie") + "&" +
                                common() + "&maVille=Toutes");
    auto items = commItems(reply);
    ASSERT_GE(items.size(), 2u);
    // The first item must be a header, and the loop below accepts only merchants after it, so this
    // word may bring up no second section.
    EXPECT_EQ(items[0]["type"], "iscategory");
    EXPECT_EQ(items[0]["phrase"], "Commerces");
    for (size_t i = 1; i < items.size(); ++i) {
        EXPECT_EQ(items[i]["type"], "comm");
        EXPECT_TRUE(items[i]["ID"].is_number_integer());
        EXPECT_TRUE(items[i].contains("ouvertInstaT") && items[i].contains("fermeExcp") &&
                    items[i].contains("th_photo"));
    }
    // The typed text arrives percent-encoded; an accented spelling finds the same shops.
    auto accented = commItems(
        scriptJson("json_search_v2_multiV.php",
                   "whereFrom=mainsearchinput&IDrequest=FROMAG%C3%88RIE&" + common() + "&maVille=Toutes"));
    // %C3%88 is the UTF-8 form of "È". Only the number of items is compared, header included, not
    // the items themselves.
    EXPECT_EQ(accented.size(), items.size());

    auto mixed =
        commItems(scriptJson("json_search_v2_multiV.php",
                             "whereFrom=mainsearchinput&IDrequest=offert&" + common() + "&maVille=Toutes"));
    // The word may match several kinds of item; the test requires only that deals are among them.
    std::set<std::string> types;
    for (const auto& i : mixed) types.insert(i["type"].get<std::string>());
    EXPECT_TRUE(types.count("bonplan"));
    auto products = search("tomme")["Produits"];
    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0]["type"], "prod");
    EXPECT_TRUE(products[0]["rdv"] == 0 || products[0]["rdv"].is_object());

    // A text that matches nothing gives an empty reply without any header, whereas a request
    // without the text is refused.
    EXPECT_TRUE(scriptJson("json_search_v2_multiV.php",
                           "whereFrom=mainsearchinput&IDrequest=zzzqqq&" + common() + "&maVille=Toutes")
                    .empty());
}

TEST_F(MerchantScripts, MenuSearchFindsTheWordsOfNamesCategoriesProductsAndDeals) {
    // The six pizzerias of the edition, by their sub-category.
    std::set<std::string> pizzerias;
    for (const auto& m : list(102, 10202)) pizzerias.insert(m[1].get<std::string>());
    // Makes sure the names are distinct and complete before they serve as the expected hits below.
    ASSERT_EQ(pizzerias.size(), 6u);

    struct Case {
        std::string text, section;
        std::set<std::string> hits;
    };
    // The hits must match exactly, so a merchant too many fails as surely as one missing. The
    // three-word case expects none, although "pizza" alone finds six.
    const std::vector<Case> cases = {
        // What they serve, in any case and with or without accents, and the sub-category's own word.
        {"pizza", "Commerces", pizzerias},
        {"PIZZÉRIAS", "Commerces", pizzerias},
        // Every word typed must be found: two words narrow the hits.
        {"dolce pizzas", "Commerces", {"La Dolce Classique", "La Dolce Moderne", "La Dolce Élégant"}},
        {"pizza fromage chocolat", "Commerces", {}},
        // A product by its name and by its category, a deal by its title.
        {"tomme savoie", "Produits", {"Tomme de Savoie"}},
        {"CAFE offert", "Bons plans", {"Un café offert"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto hits = search(c.text);
        // The field holding the name differs by kind of hit, so it is chosen from the section.
        const char* key = c.section == "Commerces" ? "nom" : c.section == "Produits" ? "nomProd" : "titre";
        // Indexing the map with an absent section creates an empty vector, which is how the case
        // without hits compares equal to an empty set.
        EXPECT_EQ(names(hits[c.section], key), c.hits);
    }
    // A category's name finds its merchants (thirty at most).
    auto restaurants = search("restaurants")["Commerces"];
    // A lower bound keeps the loop from passing on an empty result.
    ASSERT_GE(restaurants.size(), 15u);
    for (const auto& m : restaurants) EXPECT_EQ(m["cat1"], 102) << m["nom"];
    // The town filter still holds: the one pizzeria of Varonne.
    EXPECT_EQ(names(search("pizza", "Varonne")["Commerces"]), std::set<std::string>{"La Dolce Élégant"});
}

TEST_F(MerchantScripts, AdvancedSearchHeadsEachCategory) {
    auto items = commItems(scriptJson("json_search.php", "nom=boulangerie&marque=&motcle=&" + common()));
    ASSERT_GE(items.size(), 2u);
    // Here a header is an array like the merchants, with its marker at position 1 and the
    // category's name at position 17, not a keyed object as in the menu search.
    EXPECT_EQ(items[0][1], "iscategory");
    EXPECT_EQ(items[0][17], "Alimentation");
    for (size_t i = 1; i < items.size(); ++i) EXPECT_EQ(items[i].size(), 29u);
}

TEST_F(MerchantScripts, CarParksGiveAFigureATextOrAnError) {
    std::set<std::string> kinds;
    for (const auto& p : commItems(scriptJson("json.php", "IDcat=915&IDsscat=0&" + common()))) {
        // Position 0 of the listed car park is the number that json_parking.php expects as its id.
        Json a = scriptJson("json_parking.php", common() + "&id=" + std::to_string(p[0].get<int>()));
        ASSERT_TRUE(a.is_array());
        const Json& first = a.at(0);
        // "erreur" is looked for first because such an entry may have no "Display", and reading a
        // missing key of a const json object is undefined.
        if (first.contains("erreur"))
            kinds.insert("erreur");
        else if (first["Display"].is_number())
            kinds.insert("figure");
        else
            kinds.insert("text");
    }
    // The set must be complete, so the fixture car parks have to include at least one of each
    // kind.
    EXPECT_EQ(kinds, (std::set<std::string>{"erreur", "figure", "text"}));
    // An id outside the listed parks still gets an array with an "erreur" entry, not an empty
    // reply.
    EXPECT_TRUE(scriptJson("json_parking.php", common() + "&id=1000").at(0).contains("erreur"));
}

}  // namespace
