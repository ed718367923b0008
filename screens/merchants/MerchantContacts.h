#pragma once

// What the merchant page's identity block offers, worked out from the shown merchant, its opening
// state and the detail fields of the refresh, before anything is drawn.
//
//   contact rows   phone (`tel` not "0"), mail (`mail` not "0"), web site (`site` not "0"), in this
//                  order, each with its glyph (PHONE, ENVELOPE, DESKTOP). The web site shows without
//                  "http://" and "https://"; when what remains is longer than 40 bytes, only its part
//                  before the first "/" (the host). A tap on it opens the stored address whole in
//                  the web page overlay.
//   open state     no bars without a state or with `ouvert` "ND"; else the first bar "Actuellement
//                  Ouvert" (green) or "Actuellement Fermé" (red), and a second bar by the first rule
//                  that holds: an exceptional opening while open and no closing in force (green); an
//                  exceptional opening and no closing in force (grey); a closing in force (red); an
//                  announced closing (grey). Its label: the reason, "\ndu ", the first day, " au ",
//                  the last day.
//   online shop    an address other than "0" and "" (the number 0 reads as "0"), and only a web
//                  address (http or https): anything else gets no button.
//   social links   Facebook when `facebook` is not "--": "fb://" + `fbid` when the `fbid` is all
//                  digits and the system opens it, else the `facebook` address when it is a web
//                  address; Instagram when `instagram` is not "--" and is a web address. A glyph that
//                  could open nothing is not shown.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/merchants/MerchantRecord.h"
#include "platform/display/Geometry.h"
#include "screens/merchants/MerchantShown.h"

namespace screens::merchants {

struct ContactRow {
    enum class Kind { Phone, Mail, Site };
    Kind kind;
    std::string text;
    const char* glyph;
};
std::vector<ContactRow> contactRows(const ShownMerchant& m);
std::string siteShownText(std::string_view site);

struct StateBar {
    std::string label;
    platform::Color fill;
};
struct OpenStateBars {
    StateBar first;
    std::optional<StateBar> second;
};
std::optional<OpenStateBars> openStateBars(const app::CommerceOpenState& state);
std::optional<OpenStateBars> openStateBars(const app::OpenStateMap& states, const std::string& comnum);

std::optional<std::string> onlineShopAddress(const std::optional<app::MerchantDetailFields>& detail);

// The addresses the social glyphs may open.
struct SocialLinks {
    std::optional<std::string> facebookApp, facebookWeb, instagram;
    bool facebook() const { return facebookApp || facebookWeb; }
};
SocialLinks socialLinks(const ShownMerchant& m);
// What a tap on the Facebook glyph opens: the app's address when the system can open it, else the
// web address; none when neither is there.
std::optional<std::string> facebookTarget(const SocialLinks& links, bool appOpens);
// "fb://" + the id, when the id is all digits.
std::optional<std::string> facebookAppAddress(std::string_view fbid);

}  // namespace screens::merchants
