/*
 * Converts a merchant's database row into the strings the page displays, and derives from them the
 * carousel's photos and the postal address. Identifiers, contacts and flags are copied as read,
 * while texts meant for reading pass through app::gsubs. The two helpers work on the finished
 * ShownMerchant, so shownMerchant comes first.
 */
#include "screens/merchants/MerchantShown.h"

#include "app/kit/TextCleaning.h"
#include "app/store/RowText.h"
#include "shell/kit/TextFixes.h"

namespace screens::merchants {

ShownMerchant shownMerchant(const platform::DbRow& row) {
    const auto text = [&row](const char* column) { return app::columnText(row, column); };
    ShownMerchant m;
    m.asnumber = text("asnumber");
    m.comnum = text("comnum");
    m.cp = text("cp");
    m.latitude = text("latitude");
    m.longitude = text("longitude");
    m.tel = text("tel");
    m.mail = text("mail");
    m.site = text("site");
    m.cheq = text("cheq");
    m.parking = text("parking");
    m.facebook = text("facebook");
    m.fbid = text("fbid");
    m.instagram = text("instagram");
    m.adh = text("adh");
    m.fidcol = text("fidcol");
    m.fidind = text("fidind");
    m.cat1 = text("cat1");
    m.cat2 = text("cat2");
    m.nom = app::gsubs(text("nom"), "up");
    m.adresse = app::gsubs(text("adresse"));
    m.ville = app::gsubs(text("ville"));
    m.description = app::gsubs(text("description"));
    m.horaires = app::gsubs(text("horaires"));
    m.fidcom = app::gsubs(text("fidcom"));
    m.photos = {text("photo"), text("photo2"), text("photo3")};
    // False only when both columns are exactly "--"; any other value in either one, even an empty
    // text, counts as an offer.
    m.loyalty = m.fidcol != "--" || m.fidind != "--";
    return m;
}

std::vector<std::string> carouselPhotos(const ShownMerchant& m) {
    std::vector<std::string> out;
    // Both an empty text and "0" stand for no photo. The rest keep their order, so "a.jpg", "0",
    // "c.jpg" gives two photos, "a.jpg" then "c.jpg".
    for (const std::string& p : m.photos)
        if (!p.empty() && p != "0") out.push_back(p);
    return out;
}

std::string addressLines(const ShownMerchant& m) {
    // Two parts split by a line break: the street, then the postcode and town joined by " - ". The
    // separators are added even when a field is empty.
    return shell::removebackslashn(m.adresse) + "\n" + m.cp + " - " + app::upperstr(m.ville);
}

}  // namespace screens::merchants
