// The advanced search against the demo content server over loopback with the real HTTP client: a
// brand sold in shops of two categories and a product word, typed into the form as a shopper does,
// the results listed under the server's headings and the hits stored in the merchant cache.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/kit/TextCleaning.h"
#include "platform/widget/Button.h"
#include "platform/widget/TableView.h"
#include "screens/advsearch/PAGE_RechercheAvancee.h"
#include "tests/support/DemoApp.h"

namespace {

// Depth-first search that tests the object itself before its children, so the result is the first
// T in child order, or null when the tree holds none. The pointer belongs to the tree and must not
// outlive it.
template <class T>
T* findIn(platform::DisplayObject& object) {
    if (auto* t = dynamic_cast<T*>(&object)) return t;
    if (auto* g = dynamic_cast<platform::Group*>(&object)) {
        for (const auto& child : g->children())
            if (auto* t = findIn<T>(*child)) return t;
    }
    return nullptr;
}

class AdvancedSearchRoad : public ::testing::Test, public demopeer::DemoApp {
  protected:
    AdvancedSearchRoad() {
        assemble();
        // The town is set before the form opens, so the screen is built with it already in the
        // session.
        ctx.session.maville = "Selbrine";
        goTo("PAGE_RechercheAvancee");
        advance(100);
    }
    // Has no leading "&", so a caller must end its own parameters with one.
    std::string common() const { return "cityCode=" + ctx.config.citycode + "&VERS=" + ctx.config.verscode; }

    // Types into a field of the form, closes the keyboard and validates.
    void searchFor(int field, const std::string& text) {
        // The ASSERT lines here leave only this helper, not the test that called it. Field 1 takes
        // the brand and field 2 the product word.
        auto* form = dynamic_cast<screens::advsearch::PAGE_RechercheAvancee*>(host.scenes.currentScene());
        ASSERT_NE(form, nullptr);
        platform::TextField& f = form->fields()->field(field);
        type(f, text);
        advance(10);
        host.endEditing(f);
        advance(10);
        ASSERT_TRUE(tapText("VALIDER"));
    }
    // The texts of the rows of the results, once listed.
    std::vector<std::string> listed() {
        platform::TableView* table = nullptr;
        // An alert also ends the wait, so a refused search fails at once on the check below
        // instead of running out the time limit.
        EXPECT_TRUE(until([&] {
            platform::Group* view = overlayView();
            table = view ? findIn<platform::TableView>(*view) : nullptr;
            return table != nullptr || alert();
        })) << "no list";
        EXPECT_FALSE(alert());
        std::vector<std::string> out;
        // Without a table the result is empty. A row that is missing or has no text still adds "",
        // so positions keep matching the server's items.
        for (std::size_t i = 0; table && i < table->getNumRows(); ++i) {
            platform::Row* row = table->getRowAtIndex(i);
            platform::Text* t = row ? findIn<platform::Text>(*row) : nullptr;
            out.push_back(t ? t->text() : "");
        }
        return out;
    }
};

TEST_F(AdvancedSearchRoad, ABrandOfTwoCategoriesIsListedUnderTheirHeadingsAndStored) {
    const auto served = reply("json_search.php", "nom=&marque=Tavelune&motcle=&" + common());
    ASSERT_EQ(served.size(), 4u) << "two headings, two shops";
    std::vector<std::string> expected;
    // A heading carries the marker "iscategory" in item[1] and its title in item[17]; a shop
    // carries its name in item[1]. Both stay in server order, since the comparison below is by
    // position.
    for (const auto& item : served)
        expected.push_back(platform::jsonText(item[1]) == "iscategory"
                               ? platform::jsonText(item[17])
                               : app::gsubs(platform::jsonText(item[1]), "up", 20));
    searchFor(1, "Tavelune");
    const auto shown = listed();
    EXPECT_EQ(shown, expected);
    ASSERT_EQ(shown.size(), 4u);
    // Four rows less two headings leave two shops to store.
    EXPECT_EQ(column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber").size(), 2u);
    for (const auto& item : served) {
        if (platform::jsonText(item[1]) == "iscategory") continue;
        // Comparing with a one-element list also proves that the shop was stored exactly once.
        EXPECT_EQ(column("app.sqlite", "SELECT instagram FROM mycommerces WHERE asnumber = ?", "instagram",
                         {platform::jsonText(item[13])}),
                  std::vector<std::string>{"--"});
    }
}

TEST_F(AdvancedSearchRoad, AProductWordListsTheShopsThatSellIt) {
    const auto served = reply("json_search.php", "nom=&marque=&motcle=levain&" + common());
    std::set<std::string> shops;
    std::size_t headings = 0;
    for (const auto& item : served) {
        if (platform::jsonText(item[1]) == "iscategory") {
            ++headings;
        } else {
            // A set, because a shop served under two headings makes two rows but has one key.
            shops.insert(platform::jsonText(item[13]));
        }
    }
    ASSERT_GE(shops.size(), 2u);
    ASSERT_GE(headings, 1u);
    searchFor(2, "levain");
    // Headings take rows too, so the row count is compared with the whole reply and not with the
    // number of shops.
    EXPECT_EQ(listed().size(), served.size());
    const auto stored = column("app.sqlite", "SELECT asnumber FROM mycommerces", "asnumber");
    EXPECT_EQ(std::set<std::string>(stored.begin(), stored.end()), shops);
}

}  // namespace
