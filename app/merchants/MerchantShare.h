#pragma once

// What the merchant page shares: the link to the merchant on the edition's site and the texts of the
// share sheet and of the sharing panel's rows, put into the session's share keys before the panel is
// made (the panel copies them as it is made).
//
// The link: the edition site over plain http, "c/", the merchant's number (`comnum`), "/".
// The long text: "J'ai découvert ce commerce grâce à l'application Tavelo " + the town's name +
// " :\n" + the name + " \n" + the description; the mail and SMS texts add " \n\n" and the link.
// The short text: "Trouvé via #Tavelo " + the town's name + " :  \n" + the name + " \n" +
// "Cliquez pour voir la fiche".

#include <string>

#include "app/EditionConfig.h"
#include "app/Session.h"
#include "app/kit/ShareKeys.h"

namespace app {

struct MerchantShareInput {
    std::string comnum;
    std::string name;         // as the page shows it
    std::string description;  // cleaned, as the page shows it
    std::string photo;        // the address of the merchant's first photo ("" or "0": none)
};

using MerchantShareTexts = ShareTexts;

MerchantShareTexts merchantShareTexts(const EditionConfig& config, const MerchantShareInput& merchant);

// Writes the share keys: the picture (its cache file name, and its address for Facebook), the link
// (alone, and as the one-element list), the mail and SMS texts with the link, the Facebook text
// without it, the Facebook title (the name) and the short text.
void setMerchantShareKeys(Session& session, const MerchantShareInput& merchant,
                          const MerchantShareTexts& texts);

}  // namespace app
