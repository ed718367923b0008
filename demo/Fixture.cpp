/*
 * Loads the fixture edition from a folder of JSON files into typed records, and answers lookups on
 * them. Fixture::load reads each file through readFixtureJson, which parses it with
 * FixtureBuilder; the read functions then turn the records into structs through Reader, whose
 * errors name the file, the record and the field. Once the lists are filled, load checks that
 * deals and products name a known merchant, so a broken fixture fails at start-up and not in the
 * middle of a request. The lookups are linear searches that return pointers into the loaded lists.
 */
#include "demo/Fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "demo/Feeds.h"

namespace demo {

namespace {

namespace fs = std::filesystem;

// Reads one record's fields, naming the file and the field in every error.
class Reader {
  public:
    // Keeps a reference to the record, so the JSON must outlive the reader; the label is copied
    // and starts the error messages.
    Reader(const Json& j, std::string where) : j_(j), where_(std::move(where)) {}

    // Requires the key but not a value: a null passes here, which lets callers tell "present but
    // null" from "missing". The typed getters below refuse null because it is not of their type.
    const Json& at(const char* key) const {
        if (const Json* v = find(key)) return *v;
        fail(key, "is missing");
    }
    std::string text(const char* key) const {
        const Json& v = at(key);
        if (!v.is_string()) fail(key, "is not a text");
        return v.get<std::string>();
    }
    // Accepts whole numbers as well, so a coordinate written as 48 reads as 48.0.
    double decimal(const char* key) const {
        const Json& v = at(key);
        if (!v.is_number()) fail(key, "is not a number");
        return v.get<double>();
    }
    // Refuses 3.0 as well as 3.5, because the parser stores both as floating-point values.
    int number(const char* key) const {
        const Json& v = at(key);
        if (!v.is_number_integer()) fail(key, "is not a whole number");
        return v.get<int>();
    }
    std::vector<std::string> texts(const char* key) const {
        const Json& v = at(key);
        if (!v.is_array()) fail(key, "is not a list");
        std::vector<std::string> out;
        for (const auto& e : v) {
            if (!e.is_string()) fail(key, "holds something else than texts");
            out.push_back(e.get<std::string>());
        }
        return out;
    }
    // A null counts as absent. The value comes back as a copy, so the caller may keep it or move
    // it on.
    std::optional<Json> optional(const char* key) const {
        const Json* v = find(key);
        if (!v || v->is_null()) return std::nullopt;
        return *v;
    }

    // For example: demo fixtures: deals.json #2: field "titre" is missing. Being noreturn, it lets
    // at() end without a return.
    [[noreturn]] void fail(const char* key, const char* what) const {
        throw std::runtime_error("demo fixtures: " + where_ + ": field \"" + key + "\" " + what);
    }

  private:
    // One pass over the record's members (they are kept in the file's order).
    const Json* find(const char* key) const {
        // A record that is not an object has no fields, so at() reports the first one asked for as
        // missing.
        if (!j_.is_object()) return nullptr;
        auto it = j_.find(key);
        return it == j_.end() ? nullptr : &*it;
    }

    const Json& j_;
    std::string where_;
};

// Builds the document of a fixture file as the parser reads it. A member is appended to its object
// as it comes, where the library's own builder first looks for the key among those read already
// (a search of every member for every member: most of the time of the merchants' file). The files
// are written by the fixtures' generator, which writes each key once. An object's members are
// gathered beside it and moved into it, sized once, when it closes: its member list holds constant
// keys, so growing it while members come in would copy every member read so far, nested values
// and all.
class FixtureBuilder {
  public:
    // The parser calls the methods below in document order, and a false result would stop it.
    // place() does not return null, so the value callbacks let it continue.
    explicit FixtureBuilder(Json& root) : root_(root) {}

    bool null() { return place(nullptr) != nullptr; }
    bool boolean(bool v) { return place(v) != nullptr; }
    bool number_integer(Json::number_integer_t v) { return place(v) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t v) { return place(v) != nullptr; }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return place(v) != nullptr; }
    bool string(Json::string_t& v) { return place(std::move(v)) != nullptr; }
    bool binary(Json::binary_t& v) { return place(Json::binary(std::move(v))) != nullptr; }
    // The size argument goes unused because JSON text does not announce how many members follow.
    // The empty object is put in its final place first, and the pointer to it is kept until
    // end_object fills it.
    bool start_object(std::size_t) {
        open_.push_back({place(Json::object()), {}});
        return true;
    }
    bool key(Json::string_t& k) {
        // The null holds the place until the value arrives: place() overwrites the second half of
        // the last member. A key must therefore be followed by its value before the next key, as
        // JSON guarantees.
        open_.back().members.emplace_back(std::move(k), nullptr);
        return true;
    }
    bool end_object() {
        Open& o = open_.back();
        auto& members = o.value->get_ref<Json::object_t&>();
        // The count is final by now, so a single allocation takes the members in. Nothing looks
        // for duplicates: a key written twice would stay twice.
        members.reserve(o.members.size());
        for (auto& [k, v] : o.members) members.emplace_back(std::move(k), std::move(v));
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        open_.push_back({place(Json::array()), {}});
        return true;
    }
    bool end_array() {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // Throwing, instead of returning false, is what lets readFixtureJson ignore the result of
        // sax_parse; it catches this and adds the file's path.
        throw std::runtime_error(e.what());
    }

  private:
    // An open container, with the members of an object read so far.
    struct Open {
        // Points into the parent's items or gathered members, or at the root. It stays valid
        // because the parent takes no new value until this container closes, and because growing
        // the open list moves the member lists without moving their elements.
        Json* value;
        std::vector<std::pair<Json::string_t, Json>> members;
    };

    // Puts a value where the document is at: the root, the end of the open list, or the member
    // whose key came last. The open containers do not move while values go into the innermost.
    template <class V>
    Json* place(V&& value) {
        // For {"a":[1,2]}, the object becomes the root, key() adds "a" with a null, and the array
        // replaces that null and is opened. 1 and 2 are appended to the array, end_array closes
        // it, and end_object moves "a" with its finished array into the root.
        if (open_.empty()) {
            root_ = Json(std::forward<V>(value));
            return &root_;
        }
        Open& inner = open_.back();
        if (inner.value->is_array()) {
            auto& items = inner.value->get_ref<Json::array_t&>();
            items.emplace_back(std::forward<V>(value));
            return &items.back();
        }
        Json& member = inner.members.back().second;
        // The parentheses matter: with braces, the library could take the value for a one-element
        // list and wrap it in an array.
        member = Json(std::forward<V>(value));
        return &member;
    }

    Json& root_;
    std::vector<Open> open_;
};

Json readJson(const fs::path& path) {
    return readFixtureJson(path.string());
}

// Serves the merchant, deal and product categories alike. Positions in error labels count from 1,
// so the first entry of the file is "#1".
std::vector<Category> readCategories(const Json& list, const std::string& file) {
    std::vector<Category> out;
    for (size_t i = 0; i < list.size(); ++i) {
        Reader r(list[i], file + " #" + std::to_string(i + 1));
        Category c{r.number("id"), r.text("nom")};
        if (auto kind = r.optional("kind")) {
            std::string k = kind->get<std::string>();
            // An unrecognised kind falls back to ByCategory without an error; an absent one leaves
            // the default of Category.
            c.kind = k == "cheq"  ? CategoryKind::Vouchers
                     : k == "fid" ? CategoryKind::Loyalty
                                  : CategoryKind::ByCategory;
        }
        // A value other than true or false counts as false instead of failing the load.
        if (auto whole = r.optional("whole")) c.whole = whole->is_boolean() && whole->get<bool>();
        // Required even for a category without subcategories, which gives an empty list.
        for (const auto& s : r.at("sub")) {
            Reader rs(s, file + " #" + std::to_string(i + 1) + " sub");
            c.sub.push_back({rs.number("id"), rs.text("nom")});
        }
        out.push_back(std::move(c));
    }
    return out;
}

// No period when "exceptions" is not an object, a null included, or lacks the key. Once the key is
// there, its value must be a full record: a null under "opening" fails with "start" as missing.
std::optional<RelativePeriod> readPeriod(const Json& exceptions, const char* key, const std::string& where) {
    if (!exceptions.is_object() || !exceptions.contains(key)) return std::nullopt;
    Reader r(exceptions.at(key), where + " " + key);
    return RelativePeriod{r.number("start"), r.number("end"), r.text("motif")};
}

// Fields read with text(), number() or texts() must be present and of that type, so a merchant
// without a value needs an empty text, not a missing key. Those read with optional() may be left
// out or null.
Merchant readMerchant(const Json& j, const std::string& where) {
    Reader r(j, where);
    Merchant m;
    m.comnum = r.number("comnum");
    m.asnumber = r.text("asnumber");
    m.nom = r.text("nom");
    m.adresse = r.text("adresse");
    m.cp = r.text("cp");
    m.ville = r.text("ville");
    m.tel = r.text("tel");
    m.cat1 = r.number("cat1");
    m.cat2 = r.number("cat2");
    m.latitude = r.text("latitude");
    m.longitude = r.text("longitude");
    m.adh = r.text("adh");
    m.cheq = r.text("cheq");
    m.parking = r.text("parking");
    m.photos = r.texts("photos");
    m.thumbs = r.texts("thumbs");
    // Both lists have exactly three entries, so code that reads a merchant can index 0 to 2
    // without checking the size.
    if (m.photos.size() != 3 || m.thumbs.size() != 3) r.fail("photos", "must hold three addresses");
    m.description = r.text("description");
    m.horaires = r.text("horaires");
    if (auto hours = r.optional("hours")) {
        WeeklyHours week;
        // Keys are day numbers written as texts, and values are lists of number pairs: "2": [[540,
        // 720]] adds the pair (540, 720) to week[2]. A day with an empty list adds nothing, as
        // week is touched only inside the inner loop. A key that does not start with a number
        // makes stoi throw.
        for (const auto& [day, slots] : hours->items()) {
            for (const auto& s : slots)
                week[std::stoi(day)].emplace_back(s.at(0).get<int>(), s.at(1).get<int>());
        }
        m.hours = std::move(week);
    }
    m.site = r.text("site");
    m.mail = r.text("mail");
    m.fidcol = r.text("fidcol");
    m.fidind = r.text("fidind");
    m.fidcom = r.text("fidcom");
    m.facebook = r.text("facebook");
    m.fbid = r.text("fbid");
    m.instagram = r.text("instagram");
    m.brands = r.texts("brands");
    m.catalogue = r.optional("catalogue");
    m.action = r.optional("action");
    // Kept as raw JSON, null included, but the key itself must exist. The same goes for
    // "exceptions" below, where null means neither period.
    m.siteMarchand = r.at("siteMarchand");
    m.exceptionalOpening = readPeriod(r.at("exceptions"), "opening", where);
    m.exceptionalClosing = readPeriod(r.at("exceptions"), "closing", where);
    if (auto cap = r.optional("capacity")) m.capacity = cap->get<int>();
    if (auto av = r.optional("availability")) m.availability = av->get<std::string>();
    return m;
}

// One record shape for the public deals and the three reserved lists. "start" and "end" stay plain
// numbers here and are not turned into dates at load time.
Deal readDeal(const Json& j, const std::string& where) {
    Reader r(j, where);
    Deal d;
    d.bpnum = r.number("bpnum");
    d.slot = r.number("slot");
    d.titre = r.text("titre");
    d.texte = r.text("texte");
    d.asnumber = r.text("asnumber");
    d.photo = r.text("photo");
    d.ext = r.text("ext");
    d.photo2 = r.text("photo2");
    d.photo3 = r.text("photo3");
    d.start = r.number("start");
    d.end = r.number("end");
    d.theme = r.text("theme");
    d.cat = r.number("cat");
    d.sscat = r.number("sscat");
    d.promo = r.text("promo");
    d.label = r.text("label");
    return d;
}

NewsItem readNews(const Json& j, const std::string& where) {
    Reader r(j, where);
    // "end": null is an item without an end date.
    const bool hasEnd = !r.at("end").is_null();
    // The values are positional and must follow the member order of NewsItem. An item without an
    // end stores 0, which is also a valid day number, so test the flag and not the number.
    return {r.number("ID"),
            r.number("slot"),
            r.text("titre"),
            r.text("texte"),
            r.text("photo"),
            r.number("start"),
            hasEnd ? r.number("end") : 0,
            hasEnd};
}

Product readProduct(const Json& j, const std::string& where) {
    Reader r(j, where);
    Product p;
    p.idProd = r.number("idProd");
    p.nomProd = r.text("nomProd");
    p.prixProd = r.text("prixProd");
    p.descProd = r.text("descProd");
    p.asCom = r.text("asCom");
    p.photos = r.texts("photos");
    p.thumbs = r.texts("thumbs");
    if (p.photos.size() != 3 || p.thumbs.size() != 3) r.fail("photos", "must hold three addresses");
    p.idCat = r.number("idCat");
    p.idSscat = r.number("idSscat");
    // "rdv" and "qtteStock" are kept as raw JSON, so the load accepts whatever type the file gives
    // them, while their keys remain required.
    p.rdv = r.at("rdv");
    p.activDeclin = r.text("activDeclin");
    p.activStock = r.text("activStock");
    p.prixLabel = r.text("prixLabel");
    p.promo = r.text("promo");
    p.prixBarre = r.text("prixBarre");
    if (auto s = r.optional("siteMarchand")) p.siteMarchand = s->get<std::string>();
    // The list must be present but may be empty; the entries each need a name and a whole-number
    // stock.
    for (const auto& v : r.at("declinaisons")) {
        Reader rv(v, where + " variant");
        p.declinaisons.push_back({rv.text("nom"), rv.number("stock")});
    }
    p.qtteStock = r.at("qtteStock");
    return p;
}

// Reads a file that holds a list, passing readOne the entry and a label such as "deals.json #1"
// for its errors. T has to be spelled out by the caller, since it appears in the return type alone
// and cannot be deduced.
template <typename T, typename F>
std::vector<T> readList(const fs::path& path, F readOne) {
    Json list = readJson(path);
    if (!list.is_array()) throw std::runtime_error("demo fixtures: " + path.string() + " is not a list");
    std::vector<T> out;
    out.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        out.push_back(readOne(list[i], path.filename().string() + " #" + std::to_string(i + 1)));
    return out;
}

}  // namespace

// Failures come out as std::runtime_error with the path in the message, whether the file cannot be
// opened or does not parse. An empty file counts as invalid JSON.
Json readFixtureJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("demo fixtures: cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    Json doc;
    FixtureBuilder builder(doc);
    try {
        // The text is moved out of the stream to spare a second copy of the file. When parsing
        // throws midway, the half-built document is dropped with the exception.
        Json::sax_parse(std::move(text).str(), &builder);
    } catch (const std::exception& e) {
        throw std::runtime_error("demo fixtures: " + path + " is not valid JSON: " + e.what());
    }
    return doc;
}

Fixture Fixture::load(const std::string& folder) {
    fs::path dir(folder);
    Fixture f;
    f.folder = fs::weakly_canonical(dir).string();
    f.edition = readJson(dir / "edition.json");
    // Refers to f.edition itself, so that member must not be replaced while the reader is in use.
    Reader e(f.edition, "edition.json");
    f.cityCode = e.text("cityCode");
    f.cityName = e.text("cityName");
    f.hostingDomain = e.text("hostingDomain");
    f.singleTownName = e.text("singleTownName");
    for (const auto& t : e.at("towns")) {
        Reader rt(t, "edition.json towns");
        f.towns.push_back({rt.text("name"), rt.text("cp"), rt.decimal("latitude"), rt.decimal("longitude")});
    }
    for (const auto& o : e.at("otherEditions")) {
        Reader ro(o, "edition.json otherEditions");
        f.otherEditions.push_back({ro.text("name"), ro.text("code"), ro.text("android"), ro.text("ios")});
    }
    // Kept apart because shopCount() uses it to tell car parks from shops.
    f.parkingCategory = Reader(e.at("categories"), "edition.json categories").number("parking");

    f.categories = readCategories(readJson(dir / "categories.json"), "categories.json");
    f.dealCategories = readCategories(readJson(dir / "deal_categories.json"), "deal_categories.json");
    f.productCategories =
        readCategories(readJson(dir / "product_categories.json"), "product_categories.json");
    // Merchants must be in place before the checks further down, which search them by asnumber.
    f.merchants = readList<Merchant>(dir / "merchants.json", readMerchant);
    f.deals = readList<Deal>(dir / "deals.json", readDeal);
    f.congressDeals = readList<Deal>(dir / "congress_deals.json", readDeal);
    f.tourismDeals = readList<Deal>(dir / "tourism_deals.json", readDeal);
    f.memberDeals = readList<Deal>(dir / "member_deals.json", readDeal);
    f.news = readList<NewsItem>(dir / "news.json", readNews);
    f.products = readList<Product>(dir / "products.json", readProduct);
    f.feeds = loadFeedRecords((dir / "feeds").string());
    f.loyalty = loadLoyaltyAccount((dir / "loyalty.json").string());
    f.gifts = readJson(dir / "gifts.json");
    if (!f.gifts.is_array()) throw std::runtime_error("demo fixtures: gifts.json is not a list");

    // After this, merchantByAs finds a merchant for any loaded deal, provided the lists stay as
    // loaded. The two loops below extend this to the reserved deals and the products.
    for (const auto& d : f.deals)
        if (!f.merchantByAs(d.asnumber))
            throw std::runtime_error("demo fixtures: deal " + std::to_string(d.bpnum) +
                                     " names an unknown merchant");
    for (const auto* reserved : {&f.congressDeals, &f.tourismDeals, &f.memberDeals})
        for (const auto& d : *reserved)
            if (!f.merchantByAs(d.asnumber))
                throw std::runtime_error("demo fixtures: reserved deal " + std::to_string(d.bpnum) +
                                         " names an unknown merchant");
    for (const auto& p : f.products)
        if (!f.merchantByAs(p.asCom))
            throw std::runtime_error("demo fixtures: product " + std::to_string(p.idProd) +
                                     " names an unknown merchant");
    return f;
}

namespace {

// Returns the first match or null. The pointer leads into the list itself, so it is good for as
// long as the list is neither changed nor destroyed. Loading does not refuse duplicate ids, and
// with two equal ones the earlier entry wins.
template <typename T, typename Pred>
const T* findIn(const std::vector<T>& list, Pred matches) {
    auto it = std::find_if(list.begin(), list.end(), matches);
    return it == list.end() ? nullptr : &*it;
}

}  // namespace

const Merchant* Fixture::merchantByAs(const std::string& asnumber) const {
    return findIn(merchants, [&](const Merchant& m) { return m.asnumber == asnumber; });
}

const Merchant* Fixture::merchantByComnum(int comnum) const {
    return findIn(merchants, [&](const Merchant& m) { return m.comnum == comnum; });
}

const Product* Fixture::product(int idProd) const {
    return findIn(products, [&](const Product& p) { return p.idProd == idProd; });
}

// Searches the public deals alone: a bpnum from the congress, tourism or member lists gives null
// unless a public deal shares it.
const Deal* Fixture::deal(int bpnum) const {
    return findIn(deals, [&](const Deal& d) { return d.bpnum == bpnum; });
}

const NewsItem* Fixture::newsItem(int id) const {
    return findIn(news, [&](const NewsItem& n) { return n.id == id; });
}

// Car parks are stored among the merchants, and cat1 alone decides: one with the parking category
// in cat2 still counts as a shop.
int Fixture::shopCount() const {
    int n = 0;
    for (const auto& m : merchants)
        if (m.cat1 != parkingCategory) ++n;
    return n;
}

std::optional<std::string> Fixture::readFile(const std::string& relative) const {
    // Only names below the fixture folder are accepted. A leading "/" would make the path join
    // drop the folder, and ".." could climb out of it. The test looks at plain text, so a name
    // like "a..b.jpg" is refused too.
    if (relative.empty() || relative.find("..") != std::string::npos || relative.front() == '/')
        return std::nullopt;
    fs::path path = fs::path(folder) / relative;
    std::error_code ec;
    // With the error code, a failed lookup counts as "no such file" instead of throwing; folders
    // are turned down as well.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    // Binary mode keeps pictures byte for byte on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace demo
