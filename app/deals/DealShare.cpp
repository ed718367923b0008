#include "app/deals/DealShare.h"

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
    setShareKeys(session, deal.photo, deal.title, texts);
}

}  // namespace app
