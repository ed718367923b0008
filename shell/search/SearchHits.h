#pragma once

// What the menu search shows: one SearchHit per row of its results list, built from the items of
// the search reply (and, for deals, from the local deal store), and the opening state of every
// merchant hit.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace shell {

// One row of the results list.
struct SearchHit {
    enum class Kind { Merchant, Product, Deal, Header };
    Kind kind = Kind::Header;

    std::string asnumber;  // the merchant of the hit (every kind but headers)
    std::string nom;       // merchant or product name, deal title; the header's text
    std::string photourl;  // thumbnail address
    std::string photo;     // its cache file name in the temporary directory ("" when none)

    // Merchants.
    std::string comnum, adresse, ville, cp, cheq;
    int hasfid = 0;
    // Products and deals: the merchant's name, lower-case and cut.
    std::string nomcomm;
    // Products.
    std::string prodnum, prix, prixLabel, prixBarre;
    platform::Json promo;  // as received: only the number 1 marks a promotion
    // Deals: the validity dates as the lists word them.
    std::string bpnum, dateDbt, dateFin;
};

// An exceptional opening or closing of a merchant: flag 1 with its dates and reason, or 0.
struct OpeningException {
    int flag = 0;
    std::string dateDbt, dateFin, motif;
};

// Whether a merchant hit is open now, as the reply tells it.
struct CommerceOpenState {
    platform::Json ouvert;  // 1 open, 0 closed, "ND" no state given; anything else shows "-"
    OpeningException ouvertExcep, fermExcep;
};

// The hits of one search, in reply order, and the opening states keyed by merchant number.
struct SearchResultSet {
    std::vector<SearchHit> hits;
    std::map<std::string, CommerceOpenState> openStates;
};

// The hit of a merchant item ("comm") and its opening state.
SearchHit merchantHit(const platform::Json& item);
CommerceOpenState openStateOf(const platform::Json& item);
// The hit of a product item ("prod").
SearchHit productHit(const platform::Json& item);
// A row of the deal store, column name to text.
using DealRow = std::map<std::string, std::string>;
// The hit of a deal, from its row of the deal store.
SearchHit dealHit(const DealRow& row);
// A header row ("iscategory"): its `phrase`, "" when missing.
SearchHit headerHit(const platform::Json& item);

// An image address is a web address when it contains "http"; otherwise the fallback is used.
std::string thumbnailAddress(const platform::Json* preferred, const platform::Json* fallback);

}  // namespace shell
