/*
 * Decides from a merchant's stored fields which contacts, state bars and links exist. The data
 * marks an absent value with "0", "--" or an empty string, depending on the field; here it becomes
 * a row left out or an empty optional, which the caller tests before drawing.
 */
#include "screens/merchants/MerchantContacts.h"

#include <algorithm>
#include <cctype>

#include "shell/overlays/WebAddress.h"

namespace screens::merchants {

namespace {

constexpr std::size_t kSiteBytes = 40;
const platform::Color kGreen{0.3, 0.6, 0.27, 1};
const platform::Color kRed{1, 0, 0, 1};
const platform::Color kGrey = platform::Color::grey(0.7);

// `piece` must not be empty, or find() would match at the same place for ever.
std::string removeAll(std::string text, std::string_view piece) {
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
        text.erase(at, piece.size());
    return text;
}

std::string periodText(const std::string& motif, const std::string& from, const std::string& to) {
    return motif + "\ndu " + from + " au " + to;
}

}  // namespace

std::string siteShownText(std::string_view site) {
    std::string shown = removeAll(removeAll(std::string(site), "http://"), "https://");
    // Measured once the schemes are gone: 40 bytes stay whole, while 45 bytes with the first slash
    // at offset 14 show only the first 14. Without a slash find() gives npos and the text stays
    // whole.
    if (shown.size() > kSiteBytes) shown = shown.substr(0, shown.find('/'));
    return shown;
}

std::vector<ContactRow> contactRows(const ShownMerchant& m) {
    std::vector<ContactRow> rows;
    if (m.tel != "0" && !m.tel.empty()) rows.push_back({ContactRow::Kind::Phone, m.tel, "PHONE"});
    if (m.mail != "0" && !m.mail.empty()) rows.push_back({ContactRow::Kind::Mail, m.mail, "ENVELOPE"});
    if (m.site != "0" && !m.site.empty())
        rows.push_back({ContactRow::Kind::Site, siteShownText(m.site), "DESKTOP"});
    return rows;
}

std::optional<OpenStateBars> openStateBars(const app::CommerceOpenState& s) {
    if (s.ouvert == app::OpenNow::NotDefined) return std::nullopt;
    const bool open = s.ouvert == app::OpenNow::Open;
    OpenStateBars bars{{open ? "Actuellement Ouvert" : "Actuellement Fermé", open ? kGreen : kRed}, {}};
    const app::ExceptionalOpening& o = s.ouvertExcep;
    const app::ExceptionalClosing& f = s.fermExcep;
    const std::string opening = periodText(o.motif, o.dateDbt, o.dateFin);
    const std::string closing = periodText(f.motif, f.dateDbt, f.dateFin);
    // The order of the tests decides. `ouvert` 1 with `ferme` 0 is green while open and grey while
    // closed; `ouvert` 1 with `ferme` 2 fails both opening tests and shows the closing in grey.
    // When no test holds, only the first bar remains.
    if (o.ouvert == 1 && f.ferme < 1 && open) {
        bars.second = StateBar{opening, kGreen};
    } else if (o.ouvert >= 1 && f.ferme < 1) {
        bars.second = StateBar{opening, kGrey};
    } else if (f.ferme == 1) {
        bars.second = StateBar{closing, kRed};
    } else if (f.ferme == 2) {
        bars.second = StateBar{closing, kGrey};
    }
    return bars;
}

std::optional<OpenStateBars> openStateBars(const app::OpenStateMap& states, const std::string& comnum) {
    const auto it = states.find(comnum);
    // A merchant not in the map gives the same answer as an undefined state.
    if (it == states.end()) return std::nullopt;
    return openStateBars(it->second);
}

std::optional<std::string> onlineShopAddress(const std::optional<app::MerchantDetailFields>& detail) {
    if (!detail || detail->siteMarchand.empty() || detail->siteMarchand == "0") return std::nullopt;
    return shell::webAddress(detail->siteMarchand);
}

std::optional<std::string> facebookAppAddress(std::string_view fbid) {
    // The empty check is needed because all_of is true of an empty range, and the cast because
    // isdigit is undefined for negative char values.
    if (fbid.empty() || !std::all_of(fbid.begin(), fbid.end(),
                                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return "fb://" + std::string(fbid);
}

SocialLinks socialLinks(const ShownMerchant& m) {
    SocialLinks links;
    if (m.facebook != "--" && !m.facebook.empty()) {
        // The id counts only when `facebook` is filled in; an id with a letter in it leaves just
        // the web address, if there is one.
        links.facebookApp = facebookAppAddress(m.fbid);
        links.facebookWeb = shell::webAddress(m.facebook);
    }
    if (m.instagram != "--" && !m.instagram.empty()) links.instagram = shell::webAddress(m.instagram);
    return links;
}

std::optional<std::string> facebookTarget(const SocialLinks& links, bool appOpens) {
    if (links.facebookApp && appOpens) return links.facebookApp;
    return links.facebookWeb;
}

}  // namespace screens::merchants
