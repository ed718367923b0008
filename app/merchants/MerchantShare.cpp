#include "app/merchants/MerchantShare.h"

#include "app/kit/ImageNames.h"

namespace app {

MerchantShareTexts merchantShareTexts(const EditionConfig& config, const MerchantShareInput& merchant) {
    MerchantShareTexts t;
    t.link = config.citySiteHttp() + "c/" + merchant.comnum + "/";
    t.longText = "J'ai découvert ce commerce grâce à l'application Tavelo " + config.cityname + " :\n" +
                 merchant.name + " \n" + merchant.description;
    t.linkedText = t.longText + " \n\n" + t.link;
    t.shortText = "Trouvé via #Tavelo " + config.cityname + " :  \n" + merchant.name + " \n" +
                  "Cliquez pour voir la fiche";
    return t;
}

void setMerchantShareKeys(Session& session, const MerchantShareInput& merchant,
                          const MerchantShareTexts& texts) {
    const bool photo = !merchant.photo.empty() && merchant.photo != "0";
    session.imageToShare = photo ? extractImageName(merchant.photo) : std::string();
    session.imageToShareFACEBOOK = photo ? merchant.photo : std::string();
    session.URLToShare = {texts.link};
    session.URLToShareFACEBOOK = texts.link;
    session.messageToShareSMS = texts.linkedText;
    session.messageToShareMAIL = texts.linkedText;
    session.messageToShareFACEBOOK = texts.longText;
    session.titreToShareFACEBOOK = merchant.name;
    session.messageToShareTWITTER = texts.shortText;
}

}  // namespace app
