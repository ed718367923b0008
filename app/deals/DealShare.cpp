#include "app/deals/DealShare.h"

#include "app/kit/ImageNames.h"

namespace app {

namespace {

DealShareTexts textsOf(const EditionConfig& config, const char* noun, std::string link,
                       const std::string& title, const std::string& merchant, const std::string& text) {
    DealShareTexts t;
    t.link = std::move(link);
    const std::string about = " :  \n" + title + " \n Chez " + merchant;
    t.longText = std::string("J'ai découvert ce ") + noun + " grâce à l'application Tavelo " +
                 config.cityname + about + " \n\n" + text;
    t.linkedText = t.longText + " \n\n" + t.link;
    t.shortText = "Trouvé via #Tavelo " + config.cityname + about;
    return t;
}

// `photo` empty: no picture.
void writeKeys(Session& session, const std::string& photo, const std::string& title,
               const DealShareTexts& texts) {
    session.imageToShare = photo.empty() ? std::string() : extractImageName(photo);
    session.imageToShareFACEBOOK = photo;
    session.URLToShare = {texts.link};
    session.URLToShareFACEBOOK = texts.link;
    session.messageToShareSMS = texts.linkedText;
    session.messageToShareMAIL = texts.linkedText;
    session.messageToShareFACEBOOK = texts.longText;
    session.titreToShareFACEBOOK = title;
    session.messageToShareTWITTER = texts.shortText;
}

}  // namespace

DealShareTexts dealShareTexts(const EditionConfig& config, const DealShareInput& deal) {
    return textsOf(config, "Bon Plan", config.citySiteHttp() + "b" + deal.slotSuffix + "/" + deal.bpnum + "/",
                   deal.title, deal.merchant, deal.text);
}

void setDealShareKeys(Session& session, const DealShareInput& deal, const DealShareTexts& texts) {
    writeKeys(session, deal.photo == "0" ? std::string() : deal.photo, deal.title, texts);
}

DealShareTexts productShareTexts(const EditionConfig& config, const ProductShareInput& product) {
    return textsOf(config, "Produit", config.citySiteHttp() + "p/" + product.prodnum + "/", product.name,
                   product.merchant, product.text);
}

void setProductShareKeys(Session& session, const ProductShareInput& product, const DealShareTexts& texts) {
    writeKeys(session, product.photo == "--" ? std::string() : product.photo, product.name, texts);
}

}  // namespace app
