/*
 * Builds the address by appending one pair after another to a copy of the page's address, so the
 * order of the calls is the order of the keys.
 */
#include "screens/catalogue/ordering/AddAddress.h"

#include "platform/data/Encoding.h"

namespace screens::ordering {

namespace {

// Keys are appended unencoded and must be plain names; only the value is encoded.
void pair(std::string& query, std::string_view key, std::string_view value) {
    query += '&';
    query += key;
    query += '=';
    query += platform::percentEncode(value, "-._~");
}

}  // namespace

std::string addAddress(std::string_view addPage, const AddRequest& r) {
    std::string address(addPage);
    address += '?';
    pair(address, "app", "true");
    pair(address, "cityCode", r.cityCode);
    pair(address, "VERS", r.vers);
    pair(address, "idCommerce", r.idCommerce);
    pair(address, "idProduit", r.idProduit);
    pair(address, "typeAjout", r.typeAjout);
    pair(address, "quantite", r.quantite ? std::to_string(*r.quantite) : "");
    // Base64 comes first and percent-encoding second: the name "M" becomes "TQ==" and is sent as
    // "TQ%3D%3D".
    pair(address, "declinaison", r.variant ? platform::base64Encode(r.variant->nom) : "");
    pair(address, "declinaisonNum", r.variant ? std::to_string(r.variant->position) : "");
    pair(address, "siteV3", "1");
    return address;
}

}  // namespace screens::ordering
