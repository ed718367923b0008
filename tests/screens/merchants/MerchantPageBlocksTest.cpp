// The merchant page's blocks as the user sees them: the header and distance bar, the photos, the
// identity block's contact rows, open-state bars and buttons, the social glyphs, the action bar,
// "INFOS GENERALES", the column's layout and the share texts.
#include <gtest/gtest.h>

#include "app/kit/ImageNames.h"
#include "platform/widget/ScrollView.h"
#include "screens/merchants/MerchantContacts.h"
#include "shell/widgets/SharingPanel.h"
#include "tests/screens/merchants/MerchantPage.h"

namespace merchantpage {
namespace {

using platform::ScriptedReply;
using screens::merchants::MerchantSection;

// Base for the tests below. Each show() replaces the page, so a test can call it in a loop;
// options and device answers must be set before it, since the page is built inside it.
class MerchantBlocks : public MerchantPage {
  protected:
    // Caches and serves the shop, opens its page and lets the refresh come.
    void show(const Shop& s, const std::string& from = "PAGE_Commerces_List") {
        // The cached row and the reply are the same shop, so the refresh does not change what the
        // test expects. The reply is scripted before the page opens, so that it is in place when
        // the page asks.
        cache({s});
        serve({s});
        open(s.as, from);
    }
    std::string label(const std::string& id) const {
        platform::Button* b = button(id);
        return b ? b->getLabel() : std::string("<none>");
    }
};

// ---- Header, distance bar --------------------------------------------------------------------------

TEST_F(MerchantBlocks, ALongNameIsCutInTheHeaderAndWholeInTheLabel) {
    Shop s;
    s.nom = "Boulangerie du Centre";  // 21 bytes
    show(s);
    // The first 20 bytes are kept and the dots added; the page's own label and the analytics label
    // keep the whole name.
    EXPECT_EQ(headerTitle(), "BOULANGERIE DU CENTR...");
    EXPECT_TRUE(sees("BOULANGERIE DU CENTRE"));
    EXPECT_EQ(ctx.session.analyticsLabels["commerceNom"], "BOULANGERIE DU CENTRE");
    // An accented letter at the 20th byte is not split.
    s.nom = "Pâtisserie du Marché";  // "PÂTISSERIE DU MARCHÉ": É at bytes 20-21
    show(s);
    // The name has 20 letters but 22 bytes, since  and É take two each. It is cut all the same, so
    // the limit counts bytes: the first 20 end with the H, just before É.
    EXPECT_EQ(headerTitle(), "PÂTISSERIE DU MARCH...");
}

TEST_F(MerchantBlocks, TheDistanceBarNamesTheNextBand) {
    // The bar rounds up to a band: 0 m reads as under 10, 150 m as under 200, and 2500 m switches
    // to kilometres as under 3.
    for (const auto& [metres, text] : std::vector<std::pair<double, std::string>>{
             {0, "A MOINS DE 10 MÈTRES"}, {150, "A MOINS DE 200 MÈTRES"}, {2500, "A MOINS DE 3 KM"}}) {
        SCOPED_TRACE(metres);
        Shop s;
        s.metres = metres;
        show(s);
        // Half a metre of tolerance covers the latitude's rounding to six decimals in northOf().
        EXPECT_NEAR(page()->distance(), metres, 0.5);
        EXPECT_TRUE(sees(text));
    }
}

TEST_F(MerchantBlocks, TheCarParksColourFollowsTheCarParksScreenWhenTheEditionHasThem) {
    for (const bool parkingOn : {false, true}) {
        ctx.options.parking.go = parkingOn;
        // Both rounds come from the car parks screen, so only the option differs. With it off, the
        // header falls back to the colour of "commerces".
        show(Shop{}, "PAGE_Parking");
        const auto rgb = ctx.palette.RGB(ctx.config.sectionColor(parkingOn ? "apiparking" : "commerces"));
        EXPECT_EQ(page()->head()->titleBar->fill, app::toColor(rgb)) << parkingOn;
    }
}

// ---- Photos ----------------------------------------------------------------------------------------

TEST_F(MerchantBlocks, TheCarouselHasAPagePerPhotoSet) {
    struct Case {
        std::vector<std::string> photos;
        std::size_t pages;
    };
    // "0" marks an empty slot. The first case fills only the last slot and the third leaves a gap
    // in the middle, so a count that stopped at the first "0" would give 0 and 1 instead of 1 and
    // 2.
    for (const Case& c : std::vector<Case>{{{"0", "0", "https://x.test/3.png"}, 1},
                                           {{"0", "0", "0"}, 0},
                                           {{"https://x.test/1.png", "0", "https://x.test/3.png"}, 2}}) {
        Shop s;
        s.photos = c.photos;
        show(s);
        // The carousel exists even without a photo; it then has no page and no dot, and the
        // section keeps its height.
        ASSERT_TRUE(page()->carousel());
        EXPECT_EQ(page()->carousel()->pageCount(), c.pages);
        EXPECT_EQ(page()->carousel()->dots().size(), c.pages);
        EXPECT_NEAR(page()->layout()->height(MerchantSection::Photos), std::ceil(ctx.globals.W * 2 / 3), 0.5)
            << "a grey 3:2 box, photos or not";
    }
}

// ---- Contacts --------------------------------------------------------------------------------------

TEST_F(MerchantBlocks, TheContactRowsAndTheCallAndMailColumnsFollowWhatTheMerchantHas) {
    struct Case {
        std::string tel, mail, site;
        std::vector<std::string> rows;  // the texts of the rows shown
        std::vector<std::string> columns;
    };
    const std::vector<Case> cases = {
        {"04 79 60 12 34",
         "contact@cafedulac.fr",
         "http://www.cafedulac.fr/carte",
         {"04 79 60 12 34", "contact@cafedulac.fr", "www.cafedulac.fr/carte"},
         {"btn_map", "btn_call", "btn_mail"}},
        {"0", "contact@cafedulac.fr", "0", {"contact@cafedulac.fr"}, {"btn_map", "btn_mail"}},
        {"04 79 60 12 34", "0", "0", {"04 79 60 12 34"}, {"btn_map", "btn_call"}},
        {"0", "0", "https://cafedulac.fr", {"cafedulac.fr"}, {"btn_map"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tel + " " + c.mail + " " + c.site);
        Shop s;
        s.tel = c.tel;
        s.mail = c.mail;
        s.site = c.site;
        show(s);
        for (const char* t : {"04 79 60 12 34", "contact@cafedulac.fr"}) {
            // Checks absence as well as presence: a contact set to "0" must not leave its default
            // text on the page.
            const bool wanted = std::find(c.rows.begin(), c.rows.end(), t) != c.rows.end();
            EXPECT_EQ(sees(t), wanted) << t;
        }
        // The site row is a button, so it is looked up by id and read through its label.
        EXPECT_EQ(button("btn_site") != nullptr, c.site != "0");
        if (c.site != "0") {
            // back() is the site because the cases list it last; a new case with a site must keep
            // that order.
            EXPECT_EQ(label("btn_site"), c.rows.back());
        }
        EXPECT_EQ(actionIds(), c.columns);
    }
}

TEST_F(MerchantBlocks, ALongSiteShowsItsHostAndOpensWhole) {
    const std::string site = "https://www.boulangerie-du-centre.fr/nos-brioche/";  // 41 bytes once cut
    ASSERT_EQ(site.size() - 8, 41u);
    Shop s;
    s.site = site;
    show(s);
    // Past the limit the path is dropped and the host stays, rather than a cut with dots. Only the
    // caption is shortened: the page opened below receives the full address, scheme and final
    // slash included.
    EXPECT_EQ(label("btn_site"), "www.boulangerie-du-centre.fr");
    ASSERT_TRUE(tapButton("btn_site"));
    advance(500);
    EXPECT_EQ(overlay(), "PAGE_ExternWebsite");
    EXPECT_EQ(visits.lastBuild("PAGE_ExternWebsite")->params.value("theURL", ""), site);
    EXPECT_EQ(visits.lastBuild("PAGE_ExternWebsite")->params.value("theTitle", ""), "CAFE DU LAC");
    // One byte shorter: the whole text, path included.
    EXPECT_EQ(screens::merchants::siteShownText("https://www.boulangerie-du-centre.fr/nos-brioche"),
              "www.boulangerie-du-centre.fr/nos-brioche");
}

TEST_F(MerchantBlocks, TheCallAsksFirstAndTheMailCaptionIsCut) {
    Shop s;
    s.mail = "bonjour@boulangerie-du-centre.fr";
    show(s);
    platform::Button* mail = button("btn_mail");
    ASSERT_TRUE(mail);
    // The caption under the icon keeps 12 bytes, "bonjour@boul", then the dots. The alert and the
    // mailto address must still carry the whole address.
    EXPECT_TRUE(sees("bonjour@boul..."));
    ASSERT_TRUE(tapButton("btn_mail"));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Courriel");
    EXPECT_EQ(alert()->message, "bonjour@boulangerie-du-centre.fr");
    ASSERT_TRUE(pressAlert("Envoyer un mail"));
    ASSERT_TRUE(tapButton("btn_call"));
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->title, "Appel");
    // The spaces of "04 79 60 12 34" are gone from both the question and the tel: address.
    EXPECT_EQ(alert()->message, "0479601234");
    ASSERT_TRUE(pressAlert("Appeler"));
    // Compared once at the end, as a whole list: each confirmed alert opened one address, in the
    // order pressed, and nothing else was opened.
    EXPECT_EQ(host.device.openedUrls,
              (std::vector<std::string>{"mailto:bonjour@boulangerie-du-centre.fr", "tel:0479601234"}));
}

TEST_F(MerchantBlocks, TheMapButtonOpensTheMapWithTheMerchant) {
    show(Shop{});
    ASSERT_TRUE(tapButton("btn_map"));
    advance(500);
    EXPECT_EQ(overlay(), "PAGE_Commerces_Map");
    // at() throws when "commerce" is absent, so the test fails there instead of reading an empty
    // place.
    const platform::Params place = visits.lastBuild("PAGE_Commerces_Map")->params.at("commerce");
    EXPECT_EQ(place.value("nom", ""), "CAFE DU LAC");
    // The postcode and town are the fixed values that item() writes for every shop.
    EXPECT_EQ(place.value("cp", ""), "73420");
    EXPECT_EQ(place.value("ville", ""), "Selbrine");
    EXPECT_FALSE(place.contains("adrcomplete"));
}

// ---- Open state ------------------------------------------------------------------------------------

TEST_F(MerchantBlocks, TheOpenStateBarsFollowTheFirstRuleThatHolds) {
    // The expected caption is the reason, a line break, then the two dates that period() always
    // writes.
    const std::string opening = "Dimanches\ndu 01/12/2026 au 08/12/2026";
    const std::string closing = "Travaux\ndu 01/12/2026 au 08/12/2026";
    const platform::Color green{0.3, 0.6, 0.27, 1}, red{1, 0, 0, 1}, grey = platform::Color::grey(0.7);
    struct Case {
        const char* name;
        Json ouvert, ouvertExcep, fermExcep;
        std::string first, second;  // "" for no bar
        platform::Color secondFill;
    };
    // "ND" hides both bars, whatever the exceptions. Otherwise `ouvert` alone sets the first bar,
    // and a closing takes the second bar ahead of an opening. A closing is red with value 1 and
    // grey with value 2; an opening is green when the shop is open and grey when it is closed.
    // Where no second bar is expected, the grey is only a filler that is not compared.
    const std::vector<Case> cases = {
        {"ND with exceptions", "ND", period("ouvert", 1, "Dimanches"), period("ferme", 1, "Travaux"), "", "",
         grey},
        {"open, plain", 1, 0, 0, "Actuellement Ouvert", "", grey},
        {"open with an opening", 1, period("ouvert", 1, "Dimanches"), 0, "Actuellement Ouvert", opening,
         green},
        {"closed with an opening", 0, period("ouvert", 1, "Dimanches"), 0, "Actuellement Fermé", opening,
         grey},
        {"an opening and a closing in force", 1, period("ouvert", 1, "Dimanches"),
         period("ferme", 1, "Travaux"), "Actuellement Ouvert", closing, red},
        {"an announced closing", 0, 0, period("ferme", 2, "Travaux"), "Actuellement Fermé", closing, grey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shop s;
        s.ouvert = c.ouvert;
        s.ouvertExcep = c.ouvertExcep;
        s.fermExcep = c.fermExcep;
        show(s);
        EXPECT_EQ(button("bar_open") ? label("bar_open") : "", c.first);
        EXPECT_EQ(button("bar_exception") ? label("bar_exception") : "", c.second);
        // The labels give only the words, so the fills are read from the bars computed for the
        // page's own states; "1001" is the default `comnum` of Shop. They are compared only in the
        // cases with a second bar.
        const auto bars = screens::merchants::openStateBars(page()->openStates(), "1001");
        if (!c.second.empty()) {
            ASSERT_TRUE(bars && bars->second);
            EXPECT_EQ(bars->second->fill, c.secondFill);
            EXPECT_EQ(bars->first.fill, c.first == "Actuellement Ouvert" ? green : red);
        }
    }
}

// ---- Buttons and social links ----------------------------------------------------------------------

TEST_F(MerchantBlocks, TheOnlineShopButtonOnlyForAWebAddress) {
    struct Case {
        Json address;
        bool button;
    };
    // The field may come as text or as a number, so both "0" and 0 must count as no shop. Text
    // that is not a web address, such as the javascript: one, gives no button either.
    for (const Case& c : std::vector<Case>{{"", false},
                                           {"0", false},
                                           {0, false},
                                           {"javascript:alert(1)", false},
                                           {"https://boutique.cafedulac.fr/", true}}) {
        SCOPED_TRACE(c.address.dump());
        Shop s;
        s.onlineShop = c.address;
        show(s);
        ASSERT_EQ(button("btn_shop") != nullptr, c.button);
        if (!c.button) continue;
        EXPECT_EQ(label("btn_shop"), "Voir son site de vente en ligne");
        // The list of opened addresses grows through the whole test, so it is emptied to hold this
        // tap alone.
        host.device.openedUrls.clear();
        ASSERT_TRUE(tapButton("btn_shop"));
        // The shop goes to the device's browser list, unlike the action button, which opens a page
        // inside the app.
        EXPECT_EQ(host.device.openedUrls, (std::vector<std::string>{"https://boutique.cafedulac.fr/"}));
    }
}

TEST_F(MerchantBlocks, TheActionButtonOpensItsPageInTheApp) {
    Shop s;
    // `lien` is the address; `texteBtn` serves twice, as the button's caption and as the title of
    // the page it opens.
    s.action = {{"lien", "https://rdv.cafedulac.fr/"}, {"texteBtn", "Prendre rendez-vous"}};
    show(s);
    EXPECT_EQ(label("btn_action"), "Prendre rendez-vous");
    ASSERT_TRUE(tapButton("btn_action"));
    advance(500);
    EXPECT_EQ(overlay(), "PAGE_ExternWebsite");
    EXPECT_EQ(visits.lastBuild("PAGE_ExternWebsite")->params.value("theURL", ""),
              "https://rdv.cafedulac.fr/");
    EXPECT_EQ(visits.lastBuild("PAGE_ExternWebsite")->params.value("theTitle", ""), "Prendre rendez-vous");
}

TEST_F(MerchantBlocks, FacebookOpensTheAppWhenItCanElseThePage) {
    struct Case {
        const char* name;
        std::string fbid;
        bool appOpens;
        std::string opened;
    };
    const std::string page = "https://www.facebook.com/cafedulac";
    // The app address needs an id made of digits and a device that can open it. The last two cases
    // let the app open, so the fallback to the web page there comes from the id alone.
    const std::vector<Case> cases = {
        {"openable app address", "123456789", true, "fb://123456789"},
        {"unopenable app address", "123456789", false, page},
        {"no id", "--", true, page},
        {"an id that is no number", "12/../x", true, page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda refers to an element of `cases`, which lives until the end of the test, so it
        // is still valid for the show() after the loop.
        host.device.canOpenAnswer = [&c](const std::string& url) {
            return url.starts_with("fb://") ? c.appOpens : true;
        };
        Shop s;
        s.facebook = page;
        s.fbid = c.fbid;
        s.instagram = "https://www.instagram.com/cafedulac";
        show(s);
        host.device.openedUrls.clear();
        ASSERT_TRUE(tapButton("btn_facebook"));
        ASSERT_TRUE(tapButton("btn_instagram"));
        // One comparison covers both taps: Facebook's address first, then Instagram's, which does
        // not depend on the case.
        EXPECT_EQ(host.device.openedUrls,
                  (std::vector<std::string>{c.opened, "https://www.instagram.com/cafedulac"}));
        EXPECT_LT(button("btn_facebook")->x, button("btn_instagram")->x);
    }
    Shop none;
    none.facebook = "javascript:alert(1)";
    show(none);
    EXPECT_FALSE(button("btn_facebook")) << "nothing it could open";
    EXPECT_FALSE(button("btn_instagram"));
}

// ---- INFOS GENERALES -------------------------------------------------------------------------------

TEST_F(MerchantBlocks, InfosGeneralesForTheChequesAndTheParking) {
    struct Case {
        bool affCheqKdo;
        std::string cheq, parking;
        std::vector<std::string> lines;
    };
    // The cheque line depends on the city option first: when it is off, even a shop that accepts
    // them shows nothing. When it is on, a shop with "0" gets the sentence that it does not accept
    // them. The parking line needs only the shop's "1".
    const std::vector<Case> cases = {
        {false, "1", "0", {}},
        {false, "0", "1", {"Ticket parking gratuit"}},
        {true, "1", "0", {"Accepte les chèques cadeaux Selbrine Cadeau"}},
        {true, "0", "1", {"N'accepte pas les chèques cadeaux Selbrine Cadeau", "Ticket parking gratuit"}},
    };
    ctx.options.infoville.cheqKdo = "Selbrine Cadeau";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lines));
        ctx.options.infoville.affCheqKdo = c.affCheqKdo;
        Shop s;
        s.cheq = c.cheq;
        s.parking = c.parking;
        show(s);
        EXPECT_EQ(page()->layout()->height(MerchantSection::Infos) > 0, !c.lines.empty());
        std::vector<std::string> expected;
        // The heading comes only with at least one line; without any, the section has no text and
        // no height.
        if (!c.lines.empty()) expected.push_back("INFOS GENERALES");
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(sectionTexts(MerchantSection::Infos), expected);
    }
}

// ---- Layout ----------------------------------------------------------------------------------------

TEST_F(MerchantBlocks, SectionsStand10PointsApartAndThePassStopsOnceSettled) {
    show(Shop{});
    screens::merchants::MerchantPageLayout* layout = page()->layout();
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->dealsSettled());
    EXPECT_TRUE(layout->productsSettled());
    EXPECT_FALSE(layout->running());
    // The count is taken once the layout has stopped, so any later increase would mean that it
    // still works on each frame.
    const int passes = layout->passes();
    EXPECT_GE(passes, 1);
    advance(500);
    EXPECT_EQ(layout->passes(), passes) << "no work once settled";

    double expected = 0;
    // Rebuilds each top from the one before: top plus height plus 10, starting at 0. An empty
    // section still adds its gap, so Hours and Loyalty, with no height here, each move what
    // follows by 10.
    for (std::size_t i = 0; i < screens::merchants::kMerchantSections; ++i) {
        const auto s = static_cast<MerchantSection>(i);
        EXPECT_NEAR(layout->top(s), expected, 0.01) << i;
        expected = layout->top(s) + layout->height(s) + 10;
    }
    EXPECT_EQ(layout->height(MerchantSection::Hours), 0);
    EXPECT_EQ(layout->height(MerchantSection::Loyalty), 0);
}

TEST_F(MerchantBlocks, TheLayoutPassReplacesSectionsUntilBothFlagsAreSet) {
    show(Shop{});
    // A separate layout on its own scroll view lets the test set heights and flags by hand.
    // `scroll` is declared first so that it outlives the layout, which works on it.
    auto scroll = platform::newScrollView(ctx.sys, platform::ScrollViewOptions{});
    screens::merchants::MerchantPageLayout layout(ctx, *scroll);
    layout.setHeight(MerchantSection::Photos, 100);
    layout.start();
    advance(50);
    EXPECT_TRUE(layout.running());
    // 100 for the photos plus the gap of 10.
    EXPECT_NEAR(layout.top(MerchantSection::Identity), 110, 0.01);
    // A section that grows moves those under it at the next frame.
    layout.setHeight(MerchantSection::Deals, 65);
    advance(20);
    // Identity starts at 110; it and the three sections after it are empty and add 10 each, so
    // Deals starts at 150. Its 65 and one more gap put Products at 225.
    EXPECT_NEAR(layout.top(MerchantSection::Products), 110 + 10 + 10 + 10 + 10 + 65 + 10, 0.01);
    // One flag is not enough: the pass goes on, because the products could still change height.
    layout.settleDeals();
    advance(50);
    EXPECT_TRUE(layout.running()) << "the products are not settled yet";
    layout.settleProducts();
    advance(20);
    EXPECT_FALSE(layout.running());
    const int passes = layout.passes();
    advance(100);
    EXPECT_EQ(layout.passes(), passes);
}

// ---- Sharing ---------------------------------------------------------------------------------------

TEST_F(MerchantBlocks, TheShareTextsAndLinkAreTheShownMerchants) {
    Shop s;
    s.photos = {"https://x.test/photos/cafe1.png", "0", "0"};
    show(s);
    // The link ends with the shop's `comnum`, 1001 by default.
    const std::string link = ctx.config.citySiteHttp() + "c/1001/";
    EXPECT_EQ(ctx.session.URLToShareFACEBOOK, link);
    EXPECT_EQ(ctx.session.URLToShare, (std::vector<std::string>{link}));
    const std::string about = "J'ai découvert ce commerce grâce à l'application Tavelo " +
                              ctx.config.cityname + " :\nCAFE DU LAC \nUn café au bord du lac.";
    EXPECT_EQ(ctx.session.messageToShareFACEBOOK, about);
    // Mail and SMS carry the link inside the text. The Facebook message leaves it out, as its link
    // has a field of its own.
    EXPECT_EQ(ctx.session.messageToShareMAIL, about + " \n\n" + link);
    EXPECT_EQ(ctx.session.messageToShareSMS, about + " \n\n" + link);
    EXPECT_EQ(ctx.session.messageToShareTWITTER,
              "Trouvé via #Tavelo " + ctx.config.cityname + " :  \nCAFE DU LAC \nCliquez pour voir la fiche");
    EXPECT_EQ(ctx.session.titreToShareFACEBOOK, "CAFE DU LAC");
    EXPECT_EQ(ctx.session.imageToShare, app::extractImageName("https://x.test/photos/cafe1.png"));
    EXPECT_EQ(ctx.session.imageToShareFACEBOOK, "https://x.test/photos/cafe1.png");
    ASSERT_TRUE(tapButton("sendToButton"));
    advance(400);
    auto panel = std::dynamic_pointer_cast<shell::SharingPanel>(ctx.globals.sharingPanel.lock());
    ASSERT_TRUE(panel);
    // A live panel may still be sliding, so its place is compared with the shown position after
    // 400 ms.
    EXPECT_NEAR(panel->y, panel->shownPosition().y, 0.5);
}

TEST_F(MerchantBlocks, WithoutACachedRowTheShareButtonWaitsForTheReply) {
    // A marker value: as long as it is there, the page has not written its own share data.
    ctx.session.URLToShareFACEBOOK = "http://before/";
    // show() is not used because it would fill the cache. With a 3000 ms reply, the first tap and
    // its checks, about 750 ms after opening, come well before the answer.
    net().on("json_multiV.php", ScriptedReply::ok(reply({Shop{}}), 3000));
    open("as1", "PAGE_Commerces_List", Json::object(), 300);
    ASSERT_TRUE(tapButton("sendToButton"));
    advance(400);
    EXPECT_TRUE(ctx.globals.sharingPanel.expired()) << "no panel of this page yet";
    EXPECT_EQ(ctx.session.URLToShareFACEBOOK, "http://before/");
    // Takes the clock past the reply, after which the link is the merchant's and the same tap
    // brings up the panel.
    advance(3000);
    EXPECT_EQ(ctx.session.URLToShareFACEBOOK, ctx.config.citySiteHttp() + "c/1001/");
    ASSERT_TRUE(tapButton("sendToButton"));
    advance(400);
    auto panel = std::dynamic_pointer_cast<shell::SharingPanel>(ctx.globals.sharingPanel.lock());
    ASSERT_TRUE(panel);
    EXPECT_NEAR(panel->y, panel->shownPosition().y, 0.5);
}

}  // namespace
}  // namespace merchantpage
