/*
 * Copies one item's picture, link and texts into the session's share keys, overwriting each key it
 * handles so that nothing of an earlier item stays behind.
 */
#include "app/kit/ShareKeys.h"

#include "app/kit/ImageNames.h"

namespace app {

void setShareKeys(Session& session, const std::string& photo, const std::string& title,
                  const ShareTexts& texts) {
    // Both "" and "0" stand for no photo and empty the two picture keys.
    const bool hasPhoto = !photo.empty() && photo != "0";
    session.imageToShare = hasPhoto ? extractImageName(photo) : std::string();
    session.imageToShareFACEBOOK = hasPhoto ? photo : std::string();
    session.URLToShare = {texts.link};
    session.URLToShareFACEBOOK = texts.link;
    session.messageToShareSMS = texts.linkedText;
    session.messageToShareMAIL = texts.linkedText;
    session.messageToShareFACEBOOK = texts.longText;
    session.titreToShareFACEBOOK = title;
    session.messageToShareTWITTER = texts.shortText;
}

}  // namespace app
