#include "app/deals/DealShare.h"

#include "app/kit/ImageNames.h"

namespace app {

DealShareTexts dealShareTexts(const EditionConfig& config, const DealShareInput& deal) {
    DealShareTexts t;
    t.link = config.citySiteHttp() + "b" + deal.slotSuffix + "/" + deal.bpnum + "/";
    const std::string about = " :  \n" + deal.title + " \n Chez " + deal.merchant;
    t.longText = "J'ai découvert ce Bon Plan grâce à l'application Tavelo " + config.cityname + about +
                 " \n\n" + deal.text;
    t.linkedText = t.longText + " \n\n" + t.link;
    t.shortText = "Trouvé via #Tavelo " + config.cityname + about;
    return t;
}

void setDealShareKeys(Session& session, const DealShareInput& deal, const DealShareTexts& texts) {
    const bool photo = !deal.photo.empty() && deal.photo != "0";
    session.imageToShare = photo ? extractImageName(deal.photo) : std::string();
    session.imageToShareFACEBOOK = photo ? deal.photo : std::string();
    session.URLToShare = {texts.link};
    session.URLToShareFACEBOOK = texts.link;
    session.messageToShareSMS = texts.linkedText;
    session.messageToShareMAIL = texts.linkedText;
    session.messageToShareFACEBOOK = texts.longText;
    session.titreToShareFACEBOOK = deal.title;
    session.messageToShareTWITTER = texts.shortText;
}

}  // namespace app
