/*
 * Builds the texts for sharing a deal or a product and passes them on to the session's share keys.
 * Both kinds go through one text builder and differ only in the noun and the link path, so a
 * change of wording there reaches both. The caller makes the texts first, then hands them with the
 * same input to the matching key setter.
 */
#include "app/deals/DealShare.h"

namespace app {

namespace {

DealShareTexts textsOf(const EditionConfig& config, const char* noun, std::string link,
                       const std::string& title, const std::string& merchant, const std::string& text) {
    DealShareTexts t;
    t.link = std::move(link);
    // Used by both the long and the short text, so the two cannot differ in title or merchant.
    const std::string about = " :  \n" + title + " \n Chez " + merchant;
    t.longText = std::string("J'ai découvert ce ") + noun + " grâce à l'application Tavelo " +
                 config.cityname + about + " \n\n" + text;
    t.linkedText = t.longText + " \n\n" + t.link;
    t.shortText = "Trouvé via #Tavelo " + config.cityname + about;
    return t;
}

}  // namespace

DealShareTexts dealShareTexts(const EditionConfig& config, const DealShareInput& deal) {
    return textsOf(config, "Bon Plan", config.citySiteHttp() + "b" + deal.slotSuffix + "/" + deal.bpnum + "/",
                   deal.title, deal.merchant, deal.text);
}

void setDealShareKeys(Session& session, const DealShareInput& deal, const DealShareTexts& texts) {
    setShareKeys(session, deal.photo, deal.title, texts);
}

DealShareTexts productShareTexts(const EditionConfig& config, const ProductShareInput& product) {
    return textsOf(config, "Produit", config.citySiteHttp() + "p/" + product.prodnum + "/", product.name,
                   product.merchant, product.text);
}

void setProductShareKeys(Session& session, const ProductShareInput& product, const DealShareTexts& texts) {
    // A product's "--" becomes the empty address here; a deal's photo is passed on as it stands.
    setShareKeys(session, product.photo == "--" ? std::string() : product.photo, product.name, texts);
}

}  // namespace app
