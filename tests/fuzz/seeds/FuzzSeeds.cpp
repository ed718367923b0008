// Writes the fuzz targets' seeds from the demo server's replies: it starts the server on loopback,
// asks each script as the app does, cuts each list to its first few items so that a seed stays
// small, and writes the replies under tests/fuzz/corpus/<target>/demo-<name>. Seeds written by
// hand (any other name) are left alone.
//
//   tavelo-fuzz-seeds CORPUS_FOLDER

#include <httplib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "demo/DemoServer.h"
#include "platform/core/LocalTime.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Builds the seed corpus in one pass through main: a Demo runs the server and fetches replies,
// firstItems shortens the lists, and Seeds puts each result in its target's folder. The order of
// requests matters, since switching the server to multi-town affects whatever is asked after it.
// Replies are held as ordered JSON, so members keep the server's order when written back. Some
// targets read their first byte as a selector or limit, and main puts that byte in front of the
// text. A script that fails is reported on the error stream and the run goes on.
constexpr std::size_t kItemsKept = 3;
// Largest seed in bytes. Seeds::write cuts anything longer, while the feed loop in main skips a
// longer document.
constexpr std::size_t kMaxSeed = 16384;
const std::string kCommon = "cityCode=selbrine&VERS=20231019";

// Every occurrence of `from` in the text replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // replaced again. `from` must not be empty: it would be found at every position and the text
    // would grow without end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Built with the corpus folder and the running server's addresses, so it can only be made once the
// Demo has started.
struct Seeds {
    fs::path corpus;
    demo::DemoAddresses loopback;  // written as the edition's own hosts, so that a refresh is stable
    std::size_t written = 0;

    void write(const std::string& target, const std::string& name, std::string bytes) {
        // Addresses are replaced before the size is checked, because the public hosts and the
        // loopback ones differ in length. Both sides of each replacement include the final slash,
        // so the path after it joins correctly.
        bytes = replaced(replaced(std::move(bytes), loopback.www, "https://www.tavelo-app.fr/"),
                         loopback.city, "https://selbrine.tavelo-app.fr/");
        // The cut counts bytes, so a long seed may end inside a JSON value or a UTF-8 character.
        if (bytes.size() > kMaxSeed) bytes.resize(kMaxSeed);
        const fs::path folder = corpus / target;
        fs::create_directories(folder);
        // Binary mode keeps line feeds and leading control bytes exactly as given. The temporary
        // stream closes at the end of the statement, and a seed of the same name is overwritten.
        std::ofstream(folder / ("demo-" + name), std::ios::binary) << bytes;
        ++written;
    }
};

// The first items of a CommList (numbered from `first`), with any other members of the reply.
Json firstItems(const Json& reply, int first = 1) {
    Json out = Json::object();
    for (auto it = reply.begin(); it != reply.end(); ++it) {
        const std::string& key = it.key();
        // Only a key longer than "comm" itself can carry a number.
        bool item = key.size() > 4 && key.rfind("comm", 0) == 0;
        if (item) {
            const int n = std::atoi(key.c_str() + 4);
            // With first = 1, comm1 to comm3 stay and comm4 goes, as 4 - 1 = 3. With first = 0,
            // comm0 to comm2 stay and comm3 goes. A key such as "comment" reads as number 0 and is
            // kept.
            if (n - first >= static_cast<int>(kItemsKept)) continue;
        }
        out[key] = it.value();
    }
    return out;
}

// Every text of a reply, nested ones included.
void texts(const Json& j, std::vector<std::string>& out) {
    // Depth first, in the order of the reply. Only values are collected, never the keys of an
    // object.
    if (j.is_string()) out.push_back(j.get<std::string>());
    if (j.is_structured())
        for (const auto& e : j) texts(e, out);
}

// Owns the server and one client for each of its two addresses. The server is declared before the
// clients, so it is destroyed after them.
class Demo {
  public:
    Demo() {
        demo::DemoOptions options;
        // A fixed clock instead of the real one, so that replies that depend on the date do not
        // change with the day the tool is run.
        options.clock = [] { return platform::localEpoch(2026, 12, 27, 10, 0); };
        server_ = std::make_unique<demo::DemoServer>(options);
        addresses_ = server_->start();
        // The client takes scheme, host and port without a path. The address ends with a slash,
        // which is dropped here because each request path starts with its own.
        www_ = std::make_unique<httplib::Client>(addresses_.www.substr(0, addresses_.www.size() - 1));
        city_ = std::make_unique<httplib::Client>(addresses_.city.substr(0, addresses_.city.size() - 1));
    }
    demo::DemoServer& server() { return *server_; }
    const demo::DemoAddresses& addresses() const { return addresses_; }

    // The reply of a request script, "" when it did not answer.
    std::string script(const std::string& name, const std::string& body) {
        auto r = www_->Post("/app/requestbdd/" + name, body, "application/x-www-form-urlencoded");
        // The result is empty when the connection failed, so it must be tested before its status
        // is read.
        if (!r || r->status != 200) {
            std::cerr << name << " " << body << ": no reply\n";
            return {};
        }
        return r->body;
    }
    Json json(const std::string& name, const std::string& body, int first = 1) {
        // Parsing without exceptions turns an empty or broken reply into a discarded value, which
        // becomes an empty object here. The seed is then "{}" and the lookups in main simply find
        // no comm1.
        auto j = Json::parse(script(name, body), nullptr, false);
        return j.is_discarded() ? Json::object() : firstItems(j, first);
    }
    std::string page(httplib::Client& host, const std::string& path) {
        auto r = host.Get(path);
        return r && r->status == 200 ? r->body : std::string();
    }
    httplib::Client& www() { return *www_; }
    httplib::Client& city() { return *city_; }
    // Where a page of the edition's site sends the app.
    std::string redirect(const std::string& path) {
        // The client does not follow redirects unless told to, so the Location header of the first
        // answer can still be read. It is empty when the answer is no redirect.
        auto r = city_->Get(path);
        return r ? r->get_header_value("Location") : std::string();
    }

  private:
    std::unique_ptr<demo::DemoServer> server_;
    demo::DemoAddresses addresses_;
    std::unique_ptr<httplib::Client> www_, city_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tavelo-fuzz-seeds CORPUS_FOLDER\n";
        return 2;
    }
    // The time zone is set before the Demo is built, because the server's clock is given as a
    // local time. This keeps the seeds the same on machines set to another zone.
    setenv("TZ", "Europe/Paris", 1);
    tzset();
    Demo d;
    Seeds seeds{argv[1], d.addresses()};
    // JSON text written by this library leaves slashes unescaped, so an address the server sent
    // with escaped slashes is still found by Seeds::write.
    auto dump = [](const Json& j) { return j.dump(); };

    // Parsed here rather than through json(), so the options reply keeps all its members.
    const Json options =
        Json::parse(d.script("json_options_multiV.php", "FROMwhere=PAGE_Actu&" + kCommon + "&no=bzmayti"),
                    nullptr, false);
    const Json deals =
        d.json("json_bp_multiV.php", "FROMwhere=PAGE_BonsPlans&" + kCommon + "&maVille=Toutes");
    const Json news = d.json("json_actu_v2_multiV.php", "FROMwhere=PAGE_Actu&" + kCommon + "&maVille=Toutes");
    const Json categories = d.json("json_cat_multiV.php", kCommon + "&maVille=Toutes");
    // This list counts from comm0. With the default first = 1, comm3 would pass too (3 - 1 = 2)
    // and four items would be kept.
    const Json dealCategories = d.json("json_cat_bpbis_multiV.php", kCommon + "&maVille=Toutes", 0);
    const Json merchants =
        d.json("json_multiV.php", "IDcat=101&IDsscat=0&" + kCommon + "&maVille=Toutes&ouvert=0");
    const Json oneMerchant = d.json("json.php", "whereFrom=comm&as=as20001&" + kCommon);
    const Json advanced = d.json("json_search.php", "nom=a&marque=&motcle=&" + kCommon);
    const Json search =
        d.json("json_search_v2_multiV.php",
               "whereFrom=mainsearchinput&IDrequest=fromagerie&" + kCommon + "&maVille=Toutes");
    const Json products = d.json("json_prod_multiV.php", "FROMwhere=PAGE_Commerce&asnum=as20001&" + kCommon);
    // The mode stays on until the server stops, so the single-town options must be fetched above
    // this line.
    d.server().setMultiTown(true);
    const Json multiOptions =
        Json::parse(d.script("json_options_multiV.php", "FROMwhere=PAGE_Actu&" + kCommon + "&no=bzmayti"),
                    nullptr, false);

    seeds.write("json_reader", "options", dump(options));
    seeds.write("json_reader", "deals", dump(deals));
    seeds.write("json_reader", "merchants", dump(merchants));
    seeds.write("json_scan", "options", dump(options));
    seeds.write("json_scan", "deals", dump(deals));
    seeds.write("json_scan", "merchants", dump(merchants));
    seeds.write("commlist_reader", "deals", dump(deals));
    seeds.write("commlist_reader", "news", dump(news));
    seeds.write("commlist_reader", "deal-categories", dump(dealCategories));
    seeds.write("commlist_reader", "search", dump(search));
    seeds.write("deal_store", "deals", dump(deals));
    // Reading a missing key or index of a constant JSON value is undefined, hence the checks
    // before field 3 is used. That field is sent back as asnum, which ties the second request to a
    // deal the server really lists.
    if (deals.contains("comm1") && deals["comm1"].is_array() && deals["comm1"].size() > 3) {
        const std::string merchant = deals["comm1"][3].get<std::string>();
        seeds.write("deal_store", "merchant-deals",
                    dump(d.json("json_bp_multiV.php", "FROMwhere=PAGE_Commerce&asnum=" + merchant + "&" +
                                                          kCommon + "&maVille=Toutes")));
    }
    seeds.write("news_store", "news", dump(news));
    seeds.write("category_store", "categories", dump(categories));
    seeds.write("category_store", "deal-categories", dump(dealCategories));
    seeds.write("merchant_store", "merchants", dump(merchants));
    seeds.write("merchant_store", "one-merchant", dump(oneMerchant));
    seeds.write("merchant_store", "advanced-search", dump(advanced));
    seeds.write("search_store", "search", dump(search));
    seeds.write("search_store", "products", dump(products));
    seeds.write("product_store", "merchant-products", dump(products));
    seeds.write("product_store", "category-products",
                dump(d.json("json_prod_multiV.php", "&" + kCommon + "&cat=1&sscat=0&maVille=Toutes")));
    seeds.write("options_reply", "options", dump(options));
    seeds.write("options_reply", "multi-town", dump(multiOptions));

    // Addresses and texts the replies carry.
    std::vector<std::string> words;
    texts(deals, words);
    texts(merchants, words);
    std::size_t addresses = 0, kept = 0;
    for (const auto& w : words) {
        // After four addresses this test fails for further ones too, so a long address can then be
        // taken as a text below.
        if (w.rfind("http", 0) == 0 && addresses < 4) {
            seeds.write("safe_name", "address-" + std::to_string(addresses), w);
            seeds.write("url_origin", "address-" + std::to_string(addresses), w);
            ++addresses;
        } else if (w.size() > 40 && kept < 4) {
            // The text_helpers target takes its limit from the first byte modulo 64: text-0 starts
            // with byte 30 and gets limit 30, text-3 gets 33. Texts over 40 bytes exceed these
            // limits and so reach the cutting branch.
            seeds.write("text_helpers", "text-" + std::to_string(kept),
                        std::string(1, static_cast<char>(30 + kept)) + w);
            ++kept;
        }
    }
    const std::string status = d.redirect("/ajax/majMiniPanierAppli/?siteV3=1");
    // Without a redirect the city address stands in, so the seed is still an address and not
    // empty.
    seeds.write("basket_summary", "status", status.empty() ? d.addresses().city : status);
    seeds.write("basket_summary", "basket", d.addresses().city + "panier/?appli=true&siteV3=1");
    seeds.write("url_origin", "city-site", d.addresses().city + "panier/commande/?siteV3=1");
    seeds.write("encoders", "summary", std::string(demo::DemoServer::kEmptyBasketSummary));
    seeds.write("encoders", "form", "IDrequest=caf%C3%A9+du+pont&" + kCommon);

    // The place of the map page, as the merchant screens pass it.
    if (merchants.contains("comm1") && merchants["comm1"].is_array() && merchants["comm1"].size() > 10) {
        const Json& m = merchants["comm1"];
        // Fields 3 and 4 are swapped on purpose: cp comes from index 4 and ville from index 3.
        seeds.write("map_page", "merchant",
                    dump(Json{{"nom", m[1]},
                              {"adresse", m[2]},
                              {"cp", m[4]},
                              {"ville", m[3]},
                              {"latitude", m[8]},
                              {"longitude", m[9]}}));
    }
    // The SiteFolder's feeds, the first byte choosing the reader as the feed target reads it.
    const std::pair<const char*, const char*> feeds[] = {
        {"agenda", "flux_agenda/flux_selbrine.xml"},         {"cinema", "flux_agenda/flux_selbrinecine.xml"},
        {"shows", "flux_agenda/flux_selbrinespectacle.xml"}, {"congress", "orvel_congres/congres.xml"},
        {"tourism", "orvel_congres/tourisme_selbrine.xml"},  {"members", "xml/bpadh_selbrine.xml"}};
    for (std::size_t i = 0; i < std::size(feeds); ++i) {
        const std::string xml = d.page(d.www(), std::string("/site/") + feeds[i].second);
        // A cut feed would no longer be a complete document, so a long one is left out, as is one
        // that did not load.
        if (xml.empty() || xml.size() > kMaxSeed) continue;
        // The row number in feeds is the selector byte, 0 for agenda up to 5 for members.
        // Reordering the table would hand each document to another reader.
        seeds.write("feed_readers", feeds[i].first, std::string(1, static_cast<char>(i)) + xml);
        // The xml_reader target parses its whole input, so its seeds carry no selector byte.
        if (i < 2) seeds.write("xml_reader", feeds[i].first, xml);
    }
    seeds.write("markup_collector", "city-info",
                d.page(d.www(), "/app/requestbdd/page_ville_webviewinfo.php?cityCode=selbrine"));
    seeds.write("markup_collector", "site-home", d.page(d.city(), "/"));
    d.server().stop();
    std::cout << "fuzz seeds: " << seeds.written << " files under " << seeds.corpus.string() << "\n";
    return 0;
}
