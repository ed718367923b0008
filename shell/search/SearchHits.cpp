/*
 * Turns the items of a search reply, and the rows of the deal store, into the flat hits that the
 * results list draws. Each builder starts from a fresh SearchHit, sets its kind and fills only the
 * members that kind uses, so the others keep their defaults. Addresses, towns and shop names are
 * cleaned here, while prices and dates of products and merchants stay as received text. No state
 * is kept between calls.
 */
#include "shell/search/SearchHits.h"

#include "app/kit/ImageNames.h"
#include "app/kit/TextCleaning.h"
#include "shell/kit/Headings.h"

namespace shell {

namespace {

using platform::Json;
using platform::jsonAt;
using platform::jsonText;

std::string field(const Json& item, std::string_view key) {
    return jsonText(item, key);
}

// A column the row lacks reads as "", so dealHit cannot tell a missing column from an empty one.
std::string rowField(const DealRow& row, const std::string& key) {
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second;
}

// An exceptional opening or closing: an object with its dates and reason, anything else (0, or a
// missing key) none.
OpeningException exceptionOf(const Json* value) {
    OpeningException e;
    if (!value || !value->is_object()) return e;
    // Being an object is what sets the flag: an object without dates or reason still counts as an
    // exception.
    e.flag = 1;
    e.dateDbt = jsonText(*value, "dateDbt");
    e.dateFin = jsonText(*value, "dateFin");
    e.motif = jsonText(*value, "motif");
    return e;
}

}  // namespace

// "http" may stand anywhere in the preferred text, and the fallback is returned without that test.
std::string thumbnailAddress(const Json* preferred, const Json* fallback) {
    const std::string first = jsonText(preferred);
    if (first.find("http") != std::string::npos) return first;
    return jsonText(fallback);
}

SearchHit merchantHit(const Json& item) {
    SearchHit h;
    h.kind = SearchHit::Kind::Merchant;
    h.asnumber = field(item, "as");
    h.comnum = field(item, "ID");
    h.nom = field(item, "nom");
    h.adresse = app::gsubs(jsonAt(item, "adresse"), "low");
    h.ville = app::gsubs(jsonAt(item, "ville"), "up");
    h.cp = field(item, "cp");
    h.cheq = field(item, "cheque");
    // One value other than "--" is enough: "--" with "5" gives 1, and only "--" in both gives 0.
    h.hasfid = field(item, "FidCol") != "--" || field(item, "FidInd") != "--" ? 1 : 0;
    h.photourl = thumbnailAddress(jsonAt(item, "th_photo"), jsonAt(item, "photo"));
    h.photo = app::extractImageName(h.photourl);
    return h;
}

CommerceOpenState openStateOf(const Json& item) {
    CommerceOpenState s;
    // Kept as raw JSON because openingLine tells the numbers 1 and 0 from the string "ND".
    if (const Json* ouvert = jsonAt(item, "ouvertInstaT")) s.ouvert = *ouvert;
    s.ouvertExcep = exceptionOf(jsonAt(item, "ouvertExcp"));
    s.fermExcep = exceptionOf(jsonAt(item, "fermeExcp"));
    return s;
}

SearchHit productHit(const Json& item) {
    SearchHit h;
    h.kind = SearchHit::Kind::Product;
    h.asnumber = field(item, "asCom");
    h.prodnum = field(item, "idProd");
    h.nom = field(item, "nomProd");
    h.nomcomm = app::gsubs(jsonAt(item, "nomCom"), "down", 24);
    h.prix = field(item, "prixProd");
    h.prixLabel = field(item, "prixLabel");
    h.prixBarre = field(item, "prixBarre");
    if (const Json* promo = jsonAt(item, "promo")) h.promo = *promo;
    h.photourl = thumbnailAddress(jsonAt(item, "th_photoProd"), jsonAt(item, "photoProd"));
    h.photo = app::extractImageName(h.photourl);
    return h;
}

SearchHit dealHit(const DealRow& row) {
    SearchHit h;
    h.kind = SearchHit::Kind::Deal;
    h.asnumber = rowField(row, "asnumber");
    h.bpnum = rowField(row, "bpnum");
    h.nom = rowField(row, "titre");
    h.nomcomm = app::gsubs(rowField(row, "nom"), "down", 24);
    h.dateDbt = getdatestring(rowField(row, "date_dbt"));
    h.dateFin = getdatestring(rowField(row, "date_fin"));
    const std::string ext = rowField(row, "ext");
    h.photourl = ext.find("http") != std::string::npos ? ext : rowField(row, "photo");
    h.photo = app::extractImageName(h.photourl);
    return h;
}

SearchHit headerHit(const Json& item) {
    SearchHit h;
    h.kind = SearchHit::Kind::Header;
    const Json* phrase = jsonAt(item, "phrase");
    // A missing or null phrase leaves the name empty, and drawHeader then uses the merchants'
    // colour.
    if (phrase && !phrase->is_null()) h.nom = app::gsubs(jsonText(*phrase));
    return h;
}

}  // namespace shell
