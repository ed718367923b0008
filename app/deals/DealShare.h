#pragma once

// What a slot deal's detail page shares: the link to the deal on the edition's site and the texts
// of the share sheet and of the sharing panel's rows, put into the session's share keys before the
// panel is made (the panel copies them as it is made).
//
// The link: the edition site over plain http, "b" and the slot's suffix, "/", the deal number,
// "/" ("b" alone for the first slot, "b2" for the second).
// The long text: "J'ai découvert ce Bon Plan grâce à l'application Tavelo " + the town's name +
// " :  \n" + the title + " \n Chez " + the merchant's name + " \n\n" + the deal's text; the mail and
// SMS texts add " \n\n" and the link. The short text: "Trouvé via #Tavelo " + the town's name +
// " :  \n" + the title + " \n Chez " + the merchant's name.
//
// A product's page shares the same texts with "Produit" in place of "Bon Plan" and the link "p/",
// the product number and "/"; its `photo` "--" is no photo.

#include <string>

#include "app/EditionConfig.h"
#include "app/Session.h"
#include "app/kit/ShareKeys.h"

namespace app {

struct DealShareInput {
    std::string slotSuffix;  // "" or "2"
    std::string bpnum;
    std::string title;     // as the page shows it
    std::string merchant;  // as the page shows it
    std::string text;      // the deal's text as the page shows it
    std::string photo;     // the address of the deal's `photo` ("" or "0": none)
};

using DealShareTexts = ShareTexts;

DealShareTexts dealShareTexts(const EditionConfig& config, const DealShareInput& deal);

// Writes the share keys: the picture (its cache file name, and its address for Facebook), the link
// (alone, and as the one-element list), the mail and SMS texts with the link, the Facebook text
// without it, the Facebook title and the short text.
void setDealShareKeys(Session& session, const DealShareInput& deal, const DealShareTexts& texts);

struct ProductShareInput {
    std::string prodnum;
    std::string name;      // as the page shows it
    std::string merchant;  // as the page shows it, after "Chez "
    std::string text;      // the description as the page shows it
    std::string photo;     // the address of the product's `photo` ("", "--": none)
};

DealShareTexts productShareTexts(const EditionConfig& config, const ProductShareInput& product);
void setProductShareKeys(Session& session, const ProductShareInput& product, const DealShareTexts& texts);

}  // namespace app
