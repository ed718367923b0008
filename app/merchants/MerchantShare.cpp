/*
 * Builds a merchant's share texts from the edition's town and site, then hands them with the photo
 * and name to the session's share keys.
 */
#include "app/merchants/MerchantShare.h"

namespace app {

MerchantShareTexts merchantShareTexts(const EditionConfig& config, const MerchantShareInput& merchant) {
    MerchantShareTexts t;
    t.link = config.citySiteHttp() + "c/" + merchant.comnum + "/";
    t.longText = "J'ai découvert ce commerce grâce à l'application Tavelo " + config.cityname + " :\n" +
                 merchant.name + " \n" + merchant.description;
    // Joined from the two fields filled above, so both must be set first.
    t.linkedText = t.longText + " \n\n" + t.link;
    t.shortText = "Trouvé via #Tavelo " + config.cityname + " :  \n" + merchant.name + " \n" +
                  "Cliquez pour voir la fiche";
    return t;
}

// The texts must come from the same merchant, since the photo and name are taken from it here.
void setMerchantShareKeys(Session& session, const MerchantShareInput& merchant,
                          const MerchantShareTexts& texts) {
    setShareKeys(session, merchant.photo, merchant.name, texts);
}

}  // namespace app
