#pragma once

// The fixture edition as the server holds it: loaded once from the JSON files of the fixtures folder,
// read-only afterwards (so every listener thread may read it without locking).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "demo/LoyaltyMembers.h"
#include "demo/Wire.h"

namespace demo {

// A period relative to the day of the request: days from today, both ends included.
struct RelativePeriod {
    int start = 0, end = 0;
    std::string motif;
};

// Opening intervals in minutes after midnight per weekday (0 = Sunday); a close past 1440 runs into the
// next day.
using WeeklyHours = std::map<int, std::vector<std::pair<int, int>>>;

enum class CategoryKind { ByCategory, Vouchers, Loyalty };

struct SubCategory {
    int id = 0;
    std::string nom;
};

struct Category {
    int id = 0;
    std::string nom;
    CategoryKind kind = CategoryKind::ByCategory;
    std::vector<SubCategory> sub;
    // The deal and product trees offer the whole category as their first entry, unless this is
    // false (a category that lists no entry at all).
    bool whole = true;
};

struct Merchant {
    int comnum = 0;
    std::string asnumber, nom, adresse, cp, ville, tel;
    int cat1 = 0, cat2 = 0;
    std::string latitude, longitude, adh, cheq, parking;
    std::vector<std::string> photos, thumbs;  // three each, "0" when absent
    std::string description, horaires;
    std::optional<WeeklyHours> hours;  // none: no opening state known
    std::string site, mail, fidcol, fidind, fidcom, facebook, fbid, instagram;
    std::vector<std::string> brands;
    std::optional<Json> catalogue;  // condCatalog, CatalogSurplace, Cataloglivraison, Catalogautre
    std::optional<Json> action;     // lien, texteBtn
    Json siteMarchand;              // "0", "" or the number 0, or an address
    std::optional<RelativePeriod> exceptionalOpening, exceptionalClosing;
    // Car parks only.
    int capacity = 0;
    std::string availability;  // "compteur", "texte" or "erreur"

    bool hasLoyalty() const { return fidcol != "--" || fidind != "--"; }
};

struct Deal {
    int bpnum = 0;
    int slot = 1;
    std::string titre, texte, asnumber, photo, ext, photo2, photo3;
    int start = 0, end = 0;
    std::string theme;
    int cat = 0, sscat = 0;
    std::string promo, label;
};

struct NewsItem {
    int id = 0;
    int slot = 1;
    std::string titre, texte, photo;
    int start = 0, end = 0;
    bool hasEnd = true;  // an item without an end date is sent with an empty one
};

struct Variant {
    std::string nom;
    int stock = 0;
};

struct Product {
    int idProd = 0;
    std::string nomProd, prixProd, descProd, asCom;
    std::vector<std::string> photos, thumbs;  // three each, "--" when absent
    int idCat = 0, idSscat = 0;
    Json rdv;  // 0 or {texteBtn, lien}
    std::string activDeclin, activStock, prixLabel, promo, prixBarre;
    std::optional<std::string> siteMarchand;
    std::vector<Variant> declinaisons;
    Json qtteStock;  // a number or a numeric text
};

struct Town {
    std::string name, cp;
    double latitude = 0, longitude = 0;  // its centre
};

struct OtherEdition {
    std::string name, code, android, ios;
};

// Reads a JSON file of the fixtures whole; throws std::runtime_error naming the file when it cannot be
// read or is not valid JSON.
Json readFixtureJson(const std::string& path);

struct Fixture {
    Json edition;            // edition.json as written (settings blocks of the options reply, pages' data)
    Json feeds;              // the records of the XML feeds (feeds/*.json, see Feeds.h)
    LoyaltyAccount loyalty;  // the loyalty service's account and members (loyalty.json)
    Json gifts;  // the loyalty gifts (gifts.json): id, nom, magasin, points, photo, description, urlvignette
    std::string cityCode, cityName, hostingDomain, singleTownName;
    std::vector<Town> towns;  // the first one is the edition's centre
    std::vector<Category> categories, dealCategories, productCategories;
    std::vector<Merchant> merchants;
    std::vector<Deal> deals;
    std::vector<Deal> congressDeals;  // reserved for congress visitors (congress_deals.json)
    std::vector<Deal> tourismDeals;   // reserved for the tourism pass's holders (tourism_deals.json)
    std::vector<Deal> memberDeals;    // reserved for the association's members (member_deals.json)
    std::vector<NewsItem> news;
    std::vector<Product> products;
    std::vector<OtherEdition> otherEditions;
    int parkingCategory = 915;
    std::string folder;

    // Throws std::runtime_error naming the file and the field that could not be read.
    static Fixture load(const std::string& folder);

    const Merchant* merchantByAs(const std::string& asnumber) const;
    const Merchant* merchantByComnum(int comnum) const;
    const Product* product(int idProd) const;
    const Deal* deal(int bpnum) const;
    const NewsItem* newsItem(int id) const;
    // Number of merchants of the edition, car parks left out.
    int shopCount() const;
    // Reads a file of the fixtures folder; nullopt when it does not exist or the path leaves the folder.
    std::optional<std::string> readFile(const std::string& relative) const;
};

}  // namespace demo
