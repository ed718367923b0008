#pragma once

// The address of the edition site's add page for one product: the page (CitySite's
// "ajax/ajoutPanier/"), "?", then the query, which opens on an empty pair ("?&app=true") and ends
// with "&siteV3=1". Its keys, in this order: app, cityCode, VERS, idCommerce, idProduit, typeAjout,
// quantite, declinaison, declinaisonNum, siteV3. Every value is percent-encoded (RFC 3986: all
// but letters, digits and "-._~"), so that the "+" and "/" of a Base64 variant name reach the site
// as they were and not as a blank or a path.

#include <optional>
#include <string>
#include <string_view>

namespace screens::ordering {

struct AddRequest {
    std::string cityCode, vers;
    std::string idCommerce;  // the merchant's `comnum`
    std::string idProduit;   // the product's `prodnum`
    std::string_view typeAjout;
    // The quantity picked; none without a quantity picker (`quantite` then empty).
    std::optional<int> quantite;
    // The variant picked: its name as the server sent it (sent as its standard Base64) and its
    // position from 1; none without a variant picker (both keys then empty).
    struct Picked {
        std::string nom;
        int position = 1;
    };
    std::optional<Picked> variant;
};

std::string addAddress(std::string_view addPage, const AddRequest& request);

}  // namespace screens::ordering
