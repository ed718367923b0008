// What the merchant page's sales terms, hours and loyalty programme sections show, from the
// merchant's fields.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/merchants/MerchantSections.h"

namespace {

using SalesTerms = app::MerchantDetailFields;
using app::TermWay;

// Feeds plain field values to the functions that decide what three sections of the merchant page
// contain, with no harness, database or network. A result without a value means that the section
// is hidden. Missing fields, "--" and "0" are tried as ways of saying that nothing is set, and
// these two constants are the fixed entries that the sales terms tables share.
const TermWay kOnSite{"graphicsCommon/icon_retraitsurplace.png", "Retrait sur place"};
const TermWay kDelivery{"graphicsCommon/icon_livraison.png", "Livraison"};

TEST(MerchantSections, SalesTermsNeedTheCatalogueAndATerm) {
    struct Case {
        const char* name;
        bool catalogue;
        SalesTerms terms;
        bool shown;
        std::optional<std::string> conditions;
        std::vector<TermWay> ways;
    };
    // The terms are given in the order conditions, on site, delivery, other place. The first two
    // places need exactly "1" and have fixed labels, while the fourth brings its own text as the
    // label, here "Casier à la gare". Conditions are trimmed, "@$@" becomes an apostrophe and HTML
    // entities become letters.
    const Case cases[] = {
        {"catalogue off, every term set",
         false,
         {"Paiement à la commande", "1", "1", "Casier"},
         false,
         {},
         {}},
        {"only delivery", true, {"--", "0", "1", "--"}, true, {}, {kDelivery}},
        {"nothing set", true, {"--", "0", "0", "--"}, false, {}, {}},
        {"a page whose refresh failed: no term at all", true, {}, false, {}, {}},
        {"all, in order",
         true,
         {"Paiement à la commande", "1", "1", "Casier à la gare"},
         true,
         "Paiement à la commande",
         {kOnSite, kDelivery, {"graphicsCommon/icon_retraitautre.png", "Casier à la gare"}}},
        {"conditions alone, cleaned",
         true,
         {" Sur rendez-vous chez l@$@atelier, &eacute;t&eacute; ", std::nullopt, std::nullopt, std::nullopt},
         true,
         "Sur rendez-vous chez l'atelier, été",
         {}},
        {"on site written other than 1", true, {"--", "oui", "0", "--"}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto section = app::salesTermsSection(c.catalogue, c.terms);
        ASSERT_EQ(section.has_value(), c.shown);
        // A hidden section has nothing further to compare, and reading through the empty optional
        // would be undefined.
        if (!section) continue;
        EXPECT_EQ(section->conditions, c.conditions);
        EXPECT_EQ(section->ways, c.ways);
    }
}

TEST(MerchantSections, HoursAreShownAsTheyAreUnlessMissingOrZero) {
    EXPECT_FALSE(app::hoursText(std::nullopt));
    EXPECT_FALSE(app::hoursText("0"));
    const std::string hours = "Lundi : fermé\nMardi - Samedi : 9h-12h / 14h-19h\n\nDimanche : 9h-12h";
    EXPECT_EQ(app::hoursText(hours), hours) << "no parsing, line breaks kept";
    // The test for zero is on the exact text, not on a number, so "00" is shown.
    EXPECT_EQ(app::hoursText("00"), "00");
}

TEST(MerchantSections, TheLoyaltyProgrammeLinesFollowTheCollectiveCardThenTheMerchantsOwn) {
    struct Case {
        const char *fidcol, *fidind, *fidcom;
        std::vector<std::string> lines;
    };
    const std::string collective = "Commerçant complice de la carte d'infidelité";
    // The programme's text appears only when the merchant's own programme is "1": in the first
    // case it is set but ignored. Without a text the line ends after "Programme individuel", with
    // no colon.
    const Case cases[] = {
        {"--", "--", "10 tampons = 1 café", {}},
        {"1", "--", "--", {collective}},
        {"--", "1", "--", {"Programme individuel"}},
        {"1",
         "1",
         "10 tampons = 1 café offert",
         {collective, "Programme individuel : \n10 tampons = 1 café offert"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fidcol) + " " + c.fidind);
        EXPECT_EQ(app::loyaltyProgrammeLines(c.fidcol, c.fidind, c.fidcom), c.lines);
    }
}

}  // namespace
