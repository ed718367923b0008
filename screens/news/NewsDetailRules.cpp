/*
 * Holds the decisions of a news detail as functions without state of their own: two map the
 * previous scene to a destination, one builds a page address, two fill or empty the session's
 * share fields, and one makes analytics labels. The fill and the clear cover the same nine fields,
 * so a field added to one belongs in the other too, or an earlier item's value would stay in the
 * session.
 */
#include "screens/news/NewsDetailRules.h"

#include "app/scene/SceneNames.h"

namespace screens::news {

using namespace app::scene;

const char* newsDetailBack(std::string_view previous) {
    if (previous == PAGE_Commerces_Fiche) return PAGE_Commerces_Fiche;
    if (previous == PAGE_Actualites) return PAGE_Actualites;
    return PAGE_Accueil;
}

const char* newsDetailReturnTo(std::string_view previous) {
    // Unlike the button, the key goes home from PAGE_Commerces_Fiche.
    return previous == PAGE_Actualites ? PAGE_Actualites : PAGE_Accueil;
}

std::string newsPageAddress(const app::EditionConfig& config, std::string_view suffix,
                            std::string_view actunum) {
    // Suffix "2" and number "15" end the address in "a2/15/"; an empty suffix gives "a/15/".
    return config.citySiteHttp() + "a" + std::string(suffix) + "/" + std::string(actunum) + "/";
}

void setNewsShareTexts(app::Session& s, const app::EditionConfig& config, const NewsShare& item) {
    const std::string page = newsPageAddress(config, item.suffix, item.actunum);
    const std::string lead =
        "J'ai découvert cette actualité grâce à l'application Tavelo " + config.cityname + " :  \n";
    s.imageToShare = item.photoName;
    s.imageToShareFACEBOOK = item.photo;
    s.URLToShare = {page};
    s.URLToShareFACEBOOK = page;
    s.messageToShareFACEBOOK = lead + item.title + "\n\n" + item.text;
    // Built from the message above, so the order of these assignments matters: SMS adds the page
    // address, and mail copies SMS.
    s.messageToShareSMS = s.messageToShareFACEBOOK + "\n\n" + page;
    s.messageToShareMAIL = s.messageToShareSMS;
    s.messageToShareTWITTER = "Trouvé via #Tavelo " + config.cityname + " :  \n" + item.title;
    s.titreToShareFACEBOOK = item.title;
}

void clearShareTexts(app::Session& s) {
    s.imageToShare.clear();
    s.imageToShareFACEBOOK.clear();
    s.URLToShare.clear();
    s.URLToShareFACEBOOK.clear();
    s.messageToShareFACEBOOK.clear();
    s.messageToShareSMS.clear();
    s.messageToShareMAIL.clear();
    s.messageToShareTWITTER.clear();
    s.titreToShareFACEBOOK.clear();
}

NewsAnalytics newsDetailAnalytics(std::string_view suffix, std::string_view actuNom) {
    // The empty suffix leaves here because it has no digit to number the channel by.
    if (suffix.empty()) return {"", "ACT - " + std::string(actuNom), "Fiche Actualité"};
    int number = 0;
    for (char c : suffix)
        if (c >= '0' && c <= '9') number = number * 10 + (c - '0');
    // The label counts from one less than the suffix: "2" gives "ACTU EVT 1" and "3" gives "Fiche
    // ActuEvt 2".
    const std::string n = std::to_string(number - 1);
    return {"test", "ACTU EVT " + n + " - " + std::string(actuNom), "Fiche ActuEvt " + n};
}

}  // namespace screens::news
