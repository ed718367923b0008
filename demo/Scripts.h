#pragma once

// What the server's handlers share: the parsed request, the reply, the per-request context, and the
// handlers of the request folder, the push folder and the edition's web site.

#include <cstdint>
#include <string>
#include <vector>

#include "demo/DemoServer.h"
#include "demo/Fixture.h"
#include "demo/Wire.h"

namespace demo {

struct Request {
    HostRole host = HostRole::Www;
    std::string method, path, script;
    Fields query, form;
    std::string rawQuery;                // the query as sent, for values that must not be form-decoded
    std::string body;                    // the body as sent
    std::string authorization;           // the Authorization header, empty when none
    std::string cookie;                  // the basket session cookie's value, empty when none
    std::string formName;                // which request form of the script matched (see RequestRules)
    std::vector<std::string> pathParts;  // the route's captured parts

    // The fields the script reads: the form body of a POST, else the query.
    const Fields& fields() const { return method == "POST" ? form : query; }
    std::optional<std::string> field(std::string_view key) const { return findField(fields(), key); }
    std::string text(std::string_view key) const { return field(key).value_or(""); }
    // The raw (still percent-encoded) value of a query key, without turning "+" into a blank.
    std::optional<std::string> rawQueryValue(std::string_view key) const;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json; charset=utf-8";
    Fields headers;
    std::string error;  // set when the request was refused; logged and sent as X-Demo-Error

    static Reply json(const Json& j) { return {200, j.dump()}; }
    static Reply html(std::string body, int status = 200) {
        return {status, std::move(body), "text/html; charset=utf-8"};
    }
    static Reply redirect(const std::string& location) {
        Reply r{302, "", "text/html; charset=utf-8"};
        r.headers.emplace_back("Location", location);
        return r;
    }
};

struct Switches {
    bool multiTown = false;
    bool extraSlots = true;
    bool updateRequired = false;
    bool contestRunning = true;
};

class BasketStore;
class PushRegistry;
class ThemeChoices;
class AccountBook;

// Everything a handler may read for one request.
struct Context {
    const Fixture& fx;
    Switches sw;
    DemoAddresses addr;
    int64_t now = 0;
    LocalNow local;
    BasketStore& baskets;
    PushRegistry& push;
    ThemeChoices& themeChoices;
    AccountBook& accounts;

    // A fixture address ("{www}..." or "{city}...") as an address of this server.
    std::string url(std::string_view ref) const;
    Day day(int offsetFromToday) const { return addDays(local.today, offsetFromToday); }
    // The town filter of a request's maVille: every town for "Toutes", "null" or nothing.
    bool inTown(const Merchant& m, const std::string& maVille) const;
    // Values the pages fill in: cityName, citySite, cityHost, www.
    std::string renderPage(const std::string& title, const std::string& contentHtml) const;
    std::string fillTemplate(std::string text) const;
};

// Refusal of a request that a real server would not answer: an empty body with an error status.
Reply refuse(std::string reason, int status = 400);
// Refusal of a page request: a short error page.
Reply refusePage(const Context& ctx, std::string reason, int status = 400);

// The request rules: which form of a script the request is (set into formName), or why it is refused.
std::optional<std::string> checkRequest(const Context& ctx, Request& req);

// Request folder scripts.
Reply optionsScript(const Context& ctx, const Request& req);
Reply contestScript(const Context& ctx, const Request& req);
Reply categoriesScript(const Context& ctx, const Request& req);
Reply dealsScript(const Context& ctx, const Request& req);
Reply dealListScript(const Context& ctx, const Request& req);
// json_bonplan.php: the deals reserved for the holders of a pass (`type` congres, or adh for the
// association's members), DealArray positions 1 to 11. json_bp_multiV.php answers those of the
// tourism pass (`type` tourisme) with whole DealArrays.
Reply reservedDealsScript(const Context& ctx, const Request& req);
// json_tourisme.php and json_adh.php: an accepted pass code told to the server (`cityCode`, `code`),
// checked against the codes of the tourism and member feeds; a short JSON the app does not read.
Reply tourismNoticeScript(const Context& ctx, const Request& req);
Reply memberNoticeScript(const Context& ctx, const Request& req);
Reply newsScript(const Context& ctx, const Request& req);
Reply dealCategoriesScript(const Context& ctx, const Request& req);
Reply themesScript(const Context& ctx, const Request& req);
Reply accountScript(const Context& ctx, const Request& req);
Reply cityPhotosScript(const Context& ctx, const Request& req);
Reply merchantLookupScript(const Context& ctx, const Request& req);
Reply giftsScript(const Context& ctx, const Request& req);
Reply merchantsScript(const Context& ctx, const Request& req);
Reply menuSearchScript(const Context& ctx, const Request& req);
Reply advancedSearchScript(const Context& ctx, const Request& req);
Reply parkingScript(const Context& ctx, const Request& req);
Reply productsScript(const Context& ctx, const Request& req);
Reply productCategoriesScript(const Context& ctx, const Request& req);
Reply otherEditionsPage(const Context& ctx, const Request& req);
Reply cityInfoPage(const Context& ctx, const Request& req);
Reply pushRegistration(const Context& ctx, const Request& req);

// The edition's web site.
Reply siteRoot(const Context& ctx, const Request& req);
Reply sitePage(const Context& ctx, const Request& req);  // fixed pages: contest, rubriques, merchants' area
Reply basketAdd(const Context& ctx, const Request& req);
Reply basketPage(const Context& ctx, const Request& req);
Reply basketEdit(const Context& ctx, const Request& req);  // remove a line, empty the basket
Reply basketOrder(const Context& ctx, const Request& req);
Reply basketStatus(const Context& ctx, const Request& req);
Reply basketStatusEnd(const Context& ctx, const Request& req);
Reply sharePage(const Context& ctx, const Request& req);
Reply merchantPage(const Context& ctx, const Request& req);  // showcase, online shop, appointments

// The loyalty service's web site.
Reply loyaltySignUpPage(const Context& ctx, const Request& req);  // sign-up form, or a member's details

}  // namespace demo
